#include "astro/angles.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace yot {

namespace {
// Rounding can carry an argument a hair past ±1; it is taken as the limit.
long double ClampUnit(long double x) { return x > 1 ? 1 : (x < -1 ? -1 : x); }

// π/2 = kHalfPi1 + kHalfPi2 + kHalfPi3: the first two parts carry 32 significant bits,
// so that k times them is exact for |k| < 2^32, the third the next 64.
constexpr long double kHalfPi1 = 0xc90fdaa2p-31L;
constexpr long double kHalfPi2 = 0x85a308d3p-65L;
constexpr long double kHalfPi3 = 0x98cc51701b839a25p-132L;
constexpr long double kTwoOverPi = 0xa2f9836e4e44152ap-64L;
constexpr long double kReductionLimit = 1073741824.0L;  // 2^30
// Adding and taking away 1.5·2^63 rounds an extended real to the nearest integer.
constexpr long double kRoundToInteger = 0x1.8p63L;
// The parts of π/2 and the rounding constant are laid out for the 80-bit extended
// format; with another long double the library reduces and rounds every argument itself.
constexpr bool kOwnReduction = std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10;

// x = k·π/2 + r with |r| <= π/4 (a hair more at the ties); k's low two bits.
struct Reduced {
  long double R;
  int Quadrant;
};
inline Reduced ReduceQuarterTurns(long double x) {
  const long double shifted = x * kTwoOverPi + kRoundToInteger;
  const long double k = shifted - kRoundToInteger;
  const long double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  // In the 80-bit format the shifted value's 64-bit significand, stored first, is
  // 3·2^62 + k: its low bits are k's, with no costly change of the rounding mode that a
  // conversion to an integer needs.
  std::uint64_t significand;
  std::memcpy(&significand, &shifted, sizeof significand);
  return {r, static_cast<int>(significand & 3)};
}

// trunc(x) of an extended real by rounding with kRoundToInteger, which needs no change of
// the rounding mode: below 2^62 the sum's last bit is the unit, so it rounds |x| to the
// nearest whole number, and one is taken away where that went up. The same value as
// std::trunc, signed zeros included.
inline long double TruncWhole(long double x) {
  const long double magnitude = std::fabs(x);
  if (!(magnitude < 0x1p62L) || !kOwnReduction) return std::trunc(x);
  long double k = (magnitude + kRoundToInteger) - kRoundToInteger;
  if (k > magnitude) k -= 1;
  return std::copysign(k, x);
}

bool ReducedHere(long double x) { return kOwnReduction && std::fabs(x) < kReductionLimit; }
}  // namespace

long double SinRadians(long double radians) {
  if (!ReducedHere(radians)) return std::sin(radians);
  const Reduced x = ReduceQuarterTurns(radians);
  switch (x.Quadrant) {
    case 0: return std::sin(x.R);
    case 1: return std::cos(x.R);
    case 2: return -std::sin(x.R);
    default: return -std::cos(x.R);
  }
}

long double CosRadians(long double radians) {
  if (!ReducedHere(radians)) return std::cos(radians);
  const Reduced x = ReduceQuarterTurns(radians);
  switch (x.Quadrant) {
    case 0: return std::cos(x.R);
    case 1: return -std::sin(x.R);
    case 2: return -std::cos(x.R);
    default: return std::sin(x.R);
  }
}

SineCosine SinCosRadians(long double radians) {
  if (!ReducedHere(radians)) return {std::sin(radians), std::cos(radians)};
  const Reduced x = ReduceQuarterTurns(radians);
  const long double s = std::sin(x.R), c = std::cos(x.R);
  switch (x.Quadrant) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}

long double SinDeg(long double degrees) { return SinRadians(degrees / DegPerRad); }
long double CosDeg(long double degrees) { return CosRadians(degrees / DegPerRad); }
long double TanDeg(long double degrees) { return SinDeg(degrees) / CosDeg(degrees); }
long double ArcTanDeg(long double x) { return std::atan(x) * DegPerRad; }

long double ArcTanDegDouble(long double x) { return std::atan(static_cast<double>(x)) * DegPerRad; }

namespace {
// The quadrant of y / x's arctangent (degrees), placed in [0, 360).
template <typename ArcTanOf>
long double ArcTan2DegWith(long double y, long double x, ArcTanOf arcTanDeg) {
  long double a;
  if (x != 0) {
    a = arcTanDeg(y / x);
  } else {
    a = y >= 0 ? 90 : -90;
  }
  if (x < 0) a = y > 0 ? a + 180 : a - 180;
  if (a < 0) a += 360;
  if (a >= 360) a -= 360;
  return a;
}
}  // namespace

long double ArcTan2Deg(long double y, long double x) {
  return ArcTan2DegWith(y, x, [](long double q) { return ArcTanDeg(q); });
}

long double ArcTan2DegDouble(long double y, long double x) {
  return ArcTan2DegWith(y, x, [](long double q) { return ArcTanDegDouble(q); });
}

long double ArcSinDeg(long double x) {
  x = ClampUnit(x);
  if (x == 1) return 90;
  if (x == -1) return -90;
  return ArcTanDeg(x / std::sqrt(1 - x * x));
}

long double ArcCosDeg(long double x) { return 90 - ArcSinDeg(x); }

long double ArcSin(long double x) {
  x = ClampUnit(x);
  if (x == 1) return kPi / 2;
  if (x == -1) return -kPi / 2;
  return std::atan(x / std::sqrt(1 - x * x));
}

long double ArcCos(long double x) {
  x = ClampUnit(x);
  if (x == 1) return 0;
  if (x == -1) return kPi;
  return kPi / 2 - std::atan(x / std::sqrt(1 - x * x));
}

long double ArcTan2(long double y, long double x) {
  if (x == 0) return y >= 0 ? kPi / 2 : -kPi / 2;
  long double a = std::atan(y / x);
  if (x > 0) return a;
  return y > 0 ? a + kPi : a - kPi;
}

long double Tan(long double radians) { return SinRadians(radians) / CosRadians(radians); }
long double Log10(long double x) { return std::log(x) / 2.302585093L; }

// The reductions give the same range as repeated subtraction, directly, so that an
// argument of many thousand turns costs no more than one of a few.
long double Rev360(long double degrees) {
  long double r = std::fmod(degrees, 360.0L);
  if (r < 0) r += 360;
  if (r >= 360) r -= 360;
  return r;
}

long double Rev24(long double hours) {
  long double r = std::fmod(hours, 24.0L);
  if (r < 0) r += 24;
  if (r >= 24) r -= 24;
  return r;
}

long double Rev2Pi(long double radians) {
  // Within a turn either way the quotient's whole part is zero and the reduction below
  // takes nothing away (it turns −0 into +0, as adding +0 does): the slow rounding of an
  // extended real is not needed for the many angles that are already reduced.
  if (radians > -kTwoPi && radians < kTwoPi) {
    long double r = radians + 0.0L;
    if (r < 0) r += kTwoPi;
    return r;
  }
  long double r = radians - TruncWhole(radians / kTwoPi) * kTwoPi;
  if (r < 0) r += kTwoPi;
  return r;
}

long double RevPi(long double radians) {
  long double r = radians - TruncWhole(radians / kTwoPi) * kTwoPi;
  if (r < -kPi) {
    r += kTwoPi;
  } else if (r > kPi) {
    r -= kTwoPi;
  }
  return r;
}

SinCosMultiplesTable SinCosMultiples(long double x, int n) {
  SinCosMultiplesTable t;
  t.Sin[0] = 0;
  t.Cos[0] = 1;
  if (n > kMaxMultiple) n = kMaxMultiple;
  if (n < 1) return t;
  const SineCosine sc = SinCosRadians(x);
  const long double s = sc.Sin;
  const long double c = sc.Cos;
  t.Sin[1] = s;
  t.Cos[1] = c;
  for (int k = 2; k <= n; ++k) {
    t.Sin[k] = t.Sin[k - 1] * c + t.Cos[k - 1] * s;
    t.Cos[k] = t.Cos[k - 1] * c - t.Sin[k - 1] * s;
  }
  return t;
}

SinCosMultiplesDoubleTable SinCosMultiplesDouble(long double x, int n) {
  SinCosMultiplesDoubleTable t{};
  const double r = static_cast<double>(Rev2Pi(x));
  t.Sin[0] = 0;
  t.Cos[0] = 1;
  t.Sin[1] = std::sin(r);
  t.Cos[1] = std::cos(r);
  for (int k = 2; k <= n; ++k) {
    t.Sin[k] = t.Sin[k - 1] * t.Cos[1] + t.Cos[k - 1] * t.Sin[1];
    t.Cos[k] = t.Cos[k - 1] * t.Cos[1] - t.Sin[k - 1] * t.Sin[1];
  }
  return t;
}

RectangularPosition SphericalToRectangular(const SphericalPosition& p) {
  const SineCosine b = SinCosRadians(p.Latitude);
  const SineCosine l = SinCosRadians(p.Longitude);
  return {p.Radius * b.Cos * l.Cos, p.Radius * b.Cos * l.Sin, p.Radius * b.Sin};
}

SphericalPosition RectangularToSpherical(const RectangularPosition& p) {
  SphericalPosition s;
  s.Longitude = ArcTan2(p.Y, p.X);
  if (s.Longitude < 0) s.Longitude += kTwoPi;
  s.Radius = std::sqrt(p.X * p.X + p.Y * p.Y + p.Z * p.Z);
  s.Latitude = s.Radius > 0 ? ArcSin(p.Z / s.Radius) : 0;
  return s;
}

long double Interpolate3(long double y1, long double y2, long double y3, long double n) {
  const long double a = y2 - y1;
  const long double b = y3 - y2;
  const long double c = b - a;
  return y2 + (n / 2) * (a + b + n * c);
}

long double Poly3(const long double (&c)[4], long double x) {
  return c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x;
}

long double Poly4(const long double (&c)[5], long double x) {
  return (((c[4] * x + c[3]) * x + c[2]) * x + c[1]) * x + c[0];
}

}  // namespace yot
