// yot riseset: rising, transit and setting of a body, or the twilight, on a local date,
// as the identification window and the Sun and Moon dialog compute them.
//
//   yot riseset BODY --date YYYY-MM-DD [--config FILE] [--set Name=Value]...
//               [--data-dir DIR] [--orbits FILE.orb]
//
// BODY is sun, moon, mercury .. pluto, orbit:N, twilight-civil, twilight-nautical or
// twilight-astronomical. Times are local clock hours from local midnight.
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
#include "astro/orbits.h"
#include "astro/planets.h"
#include "astro/riseset.h"
#include "astro/sun_moon.h"
#include "cli/commands.h"

namespace yot::cli {

namespace {

const QString kCommand = QStringLiteral("yot riseset");

int Fail(const QString& message, int status = 1) {
  QTextStream(stderr) << kCommand << ": " << message << "\n";
  return status;
}

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// "YYYY-MM-DD" (the year may carry a minus sign) for the years −4713..9999, the day
// checked against its month in the calendar the Julian Day conversion reckons.
std::optional<DateTime> ParseDate(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^(-?\\d{1,4})-(\\d{2})-(\\d{2})$"));
  const QRegularExpressionMatch m = pattern.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const int year = m.captured(1).toInt(), month = m.captured(2).toInt(), day = m.captured(3).toInt();
  if (year < -4713 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  const bool leap = year > 1582 ? (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
                                : ((year % 4) + 4) % 4 == 0;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int length = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day < 1 || day > length) return std::nullopt;
  if (year == 1582 && month == 10 && day > 4 && day < 15) return std::nullopt;  // the calendar reform
  return DateTime{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                  static_cast<std::int16_t>(day), 0, 0};
}

enum class Event { Body, Moon, Twilight };
struct Target {
  Event event = Event::Body;
  int body = 0;  // BodyRiseSet's body number
  TwilightKind twilight = TwilightKind::Civil;
};

std::optional<Target> ParseTarget(const QString& text) {
  static const char* kPlanets[kPlanetCount] = {"mercury", "venus",  "mars",    "jupiter",
                                               "saturn",  "uranus", "neptune", "pluto"};
  const QString name = text.trimmed().toLower();
  if (name == QLatin1String("sun")) return Target{Event::Body, kBodySun};
  if (name == QLatin1String("moon")) return Target{Event::Moon, kBodyMoon};
  if (name == QLatin1String("twilight-civil")) return Target{Event::Twilight, kBodySun, TwilightKind::Civil};
  if (name == QLatin1String("twilight-nautical")) return Target{Event::Twilight, kBodySun, TwilightKind::Nautical};
  if (name == QLatin1String("twilight-astronomical"))
    return Target{Event::Twilight, kBodySun, TwilightKind::Astronomical};
  for (int p = 0; p < kPlanetCount; ++p)
    if (name == QLatin1String(kPlanets[p])) return Target{Event::Body, p};
  static const QRegularExpression orbit(QStringLiteral("^orbit:(\\d{1,2})$"));
  const QRegularExpressionMatch m = orbit.match(name);
  if (m.hasMatch()) {
    const int slot = m.captured(1).toInt();
    if (slot >= 1 && slot <= kOrbitSlots) return Target{Event::Body, kBodyFirstOrbit + slot - 1};
  }
  return std::nullopt;
}

QString Hours(long double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6Lf", value);
  return QString::fromLatin1(text);
}

}  // namespace

int RunRiseSet(const QStringList& args) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Prints the rising, transit and setting of a body on a local date (the site, time zone\n"
      "and switches from the configuration) as local clock hours from local midnight with six\n"
      "decimals, then Flag=N: 0 rises and sets, 1 never sets, 2 never rises; for the Moon also\n"
      "3 does not rise and 4 does not set. Only the events that take place are printed: a body\n"
      "that never rises or sets has its Transit alone; the Moon's search gives Rise and Set.\n"
      "Twilight prints Begin and End, with Flag 1 always and 2 never in twilight."));
  parser.addHelpOption();
  parser.addPositionalArgument(
      QStringLiteral("BODY"),
      QStringLiteral("sun, moon, mercury .. pluto, orbit:N (N = 1..50), twilight-civil,\n"
                     "twilight-nautical or twilight-astronomical"));
  const QCommandLineOption dateOption(QStringLiteral("date"), QStringLiteral("the local date"),
                                      QStringLiteral("YYYY-MM-DD"));
  const QCommandLineOption configOption(QStringLiteral("config"),
                                        QStringLiteral("configuration file (default: built-in defaults)"),
                                        QStringLiteral("FILE"));
  const QCommandLineOption setOption(QStringLiteral("set"), QStringLiteral("change a setting (repeatable)"),
                                     QStringLiteral("Name=Value"));
  const QCommandLineOption dataOption(QStringLiteral("data-dir"),
                                      QStringLiteral("directory of the theory files (default: bundled data)"),
                                      QStringLiteral("DIR"));
  const QCommandLineOption orbitsOption(QStringLiteral("orbits"),
                                        QStringLiteral("orbit file to load into the orbit table"),
                                        QStringLiteral("FILE.orb"));
  parser.addOptions({dateOption, configOption, setOption, dataOption, orbitsOption});
  if (!parser.parse(args)) return Fail(parser.errorText(), 2);
  if (parser.isSet(QStringLiteral("help"))) {
    QString help = parser.helpText();
    const qsizetype usageEnd = help.indexOf(QLatin1Char('\n'));
    const qsizetype options = help.left(usageEnd).indexOf(QStringLiteral(" ["));
    QTextStream(stdout) << "Usage: " << kCommand
                        << (options >= 0 ? help.mid(options, usageEnd - options) : QString())
                        << help.mid(usageEnd) << (help.endsWith(QLatin1Char('\n')) ? "" : "\n");
    return 0;
  }

  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) return Fail(QStringLiteral("one BODY expected; see --help"), 2);
  const std::optional<Target> target = ParseTarget(positional.first());
  if (!target) return Fail(QStringLiteral("unknown body \"%1\"").arg(positional.first()), 2);
  if (!parser.isSet(dateOption)) return Fail(QStringLiteral("--date YYYY-MM-DD is required"), 2);
  const std::optional<DateTime> date = ParseDate(parser.value(dateOption));
  if (!date) return Fail(QStringLiteral("malformed date \"%1\": expected YYYY-MM-DD").arg(parser.value(dateOption)), 2);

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
  if (target->body >= kBodyFirstOrbit && !settings.Orbit(target->body - kBodyFirstOrbit + 1).Enabled) {
    return Fail(QStringLiteral("orbit slot %1 is empty (not enabled)").arg(target->body - kBodyFirstOrbit + 1));
  }

  const QString dataDir = parser.isSet(dataOption) ? parser.value(dataOption) : DefaultDataDir();
  PlanetTheory theory;
  // Without the theory files the low-accuracy methods serve, as in the program.
  LoadPlanetTheory(LocalPath(dataDir), theory);
  PlanetCache planetCache;
  SunMoonCache sunMoonCache;
  const EphemerisContext context{settings, theory, planetCache, sunMoonCache};
  const long double latitude = settings.Latitude.Value(), longitude = settings.Longitude.Value();
  const long double zone = settings.TimeZone.Value();

  RiseSetTimes t;
  switch (target->event) {
    case Event::Body:
      t = BodyRiseSet(*date, latitude, longitude, zone, target->body, target->body == kBodySun ? 0.5L : 0, context);
      break;
    case Event::Moon:
      t = MoonRiseSet(*date, latitude, longitude, zone, settings.DaylightSaving);
      break;
    case Event::Twilight:
      t = TwilightTimes(*date, latitude, longitude, zone, target->twilight, context);
      break;
  }
  for (long double value : {t.Rise, t.Set, t.Transit})
    if (!std::isfinite(value)) return Fail(QStringLiteral("the times could not be computed"));

  QTextStream out(stdout);
  if (target->event == Event::Twilight) {
    if (t.Flag == RiseSetNormal) out << "Begin=" << Hours(t.Rise) << "\nEnd=" << Hours(t.Set) << "\n";
  } else if (target->event == Event::Moon) {
    if (t.Flag == RiseSetNormal || t.Flag == MoonNoSet) out << "Rise=" << Hours(t.Rise) << "\n";
    if (t.Flag == RiseSetNormal || t.Flag == MoonNoRise) out << "Set=" << Hours(t.Set) << "\n";
  } else {
    if (t.Flag == RiseSetNormal) out << "Rise=" << Hours(t.Rise) << "\n";
    out << "Transit=" << Hours(t.Transit) << "\n";
    if (t.Flag == RiseSetNormal) out << "Set=" << Hours(t.Set) << "\n";
  }
  out << "Flag=" << t.Flag << "\n";
  return 0;
}

YOT_REGISTER_COMMAND("riseset", "rising, transit and setting, or twilight, on a local date", RunRiseSet);

}  // namespace yot::cli
