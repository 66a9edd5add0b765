#include "astro/calendar.h"

#include <cmath>
#include <ctime>

#include "astro/angles.h"

namespace yot {

namespace {
long double Int(long double x) { return std::trunc(x); }
long double Frac(long double x) { return x - std::trunc(x); }
// Nearest integer, ties to even (the default rounding mode).
long double RoundEven(long double x) { return std::nearbyint(x); }
}  // namespace

namespace {
long double JulianDayOf(int year, int month, long double day) {
  int y = year;
  int m = month;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const int a = y / 100;
  // The whole of 1582 October 4 is Julian; the test looks at the date as given.
  const bool gregorian = year > 1582 || (year == 1582 && month > 10) ||
                         (year == 1582 && month == 10 && Int(day) > 4);
  const int b = gregorian ? 2 - a + a / 4 : 0;
  // The whole days of the years and months: 365.25·n is exact, so the integer quotient
  // (cut towards zero, as Int) is the same; so is that of 30.6001·(m + 1) for the months
  // of the year, none of whose products comes near a whole number.
  if (m >= 3 && m <= 14) {
    const int whole = 1461 * (y + 4716) / 4 + 306001 * (m + 1) / 10000;
    return static_cast<long double>(whole) + day + b - 1524.5L;
  }
  return Int(365.25L * static_cast<long double>(y + 4716)) +
         Int(30.6001L * static_cast<long double>(m + 1)) + day + b - 1524.5L;
}
}  // namespace

long double JulianDay(const CalendarDate& date) {
  return JulianDayOf(date.Year, date.Month, date.Day.Value());
}

CalendarDate CalendarDateOfJulianDay(long double julianDay) {
  // Floor rather than truncation, so that the years before −4712 (negative Julian Days)
  // keep a fraction in [0, 1) and stay on their day; the two agree for every other date.
  const long double z = std::floor(julianDay + 0.5L);
  const long double f = julianDay + 0.5L - z;
  long double a = z;
  if (z >= 2299161) {
    const long double alpha = Int((z - 1867216.25L) / 36524.25L);
    a = z + 1 + alpha - Int(alpha / 4);
  }
  const long double b = a + 1524;
  const long double c = Int((b - 122.1L) / 365.25L);
  const long double d = Int(365.25L * c);
  const long double e = Int((b - d) / 30.6001L);
  CalendarDate date;
  date.Day = b - d - Int(30.6001L * e) + f;
  date.Month = static_cast<std::int16_t>(e < 14 ? e - 1 : e - 13);
  date.Year = static_cast<std::int16_t>(date.Month < 3 ? c - 4715 : c - 4716);
  return date;
}

long double JulianDayOfDateTime(const DateTime& dt) {
  CalendarDate date;
  date.Year = dt.Year;
  date.Month = dt.Month;
  date.Day = static_cast<long double>(dt.Day) + dt.Hour / 24.0L + dt.Minute / 1440.0L;
  return JulianDay(date);
}

DateTime DateTimeOfJulianDay(long double julianDay) {
  const CalendarDate date = CalendarDateOfJulianDay(julianDay);
  const long double day = date.Day.Value();
  long double minutes = RoundEven(Frac(day) * 1440);
  // The last half minute of a day stays on its day as 23:59 rather than rolling over.
  if (minutes > 1439) minutes = 1439;
  const int m = static_cast<int>(minutes);
  return DateTime{date.Year, date.Month, static_cast<std::int16_t>(RoundEven(Int(day))),
                  static_cast<std::int16_t>(m / 60), static_cast<std::int16_t>(m % 60)};
}

long double CenturiesSinceJ2000(long double julianDay) {
  return (julianDay - kJ2000) / kDaysPerCentury;
}

long double JulianDayOfCenturies(long double T) { return kDaysPerCentury * T + kJ2000; }

// clang-format off
const std::int16_t DeltaTTable[kDeltaTTableSize] = {
  1240, 1150, 1060,  980,  910,  850,  790,  740,  700,  650,  // 1620
   620,  580,  550,  530,  500,  480,  460,  440,  420,  400,  // 1640
   370,  350,  330,  310,  280,  260,  240,  220,  200,  180,  // 1660
   160,  140,  130,  120,  110,  100,   90,   90,   90,   90,  // 1680
    90,   90,   90,   90,  100,  100,  100,  100,  100,  110,  // 1700
   110,  110,  110,  110,  110,  110,  110,  120,  120,  120,  // 1720
   120,  120,  130,  130,  130,  130,  140,  140,  140,  150,  // 1740
   150,  150,  150,  160,  160,  160,  160,  160,  170,  170,  // 1760
   170,  170,  170,  170,  170,  170,  160,  160,  150,  140,  // 1780
   137,  131,  127,  125,  125,  125,  125,  125,  125,  123,  // 1800
   120,  114,  106,   96,   86,   75,   66,   60,   57,   56,  // 1820
    57,   59,   62,   65,   68,   71,   73,   75,   77,   78,  // 1840
    79,   75,   64,   54,   29,   16,  -10,  -27,  -36,  -47,  // 1860
   -54,  -52,  -55,  -56,  -58,  -59,  -62,  -64,  -61,  -47,  // 1880
   -27,    0,   26,   54,   77,  105,  134,  160,  182,  202,  // 1900
   212,  224,  235,  239,  243,  240,  239,  239,  237,  240,  // 1920
   243,  253,  262,  273,  282,  291,  300,  307,  314,  322,  // 1940
   331,  340,  350,  365,  383,  402,  422,  445,  465,  485,  // 1960
   505,  522,  538,  549,  558,  569,                          // 1980
};
// clang-format on

long double DeltaT(long double T) {
  const long double y = 2000 + 100 * T;
  if (y > 2000) return 102.3L + 123.5L * T + 32.5L * T * T;
  if (y < 948) return 2715.6L + 573.36L * T + 46.5L * T * T;
  if (y < 1620) return 50.6L + 67.5L * T + 22.5L * T * T;
  int i = static_cast<int>(Int((y - 1620) / 2));
  // Past 1990 the last step of the table is carried on to 2000.
  if (i > kDeltaTTableSize - 2) i = kDeltaTTableSize - 2;
  const long double f = y / 2 - i - 810;
  return (DeltaTTable[i] + (DeltaTTable[i + 1] - DeltaTTable[i]) * f) / 10;
}

long double DecimalYear(const DateTime& dt) {
  // The planets, the Sun and the Moon of a chart precess from the year of one instant:
  // the last answer is kept (a value of its argument alone, so keeping it changes nothing).
  thread_local DateTime lastDt{};
  thread_local long double last = 0;
  thread_local bool known = false;
  if (known && lastDt == dt) return last;
  // New Year's midnight has day 1 exactly, which the stored day holds as it is.
  const long double j0 = JulianDayOf(dt.Year, 1, 1.0L);
  const long double j1 = JulianDayOf(static_cast<std::int16_t>(dt.Year + 1), 1, 1.0L);
  last = dt.Year + (JulianDayOfDateTime(dt) - j0) / (j1 - j0);
  lastDt = dt;
  known = true;
  return last;
}

DateTime LocalToUniversal(const DateTime& local, long double zoneHours, bool daylightSaving) {
  const long double z = daylightSaving ? zoneHours - 1 : zoneHours;
  return DateTimeOfJulianDay(JulianDayOfDateTime(local) + z / 24);
}

DateTime UniversalToLocal(const DateTime& universal, long double zoneHours, bool daylightSaving) {
  const long double z = daylightSaving ? zoneHours - 1 : zoneHours;
  return DateTimeOfJulianDay(JulianDayOfDateTime(universal) - z / 24);
}

DateTime ClockDateTime() {
  const std::time_t now = std::time(nullptr);
  const std::tm* t = std::localtime(&now);
  if (t == nullptr) return DateTime{2000, 1, 1, 0, 0};
  return DateTime{static_cast<std::int16_t>(t->tm_year + 1900), static_cast<std::int16_t>(t->tm_mon + 1),
                  static_cast<std::int16_t>(t->tm_mday), static_cast<std::int16_t>(t->tm_hour),
                  static_cast<std::int16_t>(t->tm_min)};
}

long double GreenwichSiderealTime(const DateTime& ut) {
  // Every body of a chart asks for the sidereal time of the same instant: the last answer
  // is kept (a value of its argument alone, so keeping it changes nothing).
  thread_local DateTime lastUt{};
  thread_local long double last = 0;
  thread_local bool known = false;
  if (known && lastUt == ut) return last;
  const long double j0 = JulianDayOfDateTime(DateTime{ut.Year, ut.Month, ut.Day, 0, 0});
  const long double t0 = (j0 - kJ2000) / kDaysPerCentury;
  const long double s0 = Rev24(6.697374558L + 2400.051336L * t0 + 0.000025862L * t0 * t0);
  last = Rev24(s0 + 1.002737909L * (ut.Hour + ut.Minute / 60.0L));
  lastUt = ut;
  known = true;
  return last;
}

long double GreenwichSiderealAngle(long double T) {
  const long double degrees =
      280.46061837L + T * (13185000.770053742L + T * (0.000387933L - T / 38710000.0L));
  return Rev2Pi(degrees / DegPerRad);
}

long double LocalSiderealTime(long double greenwichHours, long double longitudeDegrees) {
  long double lst = greenwichHours - longitudeDegrees / 15;
  if (lst < 0) lst += 24;
  if (lst >= 24) lst -= 24;
  return lst;
}

long double HourAngle(long double raHours, const DateTime& ut, long double longitudeDegrees) {
  long double h = LocalSiderealTime(GreenwichSiderealTime(ut), longitudeDegrees) - raHours;
  if (h < 0) h += 24;
  return h;
}

}  // namespace yot
