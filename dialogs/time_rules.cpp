#include "dialogs/time_rules.h"

#include <algorithm>
#include <cmath>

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

}  // namespace yot
