// The SAO zone table, the view test and the four-slot zone cache.
#include <gtest/gtest.h>

#include "catalog/sao.h"
#include "chart/geometry.h"
#include "test_support.h"

namespace yot {
namespace {

// Checks the SAO star catalogue from its zone table up to the files on disk. The zone tests need
// no data files: they compare record offsets with star counts, and zone limits with hand-made
// visible boxes. The database tests open the shipped file or a shortened copy and fetch zones in a
// fixed order, because the slot that a fetch returns depends on the fetches before it.
TEST(SaoZones, FirstRecordsFollowTheCounts) {
  EXPECT_EQ(SaoZoneFirstRecord(1), 0);
  EXPECT_EQ(SaoZoneFirstRecord(2), 3390);
  // The last zone starts its own count before the end of the catalogue: 245654 - 1702 = 243952.
  EXPECT_EQ(SaoZoneFirstRecord(42), 245654 - 1702);
  EXPECT_EQ(SaoTotalRecords(), 245654);
  const SaoZone* z27 = SaoZoneInfo(27);
  ASSERT_NE(z27, nullptr);
  EXPECT_EQ(z27->decFromDegrees, 75);
  EXPECT_EQ(z27->raToHours, 24);
  EXPECT_EQ(SaoZoneInfo(0), nullptr);
  EXPECT_EQ(SaoZoneInfo(43), nullptr);
  for (int k = 1; k <= kSaoZoneCount; ++k)
    EXPECT_LE(std::size_t(SaoZoneInfo(k)->count), kSaoSlotRecords) << "zone " << k << " fits a slot";
}

// Right ascensions are passed in packed units, 2730 to the hour, but declinations in degrees,
// scaled here by 364: -5 becomes -1820. A box across 0 h must set wraps itself; it is not derived
// from raMin > raMax.
VisibleBox Box(int raMin, int raMax, int decMinDeg, int decMaxDeg, bool wraps = false, bool pole = false) {
  VisibleBox b;
  b.raMin = raMin;
  b.raMax = raMax;
  b.decMin = decMinDeg * 364;
  b.decMax = decMaxDeg * 364;
  b.wraps = wraps;
  b.poleInside = pole;
  return b;
}

struct ViewCase {
  int zone;
  VisibleBox box;
  bool inView;
  const char* why;
};

TEST(SaoZones, InViewAgainstTheVisibleBox) {
  const ViewCase cases[] = {
      {1, Box(0, 2730, -5, 5), true, "zone 1 (0-2 h, -15..15) holds 0-1 h"},
      {2, Box(0, 5460, -5, 5), true, "a box to 2 h reaches zone 2 at its edge"},
      {3, Box(0, 5460, -5, 5), false, "zone 3 starts at 4 h"},
      {13, Box(0, 2730, -5, 5), false, "zone 13 starts at +15"},
      {12, Box(62790, 2730, -5, 5, true), true, "a wrapping box reaches 22-24 h"},
      {6, Box(62790, 2730, -5, 5, true), false, "10-12 h lies in the gap of a wrapping box"},
      {27, Box(30000, 31000, 80, 90, false, true), true, "the polar cap"},
      {21, Box(30000, 31000, 70, 90, false, true), true, "with the pole inside every right ascension passes"},
      {28, Box(30000, 31000, 70, 90, false, true), false, "but the declinations must still overlap"},
      {42, Box(0, 65520, -90, 90, true, true), true, "the whole sky"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaoZoneInView(c.zone, c.box), c.inView) << c.why;
}

TEST(SaoDatabase, FourSlotsRoundRobin) {
  SaoDatabase sao;
  ASSERT_TRUE(sao.Open(test::ShippedData()));
  sao.Enable();
  EXPECT_EQ(sao.FetchSaoZone(1), 1);
  EXPECT_EQ(sao.FetchSaoZone(2), 2);
  EXPECT_EQ(sao.FetchSaoZone(3), 3);
  EXPECT_EQ(sao.FetchSaoZone(4), 4);
  EXPECT_EQ(sao.FetchSaoZone(2), 2) << "cached: no read";
  EXPECT_EQ(sao.ZoneReads(), 4);
  EXPECT_EQ(sao.FetchSaoZone(5), 1) << "the fifth zone replaces slot 1";
  EXPECT_EQ(sao.SlotZone(1), 5);
  // The cache hit on zone 2 did not protect slot 2: slots are given up in turn, whatever was used
  // last. Replacing the least recently used zone would have given up slot 3.
  EXPECT_EQ(sao.FetchSaoZone(1), 2) << "zone 1 was replaced, comes back in the next slot";
  EXPECT_EQ(sao.SlotRecords(2).size(), 3390u);
  EXPECT_EQ(sao.FetchSaoZone(0), 0);
  EXPECT_EQ(sao.FetchSaoZone(43), 0);

  StarPositionRecord fromFile;
  ASSERT_TRUE(sao.ReadSaoRecord(1, 17, fromFile));
  EXPECT_EQ(fromFile.Point(), sao.SlotRecords(2)[17].Point());
  SaoDetailRecord d;
  // The whole catalogue does have a record 3390, the first of zone 2, so the limit must be the
  // zone's own count.
  EXPECT_FALSE(sao.ReadSaoDetails(1, 3390, d)) << "past the zone's last star";
  EXPECT_FALSE(sao.ReadSaoDetails(1, -1, d));
}

TEST(SaoDatabase, ReadErrorDisablesForTheRun) {
  test::ScratchDir dir;
  std::filesystem::copy_file(test::ShippedData() / "SAO1.YOT", dir / "SAO1.YOT");
  // At five bytes a record this keeps zone 41 whole and only ten records of zone 42.
  std::filesystem::resize_file(dir / "SAO1.YOT", 5 * (SaoZoneFirstRecord(42) + 10));
  SaoDatabase sao;
  ASSERT_TRUE(sao.Open(dir.Path()));
  EXPECT_FALSE(sao.DetailsAvailable()) << "no SAO2.YOT";
  sao.Enable();
  EXPECT_EQ(sao.FetchSaoZone(41), 1);
  EXPECT_EQ(sao.FetchSaoZone(42), 0) << "the zone is cut short";
  EXPECT_FALSE(sao.Enabled());
  EXPECT_EQ(sao.FetchSaoZone(41), 0) << "disabled, even for a zone that was cached";
  SaoDetailRecord d;
  EXPECT_FALSE(sao.ReadSaoDetails(41, 0, d));
}

}  // namespace
}  // namespace yot
