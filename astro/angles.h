// Trigonometry in degrees, quadrant arctangents, angle reduction, polynomials,
// three-point interpolation and spherical/rectangular conversion: the small numeric
// helpers on which every astronomical routine is written.
#pragma once

#include <cmath>

#include <array>

namespace yot {

// Degrees per radian as the program stores it: 57.29577951307874 rounded to a Float48
// (exactly 492166998415 / 2^33). Every degree conversion divides or multiplies by it.
constexpr long double DegPerRad = 492166998415.0L / 8589934592.0L;
constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kTwoPi = 2 * kPi;
// Arcseconds to radians, as the series and corrections use it.
constexpr long double kRadiansPerArcsecond = 4.84813681109536e-6L;

// Sine and cosine of radians in extended precision. The argument is reduced to
// [−π/4, π/4] here, with π/2 in three parts, before the library's functions see it:
// their own reduction of a larger argument costs more than the sine itself. The
// reduced argument is good to a unit in its last place for |x| < 2^30; beyond that the
// library reduces it.
long double SinRadians(long double radians);
long double CosRadians(long double radians);
struct SineCosine {
  long double Sin = 0;
  long double Cos = 1;
};
// Both from one reduction.
SineCosine SinCosRadians(long double radians);
// The same in double precision (1e-16 relative), for the rotations of the apparent places,
// whose results need nothing finer; arguments beyond a few turns take the extended form.
inline long double SinRadiansDouble(long double radians) {
  return std::fabs(radians) < 64 ? std::sin(static_cast<double>(radians)) : SinRadians(radians);
}
inline long double CosRadiansDouble(long double radians) {
  return std::fabs(radians) < 64 ? std::cos(static_cast<double>(radians)) : CosRadians(radians);
}

long double SinDeg(long double degrees);
long double CosDeg(long double degrees);
long double TanDeg(long double degrees);
long double ArcTanDeg(long double x);
// Degrees in [0, 360); x = 0 gives 90 for y >= 0 and 270 for y < 0.
long double ArcTan2Deg(long double y, long double x);
// The same with the arctangent in double precision: the quotient is formed as before, and
// the arctangent is good to 1e-16 of itself.
long double ArcTanDegDouble(long double x);
long double ArcTan2DegDouble(long double y, long double x);
// Arguments a little outside [-1, 1] (rounding) are taken as ±1.
long double ArcSinDeg(long double x);
long double ArcCosDeg(long double x);
long double ArcSin(long double x);
long double ArcCos(long double x);
// Radians in (-π, π]; x = 0 gives π/2 for y >= 0 and -π/2 for y < 0.
long double ArcTan2(long double y, long double x);
long double Tan(long double radians);
long double Log10(long double x);

long double Rev360(long double degrees);
long double Rev24(long double hours);
long double Rev2Pi(long double radians);  // [0, 2π)
long double RevPi(long double radians);   // [-π, π]

// sin(kx) and cos(kx) for k = 0..n by the angle-addition recurrence; index 0 holds
// (0, 1) so that a zero multiplier combines like any other.
constexpr int kMaxMultiple = 6;
struct SinCosMultiplesTable {
  std::array<long double, kMaxMultiple + 1> Sin{};
  std::array<long double, kMaxMultiple + 1> Cos{};
};
SinCosMultiplesTable SinCosMultiples(long double x, int n);
// The same in double precision, of x (radians) brought within one turn first: for series
// whose terms need no more than double's 1e-16 of their largest.
struct SinCosMultiplesDoubleTable {
  double Sin[kMaxMultiple + 1];
  double Cos[kMaxMultiple + 1];
};
SinCosMultiplesDoubleTable SinCosMultiplesDouble(long double x, int n);

struct SphericalPosition {
  long double Longitude = 0;  // radians
  long double Latitude = 0;   // radians
  long double Radius = 0;
};
struct RectangularPosition {
  long double X = 0;
  long double Y = 0;
  long double Z = 0;
};
RectangularPosition SphericalToRectangular(const SphericalPosition& p);
// Longitude in [0, 2π).
SphericalPosition RectangularToSpherical(const RectangularPosition& p);

// y2 + (n/2)(a + b + n c), a = y2 - y1, b = y3 - y2, c = b - a.
long double Interpolate3(long double y1, long double y2, long double y3, long double n);
long double Poly3(const long double (&c)[4], long double x);
// Horner's rule from c4 down.
long double Poly4(const long double (&c)[5], long double x);

}  // namespace yot
