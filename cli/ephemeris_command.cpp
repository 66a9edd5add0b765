// yot ephemeris: the place of a solar-system body at a UT instant, as the chart
// computes it, printed as Name=Value lines.
//
//   yot ephemeris BODY --utc "YYYY-MM-DD HH:MM" [--config FILE] [--set Name=Value]...
//                 [--data-dir DIR] [--orbits FILE.orb]
//
// BODY is sun, moon, mercury .. pluto or orbit:N (slot N of the orbit table).
#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/config_file.h"
#include "app/settings_defaults.h"
#include "app/settings_fields.h"
#include "astro/apparent.h"
#include "astro/body_place.h"
#include "astro/orbits.h"
#include "astro/planets.h"
#include "astro/sun_moon.h"
#include "cli/commands.h"

namespace yot::cli {

namespace {

const QString kCommand = QStringLiteral("yot ephemeris");

int Fail(const QString& message, int status = 1) {
  QTextStream(stderr) << kCommand << ": " << message << "\n";
  return status;
}

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// "YYYY-MM-DD HH:MM" (the year may carry a minus sign) for the years −4713..9999, with
// the day checked against its month.
std::optional<DateTime> ParseUtc(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral("^(-?\\d{1,4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})$"));
  const QRegularExpressionMatch m = pattern.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const int year = m.captured(1).toInt(), month = m.captured(2).toInt(), day = m.captured(3).toInt();
  const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt();
  if (year < -4713 || year > 9999 || month < 1 || month > 12 || hour > 23 || minute > 59) return std::nullopt;
  // Julian calendar up to 1582, Gregorian after, as the Julian Day conversion reckons.
  const bool leap = year > 1582 ? (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
                                : ((year % 4) + 4) % 4 == 0;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int length = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day < 1 || day > length) return std::nullopt;
  if (year == 1582 && month == 10 && day > 4 && day < 15) return std::nullopt;  // the calendar reform
  return DateTime{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                  static_cast<std::int16_t>(day), static_cast<std::int16_t>(hour),
                  static_cast<std::int16_t>(minute)};
}

enum class BodyKind { Sun, Moon, Planet, Orbit };
struct Body {
  BodyKind kind;
  int number = 0;  // planet 0..7 or orbit slot 1..50
};

std::optional<Body> ParseBody(const QString& text) {
  static const char* kPlanets[kPlanetCount] = {"mercury", "venus",  "mars",    "jupiter",
                                               "saturn",  "uranus", "neptune", "pluto"};
  const QString name = text.trimmed().toLower();
  if (name == QLatin1String("sun")) return Body{BodyKind::Sun};
  if (name == QLatin1String("moon")) return Body{BodyKind::Moon};
  for (int p = 0; p < kPlanetCount; ++p)
    if (name == QLatin1String(kPlanets[p])) return Body{BodyKind::Planet, p};
  static const QRegularExpression orbit(QStringLiteral("^orbit:(\\d{1,2})$"));
  const QRegularExpressionMatch m = orbit.match(name);
  if (m.hasMatch()) {
    const int slot = m.captured(1).toInt();
    if (slot >= 1 && slot <= kOrbitSlots) return Body{BodyKind::Orbit, slot};
  }
  return std::nullopt;
}

// At least 9 significant digits; 12 keep the values' real precision.
QString Number(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%#.12Lg", value);
  return QString::fromLatin1(text);
}

}  // namespace

int RunEphemeris(const QStringList& args) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Prints the place of a solar-system body at a Universal Time instant as Name=Value lines:\n"
      "Ra (hours), Dec (degrees), Distance (AU; km for the Moon), Diameter (arcseconds for the\n"
      "planets, degrees for the Sun and Moon) and what else the body's method gives, then\n"
      "Method=high or Method=low."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("BODY"),
                               QStringLiteral("sun, moon, mercury .. pluto, or orbit:N (N = 1..50)"));
  const QCommandLineOption utcOption(QStringLiteral("utc"), QStringLiteral("the instant, UT"),
                                     QStringLiteral("YYYY-MM-DD HH:MM"));
  const QCommandLineOption configOption(QStringLiteral("config"),
                                        QStringLiteral("configuration file (default: built-in defaults)"),
                                        QStringLiteral("FILE"));
  const QCommandLineOption setOption(QStringLiteral("set"),
                                     QStringLiteral("change a setting (repeatable)"),
                                     QStringLiteral("Name=Value"));
  const QCommandLineOption dataOption(QStringLiteral("data-dir"),
                                      QStringLiteral("directory of the theory files (default: bundled data)"),
                                      QStringLiteral("DIR"));
  const QCommandLineOption orbitsOption(QStringLiteral("orbits"),
                                        QStringLiteral("orbit file to load into the orbit table"),
                                        QStringLiteral("FILE.orb"));
  parser.addOptions({utcOption, configOption, setOption, dataOption, orbitsOption});
  if (!parser.parse(args)) return Fail(parser.errorText(), 2);
  if (parser.isSet(QStringLiteral("help"))) {
    QString help = parser.helpText();
    const qsizetype usageEnd = help.indexOf(QLatin1Char('\n'));
    const qsizetype options = help.left(usageEnd).indexOf(QStringLiteral(" ["));
    QTextStream(stdout) << "Usage: " << kCommand << (options >= 0 ? help.mid(options, usageEnd - options) : QString())
                        << help.mid(usageEnd) << (help.endsWith(QLatin1Char('\n')) ? "" : "\n");
    return 0;
  }

  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) return Fail(QStringLiteral("one BODY expected; see --help"), 2);
  const std::optional<Body> body = ParseBody(positional.first());
  if (!body) return Fail(QStringLiteral("unknown body \"%1\"").arg(positional.first()), 2);
  if (!parser.isSet(utcOption)) return Fail(QStringLiteral("--utc \"YYYY-MM-DD HH:MM\" is required"), 2);
  const std::optional<DateTime> ut = ParseUtc(parser.value(utcOption));
  if (!ut) return Fail(QStringLiteral("malformed date \"%1\": expected YYYY-MM-DD HH:MM").arg(parser.value(utcOption)), 2);

  SettingsRecord settings{};
  SetDefaults(settings);
  if (parser.isSet(configOption)) {
    const QString path = parser.value(configOption);
    if (!ReadConfig(LocalPath(path), settings))
      return Fail(QStringLiteral("%1: not a readable configuration file").arg(path));
  }
  std::vector<std::string> assignments;
  for (const QString& a : parser.values(setOption)) assignments.push_back(a.toStdString());
  std::string error;
  if (!ApplySettings(settings, assignments, error)) return Fail(QString::fromStdString(error), 2);
  if (parser.isSet(orbitsOption)) {
    const QString path = parser.value(orbitsOption);
    const OrbitFileResult loaded = LoadOrbitFile(LocalPath(path), settings);
    if (!loaded.Ok) {
      return Fail(loaded.Orbit == 0 ? QStringLiteral("%1: cannot be read or holds no orbit").arg(path)
                                    : QStringLiteral("%1: orbit %2 is malformed").arg(path).arg(loaded.Orbit));
    }
  }

  const QString dataDir = parser.isSet(dataOption) ? parser.value(dataOption) : DefaultDataDir();
  PlanetTheory theory;
  // Without the theory files the program uses its low-accuracy methods; Method says so.
  LoadPlanetTheory(LocalPath(dataDir), theory);

  const ApparentSwitches switches = SwitchesOf(settings);
  const long double latitude = settings.Latitude.Value(), longitude = settings.Longitude.Value();
  const bool high = switches.HighAccuracy && theory.TheoryAvailable;
  BodyPlace place;
  switch (body->kind) {
    case BodyKind::Planet: {
      PlanetCache cache;
      place = PlanetPlace(body->number, *ut, latitude, longitude, switches, theory, cache);
      break;
    }
    case BodyKind::Sun: {
      SunMoonCache cache;
      place = SunPlace(*ut, latitude, longitude, switches, theory, cache);
      break;
    }
    case BodyKind::Moon: {
      SunMoonCache cache;
      place = MoonPlace(*ut, latitude, longitude, switches, theory, cache);
      break;
    }
    case BodyKind::Orbit: {
      const OrbitElements& slot = settings.Orbit(body->number);
      if (!slot.Enabled) return Fail(QStringLiteral("orbit slot %1 is empty (not enabled)").arg(body->number));
      // Without the theory files the chart still shows the orbits, seen from the Sun of
      // the low-precision solar theory; so does this command, and Method says which.
      place = OrbitPlace(settings, body->number, *ut, switches, theory);
      break;
    }
  }

  QTextStream out(stdout);
  const struct {
    const char* name;
    long double value;
  } kFields[] = {
      {"Ra", place.Ra},
      {"Dec", place.Dec},
      {"Distance", place.Distance},
      {"Diameter", place.Diameter},
      {"Illumination", place.Illumination},
      {"Magnitude", place.Magnitude},
      {"SolarDistance", place.SolarDistance},
      {"SunLongitude", place.SunLongitude},
      {"MoonAge", place.MoonAge},
      {"LimbAngle", place.LimbAngle},
  };
  // Ra, Dec and Distance come with every body; a value that is not a finite number means
  // the method broke down (an orbit that did not converge), which is an error, not output.
  for (long double required : {place.Ra, place.Dec, place.Distance})
    if (!std::isfinite(required)) return Fail(QStringLiteral("the position could not be computed"));
  for (const auto& field : kFields) {
    if (!BodyPlace::IsSet(field.value)) continue;
    if (!std::isfinite(field.value)) return Fail(QStringLiteral("the position could not be computed"));
    out << field.name << "=" << Number(field.value) << "\n";
  }
  const bool theorySun = body->kind == BodyKind::Orbit && theory.TheoryAvailable;
  out << "Method=" << (theorySun || high ? "high" : "low") << "\n";
  return 0;
}

YOT_REGISTER_COMMAND("ephemeris", "place of the Sun, Moon, a planet or an orbit at a UT instant",
                     RunEphemeris);

}  // namespace yot::cli
