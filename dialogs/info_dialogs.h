// The two information dialogs, computed once when they open: "JDLST" (the Julian Date
// and the local sidereal time of the chart instant) and "SUNMOON" (the Sun's and the
// Moon's rising and setting, the Moon's phase and the three twilights of the chart date).
#pragma once

#include <string>

#include "astro/riseset.h"
#include "base/types.h"
#include "settings/settings_record.h"

namespace yot {

struct JulianDateTexts {
  std::string julianDate;     // text 3: the Julian Day of the chart instant, 4 decimals
  std::string siderealTime;   // text 4: the local sidereal time, hh:mm
};
JulianDateTexts JulianDateSiderealTexts(const DateTime& chartUt, long double longitudeDegrees);

// Texts 3..12 and 15 of "SUNMOON", by control id.
struct SunMoonTexts {
  std::string sunRise, sunSet;            // 3, 4
  std::string moonRise, moonSet;          // 5, 6
  std::string civilBegin, civilEnd;       // 7, 8
  std::string nauticalBegin, nauticalEnd; // 9, 10
  std::string astroBegin, astroEnd;       // 11, 12
  std::string moonPhase;                  // 15
};
// For ChartDateTime at the site of the settings; times in the clock form of Use24Hour.
// moonAgeDegrees: the Moon's age of the last chart computation.
SunMoonTexts SunMoonDataTexts(const SettingsRecord& settings, const EphemerisContext& context,
                              long double moonAgeDegrees);

}  // namespace yot
