#include "astro/apparent.h"

#include <cmath>
#include <cstdlib>

#include "astro/angles.h"
#include "astro/calendar.h"

namespace yot {

ApparentSwitches SwitchesOf(const SettingsRecord& settings) {
  ApparentSwitches s;
  s.HighAccuracy = settings.HighAccuracy;
  s.PrecessToDisplay = settings.PrecessToDisplay;
  s.NutationOn = settings.NutationOn;
  s.AberrationOn = settings.AberrationOn;
  s.LightTimeOn = settings.LightTimeOn;
  s.ParallaxOn = settings.ParallaxOn;
  s.RefractionOn = settings.RefractionOn;
  return s;
}

namespace {
// The rotation of precession between two epochs, with its signs as Precess applies them.
struct PrecessionRotation {
  long double A[3][3];
};

PrecessionRotation PrecessionRotationBetween(long double fromEpoch, long double toEpoch) {
  const long double T = (fromEpoch - 2000) / 100;
  const long double t = (toEpoch - fromEpoch) / 100;
  const long double base = 2306.2181L + 1.39656L * T - 0.000139L * T * T;
  const long double zeta =
      (base * t + (0.30188L - 0.000344L * T) * t * t + 0.017998L * t * t * t) * kRadiansPerArcsecond;
  const long double z =
      (base * t + (1.09468L + 0.000066L * T) * t * t + 0.018203L * t * t * t) * kRadiansPerArcsecond;
  const long double theta = ((2004.3109L - 0.85330L * T - 0.000217L * T * T) * t -
                             (0.42665L + 0.000217L * T) * t * t - 0.041833L * t * t * t) *
                            kRadiansPerArcsecond;
  // The rotation in double precision: 1e-16 of a radian is far below any place shown.
  const long double cz = CosRadiansDouble(zeta), sz = SinRadiansDouble(zeta);
  const long double cZ = CosRadiansDouble(z), sZ = SinRadiansDouble(z);
  const long double ct = CosRadiansDouble(theta), st = SinRadiansDouble(theta);
  return {{{cz * ct * cZ - sz * sZ, -sz * ct * cZ - cz * sZ, st * cZ},
           {cz * ct * sZ + sz * cZ, -sz * ct * sZ + cz * cZ, st * sZ},
           {cz * st, sz * st, ct}}};
}

// Every body of a chart is precessed between the same two epochs: the last rotation is
// kept (a value of the epochs alone, so keeping it changes nothing).
const PrecessionRotation& PrecessionRotationOf(long double fromEpoch, long double toEpoch) {
  thread_local long double lastFrom = 0, lastTo = 0;
  thread_local PrecessionRotation last;
  thread_local bool known = false;
  if (!known || lastFrom != fromEpoch || lastTo != toEpoch) {
    last = PrecessionRotationBetween(fromEpoch, toEpoch);
    lastFrom = fromEpoch;
    lastTo = toEpoch;
    known = true;
  }
  return last;
}
}  // namespace

void Precess(long double& raHours, long double& decDegrees, long double fromEpoch,
             long double toEpoch) {
  if (fromEpoch == toEpoch) return;
  const PrecessionRotation& r = PrecessionRotationOf(fromEpoch, toEpoch);
  const long double ra = raHours * 15 / DegPerRad;
  const long double dec = decDegrees / DegPerRad;
  const long double cosDec = CosRadiansDouble(dec);
  const long double v0 = CosRadiansDouble(ra) * cosDec;
  const long double v1 = SinRadiansDouble(ra) * cosDec;
  const long double v2 = SinRadiansDouble(dec);

  const long double x = r.A[0][0] * v0 + r.A[0][1] * v1 - r.A[0][2] * v2;
  const long double y = r.A[1][0] * v0 + r.A[1][1] * v1 - r.A[1][2] * v2;
  const long double w = r.A[2][0] * v0 - r.A[2][1] * v1 + r.A[2][2] * v2;

  const long double horizontal = std::sqrt(x * x + y * y);
  if (horizontal == 0) {
    // Exactly at a pole the right ascension is undefined; the given one is kept.
    decDegrees = w > 0 ? 90 : -90;
    return;
  }
  long double alpha;
  if (x == 0) {
    alpha = y > 0 ? kPi / 2 : -kPi / 2;
  } else {
    alpha = std::atan(static_cast<double>(y / x));
    if (x < 0) alpha += kPi;
  }
  if (alpha < 0) alpha += kTwoPi;
  raHours = alpha * DegPerRad / 15;
  if (raHours >= 24) raHours -= 24;
  decDegrees = std::atan(static_cast<double>(w / horizontal)) * DegPerRad;
}

namespace {
// The fundamental arguments of the IAU 1980 theory in degrees, c0..c3 of T.
const long double kNutationD[4] = {297.85036305555553L, 445267.11148L, -0.0019141666666666667L,
                                   5.277777777777778e-06L};
const long double kNutationM[4] = {357.5277233333333L, 35999.05034L, -0.00016027777777777777L,
                                   -3.3333333333333333e-06L};
const long double kNutationMprime[4] = {134.9629813888889L, 477198.86739805556L,
                                        0.008697222222222223L, 1.7777777777777777e-05L};
const long double kNutationF[4] = {93.27191027777778L, 483202.01753805554L, -0.0036825L,
                                   3.0555555555555556e-06L};
const long double kNutationOmega[4] = {125.04452222222223L, -1934.1362608333334L,
                                       0.0020708333333333334L, 2.222222222222222e-06L};

NutationAngles NutationOf(long double T);

}  // namespace

NutationAngles Nutation(long double T) {
  // The planets and the Sun and Moon each ask for the nutation of a chart's instant: the
  // last answer is kept (a value of T alone, so keeping it changes nothing).
  thread_local long double lastT = 0;
  thread_local NutationAngles last;
  thread_local bool known = false;
  if (known && lastT == T) return last;
  last = NutationOf(T);
  lastT = T;
  known = true;
  return last;
}

namespace {
NutationAngles NutationOf(long double T) {
  const long double mprime = Poly3(kNutationMprime, T) / DegPerRad;
  const long double m = Poly3(kNutationM, T) / DegPerRad;
  const long double f = Poly3(kNutationF, T) / DegPerRad;
  const long double d = Poly3(kNutationD, T) / DegPerRad;
  const long double omega = Poly3(kNutationOmega, T) / DegPerRad;
  // The sines, cosines and sums in double precision, of the arguments brought within one
  // turn: 1e-16 of the largest term (17 arcseconds) is some 1e-20 radian.
  const SinCosMultiplesDoubleTable multiples[5] = {SinCosMultiplesDouble(mprime, 3), SinCosMultiplesDouble(m, 2),
                                                   SinCosMultiplesDouble(f, 4), SinCosMultiplesDouble(d, 4),
                                                   SinCosMultiplesDouble(omega, 2)};
  const double t = static_cast<double>(T);
  double dpsi = (-17.1996 - 0.01742 * t) * multiples[4].Sin[1];
  double deps = (9.2025 + 0.00089 * t) * multiples[4].Cos[1];
  for (const auto& row : NutationTable) {
    double s = 0, c = 1;
    for (int j = 0; j < 5; ++j) {
      const int k = row[j];
      if (k == 0) continue;
      const int n = std::abs(k);
      const double s2 = k < 0 ? -multiples[j].Sin[n] : multiples[j].Sin[n];
      const double c2 = multiples[j].Cos[n];
      const double sn = s * c2 + c * s2;
      c = c * c2 - s * s2;
      s = sn;
    }
    dpsi += (row[5] * 0.0001 + row[6] * 0.00001 * t) * s;
    deps += (row[7] * 0.0001 + row[8] * 0.00001 * t) * c;
  }
  return {dpsi * kRadiansPerArcsecond, deps * kRadiansPerArcsecond};
}
}  // namespace

SunForAberrationValues SunForAberration(long double T) {
  const long double l0 = (280.46646L + 36000.76983L * T + 0.0003032L * T * T) / DegPerRad;
  const long double m = (357.5291L + 35999.05028L * T - 0.0001561L * T * T) / DegPerRad;
  const long double e = 0.016708617L - 0.00004204L * T - 0.0000001236L * T * T;
  const long double c = e * (2 - e * e / 4) * SinRadians(m) + 1.25L * e * e * SinRadians(2 * m) +
                        (13.0L / 12.0L) * e * e * e * SinRadians(3 * m);
  return {l0 + c, e};
}

void Aberration(long double T, long double obliquity, int mode, long double& raRadians,
                long double& decRadians) {
  constexpr long double kappa = 9.936508497454117e-5L;  // 20.49552"
  const SunForAberrationValues sun = SunForAberration(T);
  long double cs = CosRadians(sun.TrueLongitude);
  long double ss = SinRadians(sun.TrueLongitude);
  if (mode == 2) {
    const long double perihelion = (102.93735L + 1.71953L * T + 0.00046L * T * T) / DegPerRad;
    cs -= sun.Eccentricity * CosRadians(perihelion);
    ss -= sun.Eccentricity * SinRadians(perihelion);
  }
  const long double a = raRadians, d = decRadians;
  const long double ce = CosRadians(obliquity), se = SinRadians(obliquity);
  raRadians = a - kappa * (CosRadians(a) * cs * ce + SinRadians(a) * ss) / CosRadians(d);
  decRadians = d - kappa * (cs * (se * CosRadians(d) - SinRadians(a) * SinRadians(d) * ce) +
                            CosRadians(a) * SinRadians(d) * ss);
}

long double Refraction(long double altitudeDegrees) {
  const long double h = altitudeDegrees < 0 ? 0 : altitudeDegrees;
  return (0.1594L + 0.0196L * h + 0.00002L * h * h) * 1013.25L /
         ((1 + 0.505L * h + 0.0845L * h * h) * 288);
}

namespace {
ObserverTerms ObserverTermsOf(long double latitudeDegrees, long double heightMetres);
}  // namespace

ObserverTerms GeocentricObserver(long double latitudeDegrees, long double heightMetres) {
  // The parallax of every body of a chart asks for the same observer: the last terms are
  // kept (values of the arguments alone, so keeping them changes nothing).
  thread_local long double lastLatitude = 0, lastHeight = 0;
  thread_local ObserverTerms last;
  thread_local bool known = false;
  if (known && lastLatitude == latitudeDegrees && lastHeight == heightMetres) return last;
  last = ObserverTermsOf(latitudeDegrees, heightMetres);
  lastLatitude = latitudeDegrees;
  lastHeight = heightMetres;
  known = true;
  return last;
}

namespace {
ObserverTerms ObserverTermsOf(long double latitudeDegrees, long double heightMetres) {
  constexpr long double ba = 0.996647L;
  long double u;
  if (latitudeDegrees == 90) {
    u = 90;
  } else if (latitudeDegrees == -90) {
    u = -90;
  } else {
    u = ArcTanDeg(ba * TanDeg(latitudeDegrees));
  }
  const long double h = heightMetres / 6378140;
  return {ba * SinDeg(u) + h * SinDeg(latitudeDegrees), CosDeg(u) + h * CosDeg(latitudeDegrees)};
}
}  // namespace

void TopocentricCorrection(const DateTime& ut, long double latitudeDegrees,
                           long double longitudeDegrees, long double parallaxDegrees,
                           long double& raHours, long double& decDegrees) {
  // The sines, cosines and arctangents in double precision: the shift is a small angle,
  // and 1e-16 of the quantities it is formed from is far below any place shown.
  const long double H = 15 * HourAngle(raHours, ut, longitudeDegrees);
  const ObserverTerms o = GeocentricObserver(latitudeDegrees, 0);
  const long double sinPi = SinRadiansDouble(parallaxDegrees / DegPerRad);
  if (sinPi == 0) return;  // infinitely far: no parallax
  const long double d = 1 / sinPi;
  const long double cd = CosRadiansDouble(decDegrees / DegPerRad), sd = SinRadiansDouble(decDegrees / DegPerRad);
  const long double cosH = CosRadiansDouble(H / DegPerRad);
  const long double deltaAlpha =
      ArcTan2DegDouble(o.RhoCosPhi * SinRadiansDouble(H / DegPerRad), d * cd - o.RhoCosPhi * cosH);
  // ArcTan2DegDouble answers in [0, 360); the shift is a small signed angle.
  const long double shift = deltaAlpha > 180 ? deltaAlpha - 360 : deltaAlpha;
  const long double hPrime = H + shift;
  raHours -= shift / 15;
  if (raHours < 0) raHours += 24;
  if (raHours >= 24) raHours -= 24;
  const long double denominator = d * cd * cosH - o.RhoCosPhi;
  if (denominator != 0) {
    decDegrees = ArcTanDegDouble(CosRadiansDouble(hPrime / DegPerRad) * (d * sd - o.RhoSinPhi) / denominator);
  } else {
    // Where the short form is 0/0 the equivalent form with cos Δα takes over.
    decDegrees = ArcTanDegDouble((d * sd - o.RhoSinPhi) * CosRadiansDouble(shift / DegPerRad) / (d * cd - o.RhoCosPhi * cosH));
  }
}

}  // namespace yot
