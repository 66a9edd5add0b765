// Calendar dates and Julian Days, the time scales (UT, local civil time, TT - UT)
// and sidereal time.
#pragma once

#include <cstdint>

#include "base/calendar_days.h"  // DaysInMonth, IsCalendarDate
#include "base/types.h"

namespace yot {

constexpr long double kJ2000 = 2451545.0L;
constexpr long double kDaysPerCentury = 36525.0L;

// Julian Day of a calendar date (Julian calendar up to 1582 October 4, Gregorian from
// October 15). Day carries the fraction of the day.
long double JulianDay(const CalendarDate& date);
CalendarDate CalendarDateOfJulianDay(long double julianDay);
long double JulianDayOfDateTime(const DateTime& dt);
// To the minute; an instant that rounds to 24:00 stays on its day as 23:59.
DateTime DateTimeOfJulianDay(long double julianDay);

// T, Julian centuries from J2000.0.
long double CenturiesSinceJ2000(long double julianDay);
long double JulianDayOfCenturies(long double T);

// TT - UT in seconds for T: the table of 1620..1990 (tenths of a second every two
// years), extrapolated to 2000, and the polynomials outside it.
long double DeltaT(long double T);
constexpr int kDeltaTTableSize = 186;
extern const std::int16_t DeltaTTable[kDeltaTTableSize];

// The year with fraction, the epoch handed to precession.
long double DecimalYear(const DateTime& dt);

// zoneHours: hours added to local standard time to obtain UT; daylight saving makes
// the offset one hour less.
DateTime LocalToUniversal(const DateTime& local, long double zoneHours, bool daylightSaving);
DateTime UniversalToLocal(const DateTime& universal, long double zoneHours, bool daylightSaving);

// The PC clock's local date and time, seconds dropped.
DateTime ClockDateTime();

// Greenwich mean sidereal time in hours [0, 24) for a UT instant.
long double GreenwichSiderealTime(const DateTime& ut);
// Greenwich mean sidereal angle in radians [0, 2π) for T.
long double GreenwichSiderealAngle(long double T);
// Hours [0, 24); longitude in degrees, west positive.
long double LocalSiderealTime(long double greenwichHours, long double longitudeDegrees);
// Local hour angle in hours [0, 24).
long double HourAngle(long double raHours, const DateTime& ut, long double longitudeDegrees);

}  // namespace yot
