#include "base/calendar_days.h"

namespace yot {

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month != 2) return kDays[month - 1];
  // Truncating remainder: the years before 1 count as the astronomers number them, so
  // year 0 and -4712 are leap years.
  const bool julianLeap = year % 4 == 0;
  const bool leap = year <= 1582 ? julianLeap : julianLeap && (year % 100 != 0 || year % 400 == 0);
  return leap ? 29 : 28;
}

bool IsCalendarDate(int year, int month, int day) {
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  return !(year == 1582 && month == 10 && day >= 5 && day <= 14);
}

}  // namespace yot
