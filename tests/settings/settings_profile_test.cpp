// The profile keys of section "YOT": defaults, read-then-write-back, the buffer length.
#include <gtest/gtest.h>

#include <string>

#include "settings/profile.h"

namespace yot {
namespace {

// The data directory is passed without a closing slash while the configuration directory has one;
// both come back with exactly one, so a slash is added only where it is needed.
TEST(ProfileKeys, FirstStartWritesEveryKeyWithItsDefault) {
  MemoryProfile profile;
  ProfilePaths p = ReadProfilePaths(profile, "/usr/share/yotasphere", "/home/ann/.config/yotasphere/");
  const std::pair<const char*, const char*> expected[] = {
      {"CFGDir", "/home/ann/.config/yotasphere/"},
      {"YOTDir", "/usr/share/yotasphere/"},
      {"ImageFile", "/usr/bin/xdg-open"},
      {"ImageDir1", "/usr/share/yotasphere/images/"},
      {"ImageDir2", "/home/ann/.config/yotasphere/images/"},
      {"LocationFile", "/usr/share/yotasphere/location.yot"},
      {"NotesDir", "/home/ann/.config/yotasphere/notes/"},
      {"GSCCacheDir", "/home/ann/.config/yotasphere/gsc/"},
      {"GSCYOTCDDir", "/home/ann/.config/yotasphere/gsc/"},
      {"UserFile", "See User's Manual"},
      {"Editor", "xdg-open"},
      {"GSCCDPath", ""},
  };
  // The count catches a key that is written but absent from the table, which the loop below would
  // not notice.
  EXPECT_EQ(profile.Values().size(), 12u);
  for (const auto& [key, value] : expected) EXPECT_EQ(profile.Read(key), value) << key;
  EXPECT_EQ(p.LocationFile, "/usr/share/yotasphere/location.yot");
  EXPECT_EQ(p.NotesDir, "/home/ann/.config/yotasphere/notes/");
}

TEST(ProfileKeys, StoredValuesWinAndTheDirectoriesFeedTheOtherDefaults) {
  MemoryProfile profile;
  // The stored value replaces the "/unused/" argument. It is kept without a closing slash, yet
  // NotesDir joins it to "notes/" with a slash between them.
  profile.Write("CFGDir", "  /srv/Astro Club/cfg ");  // outer blanks go, inner blanks and case stay
  profile.Write("UserFile", "");                      // present but empty is a value
  profile.Write("Editor", "gedit");
  ProfilePaths p = ReadProfilePaths(profile, "/data/", "/unused/");
  EXPECT_EQ(p.CFGDir, "/srv/Astro Club/cfg");
  EXPECT_EQ(p.NotesDir, "/srv/Astro Club/cfg/notes/");
  EXPECT_EQ(p.UserFile, "");
  EXPECT_EQ(p.Editor, "gedit");
  // Reading also writes back: the profile now holds the trimmed directory and the NotesDir default
  // derived from it.
  EXPECT_EQ(profile.Read("CFGDir"), "/srv/Astro Club/cfg");
  EXPECT_EQ(profile.Read("NotesDir"), "/srv/Astro Club/cfg/notes/");
}

TEST(ProfileKeys, ValuesAreCutTo255CharactersNeverInsideACharacter) {
  MemoryProfile profile;
  // 301 characters, so the cut leaves the slash and 254 letters.
  std::string longPath = "/" + std::string(300, 'a');
  // 256 bytes in all. A plain cut at 255 would keep the first half of the last character, so the
  // whole character goes and 254 bytes remain.
  std::string accented = std::string(254, 'b') + "\xC3\xA9";  // 254 + one two-byte character
  // 202 characters, and 214 with "location.yot" added, so both stay below the limit of 255 and
  // must come back whole.
  const std::string deepData = "/" + std::string(200, 'y') + "/";  // longer than a 16-bit buffer
  profile.Write("ImageDir1", longPath);
  profile.Write("ImageDir2", accented);
  ProfilePaths p = ReadProfilePaths(profile, deepData, "/c/");
  EXPECT_EQ(p.ImageDir1, longPath.substr(0, 255));
  EXPECT_EQ(p.ImageDir2, std::string(254, 'b'));
  EXPECT_EQ(profile.Read("ImageDir1"), longPath.substr(0, 255));
  EXPECT_EQ(p.YOTDir, deepData);
  EXPECT_EQ(p.LocationFile, deepData + "location.yot");
  // A default built on a cut directory is itself cut.
  MemoryProfile fresh;
  // 250 characters fit on their own, but with the 12 of "location.yot" the default passes 255 and
  // is cut.
  fresh.Write("YOTDir", std::string(250, 'y'));
  EXPECT_EQ(ReadProfilePaths(fresh, "/d/", "/c/").LocationFile.size(), 255u);
  // What Directory/File Setup keeps is what the next start reads back.
  const std::string setup = CleanPathSetting("  " + longPath + "  ");
  // A cleaned text must pass through the read unchanged; otherwise a setting would alter at each
  // start.
  profile.Write("UserFile", setup);
  EXPECT_EQ(ReadProfilePaths(profile, "/d/", "/c/").UserFile, setup);
}

TEST(ProfileKeys, ASaveWritesThePathKeysButNotTheDirectories) {
  MemoryProfile profile;
  // This first read stores "/c/" and "/d/", the values that the save below must leave alone.
  ProfilePaths p = ReadProfilePaths(profile, "/d/", "/c/");
  p.CFGDir = "/moved/";
  p.YOTDir = "/moved/data/";
  p.Editor = "kate";
  p.UserFile = "/home/ann/objects.txt";
  EXPECT_TRUE(WriteSavedProfilePaths(profile, p));
  EXPECT_EQ(profile.Read("CFGDir"), "/c/");
  EXPECT_EQ(profile.Read("YOTDir"), "/d/");
  EXPECT_EQ(profile.Read("Editor"), "kate");
  EXPECT_EQ(profile.Read("UserFile"), "/home/ann/objects.txt");
}

TEST(ProfileKeys, PathSettingsKeepCaseAndInnerBlanks) {
  EXPECT_EQ(CleanPathSetting("  /home/Ann/My Notes/  "), "/home/Ann/My Notes/");
  EXPECT_EQ(CleanPathSetting(std::string(300, 'x')).size(), 255u);
}

}  // namespace
}  // namespace yot
