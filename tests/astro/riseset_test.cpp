// Rising, transit and setting, twilight and the Moon's hour-by-hour search.
#include <gtest/gtest.h>

#include <cmath>

#include "settings/settings_defaults.h"
#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/coordinates.h"
#include "astro/planets.h"
#include "astro/riseset.h"
#include "astro/sun_moon.h"

namespace yot {
namespace {

const PlanetTheory& Theory() {
  static PlanetTheory theory;
  static const bool loaded = LoadPlanetTheory(YOT_SOURCE_DATA_DIR, theory);
  (void)loaded;
  return theory;
}

constexpr long double kHoursPerRadian = 12 / kPi;

struct Site {
  const char* name;
  long double latitude, longitude, timeZone;  // degrees, west positive; hours to add to get UT
};
const Site kSites[] = {
    {"Greenwich", 51.48L, 0, 0},          {"Wellington", -41.3L, -174.8L, -12},
    {"Apia", -13.83L, 171.75L, -13},      {"Anchorage", 61.22L, 149.9L, 9},
    {"Tokyo", 35.68L, -139.69L, -9},      {"Honolulu", 21.3L, 157.86L, 10},
    {"Suva", -18.14L, -178.44L, -12},     {"Boston", 42.3333L, 71.0833L, 5},
};

// Geometric altitude (degrees) and hour angle (hours, −12..12) at local clock hour t of
// a local date for a place of the mean equinox of date (RA hours, Dec degrees).
struct Sky {
  long double altitude, hourAngle;
};
Sky SkyAt(const DateTime& localDate, const Site& site, long double localHours, long double raHours,
          long double decDegrees) {
  const long double jd = JulianDayOfDateTime(DateTime{localDate.Year, localDate.Month, localDate.Day, 0, 0}) +
                         (localHours + site.timeZone) / 24;
  const long double lst = GreenwichSiderealAngle(CenturiesSinceJ2000(jd)) * DegPerRad / 15 - site.longitude / 15;
  const long double h = std::remainder(lst - raHours, 24.0L);
  const long double alt = ArcSinDeg(SinDeg(site.latitude) * SinDeg(decDegrees) +
                                    CosDeg(site.latitude) * CosDeg(decDegrees) * CosDeg(15 * h));
  return {alt, h};
}

TEST(RiseTransitSet, VenusAtBoston) {
  // Meeus ex. 15.a: 1988 March 20, Venus at 0h TD of the days before, of and after,
  // h0 = −0.5667°, ΔT = 56 s; corrected m = 0.51766, 0.81980, 0.12130 (UT).
  const std::array<EquatorialRadians, 3> venus = {{
      {40.68021L / DegPerRad, 18.04761L / DegPerRad},
      {41.73129L / DegPerRad, 18.44092L / DegPerRad},
      {42.78204L / DegPerRad, 18.82742L / DegPerRad},
  }};
  const RiseTransitSetResult r = RiseTransitSet(CenturiesSinceJ2000(2447240.5L), 56, venus, -0.5667L,
                                                71.0833L / DegPerRad, 42.3333L / DegPerRad);
  EXPECT_EQ(r.Flag, RiseSetNormal);
  EXPECT_NEAR(r.Rise / kTwoPi, 0.51766L, 2e-4);
  EXPECT_NEAR(r.Transit / kTwoPi, 0.81980L, 2e-4);
  EXPECT_NEAR(r.Set / kTwoPi, 0.12130L, 2e-4);
}

TEST(RiseTransitSet, WellingtonTransitsFallInTheDay) {
  // A place of date at 0 h seen from Wellington on 2025-03-01: the transit at 13.738 h
  // whatever the declination (the correction pass must work on the same day).
  const DateTime ut = LocalToUniversal(DateTime{2025, 3, 1, 0, 0}, -12, false);
  const long double T = CenturiesSinceJ2000(JulianDayOfDateTime(ut));
  for (long double dec : {0.0L, -60.0L, -89.0L, 30.0L}) {
    const EquatorialRadians p{0, dec / DegPerRad};
    const RiseTransitSetResult r =
        RiseTransitSet(T, DeltaT(T), {p, p, p}, -0.5667L, -174.8L / DegPerRad, -41.3L / DegPerRad);
    EXPECT_NEAR(r.Transit * kHoursPerRadian, 13.738L, 0.001L) << dec;
    for (long double m : {r.Rise, r.Transit, r.Set}) {
      EXPECT_GE(m, 0) << dec;
      EXPECT_LT(m, kTwoPi) << dec;
    }
  }
}

SettingsRecord Settings(bool refraction = true) {
  SettingsRecord s{};
  SetDefaults(s);
  s.DaylightSaving = false;
  s.RefractionOn = refraction;
  return s;
}

TEST(FixedObjectRiseSet, J2000PlacesAreBroughtToTheDate) {
  const SettingsRecord s = Settings();
  const RiseSetTimes w = FixedObjectRiseSet(0, 0, DateTime{2025, 3, 1, 0, 0}, -41.3L, -174.8L, -12, 0, s);
  EXPECT_NEAR(w.Transit, 13.760L, 0.001L) << "a star at 0 h, 0° of J2000.0 from Wellington";

  // Every site, several stars: at the transit the star is on the meridian (of date),
  // at rising and setting it stands at h0.
  const DateTime date{2031, 10, 17, 0, 0};
  const long double epoch = DecimalYear(LocalToUniversal(date, 0, false));
  for (const Site& site : kSites) {
    for (const auto& star : {std::pair{6.75L, -16.7L}, std::pair{18.6L, 38.8L}, std::pair{2.53L, 89.26L},
                             std::pair{14.66L, -60.8L}, std::pair{23.9L, 1.0L}}) {
      const RiseSetTimes t = FixedObjectRiseSet(star.first, star.second, date, site.latitude, site.longitude,
                                                site.timeZone, 0, s);
      long double ra = star.first, dec = star.second;
      Precess(ra, dec, 2000, epoch);
      EXPECT_NEAR(SkyAt(date, site, t.Transit, ra, dec).hourAngle, 0, 0.002L) << site.name << " " << ra;
      for (long double event : {t.Rise, t.Set, t.Transit}) {
        EXPECT_GE(event, 0) << site.name;
        EXPECT_LT(event, 24) << site.name;
      }
      if (t.Flag != RiseSetNormal) continue;
      EXPECT_NEAR(SkyAt(date, site, t.Rise, ra, dec).altitude, -0.5667L, 0.01L) << site.name << " " << ra;
      EXPECT_NEAR(SkyAt(date, site, t.Set, ra, dec).altitude, -0.5667L, 0.01L) << site.name << " " << ra;
      // Events of one passage lie symmetric about its transit (events brought in from
      // the neighbouring passage differ by the sidereal day's 3m56s).
      if (t.Rise < t.Transit && t.Transit < t.Set) {
        EXPECT_NEAR((t.Rise + t.Set) / 2, t.Transit, 0.002L) << site.name << " " << ra;
      }
    }
  }
}

TEST(FixedObjectRiseSet, CircumpolarAndRefraction) {
  const SettingsRecord s = Settings();
  const DateTime date{2024, 4, 2, 0, 0};
  const RiseSetTimes above = FixedObjectRiseSet(12, 89, date, 45, 0, 0, 0, s);
  EXPECT_EQ(above.Flag, RiseSetNeverSets);
  EXPECT_GE(above.Transit, 0);
  EXPECT_EQ(FixedObjectRiseSet(12, -89, date, 45, 0, 0, 0, s).Flag, RiseSetNeverRises);
  const RiseSetTimes bent = FixedObjectRiseSet(5, 10, date, 45, 0, 0, 0, s);
  const RiseSetTimes straight = FixedObjectRiseSet(5, 10, date, 45, 0, 0, 0, Settings(false));
  EXPECT_LT(bent.Rise, straight.Rise);
  // 0.5667° at the star's rate of climb on the horizon, 15.04°/h·cos φ·cos δ·sin H0.
  const long double h0 = std::acos(-std::tan(45 / DegPerRad) * std::tan(10 / DegPerRad));
  const long double climb = 15.041L * CosDeg(45) * CosDeg(10) * std::sin(h0);
  EXPECT_NEAR((straight.Rise - bent.Rise) * 60, 0.5667L / climb * 60, 0.05L) << "minutes earlier with refraction";
  EXPECT_NEAR(bent.Transit, straight.Transit, 1e-12);
}

struct Ephemeris {
  explicit Ephemeris(bool high) : settings(Settings()) {
    settings.HighAccuracy = high;
    settings.NutationOn = high;
    settings.AberrationOn = high;
  }
  EphemerisContext Context() { return {settings, Theory(), planets, sunMoon}; }
  SettingsRecord settings;
  PlanetCache planets;
  SunMoonCache sunMoon;
};

TEST(BodyRiseSet, VenusAtBostonFromItsOwnPlaces) {
  // Meeus ex. 15.a in UT (TimeZone 0): rising 12.4238 h, transit 19.6752 h, setting 2.9112 h.
  for (bool high : {true, false}) {
    if (high && !Theory().TheoryAvailable) continue;
    Ephemeris e(high);
    const RiseSetTimes t = BodyRiseSet(DateTime{1988, 3, 20, 0, 0}, 42.3333L, 71.0833L, 0, kPlanetVenus, 0, e.Context());
    const long double tolerance = high ? 0.005L : 0.05L;
    EXPECT_EQ(t.Flag, RiseSetNormal);
    EXPECT_NEAR(t.Rise, 12.4238L, tolerance) << high;
    EXPECT_NEAR(t.Transit, 19.6752L, tolerance) << high;
    EXPECT_NEAR(t.Set, 2.9112L, tolerance) << high;
    EXPECT_TRUE(e.planets.PlanetCacheStale) << "raised after the last position";
  }
}

TEST(BodyRiseSet, SunStandsAtItsHorizonAltitudeAtTheEvents) {
  for (bool high : {true, false}) {
    if (high && !Theory().TheoryAvailable) continue;
    for (bool precess : {true, false}) {
      Ephemeris e(high);
      e.settings.PrecessToDisplay = precess;
      const ApparentSwitches sw = SwitchesOf(e.settings);
      for (const Site& site : kSites) {
        for (const DateTime date : {DateTime{1905, 1, 10, 0, 0}, DateTime{2026, 6, 30, 0, 0}, DateTime{2095, 9, 23, 0, 0}}) {
          const RiseSetTimes t = BodyRiseSet(date, site.latitude, site.longitude, site.timeZone, kBodySun, 0.5L, e.Context());
          ASSERT_EQ(t.Flag, RiseSetNormal) << site.name;
          EXPECT_TRUE(e.sunMoon.SunMoonCacheStale);
          for (long double event : {t.Rise, t.Set}) {
            const DateTime local = DateTimeOfJulianDay(JulianDayOfDateTime(date) + event / 24);
            const DateTime ut = LocalToUniversal(local, site.timeZone, false);
            e.sunMoon.SunMoonCacheStale = true;
            BodyPlace sun = SunPlace(ut, site.latitude, site.longitude, sw, Theory(), e.sunMoon);
            if (precess) Precess(sun.Ra, sun.Dec, 2000, DecimalYear(ut));
            // The Sun moves 0.0007° in the minute the instant is rounded to.
            const long double alt = SkyAt(date, site, event, sun.Ra, sun.Dec).altitude;
            EXPECT_NEAR(alt, -0.8167L, 0.02L) << site.name << " " << date.Year << " " << event;
          }
        }
      }
    }
  }
}

TEST(TwilightTimes, PolarSummerAndWinter) {
  Ephemeris e(false);
  // At +62 near midsummer the Sun never sinks to −6.57°: always in twilight.
  EXPECT_EQ(TwilightTimes(DateTime{2024, 6, 21, 0, 0}, 62, -25, -2, TwilightKind::Civil, e.Context()).Flag,
            RiseSetNeverSets);
  // At +80 near midwinter it stays below the horizon: it never rises.
  EXPECT_EQ(BodyRiseSet(DateTime{2024, 12, 21, 0, 0}, 80, -15, -1, kBodySun, 0.5L, e.Context()).Flag,
            RiseSetNeverRises);
  // An ordinary day: astronomical twilight begins before nautical before civil, before sunrise.
  const DateTime date{2024, 3, 10, 0, 0};
  const RiseSetTimes civil = TwilightTimes(date, 40, 75, 5, TwilightKind::Civil, e.Context());
  const RiseSetTimes nautical = TwilightTimes(date, 40, 75, 5, TwilightKind::Nautical, e.Context());
  const RiseSetTimes astronomical = TwilightTimes(date, 40, 75, 5, TwilightKind::Astronomical, e.Context());
  const RiseSetTimes sun = BodyRiseSet(date, 40, 75, 5, kBodySun, 0.5L, e.Context());
  EXPECT_LT(astronomical.Rise, nautical.Rise);
  EXPECT_LT(nautical.Rise, civil.Rise);
  EXPECT_LT(civil.Rise, sun.Rise);
  EXPECT_LT(sun.Rise, sun.Transit);
  EXPECT_LT(sun.Transit, sun.Set);
  EXPECT_LT(sun.Set, civil.Set);
  EXPECT_LT(civil.Set, nautical.Set);
  EXPECT_LT(nautical.Set, astronomical.Set);
}

TEST(MoonRiseSet, EventsAndFlagsOverAYear) {
  // Boston: each event has the Moon at its rising altitude, and the days without a
  // rising or a setting carry flags 3 and 4. Besides 2024, the months of 1582 before
  // the calendar reform and a year before the year 0, where the day must be the
  // calendar's own (there the short lunar series itself is off by about a degree; a day
  // wrong would put the Moon some 13 degrees from its rising altitude).
  int noRise = 0, noSet = 0;
  const Site boston = kSites[7];
  struct Span { DateTime first; int days; long double degrees; };
  for (const Span span : {Span{DateTime{2024, 1, 1, 0, 0}, 366, 0.4L}, Span{DateTime{1582, 1, 1, 0, 0}, 40, 0.4L},
                          Span{DateTime{1582, 9, 20, 0, 0}, 14, 0.4L}, Span{DateTime{-1, 3, 1, 0, 0}, 40, 1.5L}}) {
    for (int day = 0; day < span.days; ++day) {
      const DateTime date = DateTimeOfJulianDay(JulianDayOfDateTime(span.first) + day);
      const RiseSetTimes t = MoonRiseSet(date, boston.latitude, boston.longitude, boston.timeZone, false);
      ASSERT_TRUE(t.Flag == RiseSetNormal || t.Flag == MoonNoRise || t.Flag == MoonNoSet) << day;
      noRise += t.Flag == MoonNoRise;
      noSet += t.Flag == MoonNoSet;
      for (long double event : {t.Rise, t.Set}) {
        if ((event == t.Rise && t.Flag == MoonNoRise) || (event == t.Set && t.Flag == MoonNoSet)) continue;
        const long double jd = JulianDayOfDateTime(date) + (event + boston.timeZone) / 24;
        const SphericalPosition moon = MoonPosition(CenturiesSinceJ2000(jd));
        const EquatorialRadians eq =
            EclipticToEquatorial(moon.Longitude, moon.Latitude, MeanObliquity(CenturiesSinceJ2000(jd)));
        const Sky sky = SkyAt(date, boston, event, eq.Ra * DegPerRad / 15, eq.Dec * DegPerRad);
        // geocentric altitude of the event: the upper limb on the refracted horizon
        const long double expected = 90 - (90.567L - 41.685L / (moon.Radius / 6378.14L));
        EXPECT_NEAR(sky.altitude, expected, span.degrees)
            << date.Year << "-" << date.Month << "-" << date.Day << " " << event;
      }
    }
  }
  EXPECT_GE(noRise, 10);
  EXPECT_GE(noSet, 10);
  // Far north the Moon stays up or down for days.
  int circumpolar = 0;
  for (int day = 0; day < 30; ++day) {
    const DateTime date = DateTimeOfJulianDay(JulianDayOfDateTime(DateTime{2025, 1, 1, 0, 0}) + day);
    const int flag = MoonRiseSet(date, 78, -15, -1, false).Flag;
    circumpolar += flag == RiseSetNeverSets || flag == RiseSetNeverRises;
  }
  EXPECT_GE(circumpolar, 10);
}

}  // namespace
}  // namespace yot

namespace yot {
namespace {

TEST(RiseSetAtTheEndsOfTheYears, EveryOperationAnswersFinitely) {
  for (const DateTime date : {DateTime{-4713, 1, 1, 0, 0}, DateTime{9999, 12, 31, 0, 0}, DateTime{1582, 10, 4, 0, 0},
                              DateTime{1582, 10, 15, 0, 0}}) {
    for (bool high : {false, true}) {
      Ephemeris e(high && Theory().TheoryAvailable);
      for (int body : {kPlanetMercury, kPlanetPluto, kBodyMoon, kBodySun, kBodyFirstOrbit}) {
        const RiseSetTimes t = BodyRiseSet(date, 51.5L, 0.1L, 0, body, 0, e.Context());
        for (long double v : {t.Rise, t.Set, t.Transit}) {
          EXPECT_TRUE(std::isfinite(v) && v >= 0 && v < 24) << date.Year << " body " << body << " " << v;
        }
      }
      const RiseSetTimes moon = MoonRiseSet(date, 51.5L, 0.1L, 0, false);
      EXPECT_GE(moon.Flag, 0);
      EXPECT_LE(moon.Flag, 4);
      const RiseSetTimes star = FixedObjectRiseSet(6, 20, date, 51.5L, 0.1L, 0, 0, e.settings);
      EXPECT_TRUE(std::isfinite(star.Rise) && std::isfinite(star.Set) && std::isfinite(star.Transit)) << date.Year;
    }
  }
}

}  // namespace
}  // namespace yot
