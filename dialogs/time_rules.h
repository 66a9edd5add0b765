// The rules of the time dialogs that do not depend on their controls: the 12-hour form of
// an hour, the time an event button sets and the table step as an entered one.
#pragma once

#include <optional>

#include "base/types.h"

namespace yot {

// An hour 0..23 as the 12-hour clock shows it: 0 is 12 am, 12 is 12 pm, 13 is 1 pm.
struct TwelveHour {
  int hour = 12;  // 1..12
  bool pm = false;
};
TwelveHour ToTwelveHour(int hour24);
// The hour 0..23 of a 12-hour reading; nothing for an hour outside 1..12.
std::optional<int> FromTwelveHour(int hour12, bool pm);

// date with its hour and minute set to an event at t local clock hours: the minute
// round(t × 60), at most 23:59, so that an event just before midnight stays on its day.
DateTime AtEventTime(const DateTime& date, long double hours);

// A step as the time step dialog enters it: count units of 1 minutes .. 5 years.
struct EnteredStep {
  long double count = 0;
  int unit = 1;
};
// The time-step table's entry index (0..23) as the entered step of the same length;
// nothing outside the table.
std::optional<EnteredStep> TableStepAsEntered(int index);

}  // namespace yot
