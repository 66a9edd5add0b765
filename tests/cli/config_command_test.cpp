// The yot config command, run as a separate program.
#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "settings/settings_defaults.h"
#include "settings/settings_fields.h"

#include "cli_test_support.h"

namespace yot {
namespace {

using Result = test::YotRun;

// Drives the config actions (defaults, show, set) through the real program and checks the exit
// status, the messages and the exact bytes of the file. Each test gets its own temporary directory
// from the fixture, makes its file there with the program or by hand, and reads it back as raw
// bytes. Expected records and listings come from the settings library linked into the test, so
// program and library must agree.
Result Yot(const QStringList& args) { return test::RunYot(args); }

// A file that cannot be opened gives an empty string, not an error, so comparing with known bytes
// also shows that the file exists.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string DefaultBytes() {
  SettingsRecord s{};
  SetDefaults(s);
  return std::string(reinterpret_cast<const char*>(s.Bytes()), kSettingsRecordSize);
}

// SetUp only picks the path of test.cfg and does not create the file; a test that needs one must
// run config defaults or WriteWholeFile first.
struct ConfigCommand : ::testing::Test {
  std::filesystem::path dir;
  QString file;
  void SetUp() override {
    std::random_device random;
    // The random number keeps test processes that run at the same time out of each other's
    // directories.
    dir = std::filesystem::temp_directory_path() / ("yot-cli-" + std::to_string(random()));
    std::filesystem::create_directories(dir);
    file = QString::fromStdString((dir / "test.cfg").string());
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up does not fail the test.
    std::filesystem::remove_all(dir, ec);
  }
  std::string Bytes() { return ReadWholeFile(file.toStdString()); }
};

TEST_F(ConfigCommand, DefaultsWritesTheBuiltInRecordAndShowListsIt) {
  Result made = Yot({"config", "defaults", file});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(Bytes(), DefaultBytes());

  std::string expected;
  SettingsRecord s{};
  SetDefaults(s);
  for (const std::string& line : ShowSettings(s)) expected += line + "\n";
  Result shown = Yot({"config", "show", file});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, expected);
  Result builtIn = Yot({"config", "show", "--defaults"});
  ASSERT_EQ(builtIn.status, 0) << builtIn.err;
  EXPECT_EQ(builtIn.out, expected);
}

TEST_F(ConfigCommand, SetChangesTheFieldsAndTextsCrossTheCodePage) {
  ASSERT_EQ(Yot({"config", "defaults", file}).status, 0);
  // One command mixes a number, a list that fills several elements, a text with a non-ASCII letter
  // and one field of a table entry.
  Result set = Yot({"config", "set", file, "Latitude=-33.9", "ChartDateTime=1992,12,20,0,0",
                 QStringLiteral("LocationName=Schweiz:Z\u00FCrich"), "OrbitTable[7].Enabled=1"});
  ASSERT_EQ(set.status, 0) << set.err;
  const std::string bytes = Bytes();
  ASSERT_EQ(bytes.size(), kSettingsRecordSize);
  // The text is stored with its length in front: 0x0E is 14, the characters of Schweiz:Zürich, so
  // 15 bytes are compared. The ü takes one byte here, FC.
  EXPECT_EQ(bytes.substr(21, 15), "\x0ESchweiz:Z\xFCrich");  // the record holds ANSI bytes
  // Year and month are 16-bit numbers with the low byte first: 1992 is 0x07C8, stored as C8 07,
  // and 12 as 0C 00. The explicit length 4 is needed because the literal holds a zero byte.
  EXPECT_EQ(bytes.substr(103, 4), std::string("\xC8\x07\x0C\x00", 4));
  // Table entries are 107 bytes long and counted from 1, so entry 7 starts 6 * 107 = 642 bytes
  // after the first, at offset 908.
  EXPECT_EQ(bytes[266 + 6 * 107], 1);

  Result shown = Yot({"config", "show", file});
  EXPECT_NE(shown.out.find("\nLatitude=-33.9\n"), std::string::npos);
  // The output is UTF-8, so the single byte FC of the file comes back as C3 BC.
  EXPECT_NE(shown.out.find("\nLocationName=Schweiz:Z\xC3\xBCrich\n"), std::string::npos);
  // The elements of ChartDateTime are counted from 0, unlike those of OrbitTable: index 2 is the
  // third value given, 20.
  EXPECT_NE(shown.out.find("\nChartDateTime[2]=20\n"), std::string::npos);
}

TEST_F(ConfigCommand, RefusedChangesNameTheFieldAndLeaveTheFileUntouched) {
  ASSERT_EQ(Yot({"config", "defaults", file}).status, 0);
  const std::string before = Bytes();
  // In the first case a valid change comes before the unknown name, and the file must still stay
  // as it was: the changes of one command are applied together or not at all.
  const struct {
    QStringList changes;
    const char* error;
  } cases[] = {
      {{"Latitude=10", "Bogus=1"}, "unknown setting 'Bogus'"},
      {{"ManualTime=yes"}, "ManualTime: a flag is 0 or 1"},
      {{"FieldSize=200"}, "FieldSize: 200 is out of range 0.5 to 180"},
      {{"ChartDateTime=1992,12"}, "ChartDateTime: 5 values expected, 2 given"},
      {{"OrbitTable[51].Q=1"}, "OrbitTable: index 51 out of range 1 to 50"},
      {{QStringLiteral("LocationName=Polska:\u0141\u00F3d\u017A")}, "LocationName: the character"},
      {{"Magic=1"}, "Magic"},
      {{}, "at least one Name=Value"},
  };
  for (const auto& c : cases) {
    Result run = Yot(QStringList{"config", "set", file} + c.changes);
    EXPECT_NE(run.status, 0) << c.error;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_EQ(Bytes(), before) << c.error;
  }
}

TEST_F(ConfigCommand, ARejectedFileIsReportedWithTheProgramsTextsAndKept) {
  // The defaults cut off after 7937 bytes, so the content is plausible but the length is wrong.
  std::string shortFile = DefaultBytes().substr(0, 7937);
  WriteWholeFile(file.toStdString(), shortFile);
  for (const QStringList& args : {QStringList{"config", "show", file},
                                  QStringList{"config", "set", file, "Latitude=1"}}) {
    Result run = Yot(args);
    EXPECT_EQ(run.status, 1) << args.join(' ').toStdString();
    EXPECT_NE(run.err.find(file.toStdString()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Configuration file could not\nbe found or is incompatible!"),
              std::string::npos)
        << run.err;
    // The set action must not repair or replace a file that it could not read.
    EXPECT_EQ(Bytes(), shortFile);
  }
  Result missing = Yot({"config", "show", file + ".none"});
  EXPECT_EQ(missing.status, 1);
}

TEST_F(ConfigCommand, AFailedWriteReportsTheDiskError) {
  // A directory that already has the target's name makes the write fail without changing
  // permissions or filling the disk.
  std::filesystem::create_directory(dir / "taken.cfg");
  Result run = Yot({"config", "defaults", QString::fromStdString((dir / "taken.cfg").string())});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Configuration file could not\nbe saved due to a disk error!"),
            std::string::npos)
      << run.err;
}

TEST_F(ConfigCommand, EveryActionHasHelpAndBadUsageFails) {
  for (const QStringList& args :
       {QStringList{"config", "--help"}, QStringList{"config", "defaults", "--help"},
        QStringList{"config", "show", "--help"}, QStringList{"config", "set", "--help"}}) {
    Result run = Yot(args);
    EXPECT_EQ(run.status, 0) << args.join(' ').toStdString();
    // Searching backwards from position 0 can match only at the start, so this tests that the help
    // begins with the usage line.
    EXPECT_EQ(run.out.rfind("Usage: yot config", 0), 0u) << run.out;
  }
  EXPECT_NE(Yot({"config"}).status, 0);
  EXPECT_NE(Yot({"config", "frobnicate"}).status, 0);
  EXPECT_NE(Yot({"config", "show"}).status, 0);
  // The built-in defaults and a file are two sources for one listing, so giving both is an error.
  EXPECT_NE(Yot({"config", "show", "--defaults", file}).status, 0);
  EXPECT_NE(Yot({"config", "show", "--colour", file}).status, 0);
}

}  // namespace
}  // namespace yot
