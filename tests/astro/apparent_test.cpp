// Precession, nutation, aberration, refraction and the observer's parallax.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/apparent.h"
#include "astro/calendar.h"

namespace yot {
namespace {

constexpr long double kArcsec = 1.0L / 3600;

TEST(Precession, PublishedAndRoundTrip) {
  long double ra = 2.5L, dec = 89;
  Precess(ra, dec, 2000, 2050);
  EXPECT_NEAR(ra, 3.36537L, 5e-6) << "star near the pole, J2000.0 to 2050.0";
  EXPECT_NEAR(dec, 89.20142L, 5e-6);

  struct Case {
    long double ra, dec, from, to;
  };
  const Case cases[] = {
      {2.5L, 89, 2000, 2050}, {0, 0, 2000, 1900}, {23.99L, -45, 1950, 2000}, {12, 60, 1990, 2000},
      {6, -89.9L, 2000, 2100}, {18, 23.4L, 2000, 1800.25L},
  };
  for (const auto& c : cases) {
    long double r = c.ra, d = c.dec;
    Precess(r, d, c.from, c.to);
    Precess(r, d, c.to, c.from);
    EXPECT_NEAR(std::cos(r * 15 / DegPerRad) * std::cos(d / DegPerRad),
                std::cos(c.ra * 15 / DegPerRad) * std::cos(c.dec / DegPerRad), 1e-12);
    EXPECT_NEAR(d, c.dec, 1e-6 * kArcsec) << c.ra << " " << c.dec;
    EXPECT_NEAR(std::remainder(r - c.ra, 24.0L) * 15 * std::cos(c.dec / DegPerRad), 0, 1e-6 * kArcsec);
  }
  long double r = 7.25L, d = -33;
  Precess(r, d, 2000.5L, 2000.5L);
  EXPECT_EQ(r, 7.25L);
  EXPECT_EQ(d, -33);
  // Fifty years of general precession move a place on the equator at 0 h by about
  // 3.07 s of time a year in right ascension.
  r = 0, d = 0;
  Precess(r, d, 2000, 2001);
  EXPECT_NEAR(r * 3600, 3.075L, 0.002L);
}

TEST(Nutation, PublishedValues) {
  struct Case {
    long double T, dpsi, deps;
    const char* source;
  };
  const Case cases[] = {
      {0, -13.923L, -5.774L, "J2000.0"},
      {-0.127296372L, -3.788L, 9.443L, "Meeus ex. 22.a, 1987 April 10 0h"},
  };
  for (const auto& c : cases) {
    const NutationAngles n = Nutation(c.T);
    EXPECT_NEAR(n.DeltaPsi / kRadiansPerArcsecond, c.dpsi, 0.0006L) << c.source;
    EXPECT_NEAR(n.DeltaEpsilon / kRadiansPerArcsecond, c.deps, 0.0006L) << c.source;
  }
  EXPECT_EQ(NutationTable[0][5], -13187);
  EXPECT_EQ(NutationTable[kNutationRows - 1][0], 1);
  EXPECT_EQ(NutationTable[kNutationRows - 1][5], 3);
}

TEST(Aberration, ThetaPersei) {
  // Meeus ex. 23.a (2nd ed.): θ Persei on 2028 Nov 13.19 TD, mean place of date
  // 41.5555635°, +49.3503415°; ε = 23.436°. Annual aberration +30.045", +6.697".
  const long double T = 0.288670500L;
  long double ra = 41.5555635L / DegPerRad, dec = 49.3503415L / DegPerRad;
  Aberration(T, 23.436L / DegPerRad, 2, ra, dec);
  EXPECT_NEAR((ra * DegPerRad - 41.5555635L) * 3600, 30.045L, 0.02L);
  EXPECT_NEAR((dec * DegPerRad - 49.3503415L) * 3600, 6.697L, 0.02L);
  // Without the eccentricity terms the place moves by up to e·κ ≈ 0.34" more or less.
  long double ra1 = 41.5555635L / DegPerRad, dec1 = 49.3503415L / DegPerRad;
  Aberration(T, 23.436L / DegPerRad, 1, ra1, dec1);
  EXPECT_GT(std::fabs(ra1 - ra) * DegPerRad * 3600, 0.01L);
  EXPECT_LT(std::fabs(ra1 - ra) * DegPerRad * 3600, 0.6L);
  const SunForAberrationValues sun = SunForAberration(T);
  EXPECT_NEAR(Rev2Pi(sun.TrueLongitude) * DegPerRad, 231.328L, 0.01L);
  EXPECT_NEAR(sun.Eccentricity, 0.01669649L, 1e-7);
}

TEST(Refraction, FixedAtmosphere) {
  EXPECT_NEAR(Refraction(0), 0.56081L, 5e-6);
  EXPECT_EQ(Refraction(-5), Refraction(0)) << "below the horizon the value of altitude 0";
  EXPECT_NEAR(Refraction(90), 0.0104L, 0.0005L) << "not zero at the zenith";
  EXPECT_GT(Refraction(10), Refraction(45));
}

TEST(Parallax, ObserverAndTopocentricPlace) {
  const ObserverTerms equator = GeocentricObserver(0, 0);
  EXPECT_NEAR(equator.RhoSinPhi, 0, 1e-18);
  EXPECT_NEAR(equator.RhoCosPhi, 1, 1e-18);
  // Meeus ex. 11.a: Palomar, 33°21'22", 1706 m.
  const ObserverTerms palomar = GeocentricObserver(33 + 21 / 60.0L + 22 / 3600.0L, 1706);
  EXPECT_NEAR(palomar.RhoSinPhi, 0.546861L, 1e-6);
  EXPECT_NEAR(palomar.RhoCosPhi, 0.836339L, 1e-6);
  const ObserverTerms pole = GeocentricObserver(90, 0);
  EXPECT_NEAR(pole.RhoSinPhi, 0.996647L, 1e-15);

  const DateTime ut{2020, 5, 17, 2, 30};
  const long double lst = LocalSiderealTime(GreenwichSiderealTime(ut), 0);
  // A body six hours west of the meridian, on the equator, seen from the equator:
  // the right ascension grows smaller by exactly arctan(sin π); the declination stays.
  long double ra = Rev24(lst - 6), dec = 0;
  TopocentricCorrection(ut, 0, 0, 0.95L, ra, dec);
  EXPECT_NEAR(Rev24(lst - 6) - ra, ArcTanDeg(SinDeg(0.95L)) / 15, 1e-12);
  EXPECT_NEAR(dec, 0, 1e-12);
  // On the meridian of a northern observer the body is pushed south, by about π·sin(φ − δ).
  ra = lst;
  dec = 0;
  TopocentricCorrection(ut, 45, 0, 0.95L, ra, dec);
  EXPECT_NEAR(Rev24(ra - lst + 12) - 12, 0, 1e-12);
  EXPECT_NEAR(dec, -0.95L * std::sin(45 / DegPerRad), 0.02L);
  EXPECT_LT(dec, 0);
  ra = 3;
  dec = 10;
  TopocentricCorrection(ut, 45, 0, 0, ra, dec);
  EXPECT_EQ(ra, 3) << "no parallax, no change";
  EXPECT_EQ(dec, 10);
}

TEST(Switches, DefaultsAndRecord) {
  const ApparentSwitches d;
  EXPECT_FALSE(d.HighAccuracy);
  EXPECT_TRUE(d.PrecessToDisplay);
  EXPECT_FALSE(d.NutationOn);
  EXPECT_FALSE(d.AberrationOn);
  EXPECT_TRUE(d.LightTimeOn);
  EXPECT_TRUE(d.ParallaxOn);
  EXPECT_TRUE(d.RefractionOn);
  SettingsRecord s{};
  s.NutationOn = true;
  s.RefractionOn = true;
  const ApparentSwitches r = SwitchesOf(s);
  EXPECT_TRUE(r.NutationOn);
  EXPECT_TRUE(r.RefractionOn);
  EXPECT_FALSE(r.PrecessToDisplay);
  EXPECT_FALSE(r.LightTimeOn);
}

}  // namespace
}  // namespace yot
