#include "astro/angles.h"

#include <cmath>

namespace yot {

namespace {
// Rounding can carry an argument a hair past ±1; it is taken as the limit.
long double ClampUnit(long double x) { return x > 1 ? 1 : (x < -1 ? -1 : x); }
}  // namespace

long double SinDeg(long double degrees) { return std::sin(degrees / DegPerRad); }
long double CosDeg(long double degrees) { return std::cos(degrees / DegPerRad); }
long double TanDeg(long double degrees) { return SinDeg(degrees) / CosDeg(degrees); }
long double ArcTanDeg(long double x) { return std::atan(x) * DegPerRad; }

long double ArcTan2Deg(long double y, long double x) {
  long double a;
  if (x != 0) {
    a = ArcTanDeg(y / x);
  } else {
    a = y >= 0 ? 90 : -90;
  }
  if (x < 0) a = y > 0 ? a + 180 : a - 180;
  if (a < 0) a += 360;
  if (a >= 360) a -= 360;
  return a;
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

long double Tan(long double radians) { return std::sin(radians) / std::cos(radians); }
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
  long double r = radians - std::trunc(radians / kTwoPi) * kTwoPi;
  if (r < 0) r += kTwoPi;
  return r;
}

long double RevPi(long double radians) {
  long double r = radians - std::trunc(radians / kTwoPi) * kTwoPi;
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
  const long double s = std::sin(x);
  const long double c = std::cos(x);
  t.Sin[1] = s;
  t.Cos[1] = c;
  for (int k = 2; k <= n; ++k) {
    t.Sin[k] = t.Sin[k - 1] * c + t.Cos[k - 1] * s;
    t.Cos[k] = t.Cos[k - 1] * c - t.Sin[k - 1] * s;
  }
  return t;
}

RectangularPosition SphericalToRectangular(const SphericalPosition& p) {
  const long double cb = std::cos(p.Latitude);
  return {p.Radius * cb * std::cos(p.Longitude), p.Radius * cb * std::sin(p.Longitude),
          p.Radius * std::sin(p.Latitude)};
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
