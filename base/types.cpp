/*
 * Packs numbers into the fixed-width forms used in records and unpacks the 6-byte real again. Both
 * Float48 encoders run the same checked routine: one keeps the substituted bytes for a value that
 * does not fit, the other returns nothing. The sky conversions first round to a whole unit, then
 * wrap or clamp it before narrowing the integer.
 */
#include "base/types.h"

#include <cmath>

namespace yot {

namespace {

constexpr int kBias = 129;
constexpr std::uint64_t kFractionScale = std::uint64_t(1) << 39;

std::array<std::uint8_t, 6> Pack(int exponentByte, std::uint64_t fraction, bool negative) {
  std::array<std::uint8_t, 6> b{};
  b[0] = static_cast<std::uint8_t>(exponentByte);
  for (int i = 0; i < 5; ++i) b[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  // A fraction below 2^39 leaves bit 7 of the last byte clear, so the sign can take it.
  if (negative) b[5] = static_cast<std::uint8_t>(b[5] | 0x80);
  return b;
}

std::array<std::uint8_t, 6> Largest(bool negative) {
  return Pack(255, kFractionScale - 1, negative);
}

// Encodes a finite value; reports whether it was in range.
std::array<std::uint8_t, 6> EncodeChecked(long double value, bool& inRange) {
  inRange = true;
  if (std::isnan(value)) {
    inRange = false;
    return {};
  }
  bool negative = std::signbit(value);
  if (std::isinf(value)) {
    inRange = false;
    return Largest(negative);
  }
  // Zero has no leading 1 to strip: frexp would give m = 0 and a negative fraction below.
  if (value == 0) return {};
  int e2 = 0;
  long double m = std::frexp(std::fabs(value), &e2);  // |value| = m × 2^e2, m in [0.5, 1)
  // |value| = (1 + f) × 2^(e2 − 1); the stored exponent byte is e2 − 1 + 129.
  int exponentByte = e2 - 1 + kBias;
  // For 10, m = 0.625 and e2 = 4, so the exponent byte is 132 and the fraction 0.25 × 2^39, which
  // puts 0x20 in byte 5.
  long double scaled = (2 * m - 1) * static_cast<long double>(kFractionScale);
  // Round to nearest, ties to even; the 64-bit mantissa of long double holds this exactly.
  long double rounded = std::nearbyint(scaled);
  std::uint64_t fraction = static_cast<std::uint64_t>(rounded);
  // Rounding up to a full 2^39 means the mantissa became 2, hence 1.0 at the next exponent. This
  // precedes the range checks because the carry can move the exponent across either limit.
  if (fraction == kFractionScale) {
    fraction = 0;
    ++exponentByte;
  }
  if (exponentByte > 255) {
    inRange = false;
    return Largest(negative);
  }
  // inRange stays true here, so TryEncode yields a zero and not an empty result.
  if (exponentByte < 1) return {};  // below 2^-128: zero
  return Pack(exponentByte, fraction, negative);
}

}  // namespace

std::array<std::uint8_t, 6> Float48::Encode(long double value) {
  bool inRange = true;
  return EncodeChecked(value, inRange);
}

std::optional<Float48> Float48::TryEncode(long double value) {
  bool inRange = true;
  auto bytes = EncodeChecked(value, inRange);
  if (!inRange) return std::nullopt;
  return FromBytes(bytes.data());
}

long double Float48::Decode(const std::array<std::uint8_t, 6>& b) {
  // Exponent byte 0 means zero whatever the other five bytes hold.
  if (b[0] == 0) return 0;
  std::uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= std::uint64_t(b[1 + i]) << (8 * i);
  bool negative = (fraction >> 39) & 1;
  fraction &= kFractionScale - 1;
  long double mantissa = 1 + static_cast<long double>(fraction) / static_cast<long double>(kFractionScale);
  long double v = std::ldexp(mantissa, int(b[0]) - kBias);
  return negative ? -v : v;
}

Float48 Float48::FromBytes(const std::uint8_t* bytes) {
  Float48 f;
  std::memcpy(f.bytes_.data(), bytes, 6);
  return f;
}

SkyRa SkyRa::FromHours(long double raHours) {
  long long u = std::llround(raHours * kPerHour);
  // Wrapping follows rounding, so 23.9999 h, which rounds to 65520, becomes 0; −1 h gives −2730
  // and then 62790.
  u %= kFullTurn;
  if (u < 0) u += kFullTurn;
  return SkyRa(static_cast<std::uint16_t>(u));
}

SkyDec SkyDec::FromDegrees(long double decDegrees) {
  long long u = std::llround(decDegrees * kPerDegree);
  // Clamped while still wide: 90.01° rounds to 32764 and is held at the pole, 32760.
  u = std::clamp<long long>(u, -kPole, kPole);
  return SkyDec(static_cast<std::int16_t>(u));
}

MagCode MagCode::FromMagnitude(long double magnitude) {
  // Magnitude −1.46 gives 10.8, so code 11, which reads back as −1.45; codes span −2 to 10.75.
  long long c = std::llround(20 * (magnitude + 2));
  return MagCode(static_cast<std::uint8_t>(std::clamp<long long>(c, 0, 255)));
}

}  // namespace yot
