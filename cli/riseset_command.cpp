// yot riseset: rising, transit and setting of a body, or the twilight, on a local date,
// as the identification window and the Sun and Moon dialog compute them.
//
//   yot riseset BODY --date YYYY-MM-DD [--config FILE] [--set Name=Value]...
//               [--data-dir DIR] [--orbits FILE.orb]
//
// BODY is sun, moon, mercury .. pluto, orbit:N, twilight-civil, twilight-nautical or
// twilight-astronomical. Times are local clock hours from local midnight.
#include <QCommandLineParser>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <optional>

#include "astro/planets.h"
#include "astro/riseset.h"
#include "astro/sun_moon.h"
#include "cli/astro_command_options.h"
#include "cli/commands.h"

namespace yot::cli {

namespace {

const QString kCommand = QStringLiteral("yot riseset");

// Hands the status back so that a caller can report and leave in one statement, return Fail(...).
// The default 1 is for a run that failed; callers pass 2 when the command line itself is wrong.
int Fail(const QString& message, int status = 1) {
  QTextStream(stderr) << kCommand << ": " << message << "\n";
  return status;
}

// Chooses both the calculation and the way its result is printed. The Moon stands apart from Body
// because its Flag has two more values and its output has no Transit.
enum class Event { Body, Moon, Twilight };
struct Target {
  Event event = Event::Body;
  int body = 0;  // BodyRiseSet's body number
  TwilightKind twilight = TwilightKind::Civil;
};

// Compares the trimmed, lower-case text, so "Sun" and " sun " both match. Fixed names come first,
// then the planets, then an orbit slot; nullopt means that nothing matched, and the caller reports
// it with the text as typed.
std::optional<Target> ParseTarget(const QString& text) {
  const QString name = text.trimmed().toLower();
  if (name == QLatin1String("sun")) return Target{Event::Body, kBodySun};
  if (name == QLatin1String("moon")) return Target{Event::Moon, kBodyMoon};
  if (name == QLatin1String("twilight-civil")) return Target{Event::Twilight, kBodySun, TwilightKind::Civil};
  if (name == QLatin1String("twilight-nautical")) return Target{Event::Twilight, kBodySun, TwilightKind::Nautical};
  if (name == QLatin1String("twilight-astronomical"))
    return Target{Event::Twilight, kBodySun, TwilightKind::Astronomical};
  // The index into kPlanetCommandNames becomes the body number unchanged, so that table must stay
  // in the order of BodyRiseSet's planet numbers.
  for (int p = 0; p < kPlanetCount; ++p)
    if (name == QLatin1String(kPlanetCommandNames[p])) return Target{Event::Body, p};
  // Slots count from 1 and body numbers from kBodyFirstOrbit: orbit:1 gives kBodyFirstOrbit
  // itself, orbit:3 gives kBodyFirstOrbit + 2.
  if (const std::optional<int> slot = ParseOrbitSlot(name)) return Target{Event::Body, kBodyFirstOrbit + *slot - 1};
  return std::nullopt;
}

// The L in the format is required for a long double argument. A value of 6.5 gives "6.500000",
// half past six; the hours are not split into minutes.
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
  const AstroOptions options;
  parser.addOptions({dateOption, options.Config, options.Set, options.DataDir, options.Orbits});
  // parse() only reports errors, where process() would print and exit by itself, so the help
  // option has to be tested by hand below.
  if (!parser.parse(args)) return Fail(parser.errorText(), 2);
  // Tested before BODY and the date are required, so that --help works alone.
  if (parser.isSet(QStringLiteral("help"))) {
    PrintCommandHelp(parser, kCommand);
    return 0;
  }

  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) return Fail(QStringLiteral("one BODY expected; see --help"), 2);
  const std::optional<Target> target = ParseTarget(positional.first());
  if (!target) return Fail(QStringLiteral("unknown body \"%1\"").arg(positional.first()), 2);
  if (!parser.isSet(dateOption)) return Fail(QStringLiteral("--date YYYY-MM-DD is required"), 2);
  const std::optional<DateTime> date = ParseCommandDate(parser.value(dateOption), false);
  if (!date) return Fail(QStringLiteral("malformed date \"%1\": expected YYYY-MM-DD").arg(parser.value(dateOption)), 2);

  // The settings must be loaded before the orbit test, which looks at the slot's Enabled switch,
  // and before the site and zone are taken from them.
  SettingsRecord settings;
  const SettingsLoad loaded = LoadCommandSettings(parser, options, settings, kCommand);
  if (!loaded.Ok) return Fail(loaded.Error, loaded.Status);
  // Undoes the numbering of ParseTarget: kBodyFirstOrbit + 2 is slot 3 again. The comparison
  // relies on orbits having the highest body numbers; a new body numbered above them would be
  // taken for a slot.
  if (target->body >= kBodyFirstOrbit && !settings.Orbit(target->body - kBodyFirstOrbit + 1).Enabled) {
    return Fail(QStringLiteral("orbit slot %1 is empty (not enabled)").arg(target->body - kBodyFirstOrbit + 1));
  }

  PlanetTheory theory;
  // Without the theory files the low-accuracy methods serve, as in the program.
  LoadCommandTheory(CommandDataDir(parser, options), theory);
  PlanetCache planetCache;
  SunMoonCache sunMoonCache;
  const EphemerisContext context{settings, theory, planetCache, sunMoonCache};
  const long double latitude = settings.Latitude.Value(), longitude = settings.Longitude.Value();
  const long double zone = settings.TimeZone.Value();

  // One result type serves all three calculations, but Flag and the time fields have to be read
  // according to the event, as the printing below does.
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
  // All three fields are tested whatever the event, so a calculation must leave even a time that
  // does not apply finite. The test comes before any output, so a failure leaves standard output
  // empty.
  for (long double value : {t.Rise, t.Set, t.Transit})
    if (!std::isfinite(value)) return Fail(QStringLiteral("the times could not be computed"));

  QTextStream out(stdout);
  if (target->event == Event::Twilight) {
    // Twilight comes back in the same fields as a rising and setting: Rise holds its beginning and
    // Set its end.
    if (t.Flag == RiseSetNormal) out << "Begin=" << Hours(t.Rise) << "\nEnd=" << Hours(t.Set) << "\n";
  } else if (target->event == Event::Moon) {
    // A Moon that does not set on this date can still rise on it, so MoonNoSet keeps the Rise
    // line, and MoonNoRise below keeps the Set line in the same way.
    if (t.Flag == RiseSetNormal || t.Flag == MoonNoSet) out << "Rise=" << Hours(t.Rise) << "\n";
    if (t.Flag == RiseSetNormal || t.Flag == MoonNoRise) out << "Set=" << Hours(t.Set) << "\n";
  } else {
    // Transit is printed whatever the flag, between Rise and Set, so a body that never sets still
    // gives its Transit line.
    if (t.Flag == RiseSetNormal) out << "Rise=" << Hours(t.Rise) << "\n";
    out << "Transit=" << Hours(t.Transit) << "\n";
    if (t.Flag == RiseSetNormal) out << "Set=" << Hours(t.Set) << "\n";
  }
  // Printed in each case, so a reader of the output can tell a missing event from a failed run.
  out << "Flag=" << t.Flag << "\n";
  return 0;
}

YOT_REGISTER_COMMAND("riseset", "rising, transit and setting, or twilight, on a local date", RunRiseSet);

}  // namespace yot::cli
