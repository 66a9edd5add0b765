#include "dialogs/time_rules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace yot {

TwelveHour ToTwelveHour(int hour24) {
  TwelveHour t;
  t.pm = hour24 >= 12;
  t.hour = t.pm ? hour24 - 12 : hour24;
  if (t.hour == 0) t.hour = 12;
  return t;
}

std::optional<int> FromTwelveHour(int hour12, bool pm) {
  if (hour12 < 1 || hour12 > 12) return std::nullopt;
  const int hour = hour12 == 12 ? 0 : hour12;
  return pm ? hour + 12 : hour;
}

DateTime AtEventTime(const DateTime& date, long double hours) {
  const long double rounded = std::nearbyint(hours * 60);
  const int minutes = static_cast<int>(std::clamp<long double>(rounded, 0, 1439));
  DateTime t = date;
  t.Hour = static_cast<std::int16_t>(minutes / 60);
  t.Minute = static_cast<std::int16_t>(minutes % 60);
  return t;
}

std::optional<EnteredStep> TableStepAsEntered(int index) {
  // The table's steps in the unit their texts name; the three whose length no whole
  // count of months or years gives (91 and 182 days, 1461 days) are shown in days.
  static constexpr EnteredStep kTable[] = {
      {1, 1},  {2, 1}, {5, 1}, {10, 1}, {15, 1}, {30, 1}, {45, 1}, {1, 2},  {2, 2},    {4, 2},  {6, 2},  {12, 2},
      {1, 3},  {2, 3}, {4, 3}, {7, 3},  {14, 3}, {30, 3}, {2, 4},  {91, 3}, {182, 3}, {1, 5},  {2, 5},  {1461, 3},
  };
  if (index < 0 || index >= static_cast<int>(std::size(kTable))) return std::nullopt;
  return kTable[index];
}

}  // namespace yot
