// yot ephemeris, run as a separate program: the output lines, agreement with the
// library, the choice of method and the one-line errors.
#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "settings/settings_defaults.h"
#include "astro/planets.h"
#include "astro/sun_moon.h"
#include "cli_test_support.h"

namespace yot {
namespace {

// Runs yot ephemeris and splits its Name=Value output into a list of names, which keeps the order,
// and a map for looking up values. The tests compare these with expected field lists, with places
// computed by the linked library and with runs under other options. Input files for orbits and
// configurations are written to a temporary directory by the fixture. The last test feeds in bad
// input and expects an empty output, one line of error and a positive status.
struct EphemerisRun {
  int status = -1;
  std::string out, err;
  std::vector<std::string> keys;            // in output order
  // A name printed twice would keep its last value here but appear twice in keys.
  std::map<std::string, std::string> values;
};

// Puts the sub-command in front of args, so callers give only the body and the options. A run that
// fails without output leaves keys and values empty.
EphemerisRun Ephemeris(const QStringList& args) {
  const test::YotRun r = test::RunYot(QStringList{QStringLiteral("ephemeris")} + args);
  EphemerisRun run;
  run.status = r.status;
  run.out = r.out;
  run.err = r.err;
  test::ForEachNameValue(run.out, [&](const std::string& name, const std::string& value) {
    run.keys.push_back(name);
    run.values[name] = value;
  });
  return run;
}

// Counts from the first non-zero digit up to the exponent, skipping sign and point; zeros after
// that digit count. For -0.00123450 the result is 6, and for a plain 0 it is 0.
int SignificantDigits(const std::string& number) {
  int digits = 0;
  bool leading = true;
  for (char c : number) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (c == '0' && leading) continue;
    leading = false;
    ++digits;
  }
  return digits;
}

class EphemerisCommand : public testing::Test {
protected:
  void SetUp() override {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() / ("yot-ephemeris-" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode keeps the \r\n line ends of the orbit files as written. The stream closes at the
  // end of the statement, before yot reads the file.
  QString Write(const char* name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return QString::fromStdString((dir_ / name).string());
  }
  std::filesystem::path dir_;
};

const QString kUtc = QStringLiteral("1992-12-20 00:00");

TEST_F(EphemerisCommand, EachBodyPrintsItsFieldsInOrderWithNineDigits) {
  const QString orbits = Write("one.orb",
                               "Comet test\r\n"
                               "E C 2000 1992.00000 10 29.2340 0.98251 0.9288000 41.46800 329.43000 19.19000 7.70 4.30\r\n");
  struct Case {
    QStringList args;
    std::vector<std::string> keys;
  };
  // The body name Sun is written with a capital on purpose or not, but it must be accepted like
  // the lower-case names.
  const Case kCases[] = {
      {{"venus", "--set", "HighAccuracy=1"},
       {"Ra", "Dec", "Distance", "Diameter", "Illumination", "Magnitude", "Method"}},
      {{"pluto"}, {"Ra", "Dec", "Distance", "Diameter", "Illumination", "Magnitude", "Method"}},
      {{"Sun", "--set", "HighAccuracy=1"}, {"Ra", "Dec", "Distance", "Diameter", "SunLongitude", "Method"}},
      {{"moon"}, {"Ra", "Dec", "Distance", "Diameter", "Illumination", "MoonAge", "LimbAngle", "Method"}},
      {{"orbit:1", "--orbits", orbits}, {"Ra", "Dec", "Distance", "Magnitude", "SolarDistance", "Method"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const EphemerisRun run = Ephemeris(c.args + QStringList{"--utc", kUtc});
    ASSERT_EQ(run.status, 0) << run.err;
    // Comparing the vectors checks the order of the lines as well as their names, and that nothing
    // else is printed as Name=Value.
    EXPECT_EQ(run.keys, c.keys);
    EXPECT_TRUE(run.err.empty());
    // Method holds a word, not a number, so it has no digits to count.
    for (const std::string& key : run.keys)
      if (key != "Method") EXPECT_GE(SignificantDigits(run.values.at(key)), 9) << key;
  }
}

TEST_F(EphemerisCommand, AgreesWithTheLibraryAndNamesTheMethod) {
  PlanetTheory theory;
  ASSERT_TRUE(LoadPlanetTheory(YOT_SOURCE_DATA_DIR, theory));
  // These switches mirror the --set options of the run below; both sides must change together or
  // the places will differ.
  ApparentSwitches switches;
  switches.HighAccuracy = true;
  switches.NutationOn = true;
  switches.PrecessToDisplay = false;
  SettingsRecord defaults{};
  SetDefaults(defaults);
  PlanetCache cache;
  // The run below names no site, so the library gets the latitude and longitude of the default
  // settings.
  const BodyPlace venus = PlanetPlace(kPlanetVenus, DateTime{1992, 12, 20, 0, 0}, defaults.Latitude.Value(),
                                      defaults.Longitude.Value(), switches, theory, cache);
  const EphemerisRun run = Ephemeris({"venus", "--utc", kUtc, "--set", "HighAccuracy=1", "--set", "NutationOn=1",
                             "--set", "PrecessToDisplay=0", "--data-dir", YOT_SOURCE_DATA_DIR});
  ASSERT_EQ(run.status, 0) << run.err;
  // The tolerance also tests the printing: a value such as 21.1234567, rounded to nine digits, can
  // be off by 5e-8 and would fail.
  EXPECT_NEAR(std::stold(run.values.at("Ra")), venus.Ra, 1e-9);
  EXPECT_NEAR(std::stold(run.values.at("Dec")), venus.Dec, 1e-9);
  EXPECT_EQ(run.values.at("Method"), "high");

  // Without the theory files high accuracy falls back to the low-accuracy method.
  const EphemerisRun low = Ephemeris({"mars", "--utc", kUtc, "--set", "HighAccuracy=0"});
  // The fixture's directory serves as a data directory without theory files.
  const EphemerisRun noTheory = Ephemeris({"mars", "--utc", kUtc, "--set", "HighAccuracy=1", "--data-dir",
                                  QString::fromStdString(dir_.string())});
  ASSERT_EQ(noTheory.status, 0) << noTheory.err;
  // The whole maps are compared, Method included, so the run must report the method it really
  // used, not the one asked for.
  EXPECT_EQ(noTheory.values, low.values);
  EXPECT_EQ(low.values.at("Method"), "low");
  // Orbits still have places without the theory, seen from the low-precision Sun.
  const QString orbits = Write("one.orb",
                               "Comet\r\n"
                               "E C 2000 1992.00000 10 29.2340 0.98251 0.9288000 41.46800 329.43000 19.19000 7.70 4.30\r\n");
  const EphemerisRun orbitHigh = Ephemeris({"orbit:1", "--utc", kUtc, "--orbits", orbits});
  const EphemerisRun orbitLow = Ephemeris({"orbit:1", "--utc", kUtc, "--orbits", orbits, "--data-dir",
                                  QString::fromStdString(dir_.string())});
  ASSERT_EQ(orbitLow.status, 0) << orbitLow.err;
  EXPECT_EQ(orbitHigh.values.at("Method"), "high");
  EXPECT_EQ(orbitLow.values.at("Method"), "low");
  // Right ascension is in hours and one hour is 15 degrees, so 0.01 / 15 allows the same 0.01
  // degree as the declination below.
  EXPECT_NEAR(std::stold(orbitLow.values.at("Ra")), std::stold(orbitHigh.values.at("Ra")), 0.01L / 15);
  EXPECT_NEAR(std::stold(orbitLow.values.at("Dec")), std::stold(orbitHigh.values.at("Dec")), 0.01L);

  // A configuration file is read, and --set applies over it.
  const EphemerisRun site = Ephemeris({"moon", "--utc", kUtc, "--set", "Latitude=-33.9", "--set", "Longitude=-151.2"});
  ASSERT_EQ(site.status, 0);
  // The Moon is near enough for its declination to shift with the observer's place, so equal
  // values would mean that the site was ignored.
  EXPECT_NE(site.values.at("Dec"), Ephemeris({"moon", "--utc", kUtc}).values.at("Dec"));
}

TEST_F(EphemerisCommand, BadInputGivesOneLineAndAFailingStatus) {
  // The word ten stands where the elements need a number.
  const QString badOrbits = Write("bad.orb", "Comet bad\r\nE C 2000 1992.0 ten 29.2 0.98 0.92 41 329 19 7.7 4.3\r\n");
  const QString notConfig = Write("not.cfg", "too short");
  // The same elements as in the working orbit file, with D in place of E at the start of the line.
  const QString disabled = Write("off.orb",
                                 "Comet off\r\n"
                                 "D C 2000 1992.00000 10 29.2340 0.98251 0.9288000 41.46800 329.43000 19.19000 7.70 4.30\r\n");
  // Some dates are well formed but do not exist: 1993 is no leap year, and 10 October 1582 falls
  // in the days dropped when the Gregorian calendar began. Orbit numbers 0 and 51 lie outside the
  // table of 50, while 7 is a valid number with no orbit loaded for it.
  const QStringList kCases[] = {
      {"venus", "--utc", "1992-13-20 00:00"},
      {"venus", "--utc", "1993-02-29 00:00"},
      {"venus", "--utc", "1992-12-20 24:00"},
      {"venus", "--utc", "1992-12-20"},
      {"venus", "--utc", "20 Dec 1992 00:00"},
      {"venus", "--utc", "10000-01-01 00:00"},
      {"venus", "--utc", "1582-10-10 00:00"},
      {"venus"},
      {"vulcan", "--utc", kUtc},
      {"orbit:0", "--utc", kUtc},
      {"orbit:51", "--utc", kUtc},
      {"orbit:7", "--utc", kUtc},
      {"orbit:1", "--utc", kUtc, "--orbits", disabled},
      {"orbit:1", "--utc", kUtc, "--orbits", badOrbits},
      {"venus", "--utc", kUtc, "--set", "NoSuchSetting=1"},
      {"venus", "--utc", kUtc, "--set", "HighAccuracy=7"},
      {"venus", "--utc", kUtc, "--config", notConfig},
      {"venus", "mars", "--utc", kUtc},
      {"venus", "--utc", kUtc, "--no-such-option"},
  };
  for (const QStringList& args : kCases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const EphemerisRun run = Ephemeris(args);
    // A positive status is an orderly refusal; a crash gives -2 and a run that does not finish
    // gives -1.
    EXPECT_GT(run.status, 0);
    EXPECT_TRUE(run.out.empty()) << run.out;
    // This must come before the next check: for an empty text size() - 1 wraps round to npos,
    // which is also what find returns, and the check would pass.
    ASSERT_FALSE(run.err.empty());
    // The first line break is the last character, so there is exactly one line and it is ended.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

}  // namespace
}  // namespace yot
