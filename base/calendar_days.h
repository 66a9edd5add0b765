// The days of the program's calendar: Julian up to 1582 October 4, Gregorian from
// October 15, the years before 1 numbered as astronomers number them (year 0 is 1 BC).
#pragma once

namespace yot {

// The days of a month of the calendar, 28..31; months outside 1..12 have 0 days.
int DaysInMonth(int year, int month);
// True when the calendar has the date: the day lies within its month and is not one of
// 1582 October 5..14, the days the change of calendar dropped.
bool IsCalendarDate(int year, int month, int day);

}  // namespace yot
