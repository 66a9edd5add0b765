// Start-up up to the main window: the machine checks with their thresholds, the
// configuration file, the required data files and the optional ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/messages.h"
#include "app/start_up.h"
#include "settings/settings_defaults.h"
#include "settings/settings_test_support.h"
#include "tests/app/start_up_fixture.h"

namespace yot {
namespace {

using test::ScratchDir;

using Start = test::StartUpFixture;

// Runs the whole start against a scratch folder and an in-memory profile, then checks the result,
// the recorded messages and the data loaded. Each test spoils one condition of a fixture that
// would otherwise pass, and does so before Run, which reads the request and the profile. Some
// faults end the start with a message, while a bad user object line or a setting out of range only
// gives a warning.
TEST(StartUp, TheMachineChecksStopBeforeAnythingIsRead) {
  // screen height, version, free KB, messages
  struct Case { int height; int version; std::int64_t freeKb; std::initializer_list<int> ids; };
  // Each row fails one check by the smallest step and sits on the limit of those before it: 350
  // lines pass in the second and third rows, and version 602 passes in the third.
  const Case kCases[] = {{349, 604, 4'000'000, {4, 5}},
                         {350, 601, 4'000'000, {7, 5}},
                         {350, 602, 499, {8, 5}}};
  for (const Case& c : kCases) {
    Start s;
    s.request.screenHeight = c.height;
    s.request.systemVersion = c.version;
    s.request.freeKb = c.freeKb;
    EXPECT_FALSE(s.Run()) << c.height;
    ASSERT_EQ(s.messages.shown().size(), 1u);
    EXPECT_EQ(s.Shown(), MessageLines(c.ids));
    EXPECT_EQ(s.messages.shown()[0].caption, "YOT Error");
    EXPECT_EQ(s.messages.shown()[0].style.icon, MessageIcon::Warning);
    EXPECT_FALSE(std::filesystem::exists(s.config.File("yot.cfg"))) << "nothing read or written";
  }
  Start unknown;
  unknown.request.freeKb = -1;  // not reported: taken as enough
  EXPECT_TRUE(unknown.Run()) << unknown.Shown();
}

TEST(StartUp, AFirstStartSavesTheDefaultsAndLoadsTheBundledData) {
  Start s;
  ASSERT_TRUE(s.Run()) << s.Shown();
  EXPECT_TRUE(s.messages.shown().empty());
  EXPECT_TRUE(std::filesystem::exists(s.config.File("yot.cfg")));
  // Saving the defaults leaves nothing unsaved, so the flag must be clear.
  EXPECT_FALSE(s.session.SettingsChanged());
  EXPECT_TRUE(s.data.filesLoaded);
  EXPECT_TRUE(s.data.theory.TheoryAvailable);
}

TEST(StartUp, TheUserObjectsFileIsReadWithAWarningForABadLine) {
  // Read from the profile's UserFile; the lines before a bad one stay loaded and the
  // start goes on. A missing file says nothing.
  for (const bool bad : {false, true}) {
    Start s;
    const std::string file = s.config.File("user.txt");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Run reads it. The bad line is the third, which the warning must name.
    std::ofstream(file) << "0 1 0 10 0 5 One\n8 2 0 -10 0 20 Two\n" << (bad ? "9 1 0 0 0 0 Bad\n" : "");
    s.profile.Write("UserFile", file);
    ASSERT_TRUE(s.Run()) << s.Shown();
    EXPECT_EQ(s.data.userObjects.size(), 2u);
    EXPECT_EQ(s.Shown(), bad ? "Warning: Error found on line 3\r\nof user objects file!" : "");
  }
  Start missing;
  missing.profile.Write("UserFile", missing.config.File("none.txt"));
  ASSERT_TRUE(missing.Run());
  EXPECT_TRUE(missing.messages.shown().empty());
  EXPECT_TRUE(missing.data.userObjects.empty());
}

TEST(StartUp, AConfigurationNamedOnTheCommandLineMustBeReadable) {
  Start s;
  // A named file is not created from the defaults, unlike the yot.cfg of a first start.
  s.request.configFile = s.config.File("missing.cfg");
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(s.Shown(), MessageLines({9, 10}));
  EXPECT_FALSE(std::filesystem::exists(s.config.File("missing.cfg")));
}

TEST(StartUp, ARequiredDataFileThatIsMissingEndsTheStart) {
  Start s;
  ScratchDir empty;
  // Missing everywhere: the stored directory and the bundled one both lack it.
  s.profile.Write("YOTDir", empty.Path().string() + "/");
  s.request.dataDir = empty.Path().string() + "/";
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(s.Shown(), MessageLines({11, 12}));
  EXPECT_FALSE(s.data.filesLoaded);
}

TEST(StartUp, AMissingDeepSkyFileIsNamedAsTheProgramReadsIt) {
  Start s;
  ScratchDir data;
  // With this one file present the start gets further than in an empty folder, and the message is
  // 15 and 16 instead of 11 and 12.
  std::filesystem::copy_file(YOT_SOURCE_DATA_DIR "/YBSC1.YOT", data.File("YBSC1.YOT"));
  s.profile.Write("YOTDir", data.Path().string() + "/");
  s.request.dataDir = data.Path().string() + "/";
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(s.Shown(), MessageLines({15, 16}));
  EXPECT_NE(s.Shown().find("'DEEPSKY1.YOT'"), std::string::npos) << s.Shown();
}

TEST(StartUp, FieldsOutOfRangeInTheConfigurationAreResetWithAWarning) {
  Start s;
  SettingsRecord faulty{};
  SetDefaults(faulty);
  // The other fields keep their defaults, so the warning can concern this one alone.
  faulty.TimeZone = 1e30L;
  {
    // The inner block closes the stream, which puts the record on disk before the start reads it.
    std::ofstream out(s.config.File("faulty.cfg"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(faulty.Bytes()), kSettingsRecordSize);
  }
  s.request.configFile = s.config.File("faulty.cfg");
  EXPECT_TRUE(s.Run());
  ASSERT_EQ(s.messages.shown().size(), 1u);
  EXPECT_EQ(s.messages.shown()[0].caption, Message(51));
  EXPECT_NE(s.Shown().find("TimeZone"), std::string::npos) << s.Shown();
  // The field is back at its default of 4 hours, and the start went on.
  EXPECT_EQ(s.session.Settings().TimeZone.Value(), 4.0L);
}

}  // namespace
}  // namespace yot
