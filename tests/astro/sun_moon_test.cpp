// The Sun and the Moon: the lunar series, both methods of each body, the cache and
// the phase names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/coordinates.h"
#include "astro/planets.h"
#include "astro/sun_moon.h"

namespace yot {
namespace {

// Degrees between two places of RA (hours) and Dec (degrees).
long double Separation(const BodyPlace& a, const BodyPlace& b) {
  return AngularSeparation(a.Ra, a.Dec, b.Ra, b.Dec);
}

const PlanetTheory& Theory() {
  static PlanetTheory theory;
  static const bool loaded = LoadPlanetTheory(YOT_SOURCE_DATA_DIR, theory);
  (void)loaded;
  return theory;
}

ApparentSwitches Geometric(bool precessToDisplay) {
  ApparentSwitches sw;
  sw.HighAccuracy = true;
  sw.PrecessToDisplay = precessToDisplay;
  sw.NutationOn = false;
  sw.AberrationOn = false;
  sw.ParallaxOn = false;
  return sw;
}

TEST(MoonSeries, PublishedPosition) {
  // Meeus ex. 45.a (first edition arguments), 1992 April 12 0h TD = JD 2448724.5.
  const SphericalPosition p = MoonPosition(-0.077221081451L);
  EXPECT_NEAR(p.Longitude * DegPerRad, 133.162659L, 2e-6);
  EXPECT_NEAR(p.Latitude * DegPerRad, -3.229127L, 2e-6);
  EXPECT_NEAR(p.Radius, 368409.7L, 0.05L);
  EXPECT_EQ(MoonLongitudeDistanceTable[0][5], -20905355);
  EXPECT_EQ(MoonLongitudeDistanceTable[kMoonSeriesRows - 1][5], 8752);
  EXPECT_EQ(MoonLatitudeTable[kMoonSeriesRows - 1][4], 107);
}

TEST(MoonPhase, NamesAtTheBoundaries) {
  // age, message, name
  const struct {
    long double age;
    int message;
  } cases[] = {
      {0, 140},   {9.99L, 140}, {350.01L, 140}, {10, 141},  {80, 141},  {80.5L, 142}, {99.9L, 142},
      {100, 143}, {170, 143},   {180, 144},     {190, 145}, {260, 145}, {270, 146},   {280, 147},
      {350, 147},
  };
  for (const auto& c : cases) EXPECT_EQ(MoonPhaseMessage(c.age), c.message) << c.age;
}

TEST(LowAccuracySun, DistanceAtPerihelionAndAphelion) {
  ApparentSwitches sw;
  long double nearest = 10, farthest = 0, largest = 0, smallest = 10;
  for (int day = 1; day <= 366; ++day) {
    for (int hour = 0; hour < 24; hour += 2) {
      const DateTime dt = DateTimeOfJulianDay(JulianDayOfDateTime(DateTime{2000, 1, 1, 0, 0}) + day + hour / 24.0L);
      const BodyPlace p = LowAccuracySunPlace(dt, sw);
      nearest = std::min(nearest, p.Distance);
      farthest = std::max(farthest, p.Distance);
      largest = std::max(largest, p.Diameter);
      smallest = std::min(smallest, p.Diameter);
    }
  }
  EXPECT_NEAR(nearest, 0.98356L, 1e-5) << "1/(1 + e)";
  EXPECT_NEAR(farthest, 1.01700L, 1e-5) << "1/(1 - e)";
  EXPECT_NEAR(largest, 0.54204L, 1e-5);
  EXPECT_NEAR(smallest, 0.52422L, 1e-5);
}

TEST(LowAccuracySun, LongitudeIsOfTheDate) {
  // Against the low-precision solar theory of date (good to 0.01°), 1900..2100:
  // the tropical mean motion refers the longitude to the equinox of date.
  for (long double jd = 2415020.5L; jd < 2488070; jd += 397.3L) {
    const DateTime dt = DateTimeOfJulianDay(jd);
    const BodyPlace p = LowAccuracySunPlace(dt, ApparentSwitches{});
    const long double reference = Rev2Pi(SunForAberration(CenturiesSinceJ2000(JulianDayOfDateTime(dt))).TrueLongitude) * DegPerRad;
    EXPECT_NEAR(std::remainder(p.SunLongitude - reference, 360.0L), 0, 5.0L / 60) << jd;
  }
}

TEST(LowAccuracy, SunAndMoonAgreeWithTheHighAccuracyMethods) {
  if (!Theory().TheoryAvailable) GTEST_SKIP() << "no theory files in the data directory";
  long double worstSun = 0, worstMoon = 0, worstAge = 0;
  for (bool precess : {true, false}) {
    const ApparentSwitches sw = Geometric(precess);
    for (long double jd = 2415020.5L; jd < 2488070; jd += 173.37L) {
      const DateTime dt = DateTimeOfJulianDay(jd);
      SunMoonCache cache;
      const BodyPlace highSun = HighAccuracySunPlace(dt, 0, 0, sw, Theory(), cache);
      const BodyPlace highMoon = HighAccuracyMoonPlace(dt, 0, 0, sw, Theory(), cache);
      const BodyPlace lowSun = LowAccuracySunPlace(dt, sw);
      const BodyPlace lowMoon = LowAccuracyMoonPlace(dt, 0, 0, sw);
      worstSun = std::max(worstSun, Separation(highSun, lowSun));
      worstMoon = std::max(worstMoon, Separation(highMoon, lowMoon));
      worstAge = std::max(worstAge, std::fabs(std::remainder(highMoon.MoonAge - lowMoon.MoonAge, 360.0L)));
      EXPECT_NEAR(highSun.SunLongitude, lowSun.SunLongitude, 5.0L / 60) << jd;
      // The low-accuracy distances are first-order forms: the Sun's (kept as it stands)
      // is short of the ellipse by up to 2e², the Moon's lacks the evection.
      EXPECT_NEAR(highSun.Distance, lowSun.Distance, 1.2e-3L) << jd;
      EXPECT_NEAR(highMoon.Distance, lowMoon.Distance, 8000) << jd;
      EXPECT_NEAR(highMoon.Illumination, lowMoon.Illumination, 0.01L) << jd;
      if (highMoon.Illumination > 0.05L && highMoon.Illumination < 0.95L) {
        EXPECT_NEAR(std::remainder(highMoon.LimbAngle - lowMoon.LimbAngle, 360.0L), 0, 2) << jd;
      }
    }
  }
  std::printf("worst: Sun %.2Lf', Moon %.2Lf', Moon age %.3Lf deg\n", worstSun * 60, worstMoon * 60, worstAge);
  EXPECT_LT(worstSun * 60, 5) << "arcminutes";
  EXPECT_LT(worstMoon * 60, 15) << "arcminutes";
  EXPECT_LT(worstAge, 0.4L);
}

TEST(HighAccuracySun, PublishedPlace) {
  if (!Theory().TheoryAvailable) GTEST_SKIP() << "no theory files in the data directory";
  // Meeus ex. 25.b, 1992 October 13.0: geometric longitude 199°54'26.27" before the
  // FK5 correction, R = 0.99760775 AU.
  SunMoonCache cache;
  const BodyPlace p = HighAccuracySunPlace(DateTime{1992, 10, 13, 0, 0}, 0, 0, Geometric(false), Theory(), cache);
  EXPECT_NEAR(p.SunLongitude, 199.907297L, 2.0L / 3600);
  EXPECT_NEAR(p.Distance, 0.99760775L, 3e-6);
  EXPECT_NEAR(p.Diameter, 2 * 959.63L / 0.99760775L / 3600, 1e-6);
  EXPECT_FALSE(cache.SunMoonCacheStale);
  // The same instant with nutation and aberration: the apparent place α 13h13m30.749s,
  // δ −7°47'01.74" (the book adds the FK5 correction, 0.09").
  ApparentSwitches apparent = Geometric(false);
  apparent.NutationOn = true;
  apparent.AberrationOn = true;
  cache.SunMoonCacheStale = true;
  const BodyPlace a = HighAccuracySunPlace(DateTime{1992, 10, 13, 0, 0}, 0, 0, apparent, Theory(), cache);
  EXPECT_NEAR(a.Ra, 13 + 13 / 60.0L + 30.749L / 3600, 0.2L / 3600);
  EXPECT_NEAR(a.Dec, -(7 + 47 / 60.0L + 1.74L / 3600), 2.0L / 3600);
}

TEST(HighAccuracyMoon, PublishedApparentPlaceAndBrightLimb) {
  if (!Theory().TheoryAvailable) GTEST_SKIP() << "no theory files in the data directory";
  // Meeus ex. 47.a, 1992 April 12 0h: with nutation α = 134.688470°, δ = +13.768368°;
  // ex. 48.a: the bright limb at position angle 285.0°.
  ApparentSwitches sw = Geometric(false);
  sw.NutationOn = true;
  SunMoonCache cache;
  const BodyPlace p = HighAccuracyMoonPlace(DateTime{1992, 4, 12, 0, 0}, 0, 0, sw, Theory(), cache);
  EXPECT_NEAR(p.Ra * 15, 134.688470L, 2e-5);
  EXPECT_NEAR(p.Dec, 13.768368L, 2e-5);
  EXPECT_NEAR(p.Distance, 368409.7L, 0.05L);
  EXPECT_NEAR(p.Diameter, 2 * 358472000.0L / 368409.7L / 3600, 1e-6);
  EXPECT_NEAR(p.LimbAngle, 285.0L, 0.1L);
  EXPECT_GT(p.MoonAge, 100);  // a waxing gibbous Moon
  EXPECT_LT(p.MoonAge, 120);
}

TEST(SunMoonCache, StaleFlagDecidesTheInstant) {
  if (!Theory().TheoryAvailable) GTEST_SKIP() << "no theory files in the data directory";
  const ApparentSwitches sw = Geometric(false);
  const DateTime first{2010, 3, 1, 0, 0}, later{2010, 3, 5, 12, 0};
  SunMoonCache cache;
  const BodyPlace atFirst = HighAccuracyMoonPlace(first, 0, 0, sw, Theory(), cache);
  // The flag is down: the later call is computed at the cached instant.
  const BodyPlace held = HighAccuracyMoonPlace(later, 0, 0, sw, Theory(), cache);
  EXPECT_NEAR(held.Ra, atFirst.Ra, 1e-12);
  EXPECT_NEAR(held.Dec, atFirst.Dec, 1e-12);
  cache.SunMoonCacheStale = true;
  const BodyPlace fresh = HighAccuracyMoonPlace(later, 0, 0, sw, Theory(), cache);
  EXPECT_GT(Separation(fresh, atFirst), 30) << "four and a half days of lunar motion";
}

TEST(MoonPlace, ParallaxDependsOnTheObserver) {
  ApparentSwitches sw;
  sw.PrecessToDisplay = false;
  const DateTime dt{2021, 8, 20, 22, 0};
  sw.ParallaxOn = false;
  const BodyPlace geocentricNorth = LowAccuracyMoonPlace(dt, 60, 10, sw);
  const BodyPlace geocentricSouth = LowAccuracyMoonPlace(dt, -35, -150, sw);
  EXPECT_EQ(geocentricNorth.Ra, geocentricSouth.Ra);
  EXPECT_EQ(geocentricNorth.Dec, geocentricSouth.Dec);
  sw.ParallaxOn = true;
  const BodyPlace north = LowAccuracyMoonPlace(dt, 60, 10, sw);
  const BodyPlace south = LowAccuracyMoonPlace(dt, -35, -150, sw);
  EXPECT_GT(Separation(north, south), 0.3L);
  EXPECT_LT(Separation(north, geocentricNorth), 1.0L);
}

TEST(MoonPlace, DuffettSmithWorkedExample) {
  // Practical Astronomy with your Calculator or Spreadsheet (4th ed.), the Moon on
  // 2003 September 1 0h UT: α 14h12m42s, δ −11°31'38" (equinox of date).
  ApparentSwitches sw;
  sw.PrecessToDisplay = false;
  sw.ParallaxOn = false;
  const BodyPlace p = LowAccuracyMoonPlace(DateTime{2003, 9, 1, 0, 0}, 0, 0, sw);
  EXPECT_NEAR(p.Ra, 14 + 12 / 60.0L + 42 / 3600.0L, 1.5L / 3600 * 15 / 15);
  EXPECT_NEAR(p.Dec, -(11 + 31 / 60.0L + 38 / 3600.0L), 0.01L);
}

}  // namespace
}  // namespace yot
