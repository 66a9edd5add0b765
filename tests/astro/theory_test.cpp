// The planetary theory files: the shipped truncation against the published check
// values of the full series, and the loader against short, corrupt and oversized files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "astro/planets.h"

namespace yot {
namespace {

// Radians in one arcsecond, since a radian holds 206264.806 of them. Multiplying a limit in
// arcseconds by it gives the radians in which the positions are compared.
constexpr long double kArcsec = 1 / 206264.80624709636L;

// A record number picks both the series to sum and the row of kTruncationLimits, so it must stay
// within 0..8.
struct CheckCase {
  int record;
  long double julianDay;
  long double l, b, r;  // full series: radians, radians, AU
};

// The check values printed with the full series (vsop87.chk of CDS VI/81): VSOP87B
// Earth for record 0, VSOP87D for records 1..8, at 2000, 1900 and 1800.
const CheckCase kFullSeriesChecks[] = {
    {0, 2451545.0L, 1.7519238637L, -.0000039656L, .9833276823L},
    {0, 2415020.0L, 1.7634989198L, .0002186910L, .9832689762L},
    {0, 2378495.0L, 1.7750058558L, .0004381095L, .9832274335L},
    {1, 2451545.0L, 4.4293481036L, -.0527573409L, .4664714751L},
    {1, 2415020.0L, 3.4851161911L, .0565906173L, .4183426275L},
    {1, 2378495.0L, 2.0737894888L, .1168184804L, .3233909533L},
    {2, 2451545.0L, 3.1870221833L, .0569782849L, .7202129253L},
    {2, 2415020.0L, 5.9749622238L, -.0591260014L, .7274719359L},
    {2, 2378495.0L, 2.5083656668L, .0552309407L, .7185473298L},
    {3, 2451545.0L, 1.7519238681L, -.0000039656L, .9833276819L},
    {3, 2415020.0L, 1.7391225563L, -.0000005679L, .9832689778L},
    {3, 2378495.0L, 1.7262638916L, .0000002083L, .9832274321L},
    {4, 2451545.0L, 6.2735389983L, -.0247779824L, 1.3912076925L},
    {4, 2415020.0L, 4.9942005211L, -.0271965869L, 1.4218777705L},
    {4, 2378495.0L, 3.8711855478L, .0034969939L, 1.5615140011L},
    {5, 2451545.0L, .6334614186L, -.0205001039L, 4.9653813154L},
    {5, 2415020.0L, 4.0927527024L, .0161446618L, 5.3850276671L},
    {5, 2378495.0L, 1.5255696771L, -.0043606936L, 5.1318457604L},
    {6, 2451545.0L, .7980038761L, -.0401984149L, 9.1838483715L},
    {6, 2415020.0L, 4.6512836347L, .0192701409L, 10.0668531997L},
    {6, 2378495.0L, 2.1956677359L, .0104156566L, 9.1043068639L},
    {7, 2451545.0L, 5.5225485803L, -.0119527838L, 19.9240482667L},
    {7, 2415020.0L, 4.3397761173L, .0011570307L, 18.9927163620L},
    {7, 2378495.0L, 3.0388348558L, .0132392955L, 18.2991154397L},
    {8, 2451545.0L, 5.3045629252L, .0042236789L, 30.1205328392L},
    {8, 2415020.0L, 1.4956195225L, -.0219610030L, 29.8710345051L},
    {8, 2378495.0L, 3.9290537977L, .0310692112L, 30.3209192288L},
};

// The truncation's largest errors over 1800-2200 (tools/vsop/README.md): l·cos b and b
// in arcseconds, r in AU.
struct Tolerance {
  long double lon, lat, radius;
};
// Indexed by record number, so the rows must keep that order: the second row belongs to record 1
// and the last to record 8.
const Tolerance kTruncationLimits[kTheoryRecords] = {
    {0.061L, 0.035L, 2.8e-7L}, {1.37L, 1.30L, 1.9e-6L}, {0.26L, 0.25L, 6.7e-7L},
    {0.18L, 0.11L, 8.9e-7L},   {0.21L, 0.12L, 1.7e-6L}, {0.53L, 0.23L, 3.4e-5L},
    {0.64L, 0.31L, 1.13e-4L},  {0.66L, 0.33L, 3.3e-4L}, {0.47L, 0.21L, 8.7e-4L},
};

// Sums the shipped series at each check date and holds the result to the limits of its record.
// SeriesPosition takes time in Julian centuries from JD 2451545, so JD 2415020 becomes -36525 /
// 36525 = -1 and JD 2378495 becomes -2.
TEST(PlanetTheoryFiles, ShippedTheoryMatchesTheFullSeriesWithinItsDocumentedErrors) {
  PlanetTheory theory;
  const TheoryLoadResult result = LoadPlanetTheoryFiles(YOT_SOURCE_DATA_DIR, theory);
  ASSERT_TRUE(result.Ok) << result.File << " " << result.Reason;
  ASSERT_TRUE(theory.TheoryAvailable);
  for (const CheckCase& c : kFullSeriesChecks) {
    const SphericalPosition p =
        SeriesPosition(theory, c.record, (c.julianDay - 2451545.0L) / 36525.0L);
    const Tolerance& tol = kTruncationLimits[c.record];
    SCOPED_TRACE(testing::Message() << "record " << c.record << " JD " << double(c.julianDay));
    // The remainder brings the difference into -π..π. Record 4 at JD 2451545 lies at 6.2735, only
    // 0.01 below a full turn, and a result that crossed into the next turn must still count as
    // close.
    long double dl = std::remainder(p.Longitude - c.l, 2 * 3.14159265358979323846L);
    // A step in longitude shrinks on the sky by the cosine of the latitude, and the limits are
    // stated in that shortened measure.
    EXPECT_LE(std::fabs(dl * std::cos(c.b)), tol.lon * kArcsec);
    EXPECT_LE(std::fabs(p.Latitude - c.b), tol.lat * kArcsec);
    EXPECT_LE(std::fabs(p.Radius - c.r), tol.radius);
    // The remainder above would accept a longitude that is off by whole turns, so the range 0 ≤ L
    // < 2π needs its own check.
    EXPECT_GE(p.Longitude, 0.0L);
    EXPECT_LT(p.Longitude, 2 * 3.14159265358979323846L);
  }
}

// ---------------------------------------------------------------------------
// Synthetic theory files.

struct SeriesSpec {
  // The coordinate is 0 for longitude, 1 for latitude and 2 for radius; the power is that of τ, by
  // which the sum of the terms is multiplied.
  int record, coord, power;
  std::vector<TheoryTerm> terms;
};

// Gives each test a directory of its own in which it builds a small pair of index and terms files,
// damages them if need be, and loads them through the real loader.
class TheoryFiles : public testing::Test {
protected:
  void SetUp() override {
    // The process number and the test name keep tests apart that run at the same time in separate
    // processes.
    dir_ = std::filesystem::temp_directory_path() /
           ("yot_theory_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process numbers are reused, so a run that was cut short may have left files here that would
    // otherwise mix with the new ones.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes an index of `records` records and the terms of the given series, laid out
  // contiguously in index order.
  void Write(const std::vector<SeriesSpec>& series, int records = kTheoryRecords) {
    std::vector<std::uint8_t> index, terms;
    // Number of terms written so far, which is also the start that the next index entry must
    // carry.
    int next = 0;
    // The nesting fixes the file layout. An entry takes 4 bytes and a record has 3 coordinates × 6
    // powers, hence 72 bytes; the entry for record r, coordinate c and power j begins at byte 72r
    // + 24c + 4j. The damage tests count on these offsets.
    for (int r = 0; r < records; ++r)
      for (int c = 0; c < kTheoryCoordinates; ++c)
        for (int j = 0; j < kTheoryPowers; ++j) {
          // Stays empty when no series is given for this place. The entry is still written, with
          // count 0 and the running start, because the loader finds entries by position. If two
          // specs name the same place, the later one wins.
          std::vector<TheoryTerm> here;
          for (const SeriesSpec& s : series)
            if (s.record == r && s.coord == c && s.power == j) here = s.terms;
          PutI16(index, next);
          PutI16(index, static_cast<int>(here.size()));
          // A term is three 8-byte reals in the order A, B, C, so 24 bytes.
          for (const TheoryTerm& t : here) PutDouble(terms, t.A), PutDouble(terms, t.B), PutDouble(terms, t.C);
          next += static_cast<int>(here.size());
        }
    WriteFile("PINDEX.YOT", index);
    WriteFile("PTERMS.YOT", terms);
  }
  void WriteFile(const char* name, const std::vector<std::uint8_t>& bytes) {
    // Truncation matters because tests write the same name twice, and a shorter second version
    // must not keep the tail of the first.
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> ReadFile(const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  // Low byte first. Negative values come out in two's complement, so -3 gives FD FF; values beyond
  // 16 bits lose their upper part.
  static void PutI16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  // Copies the bit pattern into an integer and emits it by shifts, so the file is little-endian
  // whatever the byte order of the machine.
  static void PutDouble(std::vector<std::uint8_t>& out, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  TheoryLoadResult Load(PlanetTheory& theory) { return LoadPlanetTheoryFiles(dir_.string(), theory); }

  std::filesystem::path dir_;
};

// With B and C zero each term is the constant a; these series serve where only the number of terms
// matters.
std::vector<TheoryTerm> Terms(int n, double a = 1e-6) {
  return std::vector<TheoryTerm>(static_cast<std::size_t>(n), TheoryTerm{a, 0.0, 0.0});
}

// Checks the sum by hand: T = 3 centuries is τ = 0.3, so L = 7 + 0.6 = 7.6, which is reduced by
// one turn to about 1.3168.
TEST_F(TheoryFiles, SeriesAreSummedByPowerOfTauAndTheLongitudeReduced) {
  // L = 7 + 2τ (τ = T/10), B = 0.5·cos(1 + 3τ)·τ², R = 1 − 0.25τ⁵; record 2 also has an
  // empty L τ⁰ entry between filled ones of record 1.
  Write({{1, 0, 0, {{7.0, 0.0, 0.0}}},
         {1, 0, 1, {{2.0, 0.0, 0.0}}},
         {1, 1, 2, {{0.5, 1.0, 3.0}}},
         {1, 2, 0, {{1.0, 0.0, 0.0}}},
         {1, 2, 5, {{-0.25, 0.0, 0.0}}},
         {2, 2, 0, {{0.7, 0.0, 0.0}}}});
  PlanetTheory theory;
  ASSERT_TRUE(Load(theory).Ok);
  const long double T = 3.0L, tau = 0.3L;
  const SphericalPosition p = SeriesPosition(theory, 1, T);
  EXPECT_NEAR(p.Longitude, 7 + 2 * tau - 2 * 3.14159265358979323846L, 1e-12);
  EXPECT_NEAR(p.Latitude, 0.5L * std::cos(1 + 3 * tau) * tau * tau, 1e-12);
  EXPECT_NEAR(p.Radius, 1 - 0.25L * std::pow(tau, 5), 1e-12);
  const SphericalPosition venus = SeriesPosition(theory, 2, T);
  // Exact equality is right here: without any terms the sum is plain zero and nothing gets
  // rounded.
  EXPECT_EQ(venus.Longitude, 0.0L);
  EXPECT_NEAR(venus.Radius, 0.7L, 1e-15);
}

TEST_F(TheoryFiles, TermCosinesAreExactOverTheArgumentsOfTheSeries) {
  // One L τ⁰ term per record, A·cos(B + C·τ), with arguments from 0 to the largest the
  // series reach (high-frequency terms at τ = ±1), against the library cosine.
  struct Term {
    double B, C;
  };
  const Term kTerms[kTheoryRecords] = {{0.0, 0.0},        {3.14159, 0.0},  {-1.5707963, 0.0},
                                       {0.4, 26087.9},     {2.9, -130000},  {1.0e5, 0.0},
                                       {-7.25, 1.3e5},     {0.5, 1e4},      {6.283185307179586, 0.0}};
  std::vector<SeriesSpec> specs;
  // Amplitude 1 in the longitude at τ⁰ makes the returned longitude the bare cosine, apart from
  // the reduction to one turn.
  for (int r = 0; r < kTheoryRecords; ++r) specs.push_back({r, 0, 0, {{1.0, kTerms[r].B, kTerms[r].C}}});
  Write(specs);
  PlanetTheory theory;
  ASSERT_TRUE(Load(theory).Ok);
  for (long double T : {-10.0L, -2.0L, 0.0L, 3.5L, 10.0L})
    for (int r = 0; r < kTheoryRecords; ++r) {
      // The argument is formed in double on purpose. Near 1.3e5 neighbouring doubles lie about
      // 1.5e-11 apart, far more than the tolerance of 2e-13, so an argument worked out in another
      // precision could fail the comparison.
      const long double expected = std::cos(kTerms[r].B + kTerms[r].C * static_cast<double>(T / 10));
      // A cosine of -0.5 comes back as 2π - 0.5 = 5.78. Cosines never exceed 1, which is below
      // π/2, so larger values must have been wrapped and get the turn taken off again.
      const long double got = SeriesPosition(theory, r, T).Longitude;
      // The longitude is reduced into [0, 2π): compare the cosine values themselves.
      EXPECT_NEAR(got < 0.5 * 3.14159265358979323846L ? got : got - 2 * 3.14159265358979323846L, expected, 2e-13)
          << "record " << r << " T " << double(T);
    }
}

// The limit is on the total over all series: 1000 + 1000 + 637 = 2637 terms load, 2638 do not.
TEST_F(TheoryFiles, ExactlyTheTermLimitLoadsAndOneMoreFails) {
  Write({{0, 0, 0, Terms(1000)}, {4, 2, 0, Terms(1000)}, {8, 1, 1, Terms(637)}});
  PlanetTheory theory;
  EXPECT_TRUE(Load(theory).Ok);
  EXPECT_TRUE(theory.TheoryAvailable);

  Write({{0, 0, 0, Terms(1000)}, {4, 2, 0, Terms(1000)}, {8, 1, 1, Terms(638)}});
  PlanetTheory tooMany;
  // Set beforehand so that the check below proves the loader clears the flag on failure, not
  // merely that it leaves it alone.
  tooMany.TheoryAvailable = true;
  const TheoryLoadResult result = Load(tooMany);
  EXPECT_FALSE(result.Ok);
  EXPECT_FALSE(tooMany.TheoryAvailable);
  EXPECT_EQ(result.File, "PTERMS.YOT");
}

TEST_F(TheoryFiles, DamagedFilesAreRejected) {
  // The function edits the two files in memory; the last member is the file that the loader must
  // blame.
  struct Damage {
    const char* what;
    void (*apply)(std::vector<std::uint8_t>& index, std::vector<std::uint8_t>& terms);
    const char* file;
  };
  // Offsets follow the layout of Write. Index byte 4 is the start of the second entry, which
  // should be 3 after a series of three terms; bytes 144 and 145 turn the start of record 2 into
  // -1; terms bytes 32 to 39 are the B of the second term, and all bits set make it a NaN.
  const Damage kDamages[] = {
      {"index of 8 records", [](auto& index, auto&) { index.resize(8 * 72); }, "PINDEX.YOT"},
      {"index cut inside record 8", [](auto& index, auto&) { index.resize(9 * 72 - 1); }, "PINDEX.YOT"},
      {"terms file one term short", [](auto&, auto& terms) { terms.resize(terms.size() - 24); }, "PTERMS.YOT"},
      {"terms file cut inside a term", [](auto&, auto& terms) { terms.resize(terms.size() - 5); }, "PTERMS.YOT"},
      {"empty terms file", [](auto&, auto& terms) { terms.clear(); }, "PTERMS.YOT"},
      {"a term that is not a number",
       [](auto&, auto& terms) { for (int i = 0; i < 8; ++i) terms[24 + 8 + i] = 0xFF; }, "PTERMS.YOT"},
      {"a series starting elsewhere than after the one before",
       [](auto& index, auto&) { index[4 * 1] = 5; }, "PINDEX.YOT"},
      {"a body starting before the first term",
       [](auto& index, auto&) { index[72 * 2] = 0xFF, index[72 * 2 + 1] = 0xFF; }, "PINDEX.YOT"},
  };
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    // Rewritten for every case so that damage does not add up. The undamaged set holds 3 + 2 + 4 +
    // 2 = 11 terms, or 264 bytes.
    Write({{0, 0, 0, Terms(3)}, {0, 0, 1, Terms(2)}, {2, 0, 0, Terms(4)}, {8, 2, 0, Terms(2)}});
    std::vector<std::uint8_t> index = ReadFile("PINDEX.YOT"), terms = ReadFile("PTERMS.YOT");
    d.apply(index, terms);
    WriteFile("PINDEX.YOT", index);
    WriteFile("PTERMS.YOT", terms);
    PlanetTheory theory;
    const TheoryLoadResult result = Load(theory);
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(theory.TheoryAvailable);
    EXPECT_EQ(result.File, d.file);
    EXPECT_FALSE(result.Reason.empty());
  }
}

// The order of removal matters: first only the terms file is gone and is named, then both are gone
// and the index is named, which shows that the index is reported first.
TEST_F(TheoryFiles, MissingFilesAreRejected) {
  Write({{0, 0, 0, Terms(1)}});
  std::filesystem::remove(dir_ / "PTERMS.YOT");
  PlanetTheory theory;
  EXPECT_EQ(Load(theory).File, "PTERMS.YOT");
  std::filesystem::remove(dir_ / "PINDEX.YOT");
  EXPECT_EQ(Load(theory).File, "PINDEX.YOT");
  EXPECT_FALSE(LoadPlanetTheory(dir_.string(), theory));
}

TEST_F(TheoryFiles, EmptyAndNegativeCountsReadNothing) {
  // Record 1's L τ¹ claims −3 terms: nothing is read for it, and the term that follows
  // in the file belongs to L τ².
  Write({{1, 0, 0, {{1.0, 0.0, 0.0}}}, {1, 0, 2, {{4.0, 0.0, 0.0}}}});
  std::vector<std::uint8_t> index = ReadFile("PINDEX.YOT");
  // Byte 76: past record 0, then past the first entry of record 1. The count sits two bytes after
  // the start.
  const int entry = 72 * 1 + 4 * 1;
  index[entry + 2] = 0xFD, index[entry + 3] = 0xFF;  // count −3
  WriteFile("PINDEX.YOT", index);
  PlanetTheory theory;
  ASSERT_TRUE(Load(theory).Ok);
  const SphericalPosition p = SeriesPosition(theory, 1, 1.0L);  // τ = 0.1
  // The entry for τ² still starts at term 1, directly after the single term of τ⁰, so the load
  // succeeds only if the negative count does not move the expected start. The sum is 1 + 4 × 0.1²
  // = 1.04.
  EXPECT_NEAR(p.Longitude, 1 + 4 * 0.01L, 1e-15);
}

}  // namespace
}  // namespace yot
