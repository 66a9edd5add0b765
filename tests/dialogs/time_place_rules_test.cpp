// The rules of the time, centring and information dialogs that hold without controls:
// the 12-hour form, event times, the two-field angles and the chart units.
#include <gtest/gtest.h>

#include "dialogs/centre_dialogs.h"
#include "dialogs/time_rules.h"
#include "text/angle_fields.h"

namespace yot {
namespace {

// Each test feeds a rule function fixed inputs and compares the results with exact values. The
// hour and angle rules are checked in both directions, splitting a value for display and joining
// it again. The cases sit where rounding, a sign or a carry could change a neighbouring field,
// such as midnight, 59.97 minutes or a product just short of a whole unit.
TEST(TwelveHourForm, MidnightNoonAndTheAfternoon) {
  // hour 0..23, shown hour, pm
  const struct { int hour24, hour12; bool pm; } kCases[] = {
      {0, 12, false}, {1, 1, false}, {11, 11, false}, {12, 12, true}, {13, 1, true}, {23, 11, true}};
  for (const auto& c : kCases) {
    const TwelveHour t = ToTwelveHour(c.hour24);
    EXPECT_EQ(t.hour, c.hour12) << c.hour24;
    EXPECT_EQ(t.pm, c.pm) << c.hour24;
    EXPECT_EQ(FromTwelveHour(c.hour12, c.pm), c.hour24) << c.hour24;
  }
  // Shown hours run from 1 to 12, so 0 and 13 are refused in either half of the day.
  EXPECT_FALSE(FromTwelveHour(0, false));
  EXPECT_FALSE(FromTwelveHour(13, true));
}

TEST(EventTime, RoundsToTheMinuteAndStaysOnItsDay) {
  const DateTime date{2026, 12, 25, 21, 30};
  EXPECT_EQ(AtEventTime(date, 5.5L), (DateTime{2026, 12, 25, 5, 30}));
  // 20 h 59.5 min rounds to 60 minutes, which must carry into the hour.
  EXPECT_EQ(AtEventTime(date, 20.0L + 59.5L / 60), (DateTime{2026, 12, 25, 21, 0})) << "half a minute rounds up";
  // 23.999 h is 23:59.94; rounding up would reach midnight of the next day, so the result is held
  // at 23:59.
  EXPECT_EQ(AtEventTime(date, 23.999L), (DateTime{2026, 12, 25, 23, 59}));
}

TEST(SplitAngleFields, ShowsTheSignOnAZeroWholePartAndNeverSixtyMinutes) {
  // value, whole, minutes, why
  const struct { long double value; const char* whole; const char* minutes; const char* why; } kCases[] = {
      {-0.5L, "-0", "30.0", "minus sign on a zero whole part"},
      {0.5L, "0", "30.0", "positive"},
      {-45.25L, "-45", "15.0", "negative"},
      {23.0L + 59.97L / 60, "23", "59.9", "59.97 minutes"},
      {10.0L + 59.95L / 60, "10", "59.9", "59.95 minutes would round to 60.0"},
      {10.0L + 59.94L / 60, "10", "59.9", "rounds down"},
      {5.0L, "5", "0.0", "whole"},
  };
  for (const auto& c : kCases) {
    const SplitAngleTexts t = SplitAngleFields(c.value);
    EXPECT_EQ(t.whole, c.whole) << c.why;
    EXPECT_EQ(t.minutes, c.minutes) << c.why;
  }
  // An integer 0 cannot carry a minus, so the sign comes as its own argument.
  EXPECT_EQ(JoinAngleFields(0, true, 30), -0.5L);
  // The minutes extend the magnitude: -(45 + 15/60), not -45 + 15/60.
  EXPECT_EQ(JoinAngleFields(-45, true, 15), -45.25L);
  EXPECT_EQ(JoinAngleFields(12, false, 30), 12.5L);
}

TEST(CentreUnits, TruncatesButTakesANearWholeProductAsThatUnit) {
  // The exact product is 14651, but 22/60 has no exact binary form, so the computed one may fall
  // just below it and plain truncation would give 14650.
  EXPECT_EQ(TruncatedUnits((5 + 22.0L / 60) * 2730), 14651) << "5 h 22.0 min";
  // A shortfall of 0.0001 is already too large to count as whole.
  EXPECT_EQ(TruncatedUnits(14650.9999L), 14650);
  EXPECT_EQ(TruncatedUnits(-182.5L), -182) << "toward zero";
  EXPECT_EQ(TruncatedUnits(-0.5L * 364), -182);
  for (int minutes = 0; minutes < 600; ++minutes) {
    const long double hours = minutes / 10.0L / 60;  // every tenth of a minute of the first hour
    // The detour through double adds the larger rounding error of a stored double.
    const long double product = static_cast<long double>(static_cast<double>(hours)) * 2730;
    // Integer arithmetic gives the exact expectation: 20 tenths are 20 * 273 / 60 = 91 units, a
    // whole product that must not drop to 90.
    EXPECT_EQ(TruncatedUnits(product), static_cast<int>(minutes * 273 / 60 / 1)) << minutes;
  }
}

}  // namespace
}  // namespace yot
