// Checked loading: a configuration file's values outside what the program accepts are set
// back to their defaults, named, and nothing else of the file changes.
#include <gtest/gtest.h>

#include <cstring>

#include "settings/config_file.h"
#include "settings/config_session.h"
#include "settings/settings_defaults.h"
#include "settings/settings_fields.h"
#include "settings_test_support.h"

namespace yot {
namespace {

using test::ScratchDir;
using test::WriteWholeFile;

std::string Bytes(const SettingsRecord& s) {
  return std::string(reinterpret_cast<const char*>(s.Bytes()), kSettingsRecordSize);
}

// The defaults with the faults an outside file can hold, and a few values that are odd
// but valid.
SettingsRecord Faulty() {
  SettingsRecord s = DefaultSettings();
  s.TimeZone = 1e30L;                    // overflowed the calendar's conversion
  s.Longitude = 1e30L;                   // and the horizon's
  s.AzResolution = 0;                    // a division by zero in the encoder code
  s.GscRamCacheRegions = 200;            // more slots than were allocated
  s.Orbit(3).Q = 0;                      // a perihelion distance of nothing
  s.ChartColours[4] = 0xFF000000u;       // no colour
  s.GscCdDrive = '?';
  s.Bytes()[165] = 7;                    // GridOn: a flag is 0 or 1
  s.TimeStepCount = 1e30L;               // the animation's step
  s.StarMagLimit = 12.0L;                // stays: an earlier dialog stored it
  s.Latitude = -33.9L;                   // stays
  s.LocationName.AssignClean("Chile:La Silla");
  return s;
}

TEST(CheckedLoading, OutOfRangeFieldsAreResetNamedAndTheRestKept) {
  SettingsRecord s = Faulty();
  const std::vector<std::string> reset = ResetInvalidSettings(s);
  EXPECT_EQ(reset, (std::vector<std::string>{"Longitude", "TimeZone", "GridOn", "TimeStepCount", "OrbitTable[3].Q",
                                             "ChartColours[4]", "AzResolution", "GscCdDrive",
                                             "GscRamCacheRegions"}));
  // The reset fields hold their defaults, every other byte is the file's.
  SettingsRecord expected = Faulty();
  const SettingsRecord d = DefaultSettings();
  expected.TimeZone = d.TimeZone;
  expected.Longitude = d.Longitude;
  expected.AzResolution = d.AzResolution;
  expected.GscRamCacheRegions = d.GscRamCacheRegions;
  expected.Orbit(3).Q = d.Orbit(3).Q;
  expected.ChartColours[4] = d.ChartColours[4];
  expected.GscCdDrive = d.GscCdDrive;
  expected.GridOn = d.GridOn;
  expected.TimeStepCount = d.TimeStepCount;
  EXPECT_TRUE(Bytes(s) == Bytes(expected));
  EXPECT_EQ(s.StarMagLimit.Value(), 12.0L);

  // The defaults themselves, and a record checked once, pass untouched.
  SettingsRecord defaults = DefaultSettings();
  EXPECT_TRUE(ResetInvalidSettings(defaults).empty());
  EXPECT_TRUE(ResetInvalidSettings(s).empty());
}

TEST(CheckedLoading, AChartDateTheCalendarDoesNotHaveIsResetWhole) {
  SettingsRecord s = DefaultSettings();
  s.ChartDateTime[1] = 2;
  s.ChartDateTime[2] = 31;  // every element in its range, the date none
  s.Latitude = 10.0L;
  EXPECT_EQ(ResetInvalidSettings(s), (std::vector<std::string>{"ChartDateTime"}));
  EXPECT_EQ(s.ChartTime(), DefaultSettings().ChartTime());
  EXPECT_EQ(static_cast<long double>(s.Latitude), 10.0L) << "nothing else changes";
}

TEST(CheckedLoading, TheWarningNamesTheFieldsAndFitsABox) {
  EXPECT_EQ(ResetSettingsWarning({}), "");
  EXPECT_EQ(ResetSettingsWarning({"TimeZone", "Longitude"}),
            "Settings out of range were reset to their defaults: TimeZone, Longitude.");
  std::vector<std::string> many;
  for (int i = 1; i <= 50; ++i) many.push_back("OrbitTable[" + std::to_string(i) + "].Q");
  const std::string text = ResetSettingsWarning(many);
  EXPECT_LE(text.size(), 255u);
  EXPECT_NE(text.find("OrbitTable[1].Q, "), std::string::npos);
  EXPECT_NE(text.find(" more."), std::string::npos) << text;
}

// Every way in from a file checks: ReadConfig, the start, Open, Revert and Restore Defaults.
TEST(CheckedLoading, EveryLoadOfAFileChecksAndReports) {
  ScratchDir dir;
  const std::string path = dir.File("faulty.cfg");
  WriteWholeFile(path, Bytes(Faulty()));

  SettingsRecord s{};
  std::vector<std::string> reset;
  ASSERT_TRUE(ReadConfig(path, s, &reset));
  EXPECT_EQ(reset.size(), 9u);
  EXPECT_EQ(s.TimeZone.Value(), DefaultSettings().TimeZone.Value());

  MemoryProfile profile;
  ConfigSession session(profile);
  const std::string cfgDir = dir.File("cfg") + "/";
  const StartOutcome start = session.Start(dir.File("data") + "/", cfgDir, path);
  EXPECT_EQ(start.load, StartLoad::Loaded);
  EXPECT_NE(start.resetWarning.find("TimeZone"), std::string::npos) << start.resetWarning;
  EXPECT_FALSE(session.SettingsChanged()) << "the file on disk is left as it is until a save";
  for (const ConfigOutcome& outcome : {session.Open(path), session.Revert()}) {
    EXPECT_TRUE(outcome.ok);
    EXPECT_NE(outcome.resetWarning.find("GscRamCacheRegions"), std::string::npos) << outcome.resetWarning;
  }
  std::filesystem::create_directories(cfgDir);
  WriteWholeFile(cfgDir + "default.cfg", Bytes(Faulty()));
  EXPECT_NE(session.RestoreDefaults().resetWarning.find("AzResolution"), std::string::npos);
  // A sound file says nothing.
  WriteWholeFile(path, Bytes(DefaultSettings()));
  EXPECT_EQ(session.Open(path).resetWarning, "");
}

}  // namespace
}  // namespace yot
