// The geographic location file.
#include <gtest/gtest.h>

#include <string>

#include "settings/location_file.h"
#include "settings_test_support.h"

namespace yot {
namespace {

using test::ReadWholeFile;
using test::ScratchDir;
using test::WriteWholeFile;

// Builds an entry in the file's sign convention, where west is positive: Halifax has longitude
// 63.6 and zone 4, Sydney -151.20732 and -10.
LocationEntry Site(long double lat, long double lon, long double tz, const char* name) {
  LocationEntry e;
  e.Latitude = lat;
  e.Longitude = lon;
  e.TimeZone = tz;
  e.Name.AssignClean(name);
  return e;
}

// Coordinates are rounded to five decimals, 51.477928 to 51.47793 and 0.001476 to 0.00148. A zone
// has one decimal, or two where a quarter hour needs them, as in -5.75.
TEST(LocationFile, WritesTheExactFormat) {
  ScratchDir dir;
  LocationTable table = {
      Site(44.6L, 63.6L, 4.0L, "Canada:Halifax NS"),
      Site(-33.86785L, -151.20732L, -10.0L, "Australia:Sydney"),
      Site(0, 0, 0, "Ghana:Null Island"),
      Site(27.70169L, -85.3206L, -5.75L, "Nepal:Kathmandu"),
      Site(51.477928L, 0.001476L, 0, "UK:Greenwich"),
  };
  ASSERT_TRUE(WriteLocationFile(dir.File("location.yot"), table));
  EXPECT_EQ(ReadWholeFile(dir.File("location.yot")),
            "44.60000 63.60000 4.0 Canada:Halifax NS\n"
            "-33.86785 -151.20732 -10.0 Australia:Sydney\n"
            "0.00000 0.00000 0.0 Ghana:Null Island\n"
            "27.70169 -85.32060 -5.75 Nepal:Kathmandu\n"
            "51.47793 0.00148 0.0 UK:Greenwich\n");
}

TEST(LocationFile, ReadsSitesAndWritesThemBackUnchanged) {
  ScratchDir dir;
  // Covers the variations a reader has to take: a CR before the line end, an empty line, leading
  // and repeated blanks, a plus sign, a zone without decimals, and a site with no name.
  const std::string text =
      "44.60000 63.60000 4.0 Canada:Halifax NS\r\n"
      "\n"
      "  -33.86785   -151.20732 -10 Australia:Sydney\n"
      "+51.5 0.1 0.0 UK:A name that runs well past the twenty-five characters\n"
      "10 20 1.5\n";
  WriteWholeFile(dir.File("in.yot"), text);
  LocationTable table;
  ASSERT_TRUE(ReadLocationFile(dir.File("in.yot"), table));
  // Five lines hold sites or blanks, and only the empty one gives no entry.
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0].Name.Str(), "Canada:Halifax NS");
  EXPECT_NEAR(static_cast<double>(table[1].Longitude.Value()), -151.20732, 1e-9);
  EXPECT_EQ(static_cast<long double>(table[1].TimeZone), -10.0L);
  // Cut after 25 characters, the last of which is the blank before "past".
  EXPECT_EQ(table[2].Name.Str(), "UK:A name that runs well ");
  EXPECT_EQ(table[3].Name.Str(), "");

  ASSERT_TRUE(WriteLocationFile(dir.File("out.yot"), table));
  LocationTable again;
  ASSERT_TRUE(ReadLocationFile(dir.File("out.yot"), again));
  ASSERT_TRUE(WriteLocationFile(dir.File("out2.yot"), again));
  // Compared with the first output rather than the input, whose spacing and line ends are not
  // kept: once written, the format must be stable.
  EXPECT_EQ(ReadWholeFile(dir.File("out.yot")), ReadWholeFile(dir.File("out2.yot")));
}

TEST(LocationFile, ReadsAtMost500Sites) {
  ScratchDir dir;
  std::string text;
  for (int i = 1; i <= 501; ++i) text += "1.0 2.0 3.0 Site " + std::to_string(i) + "\n";
  text += "this line is never read\n";
  WriteWholeFile(dir.File("many.yot"), text);
  LocationTable table;
  ASSERT_TRUE(ReadLocationFile(dir.File("many.yot"), table));
  // Reading stops after entry 500. Site 501 is left out without an error, and the malformed line
  // behind it does not fail the file.
  ASSERT_EQ(table.size(), 500u);
  EXPECT_EQ(table.back().Name.Str(), "Site 500");
}

TEST(LocationFile, AnUnreadableLineOrFileChangesNothing) {
  ScratchDir dir;
  const char* bad[] = {
      "44.6 63.6 Canada:Halifax NS\n",         // a number missing
      "44.6,63.6,4.0 Canada:Halifax NS\n",     // not blank-separated
      "north 63.6 4.0 Canada:Halifax NS\n",
      "nan 63.6 4.0 Somewhere\n",
      "inf 63.6 4.0 Somewhere\n",
      "95 63.6 4.0 Beyond the pole\n",
      "44.6 63.6 4e40 Overflow\n",
      "1 2 3 Fine\n1 2\n",                     // a later bad line fails the whole file
  };
  // One known entry, so that a failed read that clears, replaces or extends the table shows.
  LocationTable table = {Site(1, 2, 3, "kept")};
  for (const char* text : bad) {
    WriteWholeFile(dir.File("bad.yot"), text);
    EXPECT_FALSE(ReadLocationFile(dir.File("bad.yot"), table)) << text;
    ASSERT_EQ(table.size(), 1u) << text;
    EXPECT_EQ(table[0].Name.Str(), "kept");
  }
  // A file that does not exist counts as a failure too, not as an empty table.
  EXPECT_FALSE(ReadLocationFile(dir.File("missing.yot"), table));
  EXPECT_EQ(table.size(), 1u);
}

TEST(LocationFile, AFailedWriteLeavesTheOldFile) {
  ScratchDir dir;
  // A directory under the target name makes the write fail whatever the user's permissions.
  std::filesystem::create_directory(dir.File("sites.yot"));
  EXPECT_FALSE(WriteLocationFile(dir.File("sites.yot"), {Site(1, 2, 3, "x")}));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("sites.yot")));
}

TEST(LocationFile, TheShippedFileReadsAndKeepsItsFormat) {
  const std::string path = std::string(YOT_SOURCE_DATA_DIR) + "/location.yot";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no bundled location file";
  LocationTable table;
  ASSERT_TRUE(ReadLocationFile(path, table));
  EXPECT_GE(table.size(), 100u);
  EXPECT_LE(table.size(), 500u);
  bool halifax = false;
  for (const LocationEntry& e : table) {
    EXPECT_NE(e.Name.Str().find(':'), std::string::npos) << e.Name.Str();
    EXPECT_LE(std::abs(static_cast<double>(e.TimeZone.Value())), 12.0) << e.Name.Str();
    // -180 itself is excluded, so the 180th meridian may appear only with a positive sign.
    EXPECT_GT(static_cast<double>(e.Longitude.Value()), -180.0) << e.Name.Str();
    // Stays true once the site of the default record has been found.
    halifax = halifax || e.Name.Str() == "Canada:Halifax NS";
  }
  EXPECT_TRUE(halifax);
  // Saved back as it stands, it is the same file to the byte: nothing is lost, the
  // quarter-hour zones included.
  ScratchDir dir;
  ASSERT_TRUE(WriteLocationFile(dir.File("location.yot"), table));
  // Also proves that the limit of 500 entries cut nothing off, since a dropped site would shorten
  // the copy.
  EXPECT_EQ(ReadWholeFile(dir.File("location.yot")), ReadWholeFile(path));
}

}  // namespace
}  // namespace yot
