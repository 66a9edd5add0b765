// Calendar, time scales, sidereal time, coordinate conversions and numeric helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/apparent.h"
#include "astro/calendar.h"
#include "astro/coordinates.h"

namespace yot {
namespace {

// Builds a date whose day carries the time of day as a fraction: 4.81 is the 4th at about 19:26.
CalendarDate Date(int year, int month, long double day) {
  CalendarDate d;
  d.Year = static_cast<std::int16_t>(year);
  d.Month = static_cast<std::int16_t>(month);
  d.Day = day;
  return d;
}

// Serves hours as well as degrees. The parts are simply added, so a negative angle must be negated
// as a whole: passing -6, 43, 0 would give -5.28 and not -6.72.
long double Hms(long double h, long double m, long double s) { return h + m / 60 + s / 3600; }

// One row pairs a calendar date with its Julian Day; source only labels a failure.
struct JulianDayCase {
  int year, month;
  long double day, jd;
  const char* source;
};
const JulianDayCase kJulianDays[] = {
    {1957, 10, 4.81L, 2436116.31L, "Meeus ex. 7.a"},
    {333, 1, 27.5L, 1842713.0L, "Meeus ex. 7.b"},
    {2000, 1, 1.5L, 2451545.0L, "J2000.0"},
    {1987, 6, 19.5L, 2446966.0L, "Meeus table 7.a"},
    {1600, 12, 31.0L, 2305812.5L, "Meeus table 7.a"},
    {-1000, 7, 12.5L, 1356001.0L, "Meeus table 7.a"},
    {-4712, 1, 1.5L, 0.0L, "origin of the Julian Day"},
    {1582, 10, 4.0L, 2299159.5L, "the whole of October 4 is Julian"},
    {1582, 10, 4.5L, 2299160.0L, "noon of the last Julian day"},
    {1582, 10, 15.0L, 2299160.5L, "first Gregorian day"},
    {9999, 12, 31.0L, 5373483.5L, "last accepted year"},
};

TEST(Calendar, JulianDayOfPublishedDates) {
  for (const auto& c : kJulianDays) {
    // The tolerance of 1e-6 day is just under a tenth of a second.
    EXPECT_NEAR(JulianDay(Date(c.year, c.month, c.day)), c.jd, 1e-6) << c.source;
  }
}

TEST(Calendar, CalendarDateOfJulianDayInvertsTheTable) {
  for (const auto& c : kJulianDays) {
    if (c.year == 1582 && c.day == 4.5L) continue;  // the noon that ends Oct 4 reads as Oct 5.0 Julian
    const CalendarDate d = CalendarDateOfJulianDay(c.jd);
    EXPECT_EQ(d.Year, c.year) << c.source;
    EXPECT_EQ(d.Month, c.month) << c.source;
    EXPECT_NEAR(d.Day.Value(), c.day, 1e-6) << c.source;
  }
  // A negative year with a fraction of a day that is neither midnight nor noon, which the table
  // does not have.
  const CalendarDate d = CalendarDateOfJulianDay(1507900.13L);  // Meeus ex. 7.c
  EXPECT_EQ(d.Year, -584);
  EXPECT_EQ(d.Month, 5);
  EXPECT_NEAR(d.Day.Value(), 28.63L, 1e-6);
}

TEST(Calendar, DateTimeRoundTripAcrossTheAcceptedYears) {
  // The odd step of 337 years mixes even and odd years and reaches both calendars without running
  // through thousands of them. It ends at 9778, the last value within the limit.
  for (int year = -4713; year <= 9999; year += 337) {
    for (int month = 1; month <= 12; month += 5) {
      // Day 28 exists in each month, and 23:59 is the minute where a small rounding error would
      // carry over into the next day.
      const DateTime dt{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), 28, 23, 59};
      EXPECT_EQ(DateTimeOfJulianDay(JulianDayOfDateTime(dt)), dt) << year << "-" << month;
    }
  }
}

TEST(Calendar, NegativeJulianDaysKeepTheirDay) {
  // The first accepted year lies before the origin of the Julian Day.
  for (const DateTime dt : {DateTime{-4713, 2, 28, 12, 30}, DateTime{-4713, 1, 31, 23, 59}, DateTime{-4713, 12, 31, 18, 0},
                            DateTime{-4712, 1, 1, 6, 0}}) {
    // Julian Day 0 is noon of -4712 January 1, so 06:00 on that date is -0.25. Cutting towards
    // zero instead of rounding down would put such times on the wrong day.
    EXPECT_EQ(DateTimeOfJulianDay(JulianDayOfDateTime(dt)), dt) << dt.Year << "-" << dt.Month << "-" << dt.Day;
  }
}

TEST(Calendar, LastHalfMinuteStaysOnItsDay) {
  // 0.2 minute is 12 seconds, so this is 23:59:48. Rounding to the nearest minute would give April
  // 1 at 00:00; the expected result keeps the date and stops at 23:59.
  const long double jd = JulianDayOfDateTime(DateTime{2001, 3, 31, 0, 0}) + 1 - 0.2L / 1440;
  EXPECT_EQ(DateTimeOfJulianDay(jd), (DateTime{2001, 3, 31, 23, 59}));
}

TEST(Calendar, DeltaTBranches) {
  struct Case {
    long double year, seconds, tolerance;
    const char* why;
  };
  // At least one year for each way of getting the value. The year 2000 itself still belongs to the
  // table side: 0.55 s a year from 56.9 s in 1990 gives 62.4 s, while the polynomial just after it
  // starts near 102 s.
  const Case cases[] = {
      {1620, 124.0L, 1e-9, "first table entry"},
      {1900, -2.7L, 1e-9, "table"},
      {1950, 29.1L, 1e-9, "table"},
      {1951, 29.55L, 1e-9, "halfway between 1950 and 1952"},
      {1990, 56.9L, 1e-9, "entries 184 and 185"},
      {2000, 62.4L, 1e-9, "1988-1990 slope carried to 2000"},
      {2000.01L, 102.3L, 0.02L, "the modern polynomial just after 2000"},
      {1000, 50.6L - 67.5L * 10 + 22.5L * 100, 1e-9, "medieval polynomial"},
      {500, 2715.6L - 573.36L * 15 + 46.5L * 225, 1e-9, "ancient polynomial"},
  };
  for (const auto& c : cases) {
    // DeltaT takes centuries from 2000, so 1951 is passed as -0.49 and the year 500 as -15.
    EXPECT_NEAR(DeltaT((c.year - 2000) / 100), c.seconds, c.tolerance) << c.why;
  }
}

TEST(Calendar, DecimalYearAndLocalTime) {
  EXPECT_NEAR(DecimalYear(DateTime{2000, 1, 1, 0, 0}), 2000.0L, 1e-12);
  // 2001 has 365 days, and noon on July 2 is 182.5 days after its start, exactly half.
  EXPECT_NEAR(DecimalYear(DateTime{2001, 7, 2, 12, 0}), 2001.5L, 1e-12);
  // zone +4: 23:30 local is 03:30 UT of the next day; daylight saving takes an hour off.
  EXPECT_EQ(LocalToUniversal(DateTime{1999, 12, 31, 23, 30}, 4, false), (DateTime{2000, 1, 1, 3, 30}));
  EXPECT_EQ(LocalToUniversal(DateTime{1999, 12, 31, 23, 30}, 4, true), (DateTime{2000, 1, 1, 2, 30}));
  EXPECT_EQ(UniversalToLocal(DateTime{2000, 1, 1, 3, 30}, 4, false), (DateTime{1999, 12, 31, 23, 30}));
  // A zone east of Greenwich is negative, so UT is 12 hours earlier. The step back crosses a month
  // end in a common year and lands on February 28.
  EXPECT_EQ(LocalToUniversal(DateTime{2025, 3, 1, 0, 0}, -12, false), (DateTime{2025, 2, 28, 12, 0}));
}

TEST(SiderealTime, PublishedValues) {
  // The result is in hours, so the allowed error of 0.0005 s is divided by 3600.
  EXPECT_NEAR(GreenwichSiderealTime(DateTime{1987, 4, 10, 0, 0}), Hms(13, 10, 46.3668L), 0.0005L / 3600)
      << "Meeus ex. 12.a";
  EXPECT_NEAR(GreenwichSiderealTime(DateTime{1987, 4, 10, 19, 21}), Hms(8, 34, 57.0896L), 0.002L / 3600)
      << "Meeus ex. 12.b";
  // The same instant as the first check, 1987 April 10 at 0h, given in centuries. The angle comes
  // back in radians, so it is turned into degrees and then, by 15, into hours.
  const long double T = CenturiesSinceJ2000(2446895.5L);
  EXPECT_NEAR(GreenwichSiderealAngle(T) * DegPerRad / 15, Hms(13, 10, 46.3668L), 0.0005L / 3600);
  EXPECT_NEAR(LocalSiderealTime(3, -180), 15, 1e-15) << "180 degrees east adds 12 hours";
  // West is positive and is subtracted: 3 h less 90/15 = 6 h is -3 h, brought back into the day as
  // 21 h.
  EXPECT_NEAR(LocalSiderealTime(3, 90), 21, 1e-15);
  EXPECT_NEAR(CenturiesSinceJ2000(JulianDayOfCenturies(-0.127296372L)), -0.127296372L, 1e-15);
}

TEST(NumericHelpers, ExtendedSineAndCosineInEveryQuadrant) {
  // The library's own functions reduce the argument exactly; ours must agree with them
  // to the last bits of an extended real in every quadrant, next to the multiples of
  // π/2 (where the reduced argument nearly vanishes), for negative and for the largest
  // arguments the series and the lunar theory pass, and beyond them (library fallback).
  const long double args[] = {0,         1e-20L,    kPi / 4,   kPi / 4 + 1e-15L, kPi / 2,
                              kPi,       3 * kPi / 2, 2.5L,    -2.5L,           5.9L,
                              -7.3L,     355,       -710,      1e5L + 0.3L,     -7.2e5L,
                              4.7e5L * kPi, 2e9L};
  for (const long double x : args) {
    // The allowance grows with the argument, because the error of its reduction does: 2e-19 near
    // zero, about 4e-16 at 2e9.
    const long double tolerance = 2e-19L * (1 + std::fabs(x) / 1e6L);
    EXPECT_NEAR(SinRadians(x), std::sin(x), tolerance) << x;
    EXPECT_NEAR(CosRadians(x), std::cos(x), tolerance) << x;
    const SineCosine both = SinCosRadians(x);
    // Exact equality is intended: code may change between the pair and the single functions
    // without a result moving by even one bit.
    EXPECT_EQ(both.Sin, SinRadians(x)) << x;
    EXPECT_EQ(both.Cos, CosRadians(x)) << x;
  }
  EXPECT_EQ(SinRadians(0), 0);
  EXPECT_EQ(CosRadians(0), 1);
}

TEST(NumericHelpers, QuadrantsAndReductions) {
  struct Atan2Case {
    long double y, x, degrees;
  };
  // The degree form runs from 0 to 360, so straight down is 270, and the undefined case 0, 0 is
  // fixed at 90.
  const Atan2Case atan2Cases[] = {
      {0, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {1, 1, 45}, {-1, -1, 225}, {1, -1, 135}, {-1, 1, 315},
  };
  for (const auto& c : atan2Cases) EXPECT_NEAR(ArcTan2Deg(c.y, c.x), c.degrees, 1e-11) << c.y << "," << c.x;
  // The radian form has another range than the degree form: the same direction is -π/2 here and
  // 270 degrees above. The two cannot be exchanged by a change of unit alone.
  EXPECT_NEAR(ArcTan2(-1, 0), -kPi / 2, 1e-18);
  EXPECT_NEAR(ArcTan2(0, -1), -kPi, 1e-18) << "x < 0 and y = 0 takes a - pi";
  EXPECT_EQ(ArcSinDeg(1.0000000001L), 90) << "rounding past 1 is clamped";
  EXPECT_EQ(ArcCos(-1.0000000001L), kPi);
  EXPECT_NEAR(ArcSinDeg(0.5L), 30, 1e-11);
  // The stored constant is short of 180/π by 3.6e-12, so degree results carry that much.
  EXPECT_NEAR(ArcSinDeg(0.5L), 30 * DegPerRad / (180 / kPi), 1e-15);
  // Three turns have to be added: -725 + 1080 = 355.
  EXPECT_NEAR(Rev360(-725), 355, 1e-12);
  EXPECT_EQ(Rev360(720), 0);
  // Many turns at once: 27777 turns are 9999720, which leaves 290.
  EXPECT_NEAR(Rev360(1e7L + 10), 290, 1e-6);
  EXPECT_NEAR(Rev24(-0.5L), 23.5L, 1e-15);
  EXPECT_NEAR(Rev2Pi(-0.1L), kTwoPi - 0.1L, 1e-15);
  // This reduction is centred on zero, unlike Rev2Pi: 3π/2 becomes -π/2.
  EXPECT_NEAR(RevPi(3 * kPi / 2), -kPi / 2, 1e-15);
  EXPECT_NEAR(RevPi(-3 * kPi / 2), kPi / 2, 1e-15);
  // Meeus ex. 3.a: the Moon's distance interpolated at n = 0.18125.
  EXPECT_NEAR(Interpolate3(0.884226L, 0.877366L, 0.870531L, 0.18125L), 0.876125L, 5e-7);
  const SinCosMultiplesTable m = SinCosMultiples(0.7L, 6);
  // The table includes both ends, so a request for 6 multiples fills indices 0 to 6.
  for (int k = 0; k <= 6; ++k) {
    EXPECT_NEAR(m.Sin[k], std::sin(0.7L * k), 1e-17) << k;
    EXPECT_NEAR(m.Cos[k], std::cos(0.7L * k), 1e-17) << k;
  }
  const long double c4[5] = {1, 2, 3, 4, 5};
  // Coefficients run from the constant term upwards: at 2 the terms are 1, 2·2, 3·4, 4·8 and 5·16.
  EXPECT_EQ(Poly4(c4, 2), 1 + 4 + 12 + 32 + 80);
  // The longitude is above π, so the way back has to return it in the range 0 to 2π and not as a
  // negative angle.
  const SphericalPosition s{5.5L, -0.4L, 2.5L};
  const SphericalPosition back = RectangularToSpherical(SphericalToRectangular(s));
  EXPECT_NEAR(back.Longitude, s.Longitude, 1e-17);
  EXPECT_NEAR(back.Latitude, s.Latitude, 1e-17);
  EXPECT_NEAR(back.Radius, s.Radius, 1e-17);
  EXPECT_EQ(DegPerRad, RoundToFloat48(57.29577951307874L)) << "the stored constant is a Float48";
}

TEST(Coordinates, PublishedConversions) {
  // Meeus ex. 13.a: Pollux.
  const EquatorialRadians pollux = EclipticToEquatorial(113.215630L / DegPerRad, 6.684170L / DegPerRad,
                                                        23.4392911L / DegPerRad);
  EXPECT_NEAR(pollux.Ra * DegPerRad, 116.328942L, 2e-6);
  EXPECT_NEAR(pollux.Dec * DegPerRad, 28.026183L, 2e-6);
  // Meeus ex. 22.a: mean obliquity of 1987 April 10, 23°26'27.407".
  EXPECT_NEAR(MeanObliquity(-0.127296372348L) * DegPerRad * 3600, 84387.407L, 0.001L);
  // Meeus ex. 17.a: Arcturus to Spica.
  EXPECT_NEAR(AngularSeparation(Hms(14, 15, 39.7L), 19.1825L, Hms(13, 25, 11.6L), -11.1614L), 32.7930L, 1e-4);
  // The fixed obliquity agrees with the general form.
  const EquatorialPlace fixed = EclipticToEquatorialFixed(200, -3);
  // Same place and obliquity, but in radians; the fixed form takes degrees and returns hours and
  // degrees, hence the conversions below.
  const EquatorialRadians general = EclipticToEquatorial(200 / DegPerRad, -3 / DegPerRad,
                                                         kFixedObliquityDegrees / DegPerRad);
  EXPECT_NEAR(fixed.RaHours, general.Ra * DegPerRad / 15, 1e-12);
  EXPECT_NEAR(fixed.DecDegrees, general.Dec * DegPerRad, 1e-12);
}

TEST(Coordinates, VenusFromWashington) {
  // Meeus ex. 13.b, 1987 April 10 19:21 UT; the book uses apparent sidereal time,
  // this program the mean (0.23 s apart), hence the tolerance.
  ApparentSwitches sw;
  // The book gives the place for the date itself and the altitude without refraction, so both
  // corrections are off.
  sw.PrecessToDisplay = false;
  sw.RefractionOn = false;
  const long double lat = 38 + 55 / 60.0L + 17 / 3600.0L;
  const long double lon = 77 + 3 / 60.0L + 56 / 3600.0L;
  // The declination is negated as a whole, so that minutes and seconds count southwards too.
  const HorizontalPlace p = EquatorialToHorizontal(Hms(23, 9, 16.641L), -(6 + 43 / 60.0L + 11.61L / 3600),
                                                   DateTime{1987, 4, 10, 19, 21}, lat, lon, sw);
  // The book counts azimuth from the south, this program from the north, hence the 180 degrees.
  EXPECT_NEAR(p.AzimuthDegrees, 68.0337L + 180, 0.002L);
  EXPECT_NEAR(p.AltitudeDegrees, 15.1249L, 0.002L);
}

TEST(Coordinates, HorizonRoundTripsAndPoles) {
  const DateTime ut{2024, 11, 5, 21, 40};
  ApparentSwitches sw;  // precession on
  sw.RefractionOn = false;
  for (long double lat : {-60.0L, 0.0L, 51.5L}) {
    // Five values from 0.5 to 22.5 h. They keep clear of 0 h, so a plain difference can be
    // compared without allowing for the wrap at 24.
    for (long double ra = 0.5L; ra < 24; ra += 5.5L) {
      for (long double dec : {-70.0L, -10.0L, 35.0L, 80.0L}) {
        const HorizontalPlace h = EquatorialToHorizontal(ra, dec, ut, lat, 71.1L, sw);
        const EquatorialPlace e = HorizontalToEquatorial(h.AzimuthDegrees, h.AltitudeDegrees, ut, lat, 71.1L, sw);
        EXPECT_NEAR(e.RaHours, ra, 1e-9) << lat << " " << ra << " " << dec;
        EXPECT_NEAR(e.DecDegrees, dec, 1e-9) << lat << " " << ra << " " << dec;
      }
    }
  }
  // Precession would move the declination off exactly 90, and the two checks of the celestial
  // poles below depend on it.
  sw.PrecessToDisplay = false;
  EXPECT_EQ(EquatorialToHorizontal(3, 90, ut, 40, 0, sw).AzimuthDegrees, 0);
  EXPECT_EQ(EquatorialToHorizontal(3, -90, ut, 40, 0, sw).AzimuthDegrees, 180);
  // At the zenith the azimuth has no meaning, so 123 must not matter: the place is the local
  // sidereal time and the latitude.
  const EquatorialPlace zenith = HorizontalToEquatorial(123, 90, ut, 40, 10, sw);
  EXPECT_NEAR(zenith.RaHours, LocalSiderealTime(GreenwichSiderealTime(ut), 10), 1e-12);
  EXPECT_NEAR(zenith.DecDegrees, 40, 1e-11);
  sw.RefractionOn = true;
  // Facing south, a lower altitude means a smaller declination, so the refraction is subtracted
  // from the latitude.
  const EquatorialPlace lowered = HorizontalToEquatorial(180, 90, ut, 40, 10, sw);
  EXPECT_NEAR(lowered.DecDegrees, 40 - Refraction(90), 1e-9) << "the zenith is lowered by R(90)";
}

TEST(Coordinates, HorizonOutlineLiesOnTheHorizon) {
  const DateTime ut{2010, 6, 1, 3, 0};
  ApparentSwitches sw;
  sw.PrecessToDisplay = false;
  sw.RefractionOn = false;
  const HorizonOutlinePoints outline = HorizonOutline(ut, 45, -10, sw);
  // The last point repeats the first, so the outline can be drawn as a closed line.
  EXPECT_EQ(outline.Ra.front(), outline.Ra.back());
  EXPECT_EQ(outline.Dec.front(), outline.Dec.back());
  for (int i = 0; i < kHorizonPoints; i += 9) {
    const HorizontalPlace h =
        EquatorialToHorizontal(outline.Ra[i] / 2730.0L, outline.Dec[i] / 364.0L, ut, 45, -10, sw);
    // The points are stored in whole units of 1/2730 hour and 1/364 degree, so they lie on the
    // horizon only to within a few thousandths of a degree.
    EXPECT_NEAR(h.AltitudeDegrees, 0, 0.01L) << i;
    // Points follow each other by 5 degrees of azimuth from the north. The north point is left out
    // at both ends, since rounding may make it read just under 360 instead of 0.
    if (i > 0 && i < 72) {
      EXPECT_NEAR(h.AzimuthDegrees, 5 * i, 0.02L) << i;
    }
  }
  // At latitude 45 the north point lies 45 degrees below the pole, at declination 90 - 45 = 45, or
  // 16380 units.
  EXPECT_NEAR(outline.Dec[0], 45 * 364, 2) << "north point of the horizon, below the pole";
}

}  // namespace
}  // namespace yot
