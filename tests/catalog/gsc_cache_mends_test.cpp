// The Guide Star Catalog cache while the program runs: a new RAM cache size, the cache
// folder with or without its trailing separator, and Read filling the disk cache with
// regions that were already in memory.
#include <gtest/gtest.h>

#include "catalog/gsc.h"
#include "test_support.h"

namespace yot {
namespace {

const std::filesystem::path kFixtureCd = std::filesystem::path(YOT_TEST_DATA_DIR) / "gsc";
constexpr int kFixtureRegion = 1234;  // zone code 12, S0000


SettingsRecord CatalogueCd(bool cacheToDisk) {
  SettingsRecord s{};
  s.GscUseStsciCd = true;
  s.GscCacheToDisk = cacheToDisk;
  s.GscMagLimit = 15.0L;
  return s;
}

TEST(GscCacheSize, ANewSizeIsAllocatedAndFetchesStayInside) {
  test::ScratchDir scratch;
  GscPaths paths;
  paths.cdRoot = kFixtureCd;
  GscDatabase db;
  db.Enable(test::GscTestIndex(), 4);
  SettingsRecord s = CatalogueCd(false);
  ASSERT_EQ(db.FetchGscRegion(kFixtureRegion, 15, s, paths), 3);
  for (int slots : {32, 4, 5}) {
    db.ResizeCache(slots);
    EXPECT_EQ(db.SlotCount(), slots);
    // Fetch more regions than there are slots: every slot the counter hands out exists.
    for (int n = 1; n <= slots + 3; ++n) {
      db.FetchGscRegion(n, 15, s, paths);
      EXPECT_LE(db.LastSlot(), slots);
    }
    ASSERT_EQ(db.FetchGscRegion(kFixtureRegion, 15, s, paths), 3) << "read again into the new slots";
    EXPECT_GE(db.LastSlot(), 1);
    EXPECT_LE(db.LastSlot(), slots);
  }
}

TEST(GscCacheFolder, PurgeDeletesWhatReadWroteWithOrWithoutTheTrailingSeparator) {
  for (const char* ending : {"", "/"}) {
    test::ScratchDir scratch;
    GscPaths paths;
    paths.cdRoot = kFixtureCd;
    paths.cacheDir = (scratch / "cache").string() + ending;
    GscDatabase db;
    db.Enable(test::GscTestIndex(), 4);
    SettingsRecord s = CatalogueCd(false);
    const long double ra = kFixtureRegion / 400.0L + 0.01L;
    ASSERT_TRUE(db.ReadGscRegions(ra, ra + 0.01L, -4, -1, GscSource::CatalogueCd, s, paths, {}));
    const auto file = scratch / "cache" / "S0000" / "1234.YOT";
    ASSERT_TRUE(std::filesystem::exists(file)) << ending;
    db.PurgeGscRegions(ra, ra + 0.01L, -4, -1, paths, {});
    EXPECT_FALSE(std::filesystem::exists(file)) << ending;
  }
}

TEST(GscRead, RegionsAlreadyInMemoryAreWrittenToTheDiskCacheToo) {
  test::ScratchDir scratch;
  GscPaths paths;
  paths.cdRoot = kFixtureCd;
  paths.cacheDir = scratch / "cache";
  GscDatabase db;
  db.Enable(test::GscTestIndex(), 4);
  // The chart fetched the region with caching off: it is in memory only.
  SettingsRecord s = CatalogueCd(false);
  ASSERT_EQ(db.FetchGscRegion(kFixtureRegion, 15, s, paths), 3);
  const auto file = scratch / "cache" / "S0000" / "1234.YOT";
  ASSERT_FALSE(std::filesystem::exists(file));
  const long double ra = kFixtureRegion / 400.0L + 0.01L;
  std::vector<int> shown;
  ASSERT_TRUE(db.ReadGscRegions(ra, ra + 0.01L, -4, -1, GscSource::CatalogueCd, s, paths,
                                [&](int n) { shown.push_back(n); }));
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 201u + 3 * 19);
  EXPECT_NE(std::find(shown.begin(), shown.end(), kFixtureRegion), shown.end());
  EXPECT_FALSE(s.GscCacheToDisk) << "the switches are restored";
  EXPECT_TRUE(s.GscUseStsciCd);
}

}  // namespace
}  // namespace yot
