// The Guide Star Catalog readers on region files in the catalogue CD's own layout
// (tests/fixtures/gsc) and on files the tests write, the cache files and the range
// operations.
#include <gtest/gtest.h>

#include <cstdio>

#include "catalog/gsc.h"
#include "test_support.h"

namespace yot {
namespace {

using test::ScratchDir;

// The tests read a small copy of the catalogue CD and files they write themselves, first through
// ReadGscCdRegion and then through GscDatabase, which adds the memory slots, the disk cache and
// the choice of source. Settings go in by reference because a fetch may switch a failing source
// off, so each test makes its own. Region files are found by zone directory and region number.
const std::filesystem::path kFixtureCd = std::filesystem::path(YOT_TEST_DATA_DIR) / "gsc";
constexpr int kFixtureRegion = 1234;
constexpr int kFixtureZone = 12;  // S0000


// The catalogue CD is the only source switched on; a test that needs the own CD or no CD changes
// the flags afterwards.
SettingsRecord CdSettings(bool cacheToDisk) {
  SettingsRecord s{};
  s.GscUseStsciCd = true;
  s.GscUseOwnCd = false;
  s.GscCacheToDisk = cacheToDisk;
  s.GscMagLimit = 15.0L;
  return s;
}

// A region file of the catalogue CD with the given rows (each 45 characters).
void WriteCdRegion(const std::filesystem::path& file, const std::vector<std::string>& rows, int declaredRows) {
  // Three blocks of 2880 bytes, blank apart from the row count below.
  std::string header(8640, ' ');
  char naxis2[81];
  std::snprintf(naxis2, sizeof naxis2, "NAXIS2  = %20d", declaredRows);
  // The row count goes into card 40, counted from 0, at byte 3200. The replaced stretch has the
  // same length as the new text, so the header stays 8640 bytes long.
  header.replace(40 * 80, std::strlen(naxis2), naxis2);
  std::string text = header;
  // declaredRows is independent of the rows appended here, so a test can make the header claim
  // more than the file holds.
  for (const auto& r : rows) text += r;
  test::WriteText(file, text);
}

TEST(GscFiles, NamesOfRegionFiles) {
  EXPECT_EQ(GscCdFile("/cd", 12, 1234), std::filesystem::path("/cd/GSC/S0000/1234.GSC"));
  EXPECT_EQ(GscCacheFile("/cache", 12, 1234), std::filesystem::path("/cache/S0000/1234.YOT"));
  EXPECT_EQ(GscCdFile("/cd", 0, 17), std::filesystem::path("/cd/GSC/N8230/0017.GSC"));
  EXPECT_EQ(GscZoneDirectory(23), "S8230");
  // Zone codes run from 0 to 23; anything beyond has no directory.
  EXPECT_EQ(GscZoneDirectory(24), "");
}

TEST(GscFiles, IndexRoundTrip) {
  ScratchDir dir;
  GscRegionIndex index = test::GscTestIndex();
  // -90 * 364 = -32760 is the lowest declination, put in the last region to show that sign and
  // position survive the file.
  index.decLow[9536] = -32760;
  test::WriteBytes(dir / "REGIONS.YOT", EncodeGscRegionIndex(index));
  EXPECT_EQ(std::filesystem::file_size(dir / "REGIONS.YOT"), kGscIndexBytes);
  GscRegionIndex back;
  ASSERT_TRUE(LoadGscRegionIndex(dir / "REGIONS.YOT", back));
  EXPECT_EQ(back.raHigh, index.raHigh);
  EXPECT_EQ(back.decLow, index.decLow);
  EXPECT_EQ(back.zoneCode, index.zoneCode);
}

TEST(GscCdRegion, FixtureRowsAreFilteredAndDecoded) {
  GscRegionStars region;
  // Magnitudes are stored as tenths plus 20, so 11.2 becomes 112 + 20 = 132, and the limit passed
  // to the reader is in the same code.
  ASSERT_EQ(ReadGscCdRegion(GscCdFile(kFixtureCd, kFixtureZone, kFixtureRegion), GscCodeLimit(15), region),
            GscReadStatus::Ok);
  // Star 101 twice (second plate dropped), 102 non-stellar (dropped), 103 and 104 kept.
  ASSERT_EQ(region.stars.size(), 3u);
  ASSERT_EQ(region.details.size(), 3u);
  // The fractions count ten-thousandths of a unit and carry the sign of the whole part: -1351.2772
  // is kept as -1351 and -2772.
  struct Expected { int number, ra, raFraction, dec, decFraction, mag; const char* plate; int posErr, magErr; };
  // 0.52341° → 0.5234 × 182 = 95.2588; −3.71234° → −3.7123 × 364 = −1351.2772; 11.23 → 112 + 20.
  const Expected expected[] = {
      {101, 95, 2588, -1351, -2772, 132, "04DS", 2, 40},
      {103, 182, 0, 0, 0, 166, "04DS", 15, 35},
      {104, 1365, 0, -2730, 0, 110, "04DS", 2, 25},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& s = region.stars[i];
    const auto& e = expected[i];
    EXPECT_EQ(s.Number.Get(), e.number);
    EXPECT_EQ(s.Ra.Get(), e.ra) << e.number;
    EXPECT_EQ(s.RaFraction.Get(), e.raFraction) << e.number;
    EXPECT_EQ(s.Dec.Get(), e.dec) << e.number;
    EXPECT_EQ(s.DecFraction.Get(), e.decFraction) << e.number;
    EXPECT_EQ(s.Mag, e.mag) << e.number;
    // The plate is a fixed field of four characters, so the length is given instead of relying on
    // a terminating zero.
    EXPECT_EQ(std::string(region.details[i].Plate, 4), e.plate);
    EXPECT_EQ(region.details[i].PositionError, e.posErr) << e.number;
    EXPECT_EQ(region.details[i].MagnitudeError, e.magErr) << e.number;
  }
  // The stored 95.2588 units divided by 182 are 0.5234 degrees, and 15 degrees make an hour. The
  // fraction field is what makes this precision possible.
  EXPECT_NEAR(double(region.stars[0].RaHours()), 0.5234 / 15, 1e-9);
  EXPECT_NEAR(double(region.stars[0].DecDegrees()), -3.7123, 1e-9);
  EXPECT_NEAR(double(region.stars[0].Magnitude()), 11.2, 1e-12);

  // The same region object is used again on purpose: the stars of the first read must be gone,
  // leaving one. Star 104 has magnitude 9.0, while 101 at 11.2 and 103 at 14.6 fall out.
  ASSERT_EQ(ReadGscCdRegion(GscCdFile(kFixtureCd, kFixtureZone, kFixtureRegion), GscCodeLimit(9), region),
            GscReadStatus::Ok);
  ASSERT_EQ(region.stars.size(), 1u) << "a limit below 10 keeps the stars to magnitude 10";
  EXPECT_EQ(region.stars[0].Number.Get(), 104);
}

TEST(GscCdRegion, BadFilesAreRefused) {
  ScratchDir dir;
  const std::string good = "00001 10.00000 10.00000  0.210.000.40 1004DS0";
  ASSERT_EQ(good.size(), 45u);
  struct Case { std::vector<std::string> rows; int declared; GscReadStatus status; const char* why; };
  const Case cases[] = {
      {{good, good}, 2, GscReadStatus::Ok, "well formed"},
      {{good}, 3, GscReadStatus::BadFile, "fewer rows than the header says"},
      {{good}, 99999, GscReadStatus::BadFile, "a huge row count"},
      {{"0000x 10.00000 10.00000  0.210.000.40 1004DS0"}, 1, GscReadStatus::BadFile, "garbage in a number"},
      {{"00001 10.00000 10.00000  0.2     0.40 1004DS0"}, 1, GscReadStatus::BadFile, "an empty magnitude"},
  };
  for (const auto& c : cases) {
    WriteCdRegion(dir / "r.GSC", c.rows, c.declared);
    GscRegionStars region;
    // The limit 200 stands for magnitude 18, well above the 10.00 in the rows, so no row is
    // dropped for its brightness.
    EXPECT_EQ(ReadGscCdRegion(dir / "r.GSC", 200, region), c.status) << c.why;
  }
  test::WriteText(dir / "tiny.GSC", "SIMPLE");
  GscRegionStars region;
  EXPECT_EQ(ReadGscCdRegion(dir / "tiny.GSC", 200, region), GscReadStatus::BadFile) << "no header";
  EXPECT_EQ(ReadGscCdRegion(dir / "absent.GSC", 200, region), GscReadStatus::NotFound);
  EXPECT_EQ(ReadGscCdRegion(dir / "absent" / "x.GSC", 200, region), GscReadStatus::NotFound);
  std::filesystem::create_directory(dir / "dir.GSC");
  // A path that exists but cannot be read as a file must be told apart from a missing one: the
  // fetch tests below keep a source after NotFound and switch it off after an open error.
  EXPECT_EQ(ReadGscCdRegion(dir / "dir.GSC", 200, region), GscReadStatus::OpenError);
}

TEST(GscCdRegion, AtMostFiveThousandStars) {
  ScratchDir dir;
  std::vector<std::string> rows;
  char row[64];
  // Two rows more than a region may hold. The surplus is dropped and the status stays Ok, whereas
  // a cache file with 5001 stars is refused.
  for (int n = 1; n <= 5002; ++n) {
    std::snprintf(row, sizeof row, "%05d%9.5f%9.5f%5.1f%5.2f%4.2f%2d%1d%4s0", n, 10.0, 10.0, 0.2, 10.0, 0.4, 1, 0,
                  "04DS");
    rows.push_back(row);
  }
  WriteCdRegion(dir / "r.GSC", rows, int(rows.size()));
  GscRegionStars region;
  ASSERT_EQ(ReadGscCdRegion(dir / "r.GSC", 200, region), GscReadStatus::Ok);
  EXPECT_EQ(region.stars.size(), 5000u);
}

// Gives each test a new database with two memory slots, and paths where only the catalogue CD
// exists. The cache and own CD directories are not created here, so a test sees just the files it
// caused itself.
class GscFetch : public ::testing::Test {
protected:
  void SetUp() override {
    db.Enable(test::GscTestIndex(), 2);
    paths.cacheDir = scratch / "cache";
    paths.ownCdDir = scratch / "owncd";
    paths.cdRoot = kFixtureCd;
  }
  // Declared first and therefore destroyed last, so the directory object outlives the database
  // that works in it.
  ScratchDir scratch;
  GscDatabase db;
  GscPaths paths;
};

TEST_F(GscFetch, CatalogueCdRegionIsCachedOnDiskAndInMemory) {
  SettingsRecord s = CdSettings(true);
  ASSERT_EQ(db.FetchGscRegion(kFixtureRegion, 15, s, paths), 3);
  const auto cacheFile = paths.cacheDir / "S0000" / "1234.YOT";
  ASSERT_TRUE(std::filesystem::exists(cacheFile));
  // A cache file is 201 bytes of header and 19 bytes for each star, here 258.
  EXPECT_EQ(std::filesystem::file_size(cacheFile), 201u + 3 * 19);
  EXPECT_FALSE(std::filesystem::exists(paths.cacheDir / "S0000" / "1234.YOT.tmp"));

  const int opens = db.FileOpens();
  // Read from the file with limit 9, this region would give one star; three show that the answer
  // came from memory.
  EXPECT_EQ(db.FetchGscRegion(kFixtureRegion, 9, s, paths), 3) << "in memory: the limit of the first load holds";
  EXPECT_EQ(db.FileOpens(), opens) << "a region in memory touches no file";

  // A fresh run with no CD reads the same stars back from the cache file.
  GscDatabase again;
  again.Enable(test::GscTestIndex(), 1);
  SettingsRecord noCd = CdSettings(false);
  // With both CDs off, the cache file written above is the only place the stars can come from.
  noCd.GscUseStsciCd = false;
  ASSERT_EQ(again.FetchGscRegion(kFixtureRegion, 15, noCd, paths), 3);
  auto a = db.SlotStars(db.LastSlot());
  auto b = again.SlotStars(again.LastSlot());
  ASSERT_EQ(a.size(), b.size());
  // Comparing bytes covers every field, the fractions included, so nothing may be lost on the way
  // through the cache file.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size_bytes()), 0);
  EXPECT_EQ(std::memcmp(db.SlotDetails(db.LastSlot()).data(), again.SlotDetails(1).data(), 3 * 8), 0);
}

TEST_F(GscFetch, MissingRegionsGiveZeroAndOpenErrorsSwitchTheSourceOff) {
  SettingsRecord s = CdSettings(false);
  // A missing region counts as 0 stars and leaves the source on, since a CD may simply not hold
  // it.
  EXPECT_EQ(db.FetchGscRegion(17, 15, s, paths), 0) << "no such file on the CD";
  EXPECT_TRUE(s.GscUseStsciCd);

  // A directory under the region's file name exists but cannot be read, which forces the open
  // error.
  std::filesystem::create_directories(scratch / "cd" / "GSC" / "S0000" / "0017.GSC");
  paths.cdRoot = scratch / "cd";
  EXPECT_EQ(db.FetchGscRegion(17, 15, s, paths), -1) << "the region file is a directory";
  EXPECT_FALSE(s.GscUseStsciCd);
  // The same damaged path now gives 0 instead of -1, because the previous call cleared the flag in
  // s.
  EXPECT_EQ(db.FetchGscRegion(17, 15, s, paths), 0) << "the catalogue CD is no longer tried";

  SettingsRecord own = CdSettings(false);
  own.GscUseStsciCd = false;
  own.GscUseOwnCd = true;
  std::filesystem::create_directories(paths.ownCdDir / "S0000" / "0018.YOT");
  EXPECT_EQ(db.FetchGscRegion(18, 15, own, paths), -1);
  EXPECT_FALSE(own.GscUseOwnCd);
  // Region numbers run from 1 to kGscRegionCount; a number outside gives 0 even with a source on.
  EXPECT_EQ(db.FetchGscRegion(kGscRegionCount + 1, 15, own, paths), 0);
  EXPECT_EQ(db.FetchGscRegion(0, 15, own, paths), 0);
}

TEST_F(GscFetch, DamagedCacheFilesAreNotAvailable) {
  SettingsRecord s = CdSettings(false);
  s.GscUseStsciCd = false;
  struct Case { std::size_t size; const char* why; };
  // The second size, 201 + 19 * 5001 = 95220 bytes, is a whole number of records, so only the star
  // count can be the reason for refusal.
  const Case cases[] = {{100, "shorter than the header"}, {201 + 19 * 5001, "more stars than a region holds"}};
  for (const auto& c : cases) {
    // A new database for each case, so the outcome of the previous one cannot be answered from
    // memory.
    GscDatabase fresh;
    fresh.Enable(test::GscTestIndex(), 1);
    test::WriteBytes(paths.cacheDir / "S0000" / "0020.YOT", std::vector<std::uint8_t>(c.size, 0x41));
    EXPECT_EQ(fresh.FetchGscRegion(20, 15, s, paths), 0) << c.why;
  }
  // A header alone is a region without stars.
  test::WriteBytes(paths.cacheDir / "S0000" / "0021.YOT", std::vector<std::uint8_t>(201, 0));
  // The result is 0 as for a damaged file; the return value alone does not tell an empty region
  // from an unavailable one.
  EXPECT_EQ(db.FetchGscRegion(21, 15, s, paths), 0);
}

TEST_F(GscFetch, OwnCdFilesAreReadAndNotCopiedOntoThemselves) {
  GscRegionStars region;
  ASSERT_EQ(ReadGscCdRegion(GscCdFile(kFixtureCd, kFixtureZone, kFixtureRegion), 200, region), GscReadStatus::Ok);
  // The own CD holds files in the cache format, so the cache writer can make one for the test.
  ASSERT_TRUE(WriteGscCacheRegion(GscCacheFile(paths.ownCdDir, kFixtureZone, kFixtureRegion), region));
  SettingsRecord s = CdSettings(true);
  s.GscUseStsciCd = false;
  s.GscUseOwnCd = true;
  EXPECT_EQ(db.FetchGscRegion(kFixtureRegion, 15, s, paths), 3);
  EXPECT_TRUE(std::filesystem::exists(paths.cacheDir / "S0000" / "1234.YOT")) << "copied to the disk cache";

  // A region from the catalogue CD is not written when the cache is the own CD's
  // directory, however the path is written.
  GscPaths same = paths;
  // The added separator makes the two paths differ as text while they name the same directory, so
  // comparing strings would not notice the match.
  same.cacheDir = paths.ownCdDir.string() + "/";
  SettingsRecord cd = CdSettings(true);
  GscDatabase fresh;
  fresh.Enable(test::GscTestIndex(), 1);
  ASSERT_EQ(fresh.FetchGscRegion(kFixtureRegion, 15, cd, same), 3) << "found in the own CD's files";
  ASSERT_EQ(fresh.FetchGscRegion(17, 15, cd, same), 0);
  const std::string row = "00007 10.00000 10.00000  0.210.000.40 1004DS0";
  WriteCdRegion(GscCdFile(scratch / "cd2", kFixtureZone, 40), {row}, 1);
  same.cdRoot = scratch / "cd2";
  // Region 40 is only on the second CD, so it has to be read from there, which would normally lead
  // to a cache file.
  ASSERT_EQ(fresh.FetchGscRegion(40, 15, cd, same), 1);
  EXPECT_FALSE(std::filesystem::exists(GscCacheFile(paths.ownCdDir, kFixtureZone, 40)));
}

TEST_F(GscFetch, BothSourcesOnARegionMissingFromTheOwnCdComesFromTheCatalogueCd) {
  SettingsRecord s = CdSettings(false);
  s.GscUseOwnCd = true;
  // The zone directory exists but the region file does not: that is a missing file, not an open
  // error.
  std::filesystem::create_directories(paths.ownCdDir / "S0000");
  EXPECT_EQ(db.FetchGscRegion(kFixtureRegion, 15, s, paths), 3);
  EXPECT_TRUE(s.GscUseOwnCd && s.GscUseStsciCd) << "a missing file switches no source off";
}

TEST_F(GscFetch, FailedCacheWriteLeavesNoFileButKeepsTheStars) {
  // A regular file in this place makes it impossible to create the zone directory below it, so the
  // write has to fail after the stars were read.
  test::WriteText(scratch / "cache", "a file where the cache directory should be");
  SettingsRecord s = CdSettings(true);
  EXPECT_EQ(db.FetchGscRegion(kFixtureRegion, 15, s, paths), 3);
  EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "cache"));
  GscRegionStars region;
  region.stars.resize(1);
  EXPECT_FALSE(WriteGscCacheRegion(scratch / "cache" / "S0000" / "0001.YOT", region)) << "mismatched details";
}

TEST_F(GscFetch, LowerCaseCopyOfTheCdIsFound) {
  // On a file system that distinguishes case, GSC/S0000/1234.GSC does not exist here, so the
  // lookup must also try lower case.
  const auto lower = scratch / "cdcopy" / "gsc" / "s0000" / "1234.gsc";
  std::filesystem::create_directories(lower.parent_path());
  std::filesystem::copy_file(GscCdFile(kFixtureCd, kFixtureZone, kFixtureRegion), lower);
  paths.cdRoot = scratch / "cdcopy";
  SettingsRecord s = CdSettings(false);
  EXPECT_EQ(db.FetchGscRegion(kFixtureRegion, 15, s, paths), 3);
}

TEST_F(GscFetch, SlotsAreReusedRoundRobin) {
  SettingsRecord s = CdSettings(false);
  ScratchDir cd;
  const std::string row = "00007 10.00000 10.00000  0.210.000.40 1004DS0";
  for (int n : {1, 2, 3}) WriteCdRegion(GscCdFile(cd.Path(), kFixtureZone, n), {row}, 1);
  paths.cdRoot = cd.Path();
  EXPECT_EQ(db.FetchGscRegion(1, 15, s, paths), 1);
  EXPECT_EQ(db.LastSlot(), 1);
  EXPECT_EQ(db.FetchGscRegion(2, 15, s, paths), 1);
  EXPECT_EQ(db.LastSlot(), 2);
  EXPECT_EQ(db.FetchGscRegion(3, 15, s, paths), 1);
  // The slots are handed out in turn as 1, 2, 1, so the oldest load is replaced.
  EXPECT_EQ(db.LastSlot(), 1) << "two slots: region 3 replaces region 1";
  const int opens = db.FileOpens();
  // Region 2 must have kept its slot and be answered without opening a file.
  EXPECT_EQ(db.FetchGscRegion(2, 15, s, paths), 1);
  EXPECT_EQ(db.FileOpens(), opens);
}

TEST_F(GscFetch, StarDetailsByNumber) {
  SettingsRecord s = CdSettings(false);
  GscStarDetailsResult r = db.GscStarDetails(kFixtureRegion, 104, s, paths);
  ASSERT_TRUE(r.found);
  // Star 104 is stored at 1365 units, which is 7.5 degrees or 0.5 h. Its code 110 gives magnitude
  // 9.0.
  EXPECT_NEAR(double(r.raHours), 7.5 / 15, 1e-9);
  EXPECT_NEAR(double(r.decDegrees), -7.5, 1e-9);
  EXPECT_NEAR(double(r.magnitude), 9.0, 1e-12);
  EXPECT_EQ(std::string(r.detail.Band, 2), " 1");
  // Entry 102 is in the CD file but was dropped when the region was loaded, so it cannot be found
  // by number.
  EXPECT_FALSE(db.GscStarDetails(kFixtureRegion, 102, s, paths).found) << "non-stellar entry";
}

TEST_F(GscFetch, ReadAndPurgeARange) {
  // Region n spans n/400 h .. n/400 + 0.1 h: 3.08..3.0849 h is met by regions 1193..1233,
  // 3.085..3.086 h by 1193..1234 (the fixture region among them).
  SettingsRecord s = CdSettings(false);
  // Switched on although the read uses the catalogue CD, so that the check below can show the flag
  // was put back.
  s.GscUseOwnCd = true;
  std::vector<int> seen;
  ASSERT_TRUE(db.ReadGscRegions(3.08L, 3.0849L, -1, 0, GscSource::CatalogueCd, s, paths,
                                [&](int n) { seen.push_back(n); }));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 1233);
  // Region 1192 runs from 2.98 h to 3.08 h and only touches the start of the range, which is not
  // enough to be included.
  EXPECT_EQ(seen.front(), 1193);
  EXPECT_FALSE(s.GscCacheToDisk) << "restored";
  EXPECT_TRUE(s.GscUseOwnCd) << "restored";
  EXPECT_TRUE(s.GscUseStsciCd) << "restored";
  EXPECT_FALSE(std::filesystem::exists(paths.cacheDir / "S0000" / "1193.YOT")) << "no such region on the CD";

  std::vector<int> read;
  ASSERT_TRUE(db.ReadGscRegions(3.085L, 3.086L, -1, 0, GscSource::CatalogueCd, s, paths, [&](int n) { read.push_back(n); }));
  // s has the disk cache off, yet the file is there: a range read writes to the cache whatever the
  // setting says.
  EXPECT_TRUE(std::filesystem::exists(paths.cacheDir / "S0000" / "1234.YOT")) << "the range forces the disk cache on";

  std::vector<int> purged;
  db.PurgeGscRegions(3.085L, 3.086L, -1, 0, paths, [&](int n) { purged.push_back(n); });
  // Purging must visit the same regions in the same order as reading, including those that have no
  // file.
  EXPECT_EQ(purged, read);
  EXPECT_FALSE(std::filesystem::exists(paths.cacheDir / "S0000" / "1234.YOT"));

  // A range that runs backwards is refused with false; no callback is needed for that.
  EXPECT_FALSE(db.ReadGscRegions(5, 4, -1, 0, GscSource::CatalogueCd, s, paths, nullptr)) << "to before from";
}

// The limits 0 to 24 h and -90 to 90 degrees are themselves allowed. When both ends are equal the
// range is empty, and the upper field is the one reported.
TEST(GscRange, RefusedFields) {
  struct Case { long double raFrom, raTo, decFrom, decTo; GscRangeField field; };
  const Case cases[] = {
      {0, 24, -90, 90, GscRangeField::None},  {-1, 2, 0, 10, GscRangeField::RaFrom},
      {3, 3, 0, 10, GscRangeField::RaTo},     {3, 25, 0, 10, GscRangeField::RaTo},
      {1, 2, -91, 10, GscRangeField::DecFrom}, {1, 2, 10, 10, GscRangeField::DecTo},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckGscRange(c.raFrom, c.raTo, c.decFrom, c.decTo), c.field);
}

}  // namespace
}  // namespace yot
