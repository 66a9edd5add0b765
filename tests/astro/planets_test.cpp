// The planet methods: published worked examples, the tables against the values the
// method quotes, the cache, the frames of the results and the two accuracies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "astro/coordinates.h"
#include "astro/planets.h"

namespace yot {
namespace {

constexpr long double kDeg = 3.14159265358979323846L / 180;

const PlanetTheory& ShippedTheory() {
  static const PlanetTheory theory = [] {
    PlanetTheory t;
    EXPECT_TRUE(LoadPlanetTheory(YOT_SOURCE_DATA_DIR, t));
    return t;
  }();
  return theory;
}

ApparentSwitches Switches(bool high, bool precess, bool nutation, bool aberration, bool lightTime,
                          bool parallax) {
  ApparentSwitches s;
  s.HighAccuracy = high;
  s.PrecessToDisplay = precess;
  s.NutationOn = nutation;
  s.AberrationOn = aberration;
  s.LightTimeOn = lightTime;
  s.ParallaxOn = parallax;
  return s;
}

// Signed RA difference in arcseconds of arc.
long double RaArcsec(long double a, long double b) {
  long double d = std::remainder(a - b, 24.0L);
  return d * 15 * 3600;
}

TEST(PlanetTables, PlutoTermsMatchTheQuotedFirstAndLastRows) {
  const PlutoTerm& first = PlutoTerms[0];
  EXPECT_EQ((std::array<long, 9>{first.J, first.S, first.P, first.LonA, first.LonB, first.LatA,
                              first.LatB, first.RadA, first.RadB}),
            (std::array<long, 9>{0, 0, 1, -19798886, 19848454, -5453098, -14974876, 66867334, 68955876}));
  const PlutoTerm& last = PlutoTerms[kPlutoTermCount - 1];
  EXPECT_EQ((std::array<long, 9>{last.J, last.S, last.P, last.LonA, last.LonB, last.LatA, last.LatB,
                              last.RadA, last.RadB}),
            (std::array<long, 9>{3, 0, 0, -1, -2, 0, 1, 13, 3}));
}

TEST(PlanetTables, ElementTableRowsAndConstants) {
  const PlanetElements& mercury = kPlanetElements[1];
  EXPECT_EQ(mercury.PeriodYears, 0.240852L);
  EXPECT_EQ(mercury.MagnitudeAt1Au, -0.42L);
  const PlanetElements& pluto = kPlanetElements[kBodyPluto];
  EXPECT_EQ(pluto.LongitudeAtEpoch, 221.4127L);
  EXPECT_EQ(pluto.Node, 110.144L);
  EXPECT_EQ(pluto.DiameterAt1Au, 8.2L);
  const PlanetElements& earth = kPlanetElements[kBodyEarth];
  EXPECT_EQ(earth.SemiMajorAxis, 1.0L);
  EXPECT_EQ(earth.Inclination, 0.0L);
  EXPECT_EQ(kSemiDiameterAt1Au[0], 959.63L);
  EXPECT_EQ(kSemiDiameterAt1Au[kBodyPluto], 2.07L);
  EXPECT_EQ(kMagnitudeAt1Au[kBodyPluto], -1.00L);
}

TEST(PlanetSeries, PublishedPositions) {
  // Meeus, Astronomical Algorithms, chapter "Pluto": 1992 October 13.0.
  const SphericalPosition pluto = PlutoPosition(-2636.5L / 36525);
  EXPECT_NEAR(pluto.Longitude / kDeg, 232.74009L, 0.000006);
  EXPECT_NEAR(pluto.Latitude / kDeg, 14.58769L, 0.000006);
  EXPECT_NEAR(pluto.Radius, 29.711383L, 0.0000006);

  // Chapter "Positions of the Planets", Venus 1992 December 20 0h (example 32.a of the
  // 1998 edition): L = 26.11428°, B = −2.62070°, R = 0.724603 AU. The book sums a
  // shortened series of its own, 0.57″ and 0.35″ from the full series here (26.114120°,
  // −2.620603°); the tolerance is that difference and the truncation's own error.
  const SphericalPosition venus = SeriesPosition(ShippedTheory(), 2, -2568.5L / 36525);
  EXPECT_NEAR(venus.Longitude / kDeg, 26.11428L, (0.57 + 0.26) / 3600);
  EXPECT_NEAR(venus.Latitude / kDeg, -2.62070L, (0.35 + 0.25) / 3600);
  EXPECT_NEAR(venus.Radius, 0.724603L, 0.000002);
}

TEST(PlanetPhase, PublishedIlluminatedFraction) {
  // Meeus, chapter "Illuminated Fraction of the Disk", Venus 1992 December 20
  // (example 41.a of the 1998 edition): k = 0.647, cos i = 0.29312.
  EXPECT_NEAR(IlluminatedFraction(0.724604L, 0.983824L, 0.910947L), 0.647L, 0.0005);
  EXPECT_NEAR(std::cos(PhaseAngle(0.724604L, 0.983824L, 0.910947L)), 0.29312L, 0.000005);
  // Full and new: the body behind the Sun, the body between Sun and Earth.
  EXPECT_NEAR(IlluminatedFraction(1.5L, 1.0L, 2.5L), 1.0L, 1e-15);
  EXPECT_NEAR(IlluminatedFraction(0.7L, 1.0L, 0.3L), 0.0L, 1e-15);
  EXPECT_NEAR(PhaseAngle(0.7L, 1.0L, 0.3L), 3.14159265358979323846L, 1e-9);
}

TEST(PlanetMagnitudes, FormulaeOfEachPlanet) {
  // body, r, Δ, phase angle (degrees), magnitude by the published formulae (V(1,0),
  // 5 log rΔ and the phase term of each planet; Jupiter 0.005·i).
  struct Case {
    int body;
    long double r, delta, phaseDegrees, magnitude;
  };
  const Case kCases[] = {
      {1, 0.4L, 1.1L, 60, -0.473537L}, {2, 0.72L, 0.9L, 73, -4.255655L},
      {4, 1.5L, 0.8L, 40, -0.484094L}, {5, 5.2L, 4.5L, 11, -2.498921L},
      {7, 19.5L, 18.6L, 2.5L, 5.607738L}, {8, 30, 29.1L, 1.5L, 7.835071L},
      {9, 30, 29, 1.8L, 13.697596L},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_NEAR(PlanetMagnitude(c.body, c.r, c.delta, c.phaseDegrees * kDeg, 0, 0), c.magnitude, 2e-6);
  }
  // Saturn with the ring of Meeus's example (chapter "The Ring of Saturn"): B = 16.442°,
  // ΔU = 4.198°, r = 9.867882, Δ = 10.464606 gives +0.74 by the 1984 coefficients.
  const long double saturn = PlanetMagnitude(kBodySaturn, 9.867882L, 10.464606L, 0, 4.198L * kDeg, 16.442L * kDeg);
  EXPECT_NEAR(saturn, 0.738673L, 2e-6);
  EXPECT_EQ(saturn, PlanetMagnitude(kBodySaturn, 9.867882L, 10.464606L, 0, 4.198L * kDeg, -16.442L * kDeg));
  EXPECT_NEAR(PlanetMagnitude(kBodySaturn, 9.5L, 9.0L, 0, 0, 0), -8.88L + 5 * std::log10(9.5L * 9.0L), 1e-9);
}

TEST(SaturnRing, PublishedTiltAndLongitudeDifference) {
  // Meeus, chapter "The Ring of Saturn", 1992 December 16 0h UT = JDE 2448972.50068
  // (example 45.a of the 1998 edition): B = 16.442°, ΔU = 4.198°.
  const PlanetTheory& theory = ShippedTheory();
  const long double T = (2448972.50068L - 2451545) / 36525;
  const SphericalPosition earth = SeriesPosition(theory, kTheoryEarthOfDate, T);
  SphericalPosition saturn = SeriesPosition(theory, kBodySaturn, T);
  saturn = SeriesPosition(theory, kBodySaturn,
                          T - GeocentricPosition(saturn, earth).Radius * kLightTimeCenturiesPerAu);
  const SaturnRing ring = SaturnRingTilt(T, saturn, GeocentricPosition(saturn, earth));
  EXPECT_NEAR(ring.Tilt / kDeg, 16.442L, 0.0006);
  EXPECT_NEAR(ring.DeltaU / kDeg, 4.198L, 0.0006);
}

TEST(HighAccuracyPlanet, PublishedApparentPlaceOfVenus) {
  // Meeus, chapter "Elliptic Motion", Venus 1992 December 20 0h TD (example 33.a of the
  // 1998 edition): α = 21h04m41.454s, δ = −18°53′16.84″, of date, with light time,
  // aberration and nutation; Δ = 0.910947 AU (as the chapter "Illuminated Fraction of
  // the Disk" uses it for the same instant).
  // The series run at the instant given, so 0h is passed as it stands.
  PlanetCache cache;
  const BodyPlace p = PlanetPlace(kPlanetVenus, DateTime{1992, 12, 20, 0, 0}, 42, 71,
                                  Switches(true, false, true, true, true, false), ShippedTheory(), cache);
  const long double ra = 21 + 4 / 60.0L + 41.454L / 3600, dec = -(18 + 53 / 60.0L + 16.84L / 3600);
  EXPECT_NEAR(RaArcsec(p.Ra, ra) * std::cos(dec * kDeg), 0, 1.0);
  EXPECT_NEAR((p.Dec - dec) * 3600, 0, 1.0);
  EXPECT_NEAR(p.Distance, 0.910947L, 0.000003);
  EXPECT_NEAR(p.Illumination, 0.647L, 0.0005);
  EXPECT_NEAR(p.Diameter, 2 * 8.34L / 0.910947L, 0.0001);
  // The 1984 formula at the example's phase angle, 72.96°.
  EXPECT_NEAR(p.Magnitude, -4.40L + 5 * std::log10(0.724604L * 0.910947L) + 0.0009L * 72.96L +
                               0.000239L * 72.96L * 72.96L - 0.00000065L * std::pow(72.96L, 3),
              0.01);
  EXPECT_FALSE(BodyPlace::IsSet(p.SolarDistance));
  EXPECT_FALSE(BodyPlace::IsSet(p.MoonAge));
}

TEST(HighAccuracyPlanet, EverySwitchMovesThePlaceByItsOwnAmount) {
  // Mars near its closest approach of 2003 (Δ = 0.376 AU), seen from 50° N. The sizes
  // expected there: nutation up to 17″ in longitude; aberration about κ = 20.5″; light
  // time Mars's 24 km/s over 3.1 minutes seen from 0.376 AU, 16.5″; parallax at most
  // 8.794″/Δ = 23.4″; precession 50.3″ a year over 3.64 years, 183″.
  struct Case {
    const char* what;
    ApparentSwitches switches;
    long double minArcsec, maxArcsec;
  };
  const ApparentSwitches base = Switches(true, false, false, false, false, false);
  const Case kCases[] = {
      {"nutation", Switches(true, false, true, false, false, false), 8, 18},
      {"aberration", Switches(true, false, false, true, false, false), 17, 21},
      {"light time", Switches(true, false, false, false, true, false), 15, 19},
      {"parallax", Switches(true, false, false, false, false, true), 15, 23.4},
      {"precession to 2000", Switches(true, true, false, false, false, false), 175, 190},
  };
  const DateTime when{2003, 8, 20, 22, 0};
  PlanetCache cache;
  const BodyPlace reference = PlanetPlace(kPlanetMars, when, 50, -10, base, ShippedTheory(), cache);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const BodyPlace p = PlanetPlace(kPlanetMars, when, 50, -10, c.switches, ShippedTheory(), cache);
    const long double moved =
        std::hypot(RaArcsec(p.Ra, reference.Ra) * std::cos(p.Dec * kDeg), (p.Dec - reference.Dec) * 3600);
    EXPECT_GE(moved, c.minArcsec);
    EXPECT_LE(moved, c.maxArcsec);
  }
}

TEST(HighAccuracyPlanet, RightAscensionStaysInItsRangeAcrossZeroHours) {
  // Mars a second of time east of 0h on 2026 April 9: aberration carries it back
  // across, and the place must come out just under 24h, not as a negative hour.
  PlanetCache cache;
  const BodyPlace without = PlanetPlace(kPlanetMars, DateTime{2026, 4, 9, 6, 0}, 0, 0,
                                        Switches(true, false, true, false, true, false), ShippedTheory(), cache);
  const BodyPlace with = PlanetPlace(kPlanetMars, DateTime{2026, 4, 9, 6, 0}, 0, 0,
                                     Switches(true, false, true, true, true, false), ShippedTheory(), cache);
  ASSERT_LT(without.Ra, 0.001L);  // the instant still shows the crossing
  EXPECT_GE(with.Ra, 0);
  EXPECT_LT(with.Ra, 24);
  EXPECT_GT(with.Ra, 23.999L);
}

TEST(HighAccuracyPlanet, CachedInstantIsUsedUntilTheFlagIsRaised) {
  const ApparentSwitches s = Switches(true, false, false, false, true, false);
  PlanetCache cache;
  const BodyPlace first = PlanetPlace(kPlanetMars, DateTime{2020, 10, 6, 0, 0}, 0, 0, s, ShippedTheory(), cache);
  EXPECT_FALSE(cache.PlanetCacheStale);
  const BodyPlace again = PlanetPlace(kPlanetMars, DateTime{2020, 10, 9, 0, 0}, 0, 0, s, ShippedTheory(), cache);
  EXPECT_EQ(again.Ra, first.Ra);
  EXPECT_EQ(again.Dec, first.Dec);
  cache.PlanetCacheStale = true;
  const BodyPlace moved = PlanetPlace(kPlanetMars, DateTime{2020, 10, 9, 0, 0}, 0, 0, s, ShippedTheory(), cache);
  EXPECT_GT(std::fabs(RaArcsec(moved.Ra, first.Ra)), 60);
  EXPECT_EQ(cache.JulianDay, JulianDayOfDateTime(DateTime{2020, 10, 9, 0, 0}));
}

TEST(HighAccuracyPlanet, FramesFollowPrecessToDisplay) {
  const DateTime when{2030, 3, 1, 12, 0};
  PlanetCache cache;
  for (int planet : {kPlanetJupiter, kPlanetPluto}) {
    SCOPED_TRACE(planet);
    const BodyPlace on = PlanetPlace(planet, when, 0, 0, Switches(true, true, false, false, true, false),
                                     ShippedTheory(), cache);
    BodyPlace off = PlanetPlace(planet, when, 0, 0, Switches(true, false, false, false, true, false),
                                ShippedTheory(), cache);
    // Jupiter is of date unless precessed to J2000.0; Pluto is of J2000.0 unless
    // precessed to the date: either way the two differ by the precession of 30 years.
    Precess(off.Ra, off.Dec, DecimalYear(when), 2000.0L);
    EXPECT_NEAR(RaArcsec(on.Ra, off.Ra), 0, 1e-6);
    EXPECT_NEAR((on.Dec - off.Dec) * 3600, 0, 1e-6);
  }
}

TEST(PlanetPlaceChoice, WithoutTheTheoryHighAccuracyIsTheLowAccuracyMethod) {
  PlanetTheory missing;
  ASSERT_FALSE(LoadPlanetTheory("/nonexistent-directory", missing));
  const DateTime when{2024, 6, 1, 3, 30};
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    SCOPED_TRACE(planet);
    PlanetCache cache;
    const BodyPlace high = PlanetPlace(planet, when, 40, 75, Switches(true, true, true, true, true, true), missing, cache);
    const BodyPlace low = LowAccuracyPlanetPlace(planet, when, Switches(false, true, true, true, true, true));
    EXPECT_EQ(high.Ra, low.Ra);
    EXPECT_EQ(high.Dec, low.Dec);
    EXPECT_EQ(high.Magnitude, low.Magnitude);
    EXPECT_TRUE(cache.PlanetCacheStale);
  }
}

TEST(LowAccuracyPlanet, KeplerSolutionInvertsToTheMeanAnomaly) {
  for (long double e : {0.0L, 0.0168L, 0.2056L, 0.24624L})
    for (long double M : {-3.0L, -0.4L, 0.0L, 0.7L, 2.5L, 3.1L}) {
      const long double nu = LowAccuracyTrueAnomaly(M, e) * kDeg;
      const long double E = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(nu / 2));
      EXPECT_NEAR(E - e * std::sin(E), M, 2e-9) << "e " << double(e) << " M " << double(M);
    }
}

TEST(LowAccuracyPlanet, AgreesWithTheTheoryToTheMethodsPrecision) {
  // Largest separation from the high-accuracy place over 1950-2050 (both J2000.0,
  // geometric), in degrees: the measured worst of the mean elements, which carry no
  // perturbations (Saturn's great inequality with Jupiter, Uranus and Neptune offset
  // by theirs), with a margin of a quarter. A wrong branch or sign costs degrees.
  const long double kLimitDegrees[kPlanetCount] = {0.05L, 0.06L, 0.7L, 0.2L, 1.0L, 1.25L, 0.8L, 0.25L};
  PlanetCache cache;
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    long double worst = 0;
    for (int year = 1950; year <= 2050; year += 3)
      for (int month : {1, 5, 9}) {
        const DateTime when{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), 17, 0, 0};
        cache.PlanetCacheStale = true;
        const BodyPlace high = PlanetPlace(planet, when, 0, 0, Switches(true, true, false, false, false, false),
                                           ShippedTheory(), cache);
        const BodyPlace low = PlanetPlace(planet, when, 0, 0, Switches(false, true, false, false, false, false),
                                          ShippedTheory(), cache);
        worst = std::max(worst, AngularSeparation(high.Ra, high.Dec, low.Ra, low.Dec));
        EXPECT_NEAR(low.Distance, high.Distance, 0.02L * high.Distance) << planet << " " << year;
      }
    EXPECT_LE(worst, kLimitDegrees[planet]) << "planet " << planet;
  }
}

TEST(LowAccuracyPlanet, FrameOfTheElementsAndFilledFields) {
  // Without PrecessToDisplay the place is of the elements' equinox, 1990.0 (Pluto
  // 1988.0); with it, that place precessed to 2000.0.
  const DateTime when{2012, 7, 4, 6, 0};
  for (int planet : {kPlanetJupiter, kPlanetPluto}) {
    SCOPED_TRACE(planet);
    BodyPlace fixed = LowAccuracyPlanetPlace(planet, when, Switches(false, false, false, false, false, false));
    const BodyPlace display = LowAccuracyPlanetPlace(planet, when, Switches(false, true, false, false, false, false));
    Precess(fixed.Ra, fixed.Dec, planet == kPlanetPluto ? 1988.0L : 1990.0L, 2000.0L);
    EXPECT_NEAR(RaArcsec(fixed.Ra, display.Ra), 0, 1e-6);
    EXPECT_NEAR((fixed.Dec - display.Dec) * 3600, 0, 1e-6);
    for (long double field : {display.Distance, display.Diameter, display.Illumination, display.Magnitude})
      EXPECT_TRUE(BodyPlace::IsSet(field));
    EXPECT_FALSE(BodyPlace::IsSet(display.SolarDistance));
  }
  const BodyPlace jupiter = LowAccuracyPlanetPlace(kPlanetJupiter, when, Switches(false, true, false, false, false, false));
  EXPECT_NEAR(jupiter.Diameter, 196.94L / jupiter.Distance, 1e-12);
}

}  // namespace
}  // namespace yot
