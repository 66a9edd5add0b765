// The site table while the Geographic Location dialog is open: the sorted list, Add,
// Delete, and Save with its fallback to the configuration directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/location_table.h"
#include "settings_test_support.h"

namespace yot {
namespace {

LocationTable Table(std::initializer_list<const char*> names) {
  LocationTable table;
  long double lat = 10;
  for (const char* n : names) EXPECT_TRUE(AddLocation(table, lat++, 20, 1, n));
  return table;
}

TEST(LocationTable, ListIsSortedWithoutRegardToCaseAndChoosingTakesTheLastOfAName) {
  const LocationTable table = Table({"Canada:Halifax NS", "australia:Perth", "NZ:Wellington", "Canada:Halifax NS"});
  EXPECT_EQ(SortedLocationNames(table),
            (std::vector<std::string>{"australia:Perth", "Canada:Halifax NS", "Canada:Halifax NS", "NZ:Wellington"}));
  const LocationEntry* found = FindLastLocation(table, "Canada:Halifax NS");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(static_cast<long double>(found->Latitude), 13.0L) << "the last entry of the name";
  EXPECT_EQ(FindLastLocation(table, "canada:halifax ns"), nullptr) << "names compare exactly";
}

TEST(LocationTable, AddStoresTheCutNameAndStopsAt500) {
  LocationTable table;
  ASSERT_TRUE(AddLocation(table, -41.29L, -174.78L, -12, "New Zealand:Wellington Harbour East"));
  EXPECT_EQ(table[0].Name.Str(), "New Zealand:Wellington Ha");
  EXPECT_EQ(SortedLocationNames(table)[0], table[0].Name.Str()) << "the list shows the stored name";
  while (table.size() < kMaxLocations) ASSERT_TRUE(AddLocation(table, 0, 0, 0, "x"));
  EXPECT_FALSE(AddLocation(table, 0, 0, 0, "one too many"));
  EXPECT_EQ(table.size(), kMaxLocations);
}

TEST(LocationTable, TheShippedTableLeavesRoomForTheUsersOwnSites) {
  LocationTable shipped;
  ASSERT_TRUE(ReadLocationFile(YOT_SOURCE_DATA_DIR "/location.yot", shipped));
  EXPECT_GE(shipped.size(), 400u) << "a useful choice of cities";
  EXPECT_LE(shipped.size() + 20, kMaxLocations) << "a new user can add sites of their own";
  EXPECT_TRUE(AddLocation(shipped, 51.5L, 0.1L, 0, "Home:Back Garden"));
}

TEST(LocationTable, DeleteRemovesEveryEntryOfTheNameAndKeepsTheOrder) {
  LocationTable table = Table({"A", "B", "A", "C"});
  EXPECT_EQ(DeleteLocations(table, "A"), 2u);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].Name.Str(), "B");
  EXPECT_EQ(table[1].Name.Str(), "C");
  EXPECT_EQ(DeleteLocations(table, "Z"), 0u);
}

TEST(LocationTable, SaveWritesTheFileOrFallsBackToTheConfigurationDirectory) {
  test::ScratchDir dir;
  const LocationTable table = Table({"Nepal:Kathmandu"});
  LocationTable nepal = table;
  nepal[0].TimeZone = -5.75L;

  // A writable file is written in place.
  const std::string own = dir.File("own.yot");
  LocationSaveResult r = SaveLocationTable(own, nepal, dir.File("config"));
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.moved);
  EXPECT_EQ(r.path, own);
  EXPECT_NE(test::ReadWholeFile(own).find(" -5.75 "), std::string::npos) << "the zone keeps its two decimals";

  // An installed file that cannot be replaced: the table goes to the user's directory.
  std::filesystem::create_directories(dir.File("share"));
  const std::string installed = dir.File("share/location.yot");
  test::WriteWholeFile(installed, "44.60000 63.60000 4.0 Canada:Halifax NS\n");
  std::filesystem::permissions(installed, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  r = SaveLocationTable(installed, nepal, dir.File("config"));
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.moved);
  EXPECT_EQ(r.path, dir.File("config") + "/location.yot");
  LocationTable back;
  ASSERT_TRUE(ReadLocationFile(r.path, back));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Name.Str(), "Nepal:Kathmandu");
  EXPECT_EQ(test::ReadWholeFile(installed), "44.60000 63.60000 4.0 Canada:Halifax NS\n");

  // The program's own file, writable or not (a build tree, a user's own install), is
  // left alone: the table goes to the user's directory.
  std::filesystem::create_directories(dir.File("program"));
  const std::string bundled = dir.File("program/location.yot");
  test::WriteWholeFile(bundled, "44.60000 63.60000 4.0 Canada:Halifax NS\n");
  r = SaveLocationTable(bundled, nepal, dir.File("user"), dir.File("program") + "/");
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.moved);
  EXPECT_EQ(r.path, dir.File("user") + "/location.yot");
  EXPECT_EQ(test::ReadWholeFile(bundled), "44.60000 63.60000 4.0 Canada:Halifax NS\n");
  r = SaveLocationTable(dir.File("program/../own.yot"), nepal, dir.File("user"), dir.File("program"));
  EXPECT_FALSE(r.moved) << "a file beside the program's folder is the user's";
  // Where the user's directory is inside the program's folder, there is nowhere better.
  r = SaveLocationTable(bundled, nepal, dir.File("program/config"), dir.File("program"));
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.moved);
  EXPECT_NE(test::ReadWholeFile(bundled).find("Nepal:Kathmandu"), std::string::npos);

  // Nowhere to write: a failure, not a silent success.
  test::WriteWholeFile(dir.File("blocker"), "a file where the directory should be");
  r = SaveLocationTable(installed, nepal, dir.File("blocker"));
  EXPECT_FALSE(r.ok);
}

}  // namespace
}  // namespace yot
