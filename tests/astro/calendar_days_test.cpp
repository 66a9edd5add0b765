// The dates the program's calendar has: Julian leap years up to 1582, Gregorian from
// 1583, and the ten days dropped in October 1582.
#include <gtest/gtest.h>

#include "astro/calendar.h"

namespace yot {
namespace {

struct DateCase {
  int year, month, day;
  bool exists;
  const char* why;
};
const DateCase kDates[] = {
    {1999, 2, 29, false, "common year"},
    {2000, 2, 29, true, "Gregorian: divisible by 400"},
    {1900, 2, 29, false, "Gregorian: a century not divisible by 400"},
    {1700, 2, 29, false, "Gregorian: a century not divisible by 400"},
    {1500, 2, 29, true, "Julian: every fourth year, centuries too"},
    {1582, 10, 4, true, "last Julian day"},
    {1582, 10, 5, false, "dropped by the change of calendar"},
    {1582, 10, 14, false, "dropped by the change of calendar"},
    {1582, 10, 15, true, "first Gregorian day"},
    {-4712, 2, 29, true, "year -4712 is a Julian leap year"},
    {-4713, 2, 29, false, "year -4713 is not"},
    {0, 2, 29, true, "year 0 is a Julian leap year"},
    {2026, 4, 31, false, "April has 30 days"},
    {2026, 12, 31, true, "December has 31"},
    {2026, 13, 1, false, "no month 13"},
    {2026, 1, 0, false, "no day 0"},
};

TEST(CalendarDates, WhichDatesTheCalendarHas) {
  for (const DateCase& c : kDates)
    EXPECT_EQ(IsCalendarDate(c.year, c.month, c.day), c.exists)
        << c.year << "-" << c.month << "-" << c.day << ": " << c.why;
}

// Every date the calendar has maps to a Julian Day and back to itself, and consecutive
// dates are one day apart (so the dropped days leave no gap in the day count).
TEST(CalendarDates, EveryDayRoundTripsThroughTheJulianDay) {
  for (int year : {1500, 1582, 1583, 1700, 1900, 2000, 2024}) {
    long double previous = -1;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        if (!IsCalendarDate(year, month, day)) continue;
        const DateTime dt{std::int16_t(year), std::int16_t(month), std::int16_t(day), 0, 0};
        const long double jd = JulianDayOfDateTime(dt);
        EXPECT_EQ(DateTimeOfJulianDay(jd), dt) << year << "-" << month << "-" << day;
        if (previous >= 0) {
          EXPECT_EQ(jd - previous, 1.0L) << year << "-" << month << "-" << day;
        }
        previous = jd;
      }
    }
  }
}

}  // namespace
}  // namespace yot
