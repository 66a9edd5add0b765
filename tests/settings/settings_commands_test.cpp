// Directory/File Setup and Geographic Location on the session.
#include <gtest/gtest.h>

#include <cstring>

#include "settings/config_commands.h"
#include "settings/settings_defaults.h"
#include "settings_test_support.h"

namespace yot {
namespace {

using test::ReadWholeFile;
using test::ScratchDir;
using test::WriteWholeFile;

// Runs the directory setup and geographic location commands against a real ConfigSession, with
// files in a scratch directory and an in-memory profile. Before each test, SetUp starts the
// session with no configuration file named, then points LocationFile at a scratch path that does
// not exist until a test writes it. The commands change the session's record and paths and raise
// its changed flag. Path edits stay in the session until Save carries them to the profile, while a
// changed site table is written as soon as the location command finishes.
struct CommandFixture : ::testing::Test {
  ScratchDir dir;
  MemoryProfile profile;
  ConfigSession session{profile};
  void SetUp() override {
    session.Start(dir.File("data"), dir.File("cfg"), std::nullopt);
    session.Paths().LocationFile = dir.File("location.yot");
  }
};

TEST_F(CommandFixture, DirectorySetupKeepsCaseAndInnerBlanksAndReachesTheProfileOnSave) {
  DirectorySetup setup = CurrentDirectorySetup(session.Paths());
  EXPECT_EQ(setup.Editor, "xdg-open");
  // The blanks at both ends are taken off; the capital letters and the blank inside "Observing
  // Notes" have to survive.
  setup.NotesDir = "  /home/Ann/Observing Notes/ ";
  setup.Editor = "gnome-text-editor";
  ApplyDirectorySetup(session, setup);
  EXPECT_TRUE(session.SettingsChanged());
  EXPECT_EQ(session.Paths().NotesDir, "/home/Ann/Observing Notes/");
  EXPECT_NE(profile.Read("NotesDir"), "/home/Ann/Observing Notes/");  // only a save writes it
  ASSERT_TRUE(session.Save().ok);
  EXPECT_EQ(profile.Read("NotesDir"), "/home/Ann/Observing Notes/");
  EXPECT_EQ(profile.Read("Editor"), "gnome-text-editor");

  ApplyGscPaths(session, " /mnt/GSC Cache/ ", "/media/cdrom/gsc/");
  EXPECT_EQ(session.Paths().GSCCacheDir, "/mnt/GSC Cache/");
}

TEST_F(CommandFixture, AnUnreadableLocationFileChangesNothing) {
  // With LocationSet cleared and the flag down, a Begin that touched the record before reading the
  // file would show in the byte comparison or in the flag.
  session.Settings().LocationSet = false;
  session.SetSettingsChanged(false);
  const SettingsRecord before = session.Settings();
  GeographicLocationStart start = BeginGeographicLocation(session);
  EXPECT_FALSE(start.ok);
  EXPECT_EQ(start.messages, (std::vector<int>{60, 61, 62}));
  EXPECT_EQ(std::memcmp(before.Bytes(), session.Settings().Bytes(), kSettingsRecordSize), 0);
  EXPECT_FALSE(session.SettingsChanged());
}

TEST_F(CommandFixture, TheEditedSiteIsAppliedAndTheChangedTableWritten) {
  WriteWholeFile(dir.File("location.yot"), "44.60000 63.60000 4.0 Canada:Halifax NS\n");
  session.Settings().LocationSet = false;
  GeographicLocationStart start = BeginGeographicLocation(session);
  ASSERT_TRUE(start.ok);
  ASSERT_EQ(start.table.size(), 1u);
  EXPECT_EQ(start.site.LocationName.Str(), "Unknown");
  EXPECT_EQ(session.Settings().LocationName.Str(), "Unknown");

  SiteSettings edited = start.site;
  edited.Latitude = -29.25L;
  edited.Longitude = 70.73L;
  edited.TimeZone = 4.0L;
  edited.LocationName.AssignClean("Chile:La Silla");
  LocationEntry added;
  added.Latitude = edited.Latitude;
  added.Longitude = edited.Longitude;
  added.TimeZone = edited.TimeZone;
  added.Name.AssignClean("Chile:La Silla");
  start.table.push_back(added);
  EXPECT_TRUE(FinishGeographicLocation(session, edited, &start.table));

  const SettingsRecord& s = session.Settings();
  EXPECT_TRUE(s.LocationSet);
  EXPECT_EQ(s.LocationName.Str(), "Chile:La Silla");
  // The expected value passes through Float48 as well, so both sides carry the same rounding of
  // the stored format.
  EXPECT_EQ(static_cast<long double>(s.Latitude), static_cast<long double>(Float48(-29.25L)));
  EXPECT_TRUE(session.SettingsChanged());
  EXPECT_EQ(ReadWholeFile(dir.File("location.yot")),
            "44.60000 63.60000 4.0 Canada:Halifax NS\n"
            "-29.25000 70.73000 4.0 Chile:La Silla\n");

  // A table that cannot be written does not stop the site from applying.
  session.Paths().LocationFile = dir.Path().string();
  edited.LocationName.AssignClean("Chile:Paranal");
  // LocationFile is now a directory, so the table write fails. The false result speaks for the
  // table alone: the new site name is in the record all the same.
  EXPECT_FALSE(FinishGeographicLocation(session, edited, &start.table));
  EXPECT_EQ(session.Settings().LocationName.Str(), "Chile:Paranal");
}

}  // namespace
}  // namespace yot
