// Every file the program writes, against a full disk and a read-only folder: the write
// reports the failure, the old file is intact and no temporary file is left behind.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "astro/orbits.h"
#include "base/file_io.h"
#include "base/sine_table.h"
#include "catalog/gsc.h"
#include "catalog/identify_files.h"
#include "settings/config_file.h"
#include "settings/config_session.h"
#include "settings/location_file.h"
#include "settings/settings_defaults.h"
#include "settings/settings_test_support.h"
#include "support/file_size_limit.h"

namespace yot {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::ScratchDir;
using test::WriteWholeFile;

// One file the program writes: its name and a write of its new contents.
struct Writer {
  const char* what;
  const char* name;
  std::function<bool(const std::string& path)> write;
};

std::vector<Writer> Writers() {
  return {
      {"configuration", "yot.cfg", [](const std::string& p) { return WriteConfig(p, DefaultSettings()); }},
      {"orbit file", "comets.orb", [](const std::string& p) { return SaveOrbitFile(p, DefaultSettings()); }},
      {"site file", "location.yot",
       [](const std::string& p) {
         LocationTable sites(3);
         for (LocationEntry& e : sites) e.Name.AssignClean("Canada:Halifax NS");
         return WriteLocationFile(p, sites);
       }},
      {"sine table", "MATH.YOT", [](const std::string& p) { return WriteSineTable(p, StandardSineTable()); }},
      {"region cache", "R0007.YOT",
       [](const std::string& p) {
         GscRegionStars region;
         region.stars.resize(40);
         region.details.resize(40);
         return WriteGscCacheRegion(p, region);
       }},
      {"any file", "image.png", [](const std::string& p) { return WriteFileAtomically(p, std::string(5000, 'n')); }},
      {"notes", "M31.txt", [](const std::string& p) { return AppendNotes(p, std::string(5000, 'n')); }},
  };
}

constexpr const char* kOld = "the old file, which must survive";

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(FailingWrites, AFullDiskKeepsTheOldFileAndLeavesNoTemporary) {
  for (const Writer& w : Writers()) {
    ScratchDir dir;
    const std::string path = dir.File(w.name);
    WriteWholeFile(path, kOld);
    {
      test::FileSizeLimit full(64);  // room for less than any of the new files
      EXPECT_FALSE(w.write(path)) << w.what;
    }
    EXPECT_EQ(ReadWholeFile(path), kOld) << w.what;
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{w.name}) << w.what << ": a temporary file is left";
    // With room again the same write succeeds and replaces the file whole.
    EXPECT_TRUE(w.write(path)) << w.what;
    EXPECT_NE(ReadWholeFile(path), kOld) << w.what;
    if (std::string(w.what) == "notes") EXPECT_EQ(ReadWholeFile(path), kOld + std::string(5000, 'n'));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{w.name}) << w.what;
  }
}

// Root writes into any folder, so as root the write is made by a child process that has
// become an ordinary user, the owner of the folder.
constexpr uid_t kOrdinaryUser = 65534;
bool WriteAsOwner(const fs::path& dir, const std::function<bool()>& write) {
  if (geteuid() != 0) return write();
  for (const auto& entry : fs::directory_iterator(dir)) EXPECT_EQ(chown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser), 0);
  EXPECT_EQ(chown(dir.c_str(), kOrdinaryUser, kOrdinaryUser), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0) _exit(3);
    _exit(write() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 3) << "the child could not become an ordinary user";
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(FailingWrites, AReadOnlyFolderKeepsTheOldFile) {
  for (const Writer& w : Writers()) {
    ScratchDir dir;
    const std::string path = dir.File(w.name);
    WriteWholeFile(path, kOld);
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WriteAsOwner(dir.Path(), [&] { return w.write(path); })) << w.what;
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadWholeFile(path), kOld) << w.what;
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{w.name}) << w.what;
  }
}

// The user is told: a save of the configuration on a full disk gives messages 53 and 54
// and keeps the settings marked as changed.
TEST(FailingWrites, AFailedSaveOfTheConfigurationIsReported) {
  ScratchDir dir;
  MemoryProfile profile;
  ConfigSession session(profile);
  session.Start(dir.File("data") + "/", dir.File("cfg") + "/", std::nullopt);
  const std::string before = ReadWholeFile(session.ConfigFileName());
  session.Settings().Latitude = -33.9L;
  session.SetSettingsChanged(true);
  ConfigOutcome saved;
  {
    test::FileSizeLimit full(64);
    saved = session.Save();
  }
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.messages, (std::vector<int>{53, 54}));
  EXPECT_TRUE(session.SettingsChanged());
  EXPECT_EQ(ReadWholeFile(session.ConfigFileName()), before);
}

}  // namespace
}  // namespace yot
