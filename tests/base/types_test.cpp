/*
 * Checks the compact value types against byte patterns and unit counts worked out by hand. The
 * 6-byte real is tested from its layout through rounding to the ends of its range, with encoding
 * and decoding held against each other. The string and sky coordinate tests then cover corrupt
 * lengths, wrapping at 0 h and records read from raw bytes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/types.h"

namespace yot {
namespace {

// Byte 0 is the exponent plus 129 and byte 5 holds the sign above the top fraction bits. For -90
// the exponent is 6 + 129 = 135, and 0.40625 gives 0x34, with the sign 0xB4.
struct Float48Case {
  long double value;
  std::array<std::uint8_t, 6> bytes;
  const char* source;
};

// Byte patterns of the 6-byte real, worked out from its definition.
const Float48Case kFloat48Bytes[] = {
    {0.0L, {0, 0, 0, 0, 0, 0}, "zero"},
    {1.0L, {129, 0, 0, 0, 0, 0}, "one: exponent 129, empty fraction"},
    {-1.0L, {129, 0, 0, 0, 0, 0x80}, "sign in bit 7 of byte 5"},
    {2.0L, {130, 0, 0, 0, 0, 0}, "exponent step"},
    {0.5L, {128, 0, 0, 0, 0, 0}, "half"},
    {1.5L, {129, 0, 0, 0, 0, 0x40}, "top fraction bit"},
    {35.0L, {134, 0, 0, 0, 0, 0x0C}, "35 = 1.09375 x 2^5"},
    {-90.0L, {135, 0, 0, 0, 0, 0xB4}, "-90 = -1.40625 x 2^6"},
};

TEST(Float48, KnownBytePatterns) {
  for (const auto& c : kFloat48Bytes) {
    EXPECT_EQ(Float48::Encode(c.value), c.bytes) << c.source;
    EXPECT_EQ(Float48::Decode(c.bytes), c.value) << c.source;
  }
}

TEST(Float48, RoundsToNearestWithTiesToEven) {
  // 1 + 2^-40 is exactly half way between 1 and 1 + 2^-39: ties go to the even fraction (1).
  long double half = std::ldexp(1.0L, -40);
  EXPECT_EQ(RoundToFloat48(1 + half), 1.0L);
  // 1 + 3 × 2^-40 lies half way between fractions 1 and 2: goes to 2.
  EXPECT_EQ(RoundToFloat48(1 + 3 * half), 1 + 4 * half);
  // Just above half way rounds up.
  EXPECT_EQ(RoundToFloat48(1 + half + std::ldexp(1.0L, -60)), 1 + 2 * half);
  // A fraction that rounds up to 2 carries into the exponent.
  EXPECT_EQ(RoundToFloat48(2 - std::ldexp(1.0L, -45)), 2.0L);
}

TEST(Float48, RoundTripKeepsFortyBits) {
  const long double values[] = {44.6L, 63.6L, 4.0L, 5.2783L, 89.266L, -0.0001234L, 1e30L, 57.29577951307874L};
  for (long double v : values) {
    long double r = RoundToFloat48(v);
    // Fractions are 2^-39 apart, so rounding to the nearest errs by at most half of that, relative
    // to the value.
    EXPECT_LE(std::fabs(r - v), std::fabs(v) * std::ldexp(1.0L, -40)) << double(v);
    EXPECT_EQ(RoundToFloat48(r), r) << "rounding is idempotent";
  }
}

TEST(Float48, OutOfRangeValues) {
  EXPECT_EQ(Float48::Encode(-0.0L), (std::array<std::uint8_t, 6>{}));
  EXPECT_EQ(RoundToFloat48(1e-40L), 0.0L);
  EXPECT_EQ(RoundToFloat48(NAN), 0.0L);
  EXPECT_FALSE(Float48::TryEncode(NAN));
  EXPECT_FALSE(Float48::TryEncode(1e39L));
  EXPECT_FALSE(Float48::TryEncode(-INFINITY));
  EXPECT_TRUE(Float48::TryEncode(1.5e38L));
  // Rounding clamps to the largest value of either sign, whereas TryEncode refuses such input.
  long double big = RoundToFloat48(1e39L);
  EXPECT_GT(big, 1.7e38L);
  EXPECT_LT(big, 1.8e38L);
  EXPECT_EQ(RoundToFloat48(-INFINITY), -big);
  // Decoding ignores the other bytes when the exponent is 0.
  EXPECT_EQ(Float48::Decode({0, 1, 2, 3, 4, 0x85}), 0.0L);
}

TEST(CountedString, CapacityAndCorruptLength) {
  CountedString<5> s;
  s = "Halifax";
  EXPECT_EQ(s.Str(), "Halif");
  EXPECT_EQ(sizeof(s), 6u);
  // The length byte claims 200 characters; it must be limited to the capacity of 5 so that reading
  // stays inside the array.
  std::uint8_t raw[6] = {200, 'a', 'b', 'c', 'd', 'e'};
  EXPECT_EQ(ReadCountedString(raw, 5), "abcde");
}

TEST(SkyCoordinates, PackingAndDifferences) {
  // An hour is 65520 / 24 = 2730 units, so 5.5 h is 15015.
  EXPECT_EQ(SkyRa::FromHours(5.5L).units, 15015);
  EXPECT_EQ(SkyRa::FromHours(24.0L).units, 0);
  EXPECT_EQ(SkyRa::FromHours(-1.0L).units, 65520 - 2730);
  EXPECT_EQ(SkyDec::FromDegrees(-90).units, -32760);
  // The shorter way round is taken: 100 - 65000 + 65520 = 620.
  EXPECT_EQ(RaDifference(SkyRa(100), SkyRa(65000)), 620);
  EXPECT_EQ(RaDifference(SkyRa(65000), SkyRa(100)), -620);
  // Declination has 364 units to the degree and table angles 182, so the value is halved; -182.5
  // is cut towards zero.
  EXPECT_EQ(TableAngle::OfDec(SkyDec(-365)).units, -182);
  EXPECT_EQ(MagCode::FromMagnitude(-1.46L).code, 11);
  // Both halves are little-endian, and the second is signed: 0xFF9C is -100.
  std::uint8_t rec[4] = {0x97, 0x3A, 0x9C, 0xFF};
  SkyPoint p = SkyPoint::Read(rec);
  EXPECT_EQ(p.ra.units, 0x3A97);
  EXPECT_EQ(p.dec.units, -100);
}

}  // namespace
}  // namespace yot
