// The region index made from a region table in the catalogue's ASCII FITS layout; the
// tables here are written by the test with the catalogue's column names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "catalog/gsc_index.h"
#include "test_support.h"

namespace yot {
namespace {

// Builds region tables as text and feeds them to BuildGscRegionIndex, first intact and then with
// one thing broken at a time. A header line is a card of exactly 80 characters: the text is padded
// with 80 spaces and cut, so longer text would lose its end. RegionTable joins the cards, fills
// each header up with Pad and appends the rows.
std::string Card(const std::string& text) { return (text + std::string(80, ' ')).substr(0, 80); }
// Fills up to a multiple of 2880, the FITS block size of 36 cards. Three cards are 240 characters
// and get 2640 spaces; the outer remainder makes an exact multiple get none.
std::string Pad(std::string s) { return s + std::string((2880 - s.size() % 2880) % 2880, ' '); }

// Region n lies in zone code (n − 1) mod 24, in that zone's 7.5° band, from n mod 24 h
// to one hour later (region 23 mod 24 ends at 0 h, meaning 24 h).
std::vector<std::uint8_t> RegionTable(int rows, const std::string& badRow = "") {
  const char* names[] = {"REG_NO", "RA_H_LOW", "RA_M_LOW", "RA_S_LOW", "RA_H_HI", "RA_M_HI", "RA_S_HI",
                         "DECSI_LO", "DEC_D_LO", "DEC_M_LO", "DECSI_HI", "DEC_D_HI", "DEC_M_HI"};
  // The three arrays run in parallel. Columns count from 1, and the last field starts at 45 and is
  // 5 wide, so it ends at 49, the row width given in NAXIS1.
  const int cols[] = {1, 6, 9, 12, 19, 22, 25, 32, 33, 36, 41, 42, 45};
  const char* forms[] = {"I5", "I3", "I3", "F7.3", "I3", "I3", "F7.3", "A1", "I3", "F5.1", "A1", "I3", "F5.1"};
  std::string h = Card("SIMPLE  =                    T") + Card("NAXIS   =                    0") + Card("END");
  std::string x = Card("XTENSION= 'TABLE   '") + Card("BITPIX  =                    8") +
                  Card("NAXIS   =                    2") + Card("NAXIS1  =                   49");
  char buf[96];
  std::snprintf(buf, sizeof buf, "NAXIS2  = %20d", rows);
  x += Card(buf) + Card("TFIELDS =                   13");
  for (int i = 0; i < 13; ++i) {
    std::snprintf(buf, sizeof buf, "TTYPE%-3d= '%-8s'", i + 1, names[i]);
    x += Card(buf);
    std::snprintf(buf, sizeof buf, "TBCOL%-3d= %20d", i + 1, cols[i]);
    x += Card(buf);
    std::snprintf(buf, sizeof buf, "TFORM%-3d= '%-8s'", i + 1, forms[i]);
    x += Card(buf);
  }
  x += Card("END");
  std::string data;
  for (int n = 1; n <= rows; ++n) {
    const int code = (n - 1) % 24;
    // Code 0 gives 82.5 to 90, code 11 gives 0 to 7.5, code 12 gives -7.5 to 0 and code 23 gives
    // -90 to -82.5.
    const double lo = code <= 11 ? (11 - code) * 7.5 : -(code - 12) * 7.5 - 7.5;
    const double hi = lo + 7.5;
    const int h0 = n % 24, h1 = (h0 + 1) % 24;
    // Splits the size of an angle into whole degrees and minutes, 82.5 into 82 and 30.0. The sign
    // is lost here because the table keeps it in a column of its own.
    auto dm = [](double d, int& deg, double& min) { deg = int(std::fabs(d)); min = (std::fabs(d) - deg) * 60; };
    int d0, d1;
    double m0, m1;
    dm(lo, d0, m0);
    dm(hi, d1, m1);
    // The widths add up to 49. A southern band ending at the equator has its upper limit written
    // as -0, which hi < 0 alone would miss.
    std::snprintf(buf, sizeof buf, "%5d%3d%3d%7.3f%3d%3d%7.3f%c%3d%5.1f%c%3d%5.1f", n, h0, 0, 0.0, h1, 0, 0.0,
                  lo < 0 ? '-' : '+', d0, m0, hi < 0 || (hi == 0 && lo < 0) ? '-' : '+', d1, m1);
    // The replacement takes the place of region 7 and must also be 49 characters wide, or every
    // later row would shift.
    data += (n == 7 && !badRow.empty()) ? badRow : std::string(buf);
  }
  // The rows are left without padding, so the file ends with the last row and cutting its end
  // removes row data.
  std::string all = Pad(h) + Pad(x) + data;
  return std::vector<std::uint8_t>(all.begin(), all.end());
}

TEST(GscIndex, ZoneCodesFollowTheDeclinationBands) {
  const struct { double lo, hi; int code; } cases[] = {
      {82.5, 90, 0}, {0, 7.5, 11}, {-7.5, 0, 12}, {-90, -82.5, 23}, {45, 52.5, 5}, {-30, -22.5, 15}};
  for (const auto& c : cases) EXPECT_EQ(GscZoneCodeForDeclination(c.lo, c.hi), c.code) << c.lo;
}

TEST(GscIndex, BuiltFromARegionTable) {
  GscIndexBuild b = BuildGscRegionIndex(RegionTable(kGscRegionCount));
  ASSERT_TRUE(b.ok) << b.error;
  // First and last zone, both sides of the equator, and the last region. For 9537 the zone code is
  // 9536 mod 24 = 8 and the low edge is 9 h, stored as 24570.
  for (int n : {1, 12, 13, 24, 9537}) {
    const std::size_t i = std::size_t(n - 1);
    EXPECT_EQ(b.index.zoneCode[i], (n - 1) % 24) << n;
    EXPECT_EQ(b.index.raLow[i], (n % 24) * 2730) << n;
  }
  // The table says 0 h, but the end is stored as 24 * 2730 = 65520 so that it stays above the
  // start.
  EXPECT_EQ(b.index.raHigh[22], 24 * 2730) << "region 23 ends at 24 h";
  EXPECT_EQ(b.index.decLow[0], std::int16_t(82.5 * 364)) << "region 1 in N8230";
  EXPECT_EQ(b.index.decHigh[0], 90 * 364);
  EXPECT_EQ(b.index.decLow[23], -90 * 364) << "region 24 in S8230";

  test::ScratchDir dir;
  test::WriteBytes(dir / "TABLES" / "REGIONS.TBL", RegionTable(kGscRegionCount));
  EXPECT_EQ(FindGscRegionTable(dir.Path()), dir / "TABLES" / "REGIONS.TBL");
  test::WriteBytes(dir / "REGIONS.YOT", EncodeGscRegionIndex(b.index));
  GscRegionIndex back;
  ASSERT_TRUE(LoadGscRegionIndex(dir / "REGIONS.YOT", back));
  EXPECT_EQ(back.decLow, b.index.decLow);
}

TEST(GscIndex, FaultyTablesAreRefused) {
  EXPECT_FALSE(BuildGscRegionIndex(RegionTable(kGscRegionCount - 1)).ok) << "a region missing";
  EXPECT_FALSE(BuildGscRegionIndex(RegionTable(kGscRegionCount, std::string("    1") + std::string(44, '0'))).ok)
      << "region 1 twice";
  EXPECT_FALSE(BuildGscRegionIndex(RegionTable(kGscRegionCount, std::string(49, 'x'))).ok) << "garbage row";
  std::vector<std::uint8_t> cut = RegionTable(kGscRegionCount);
  // 100 bytes are two rows of 49 and part of a third, while the header still declares the full
  // count.
  cut.resize(cut.size() - 100);
  EXPECT_FALSE(BuildGscRegionIndex(cut).ok) << "fewer rows than the header says";
  // Rows of 2^62 bytes, four of them: a row count times width that wraps round to 0.
  std::vector<std::uint8_t> wide = RegionTable(4);
  const std::string card = "NAXIS1  =                   49";
  auto at = std::search(wide.begin(), wide.end(), card.begin(), card.end());
  ASSERT_NE(at, wide.end());
  const std::string huge = "NAXIS1  =  4611686018427387904";
  // Both cards are 30 characters long, so the new one can be copied over the old without moving
  // anything after it.
  std::copy(huge.begin(), huge.end(), at);
  EXPECT_FALSE(BuildGscRegionIndex(wide).ok) << "rows wider than the file";
  // Right ascensions outside the day, one of which would wrap into it when the end is
  // carried past 24 h: region 7 from 100 h to -5 h.
  for (const auto& [h0, h1] : {std::pair{100, -5}, std::pair{-3, 2}, std::pair{5, 25}}) {
    char row[64];
    std::snprintf(row, sizeof row, "%5d%3d%3d%7.3f%3d%3d%7.3f%c%3d%5.1f%c%3d%5.1f", 7, h0, 0, 0.0, h1, 0, 0.0, '+',
                  37, 30.0, '+', 45, 0.0);
    const GscIndexBuild b = BuildGscRegionIndex(RegionTable(kGscRegionCount, row));
    EXPECT_FALSE(b.ok) << h0 << " h to " << h1 << " h";
    // The message must name region 7, which shows that the altered row was the one refused.
    EXPECT_NE(b.error.find("region 7"), std::string::npos) << b.error;
  }
  EXPECT_FALSE(BuildGscRegionIndex(std::vector<std::uint8_t>(100, ' ')).ok) << "no header";
  EXPECT_FALSE(BuildGscRegionIndex({}).ok);
}

}  // namespace
}  // namespace yot
