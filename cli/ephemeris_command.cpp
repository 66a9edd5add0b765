// yot ephemeris: the place of a solar-system body at a UT instant, as the chart
// computes it, printed as Name=Value lines.
//
//   yot ephemeris BODY --utc "YYYY-MM-DD HH:MM" [--config FILE] [--set Name=Value]...
//                 [--data-dir DIR] [--orbits FILE.orb]
//
// BODY is sun, moon, mercury .. pluto or orbit:N (slot N of the orbit table).
#include <QCommandLineParser>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <optional>

#include "astro/apparent.h"
#include "astro/body_place.h"
#include "astro/orbits.h"
#include "astro/planets.h"
#include "astro/sun_moon.h"
#include "cli/astro_command_options.h"
#include "cli/commands.h"

namespace yot::cli {

namespace {

const QString kCommand = QStringLiteral("yot ephemeris");

int Fail(const QString& message, int status = 1) {
  QTextStream(stderr) << kCommand << ": " << message << "\n";
  return status;
}

enum class BodyKind { Sun, Moon, Planet, Orbit };
struct Body {
  BodyKind kind;
  int number = 0;  // planet 0..7 or orbit slot 1..50
};

std::optional<Body> ParseBody(const QString& text) {
  const QString name = text.trimmed().toLower();
  if (name == QLatin1String("sun")) return Body{BodyKind::Sun};
  if (name == QLatin1String("moon")) return Body{BodyKind::Moon};
  for (int p = 0; p < kPlanetCount; ++p)
    if (name == QLatin1String(kPlanetCommandNames[p])) return Body{BodyKind::Planet, p};
  if (const std::optional<int> slot = ParseOrbitSlot(name)) return Body{BodyKind::Orbit, *slot};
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
  const AstroOptions options;
  parser.addOptions({utcOption, options.Config, options.Set, options.DataDir, options.Orbits});
  if (!parser.parse(args)) return Fail(parser.errorText(), 2);
  if (parser.isSet(QStringLiteral("help"))) {
    PrintCommandHelp(parser, kCommand);
    return 0;
  }

  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) return Fail(QStringLiteral("one BODY expected; see --help"), 2);
  const std::optional<Body> body = ParseBody(positional.first());
  if (!body) return Fail(QStringLiteral("unknown body \"%1\"").arg(positional.first()), 2);
  if (!parser.isSet(utcOption)) return Fail(QStringLiteral("--utc \"YYYY-MM-DD HH:MM\" is required"), 2);
  const std::optional<DateTime> ut = ParseCommandDate(parser.value(utcOption), true);
  if (!ut) return Fail(QStringLiteral("malformed date \"%1\": expected YYYY-MM-DD HH:MM").arg(parser.value(utcOption)), 2);

  SettingsRecord settings;
  const SettingsLoad loaded = LoadCommandSettings(parser, options, settings, kCommand);
  if (!loaded.Ok) return Fail(loaded.Error, loaded.Status);

  PlanetTheory theory;
  // Without the theory files the program uses its low-accuracy methods; Method says so.
  LoadCommandTheory(CommandDataDir(parser, options), theory);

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
      // Without the theory files the chart leaves the orbits out; this command still
      // gives their places, seen from the Sun of the low-precision solar theory, and
      // Method says which.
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
