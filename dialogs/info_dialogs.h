// The two information dialogs, computed once when they open: "JDLST" (the Julian Date
// and the local sidereal time of the chart instant) and "SUNMOON" (the Sun's and the
// Moon's rising and setting, the Moon's phase and the three twilights of the chart date).
#pragma once

#include <string>

#include "astro/riseset.h"
#include "dialogs/dialog.h"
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

// "JDLST": texts 3 and 4 and an OK button only.
class JulianDateDialog : public DialogModel {
public:
  static constexpr int kJulianDate = 3, kSiderealTime = 4;
  explicit JulianDateDialog(const JulianDateTexts& texts);

protected:
  OkResult DoOk() override { return Accepted(); }
};

// "SUNMOON": the texts of SunMoonTexts and an OK button only; nothing is stored.
class SunMoonDialog : public DialogModel {
public:
  static constexpr int kSunRise = 3, kSunSet = 4, kMoonRise = 5, kMoonSet = 6;
  static constexpr int kCivilBegin = 7, kCivilEnd = 8, kNauticalBegin = 9, kNauticalEnd = 10;
  static constexpr int kAstroBegin = 11, kAstroEnd = 12, kMoonPhase = 15;
  explicit SunMoonDialog(const SunMoonTexts& texts);

protected:
  OkResult DoOk() override { return Accepted(); }
};

}  // namespace yot
