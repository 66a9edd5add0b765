/*
 * Gives the place, distance, apparent size and phase data of the Sun and the Moon at a universal
 * time. SunPlace and MoonPlace choose between a short orbital calculation and a precise one, which
 * needs the planetary theory and takes time, obliquity and nutation from a shared cache. That
 * cache is refilled only when its stale flag is up, so a caller must raise the flag whenever the
 * instant changes. Corrections run in a fixed order: place of date, then parallax, then precession
 * to 2000.
 */
#include "astro/sun_moon.h"

#include <cmath>
#include <cstdlib>

#include "astro/calendar.h"
#include "astro/coordinates.h"
#include "astro/planets.h"

namespace yot {

// Day 0 is the midnight before 1990 January 1, so that date at 0h gives 1. The low-accuracy
// elements below count from this zero.
long double DaysSince1990(const DateTime& dt) {
  return JulianDayOfDateTime(dt) - (JulianDayOfDateTime(DateTime{1990, 1, 1, 0, 0}) - 1);
}

// Computes once what the high-accuracy Sun and Moon of one instant share. Only the flag tells
// whether the content is current, as readers do not compare the instant.
void RefreshSunMoonCache(SunMoonCache& cache, const DateTime& ut) {
  cache.Date.Year = ut.Year;
  cache.Date.Month = ut.Month;
  // The time of day becomes a fraction of the day: the 5th at 18:30 is 5.770833.
  cache.Date.Day = static_cast<long double>(ut.Day) + ut.Hour / 24.0L + ut.Minute / 1440.0L;
  cache.JulianDay = JulianDay(cache.Date);
  cache.T = CenturiesSinceJ2000(cache.JulianDay);
  cache.MeanObliquity = MeanObliquity(cache.T);
  const NutationAngles n = Nutation(cache.T);
  cache.DeltaPsi = n.DeltaPsi;
  cache.DeltaEpsilon = n.DeltaEpsilon;
  cache.SunMoonCacheStale = false;
}

namespace {

// The low-accuracy Sun of the mean equinox of date, before any precession, with the
// mean anomaly the low-accuracy Moon needs.
struct LowSun {
  long double Longitude = 0;    // λ☉, degrees
  long double MeanAnomaly = 0;  // M☉, degrees
  long double RaHours = 0;
  long double DecDegrees = 0;
  long double Distance = 0;     // AU
  long double Diameter = 0;     // degrees
};

// Solves a fixed Kepler ellipse for the Sun: mean anomaly, eccentric anomaly, true anomaly, then
// longitude. Latitude is taken as zero.
LowSun ComputeLowSun(const DateTime& ut) {
  constexpr long double eclipticLongitude = 279.403303L;  // εg at 1990 January 0.0
  constexpr long double perihelion = 282.768422L;         // ϖg
  constexpr long double e = 0.016713L;
  const long double days = DaysSince1990(ut);
  const long double n = Rev360(0.9856473563866011L * days);
  const long double mDegrees = Rev360(n + eclipticLongitude - perihelion);
  const long double m = mDegrees / DegPerRad;
  long double E = m;
  // Newton's method; the orbit is nearly circular, so a few passes reach 1e-6.
  for (int pass = 0; pass < 50; ++pass) {
    const long double delta = E - e * SinRadians(E) - m;
    // The test comes before the step, so E already meets the tolerance when the loop ends; the
    // pass limit only bounds the work.
    if (std::fabs(delta) <= 1e-6L) break;
    E -= delta / (1 - e * CosRadians(E));
  }
  // The constant is (1 + e) / (1 − e) for e = 0.016713, so it must change together with e. Halving
  // the angle keeps the true anomaly in the same half of the orbit as E.
  const long double nu = 2 * std::atan(std::sqrt(1.033994144130859L) * std::tan(E / 2)) * DegPerRad;
  LowSun sun;
  sun.Longitude = Rev360(nu + perihelion);
  sun.MeanAnomaly = mDegrees;
  const EquatorialPlace eq = EclipticToEquatorialFixed(sun.Longitude, 0);
  sun.RaHours = eq.RaHours;
  sun.DecDegrees = eq.DecDegrees;
  // cos(180° − ν) is −cos ν and the divisor is 1 − e², so the distance is smallest at perihelion:
  // ν = 0 gives 0.98356 AU.
  sun.Distance = (1 + e * CosDeg(180 - nu)) / 0.999720675631L;
  sun.Diameter = 0.533128L / sun.Distance;
  return sun;
}

// DecimalYear(ut), through the cache: the Sun and the Moon of a chart share it.
long double YearOf(SunMoonCache& cache, const DateTime& ut) {
  // The year is checked against its own instant, so unlike the rest of the cache it does not
  // depend on the stale flag.
  if (!cache.YearKnown || !(cache.YearInstant == ut)) {
    cache.Year = DecimalYear(ut);
    cache.YearInstant = ut;
    cache.YearKnown = true;
  }
  return cache.Year;
}

// BodyPlaceAt in astro/riseset.cpp repeats this condition to know the equinox of a place, so the
// two must stay alike.
bool UseHighAccuracy(const ApparentSwitches& switches, const PlanetTheory& theory) {
  return switches.HighAccuracy && theory.TheoryAvailable;
}

// The lunar argument polynomials (first edition), degrees, c0..c4 of T.
const long double kMoonLprime[5] = {218.3164591L, 481267.88134236L, -0.0013268L,
                                    1.855835023689734e-06L, -1.5338834862103876e-08L};
const long double kMoonD[5] = {297.8502042L, 445267.1115168L, -0.00163L, 1.8319447192361523e-06L,
                               -8.844469995135542e-09L};
const long double kMoonM[5] = {357.5291092L, 35999.0502909L, -0.0001536L, 4.083299305839118e-08L, 0};
const long double kMoonMprime[5] = {134.9634114L, 477198.8676313L, 0.008997L,
                                    1.4347408140719379e-05L, -6.797172376291463e-08L};
const long double kMoonF[5] = {93.2720993L, 483202.0175273L, -0.0034029L, -2.8360748723766307e-07L,
                               1.1583324645839848e-09L};

// The series' sines and cosines are formed in double precision: a term of the lunar
// series is at most 6.3 degrees, so 1e-16 of it is far below the series' own truncation,
// and the extended functions cost several times as much.
struct Multiples {
  // Index 0 is the zero multiple, sine 0 and cosine 1. Entries beyond the requested n keep these
  // values and would silently count as a zero angle, so a table must not use a higher multiple
  // than was built.
  double Sin[5] = {0, 0, 0, 0, 0};
  double Cos[5] = {1, 1, 1, 1, 1};
};
// sin and cos of x, 2x .. nx (n <= 4) for x within one turn.
Multiples MultiplesOf(long double x, int n) {
  Multiples m;
  const double s = std::sin(static_cast<double>(x)), c = std::cos(static_cast<double>(x));
  m.Sin[1] = s;
  m.Cos[1] = c;
  for (int k = 2; k <= n; ++k) {
    // The angle addition formulas build each multiple from the one before, so just one sine and
    // one cosine call are needed per argument.
    m.Sin[k] = m.Sin[k - 1] * c + m.Cos[k - 1] * s;
    m.Cos[k] = m.Cos[k - 1] * c - m.Sin[k - 1] * s;
  }
  return m;
}

// sin and cos of Σ k·X from the multiples; the multiples of M carry E or E².
struct Argument {
  // Starts as the angle zero, so that the first Add yields the added angle itself.
  double Sin = 0;
  double Cos = 1;
};
inline void Add(Argument& a, double s, double c) {
  // The new sine is held back because the cosine line still needs the old one.
  const double sn = a.Sin * c + a.Cos * s;
  a.Cos = a.Cos * c - a.Sin * s;
  a.Sin = sn;
}
// The first four numbers of a table row are the multiples of D, M, M′ and F, in the order of the
// array. A row starting 2, 0, −1, 0 gives the sine and cosine of 2D − M′.
Argument Combine(const Multiples (&m)[4], const int* k) {
  Argument a;
  for (int j = 0; j < 4; ++j) {
    if (k[j] == 0) continue;
    const int n = std::abs(k[j]);
    // A negative multiple flips the sine and leaves the cosine, so only positive multiples are
    // stored.
    Add(a, k[j] < 0 ? -m[j].Sin[n] : m[j].Sin[n], m[j].Cos[n]);
  }
  return a;
}

}  // namespace

// Geocentric ecliptic place of the Moon, in radians and kilometres, for the equinox of date.
// Periodic terms from the two tables and a few additive ones are summed and added to the mean
// longitude and mean distance.
SphericalPosition MoonPosition(long double T) {
  // The polynomials reach hundreds of thousands of degrees per century, so they are reduced to one
  // turn in extended precision before the sines are taken in double.
  const long double lprime = Rev2Pi(Poly4(kMoonLprime, T) / DegPerRad);
  const long double d = Rev2Pi(Poly4(kMoonD, T) / DegPerRad);
  const long double m = Rev2Pi(Poly4(kMoonM, T) / DegPerRad);
  const long double mprime = Rev2Pi(Poly4(kMoonMprime, T) / DegPerRad);
  const long double f = Rev2Pi(Poly4(kMoonF, T) / DegPerRad);
  const long double e = 1 - 0.002516L * T - 0.0000074L * T * T;
  const long double a1 = (119.75L + 131.849L * T) / DegPerRad;
  const long double a2 = (53.09L + 479264.290L * T) / DegPerRad;
  const long double a3 = (313.45L + 481266.484L * T) / DegPerRad;
  const Multiples multiples[4] = {MultiplesOf(d, 4), MultiplesOf(m, 2), MultiplesOf(mprime, 4),
                                  MultiplesOf(f, 3)};
  // Terms with M shrink as the eccentricity of the Earth's orbit does: once for ±M, twice for ±2M.
  // Table rows must stay within ±2 for M, as this array and the multiples of M go no further.
  const double eFactor[3] = {1, static_cast<double>(e), static_cast<double>(e * e)};

  double sumL = 0, sumR = 0, sumB = 0;
  for (const auto& row : MoonLongitudeDistanceTable) {
    const Argument a = Combine(multiples, row);
    const double k = eFactor[std::abs(row[1]) & 3];
    // Longitude and latitude sums are in millionths of a degree and the distance sum in metres,
    // which explains the factors 1e-6 and 0.001 at the end.
    sumL += row[4] * k * a.Sin;
    sumR += row[5] * k * a.Cos;
  }
  for (const auto& row : MoonLatitudeTable) {
    const Argument a = Combine(multiples, row);
    sumB += row[4] * eFactor[std::abs(row[1]) & 3] * a.Sin;
  }
  // The additive terms' sines in double precision of the arguments within one turn, as
  // the series': the largest term is 0.004 degree.
  auto sin = [](long double x) { return std::sin(static_cast<double>(Rev2Pi(x))); };
  const double sinA1 = sin(a1);
  sumL += 3958 * sinA1 + 1962 * sin(lprime - f) + 318 * sin(a2);
  // The product of sin A1 and cos F stands for two equal terms in A1 − F and A1 + F of 175 each,
  // and reuses a sine already known.
  sumB += -2235 * sin(lprime) + 382 * sin(a3) + 350 * sinA1 * std::cos(static_cast<double>(f)) +
          127 * sin(lprime - mprime) - 115 * sin(lprime + mprime);

  SphericalPosition p;
  // The sum can carry the longitude slightly past either end of the turn. Only the negative side
  // is brought back, so a value just over 2π can be returned.
  p.Longitude = lprime + sumL * 1e-6L / DegPerRad;
  if (p.Longitude < 0) p.Longitude += kTwoPi;
  p.Latitude = sumB * 1e-6L / DegPerRad;
  p.Radius = 385000.56L + sumR * 0.001L;
  return p;
}

// Of the switches only PrecessToDisplay has an effect here. SunLongitude stays of the equinox of
// date even when Ra and Dec are precessed.
BodyPlace LowAccuracySunPlace(const DateTime& ut, const ApparentSwitches& switches) {
  const LowSun sun = ComputeLowSun(ut);
  BodyPlace place;
  place.Ra = sun.RaHours;
  place.Dec = sun.DecDegrees;
  // The mean motion is tropical, so the longitude is of the equinox of date.
  if (switches.PrecessToDisplay) Precess(place.Ra, place.Dec, DecimalYear(ut), 2000.0L);
  place.Distance = sun.Distance;
  place.Diameter = sun.Diameter;
  place.SunLongitude = sun.Longitude;
  return place;
}

// Corrects the Moon's mean longitude step by step for the Sun's pull and the shape of the orbit,
// then tilts the orbit into the ecliptic. Each step uses the result of the one before, so the
// order matters.
BodyPlace LowAccuracyMoonPlace(const DateTime& ut, long double latitudeDegrees,
                               long double longitudeDegrees, const ApparentSwitches& switches) {
  constexpr long double l0 = 318.351648L;       // mean longitude at 1990 January 0.0
  constexpr long double p0 = 36.340410L;        // longitude of the perigee
  constexpr long double n0 = 318.510107L;       // longitude of the node
  constexpr long double inclination = 5.145396L;
  const long double days = DaysSince1990(ut);
  const LowSun sun = ComputeLowSun(ut);
  const long double sunLon = sun.Longitude;
  const long double sunM = sun.MeanAnomaly;

  const long double l = Rev360(13.1763966L * days + l0);
  const long double mm = Rev360(l - 0.1114041L * days - p0);
  const long double node = Rev360(n0 - 0.0529539L * days);
  // The evection, the largest of the Sun's perturbations used here. It needs the uncorrected mean
  // anomaly, while the equation of the centre below needs the corrected one.
  const long double ev = 1.2739L * SinDeg(2 * (l - sunLon) - mm);
  const long double ae = 0.1858L * SinDeg(sunM);
  const long double a3 = 0.37L * SinDeg(sunM);
  const long double mmCorrected = mm + ev - ae - a3;
  const long double ec = 6.2886L * SinDeg(mmCorrected);
  const long double a4 = 0.214L * SinDeg(2 * mmCorrected);
  const long double lprime = l + ev + ec - ae + a4;
  // The variation depends on the Moon's angle from the Sun and vanishes at new, full and quarter
  // Moon. It is taken from the longitude already corrected for the other terms.
  const long double v = 0.6583L * SinDeg(2 * (lprime - sunLon));
  const long double ltrue = lprime + v;
  const long double nodeCorrected = node - 0.16L * SinDeg(sunM);

  const long double u = ltrue - nodeCorrected;
  // The two-argument arctangent keeps the quadrant of u, which a plain tangent would lose for half
  // of the orbit.
  const long double lambda = ArcTan2Deg(SinDeg(u) * CosDeg(inclination), CosDeg(u)) + nodeCorrected;
  const long double beta = ArcSinDeg(SinDeg(u) * SinDeg(inclination));
  const EquatorialPlace eq = EclipticToEquatorialFixed(lambda, beta);

  BodyPlace place;
  place.Ra = eq.RaHours;
  place.Dec = eq.DecDegrees;
  // The age is an angle, not a number of days: 0 at new Moon, 90 at first quarter, 180 at full
  // Moon.
  place.MoonAge = Rev360(ltrue - sunLon);
  // Distance as a fraction of 384401 km; the numerator is 1 − 0.0549². At perigee it is 0.945, or
  // about 363300 km, and diameter and parallax grow in inverse proportion.
  const long double rho = 0.99698599L / (1 + 0.0549L * CosDeg(mmCorrected + ec));
  place.Distance = 384401 * rho;
  place.Diameter = 0.5181L / rho;
  const long double parallax = 0.9507L / rho;
  // Sun and Moon of the same equinox of date, before parallax and precession.
  const long double h = 15 * (sun.RaHours - place.Ra);
  // Direction from the Moon to the Sun on the sky, counted from north and positive toward growing
  // right ascension.
  place.LimbAngle = ArcTan2Deg(CosDeg(sun.DecDegrees) * SinDeg(h),
                               CosDeg(place.Dec) * SinDeg(sun.DecDegrees) -
                                   SinDeg(place.Dec) * CosDeg(sun.DecDegrees) * CosDeg(h));
  place.Illumination = (1 - CosDeg(place.MoonAge)) / 2;
  // Parallax is applied before precession because sidereal time, and with it the observer's
  // direction, is reckoned from the equinox of date.
  if (switches.ParallaxOn) {
    TopocentricCorrection(ut, latitudeDegrees, longitudeDegrees, parallax, place.Ra, place.Dec);
  }
  // The mean motions are tropical: the place is of the equinox of date.
  if (switches.PrecessToDisplay) Precess(place.Ra, place.Dec, DecimalYear(ut), 2000.0L);
  return place;
}

BodyPlace HighAccuracySunPlace(const DateTime& ut, long double latitudeDegrees,
                               long double longitudeDegrees, const ApparentSwitches& switches,
                               const PlanetTheory& theory, SunMoonCache& cache) {
  // When the flag is down, T and the nutation come from the instant of the last refill, even if ut
  // is another one.
  if (cache.SunMoonCacheStale) RefreshSunMoonCache(cache, ut);
  const long double T = cache.T;
  const SphericalPosition sun = SunFromEarth(theory, kTheoryEarthOfDate, T);
  BodyPlace place;
  place.SunLongitude = Rev360(sun.Longitude * DegPerRad);
  const long double delta = sun.Radius;
  // Nutation enters twice, as a shift in longitude and as a change of the obliquity; the two must
  // be switched together.
  EquatorialRadians eq =
      switches.NutationOn
          ? EclipticToEquatorial(sun.Longitude + cache.DeltaPsi, sun.Latitude,
                                 cache.MeanObliquity + cache.DeltaEpsilon)
          : EclipticToEquatorial(sun.Longitude, sun.Latitude, cache.MeanObliquity);
  if (switches.AberrationOn) Aberration(T, cache.MeanObliquity, 2, eq.Ra, eq.Dec);
  place.Ra = Rev2Pi(eq.Ra) * DegPerRad / 15;
  place.Dec = eq.Dec * DegPerRad;
  if (switches.ParallaxOn) {
    TopocentricCorrection(ut, latitudeDegrees, longitudeDegrees,
                          (kSolarParallaxRadians / delta) * DegPerRad, place.Ra, place.Dec);
  }
  // The Sun's radius is 959.63 arcseconds at 1 AU, so the diameter there is 0.5331 degrees.
  place.Diameter = 2 * 959.63L / delta / 3600;
  if (switches.PrecessToDisplay) Precess(place.Ra, place.Dec, YearOf(cache, ut), 2000.0L);
  place.Distance = delta;
  return place;
}

BodyPlace HighAccuracyMoonPlace(const DateTime& ut, long double latitudeDegrees,
                                long double longitudeDegrees, const ApparentSwitches& switches,
                                const PlanetTheory& theory, SunMoonCache& cache) {
  if (cache.SunMoonCacheStale) RefreshSunMoonCache(cache, ut);
  const long double T = cache.T;
  const SphericalPosition sun = SunFromEarth(theory, kTheoryEarthOfDate, T);
  const SphericalPosition moon = MoonPosition(T);
  const long double delta = moon.Radius;
  // The angle that the Earth's equatorial radius fills as seen from the Moon: about 0.949° at
  // 385000 km.
  const long double parallax = ArcSin(6378.14L / delta);
  // At 385000 km this is 931 arcseconds, a diameter of 0.517 degrees.
  const long double semidiameter = 358472000.0L / delta;  // arcseconds
  BodyPlace place;
  place.Distance = delta;
  const EquatorialRadians eq =
      switches.NutationOn
          ? EclipticToEquatorial(moon.Longitude + cache.DeltaPsi, moon.Latitude,
                                 cache.MeanObliquity + cache.DeltaEpsilon)
          : EclipticToEquatorial(moon.Longitude, moon.Latitude, cache.MeanObliquity);
  place.Diameter = 2 * semidiameter / 3600;
  // The limb angle works from its own pair of positions with nutation in the obliquity, so neither
  // NutationOn nor the parallax and precession applied to the returned place can change it.
  const long double eps = cache.MeanObliquity + cache.DeltaEpsilon;
  const EquatorialRadians m1 = EclipticToEquatorial(moon.Longitude + cache.DeltaPsi, moon.Latitude, eps);
  const EquatorialRadians s0 = EclipticToEquatorial(sun.Longitude, sun.Latitude, eps);
  const long double chi = Rev2Pi(ArcTan2(
      CosRadians(s0.Dec) * SinRadians(s0.Ra - m1.Ra),
      SinRadians(s0.Dec) * CosRadians(m1.Dec) - CosRadians(s0.Dec) * SinRadians(m1.Dec) * CosRadians(s0.Ra - m1.Ra)));
  place.LimbAngle = chi * DegPerRad;
  place.Ra = eq.Ra * DegPerRad / 15;
  place.Dec = eq.Dec * DegPerRad;
  if (switches.ParallaxOn) {
    TopocentricCorrection(ut, latitudeDegrees, longitudeDegrees, parallax * DegPerRad, place.Ra, place.Dec);
  }
  if (switches.PrecessToDisplay) Precess(place.Ra, place.Dec, YearOf(cache, ut), 2000.0L);
  // Nutation would shift both longitudes by the same amount and cancel, so the plain values serve
  // whatever the switch says.
  place.MoonAge = Rev360(moon.Longitude * DegPerRad - sun.Longitude * DegPerRad);
  place.Illumination = (1 - CosDeg(place.MoonAge)) / 2;
  return place;
}

BodyPlace SunPlace(const DateTime& ut, long double latitudeDegrees, long double longitudeDegrees,
                   const ApparentSwitches& switches, const PlanetTheory& theory,
                   SunMoonCache& cache) {
  if (UseHighAccuracy(switches, theory)) {
    return HighAccuracySunPlace(ut, latitudeDegrees, longitudeDegrees, switches, theory, cache);
  }
  // The short calculation applies no parallax to the Sun, so the observer's position is not passed
  // on.
  return LowAccuracySunPlace(ut, switches);
}

BodyPlace MoonPlace(const DateTime& ut, long double latitudeDegrees, long double longitudeDegrees,
                    const ApparentSwitches& switches, const PlanetTheory& theory,
                    SunMoonCache& cache) {
  if (UseHighAccuracy(switches, theory)) {
    return HighAccuracyMoonPlace(ut, latitudeDegrees, longitudeDegrees, switches, theory, cache);
  }
  return LowAccuracyMoonPlace(ut, latitudeDegrees, longitudeDegrees, switches);
}

// Takes the age in degrees from 0 to 360, as MoonAge holds it. The tests lean on the returns
// before them, so their order matters. New, full and quarter Moon are open bands of 10 degrees
// either side: 80 is still a crescent, 80.5 is first quarter and 100 is already gibbous.
int MoonPhaseMessage(long double age) {
  if (age < 10 || age > 350) return 140;  // "New Moon"
  if (age <= 80) return 141;              // "Waxing Crescent"
  if (age < 100) return 142;              // "First Quarter"
  if (age <= 170) return 143;             // "Waxing Gibbous"
  if (age < 190) return 144;              // "Full Moon"
  if (age <= 260) return 145;             // "Waning Gibbous"
  if (age < 280) return 146;              // "Last Quarter"
  return 147;                             // "Waning Crescent"
}

}  // namespace yot
