// The configuration file, the start-up choice of the file and the file commands.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "settings/config_file.h"
#include "settings/config_session.h"
#include "settings/settings_defaults.h"
#include "settings_test_support.h"

namespace yot {
namespace {

using test::ReadWholeFile;
using test::ScratchDir;
using test::WriteWholeFile;

// A valid record whose bytes differ from the defaults: every value in range, the texts of
// the legend notes, the search text and the object list file filled with a pattern, and
// the bytes past the record too.
std::string SampleFileBytes(std::size_t size) {
  SettingsRecord s{};
  SetDefaults(s);
  s.Latitude = -33.9L;
  s.FieldSize = 12.5L;
  std::string bytes(size, '\0');
  // Byte 0 is 3, byte 1 is 10 and byte 37 wraps to 6 (262 & 0xFF). As 7 is odd, the pattern runs
  // through all 256 values before it repeats.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  // Both ranges are half open: 5835 to 6401 and 6585 to 6866 keep the pattern. They are raw
  // offsets into the record, so a change of its layout has to be followed here.
  constexpr std::size_t kTextsFrom = 5835, kTextsTo = 6402;  // PrintLegendNotes
  constexpr std::size_t kListFrom = 6585, kListTo = 6867;    // LastSearchText, ObjectListFile
  // The min covers both odd sizes: at 7937 the record's last byte is left out, and at 8000 the 62
  // bytes past the record keep the pattern.
  for (std::size_t i = 0; i < std::min(size, kSettingsRecordSize); ++i) {
    const bool text = (i >= kTextsFrom && i < kTextsTo) || (i >= kListFrom && i < kListTo);
    if (!text) bytes[i] = static_cast<char>(s.Bytes()[i]);
  }
  return bytes;
}

// A record of one repeated byte serves as a marker: if a refused read stored even part of the
// file, the bytes would no longer all match.
SettingsRecord Filled(std::uint8_t value) {
  SettingsRecord s;
  std::memset(s.Bytes(), value, kSettingsRecordSize);
  return s;
}

// The length is given explicitly, so zero bytes inside the record do not end the string and
// comparisons cover all of it.
std::string RecordBytes(const SettingsRecord& s) {
  return std::string(reinterpret_cast<const char*>(s.Bytes()), kSettingsRecordSize);
}

// Root passes over directory permission bits, so checks that count on a refused write into a
// locked directory are skipped for it.
bool RunningAsRoot() { return geteuid() == 0; }

TEST(ConfigFile, AcceptsExactlyTheFilesWithEnoughBytesAndTheMagicWord) {
  std::string swapped = SampleFileBytes(7938);
  // Only the order of the first two bytes changes; size and remaining content stay valid, so the
  // magic word alone can cause the refusal.
  std::swap(swapped[0], swapped[1]);
  struct Case {
    const char* what;
    std::string bytes;
    bool accepted;
  } cases[] = {
      {"exactly 7938 bytes", SampleFileBytes(7938), true},
      {"8000 bytes, the rest ignored", SampleFileBytes(8000), true},
      {"7937 bytes", SampleFileBytes(7937), false},
      {"magic word byte-swapped", swapped, false},
      {"empty", "", false},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    std::string path = dir.File("case.cfg");
    WriteWholeFile(path, c.bytes);
    SettingsRecord s = Filled(0x11);
    EXPECT_EQ(ReadConfig(path, s), c.accepted) << c.what;
    // An accepted file must arrive byte for byte, which also shows that the sample passes the
    // range checks with nothing reset. A refused one must leave the 0x11 filling.
    std::string expected = c.accepted ? c.bytes.substr(0, 7938) : RecordBytes(Filled(0x11));
    EXPECT_TRUE(RecordBytes(s) == expected) << c.what << ": record not as expected";
  }
  SettingsRecord s = Filled(0x11);
  EXPECT_FALSE(ReadConfig(dir.File("missing.cfg"), s));
  EXPECT_FALSE(ReadConfig(dir.Path().string(), s));  // a directory
  EXPECT_EQ(RecordBytes(s), RecordBytes(Filled(0x11)));
}

TEST(ConfigFile, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  ScratchDir dir;
  SettingsRecord s{};
  SetDefaults(s);
  std::string old = SampleFileBytes(7938);

  // The target is a directory.
  std::filesystem::create_directory(dir.File("folder.cfg"));
  EXPECT_FALSE(WriteConfig(dir.File("folder.cfg"), s));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.cfg")));

  // A directory where nothing may be created.
  std::filesystem::create_directory(dir.File("locked"));
  std::string locked = dir.File("locked") + "/yot.cfg";
  WriteWholeFile(locked, old);
  // Without write permission on the directory no entry can be created or renamed in it, though the
  // file inside stays writable itself. A save that overwrote the file in place would therefore
  // succeed and be caught here.
  std::filesystem::permissions(dir.File("locked"), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_exec);
  if (!RunningAsRoot()) {
    EXPECT_FALSE(WriteConfig(locked, s));
    EXPECT_EQ(ReadWholeFile(locked), old);
  }
  // Write permission comes back because entries of a directory without it cannot be deleted by an
  // ordinary user.
  std::filesystem::permissions(dir.File("locked"), std::filesystem::perms::owner_all);

  // A read-only file in a writable directory is not replaced behind its owner's back.
  std::string readOnly = dir.File("readonly.cfg");
  WriteWholeFile(readOnly, old);
  // Renaming a new file over this one needs permission on the directory only, so the refusal has
  // to come from looking at the file's own mode.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
  EXPECT_FALSE(WriteConfig(readOnly, s));
  EXPECT_EQ(ReadWholeFile(readOnly), old);

  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    (void)entry;
    ++entries;
  }
  // The three are folder.cfg, locked and readonly.cfg. The iterator does not descend, so yot.cfg
  // inside locked is not counted.
  EXPECT_EQ(entries, 3) << "a temporary file was left behind";
}

TEST(ConfigFile, SaveReplacesTheFileWholeAndKeepsItsMode) {
  ScratchDir dir;
  std::string path = dir.File("yot.cfg");
  // The old file is longer than a record, so the comparison after the save would reveal any of its
  // last 1062 bytes left behind.
  WriteWholeFile(path, SampleFileBytes(9000));
  ::chmod(path.c_str(), 0640);
  SettingsRecord s{};
  SetDefaults(s);
  ASSERT_TRUE(WriteConfig(path, s));
  EXPECT_EQ(ReadWholeFile(path), RecordBytes(s));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Through a symbolic link the link stays and its file gets the new bytes.
  std::filesystem::create_symlink(path, dir.File("link.cfg"));
  s.Latitude = -33.9L;
  // A rename onto the link's own name would turn it into a regular file and leave yot.cfg with the
  // old latitude; the next two checks exclude both.
  ASSERT_TRUE(WriteConfig(dir.File("link.cfg"), s));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.cfg")));
  EXPECT_EQ(ReadWholeFile(path), RecordBytes(s));
}

// A session over a scratch directory: CFGDir and YOTDir are subdirectories of it.
struct SessionFixture : ::testing::Test {
  ScratchDir dir;
  MemoryProfile profile;
  // Must stay below profile: members are built in order of declaration, and the session is
  // constructed from the profile.
  ConfigSession session{profile};
  // Counts the calls of the callback set in SetUp, which runs when Open, Revert or RestoreDefaults
  // has replaced the record, not on a failed Open or a save.
  int applied = 0;
  std::string cfgDir = dir.File("cfg") + "/";
  std::string dataDir = dir.File("data") + "/";

  void SetUp() override {
    // Only the data directory is made. cfgDir is left absent, so the first start has to create it
    // before yot.cfg can be saved there.
    std::filesystem::create_directories(dataDir);
    session.SetApplyLoadedSettings([this] { ++applied; });
  }
  std::string ConfigBytes() { return ReadWholeFile(session.ConfigFileName()); }
};

TEST_F(SessionFixture, FirstStartSavesTheDefaultsInTheUsersConfigurationDirectory) {
  StartOutcome start = session.Start(dataDir, cfgDir, std::nullopt);
  EXPECT_EQ(start.load, StartLoad::DefaultsSaved);
  EXPECT_TRUE(start.messages.empty());
  EXPECT_EQ(session.ConfigFileName(), cfgDir + "yot.cfg");
  SettingsRecord defaults{};
  SetDefaults(defaults);
  EXPECT_EQ(ConfigBytes(), RecordBytes(defaults));
  EXPECT_FALSE(session.SettingsChanged());

  // The second start reads what the first one saved.
  MemoryProfile profile2;
  // The second session gets a fresh profile, so nothing the first one stored in its profile can
  // help it find or load the file.
  ConfigSession second(profile2);
  EXPECT_EQ(second.Start(dataDir, cfgDir, std::nullopt).load, StartLoad::Loaded);
  EXPECT_EQ(RecordBytes(second.Settings()), RecordBytes(defaults));
}

TEST_F(SessionFixture, AFileNamedOnTheCommandLineMustLoad) {
  StartOutcome start = session.Start(dataDir, cfgDir, dir.File("absent.cfg"));
  EXPECT_EQ(start.load, StartLoad::Fatal);
  // Message 52, which says that the settings have not changed, is left out here, unlike after a
  // failed Open: at the start there are no earlier settings to keep.
  EXPECT_EQ(start.messages, (std::vector<int>{9, 10}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("absent.cfg")));

  WriteWholeFile(dir.File("mine.cfg"), SampleFileBytes(7938));
  ConfigSession other(profile);
  // A relative argument is made a full path.
  const auto workingDir = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  EXPECT_EQ(other.Start(dataDir, cfgDir, std::string("./mine.cfg")).load, StartLoad::Loaded);
  // The working directory belongs to the whole process, so it is put back before the checks and
  // later tests do not run inside the scratch directory.
  std::filesystem::current_path(workingDir);
  EXPECT_EQ(other.ConfigFileName(), dir.File("mine.cfg"));
  EXPECT_EQ(RecordBytes(other.Settings()), SampleFileBytes(7938));
}

TEST_F(SessionFixture, OpenOfABadFileChangesNothing) {
  session.Start(dataDir, cfgDir, std::nullopt);
  session.Settings().Latitude = 12.0L;
  // The flag is raised beforehand so that a failed Open which cleared it would be noticed; the
  // unsaved latitude does the same for the record.
  session.SetSettingsChanged(true);
  const std::string before = RecordBytes(session.Settings());
  const std::string name = session.ConfigFileName();

  std::string swapped = SampleFileBytes(7938);
  std::swap(swapped[0], swapped[1]);
  WriteWholeFile(dir.File("swapped.cfg"), swapped);
  for (std::string path : {dir.File("swapped.cfg"), dir.File("none.cfg")}) {
    ConfigOutcome open = session.Open(path);
    EXPECT_FALSE(open.ok);
    EXPECT_EQ(open.messages, (std::vector<int>{9, 10, 52})) << path;
    EXPECT_EQ(RecordBytes(session.Settings()), before);
    EXPECT_EQ(session.ConfigFileName(), name);
    EXPECT_TRUE(session.SettingsChanged());
  }
  EXPECT_EQ(applied, 0);
}

TEST_F(SessionFixture, SaveAsThenOpenGivesTheSameRecord) {
  session.Start(dataDir, cfgDir, std::nullopt);
  std::memcpy(session.Settings().Bytes(), SampleFileBytes(7938).data(), 7938);
  session.SetSettingsChanged(true);
  const std::string saved = RecordBytes(session.Settings());

  ConfigOutcome saveAs = session.SaveAs(dir.File("night.cfg"));
  ASSERT_TRUE(saveAs.ok);
  EXPECT_EQ(session.ConfigFileName(), dir.File("night.cfg"));
  EXPECT_FALSE(session.SettingsChanged());

  // Wipes the sample out of memory, so the equality below can come only from what Open read back.
  SetDefaults(session.Settings());
  ConfigOutcome open = session.Open(dir.File("night.cfg"));
  ASSERT_TRUE(open.ok);
  EXPECT_EQ(RecordBytes(session.Settings()), saved);
  EXPECT_EQ(applied, 1);
  EXPECT_FALSE(session.SettingsChanged());
}

TEST_F(SessionFixture, AFailedSaveReportsAndKeepsNameChangedFlagAndProfile) {
  session.Start(dataDir, cfgDir, std::nullopt);
  const std::string name = session.ConfigFileName();
  const std::string old = ConfigBytes();
  session.Settings().Latitude = 1.0L;
  session.SetSettingsChanged(true);
  session.Paths().Editor = "emacs";

  // A directory under the chosen name makes the write fail for root too, so this half of the test
  // needs no guard.
  std::filesystem::create_directory(dir.File("taken.cfg"));
  ConfigOutcome saveAs = session.SaveAs(dir.File("taken.cfg"));
  EXPECT_FALSE(saveAs.ok);
  EXPECT_EQ(saveAs.messages, (std::vector<int>{53, 54}));
  EXPECT_EQ(session.ConfigFileName(), name);
  EXPECT_TRUE(session.SettingsChanged());
  EXPECT_NE(profile.Read("Editor"), "emacs");

  if (!RunningAsRoot()) {
    std::filesystem::permissions(cfgDir, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    ConfigOutcome save = session.Save();
    // Permissions are restored before the checks, so a failing expectation cannot leave the
    // directory locked.
    std::filesystem::permissions(cfgDir, std::filesystem::perms::owner_all);
    EXPECT_FALSE(save.ok);
    EXPECT_EQ(save.messages, (std::vector<int>{53, 54}));
    EXPECT_TRUE(session.SettingsChanged());
    EXPECT_EQ(ConfigBytes(), old);
    EXPECT_NE(profile.Read("Editor"), "emacs");
  }

  // A save that succeeds writes the profile keys of a save, but not the directories.
  session.Paths().CFGDir = "/elsewhere/";
  ASSERT_TRUE(session.Save().ok);
  EXPECT_FALSE(session.SettingsChanged());
  EXPECT_EQ(profile.Read("Editor"), "emacs");
  EXPECT_EQ(profile.Read("CFGDir"), cfgDir);
}

TEST_F(SessionFixture, RevertReadsTheFileAgain) {
  session.Start(dataDir, cfgDir, std::nullopt);
  const std::string onDisk = ConfigBytes();
  session.Settings().FieldSize = 2.0L;
  session.SetSettingsChanged(true);
  ASSERT_TRUE(session.Revert().ok);
  EXPECT_EQ(RecordBytes(session.Settings()), onDisk);
  EXPECT_FALSE(session.SettingsChanged());
  EXPECT_EQ(applied, 1);

  // With the file gone, Revert fails with the same three messages as Open, and the unsaved field
  // size of 2 stays in memory.
  std::filesystem::remove(session.ConfigFileName());
  session.Settings().FieldSize = 2.0L;
  ConfigOutcome revert = session.Revert();
  EXPECT_EQ(revert.messages, (std::vector<int>{9, 10, 52}));
  EXPECT_EQ(static_cast<long double>(session.Settings().FieldSize), 2.0L);
}

TEST_F(SessionFixture, RestoreDefaultsTakesDefaultCfgFromTheUserThenTheDataElseBuiltIn) {
  session.Start(dataDir, cfgDir, std::nullopt);
  // Saving a latitude of 10 makes the file differ from the built-in defaults; otherwise restoring
  // could not be told from reading the file again.
  session.Settings().Latitude = 10.0L;
  ASSERT_TRUE(session.Save().ok);
  const std::string onDisk = ConfigBytes();
  SettingsRecord builtIn{};
  SetDefaults(builtIn);

  // No default.cfg anywhere: the built-in defaults, in no file.
  ASSERT_TRUE(session.RestoreDefaults().ok);
  EXPECT_EQ(RecordBytes(session.Settings()), RecordBytes(builtIn));
  // The restored values are in memory only, so they count as unsaved while the configuration file
  // keeps its old bytes.
  EXPECT_TRUE(session.SettingsChanged());
  EXPECT_EQ(ConfigBytes(), onDisk);
  EXPECT_EQ(applied, 1);

  WriteWholeFile(dataDir + "default.cfg", SampleFileBytes(7938));
  session.RestoreDefaults();
  EXPECT_EQ(RecordBytes(session.Settings()), SampleFileBytes(7938));

  std::string mine = SampleFileBytes(7938);
  // One differing byte tells the user's default.cfg from the one in the data directory. Both exist
  // now, so the result shows which is taken first. The value must be one the load check accepts,
  // or it would be reset.
  mine[100] = 'M';
  WriteWholeFile(cfgDir + "default.cfg", mine);
  session.RestoreDefaults();
  EXPECT_EQ(RecordBytes(session.Settings()), mine);
  EXPECT_TRUE(session.SettingsChanged());
  EXPECT_EQ(ConfigBytes(), onDisk);
}

TEST(ConfigCaption, MessagesAreTheProgramsTextsOnePerLine) {
  ConfigOutcome notSaved{false, {53, 54}};
  // Each number stands for one line of text. The lines are joined with CR LF, and none follows the
  // last.
  EXPECT_EQ(notSaved.MessageText(), "Configuration file could not\r\nbe saved due to a disk error!");
  ConfigOutcome notLoaded{false, {9, 10, 52}};
  EXPECT_EQ(notLoaded.MessageText(),
            "Configuration file could not\r\nbe found or is incompatible!\r\n"
            "YOT settings have not changed.");
}

TEST(ConfigCaption, NamesTheFileAndTheMode) {
  // Only the last part of the path appears, with its case kept; the final argument selects the
  // mode text, 0 for Star Atlas and 1 for Local Horizon.
  EXPECT_EQ(WindowCaption("The Yotasphere", "/home/u/.config/yotasphere/Night.cfg", 0),
            "The Yotasphere - [Night.cfg] - Star Atlas Mode");
  EXPECT_EQ(WindowCaption("The Yotasphere", "/tmp/yot.cfg", 1),
            "The Yotasphere - [yot.cfg] - Local Horizon Mode");
}

}  // namespace
}  // namespace yot
