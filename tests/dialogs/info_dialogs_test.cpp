// The texts of the information dialogs: the Julian Date and sidereal time of the chart
// instant, and the Sun and Moon data of the chart date in the user's clock form.
#include <gtest/gtest.h>

#include "astro/planets.h"
#include "astro/sun_moon.h"
#include "dialogs/info_dialogs.h"
#include "settings/settings_defaults.h"

namespace yot {
namespace {

TEST(JulianDateDialog, JulianDayWithFourDecimalsAndLocalSiderealTime) {
  // 1987 April 10, 0h UT: JD 2446895.5, GMST 13h10m46s (Meeus ex. 12.a).
  JulianDateTexts t = JulianDateSiderealTexts(DateTime{1987, 4, 10, 0, 0}, 0);
  EXPECT_EQ(t.julianDate, "2446895.5000");
  EXPECT_EQ(t.siderealTime, "13:11");
  // 75° west: five hours less.
  EXPECT_EQ(JulianDateSiderealTexts(DateTime{1987, 4, 10, 0, 0}, 75).siderealTime, "08:11");
  EXPECT_EQ(JulianDateSiderealTexts(DateTime{1987, 4, 10, 19, 21}, 0).julianDate, "2446896.3062") << "0.30625 rounds to even";
}

struct SunMoonFixture {
  SettingsRecord s{};
  PlanetTheory theory;
  PlanetCache planets;
  SunMoonCache sunMoon;
  SunMoonFixture() { SetDefaults(s); }
  SunMoonTexts Texts(long double moonAge = 180) {
    return SunMoonDataTexts(s, EphemerisContext{s, theory, planets, sunMoon}, moonAge);
  }
};

TEST(SunMoonDialog, RisingAndSettingInTheChosenClockForm) {
  SunMoonFixture f;  // Halifax, 1999 January 1
  SunMoonTexts t = f.Texts();
  EXPECT_EQ(t.sunRise.rfind("Rises at ", 0), 0u) << t.sunRise;
  EXPECT_EQ(t.sunSet.rfind("Sets at ", 0), 0u) << t.sunSet;
  EXPECT_EQ(t.sunRise.substr(t.sunRise.size() - 2), "am") << t.sunRise;
  EXPECT_EQ(t.sunSet.substr(t.sunSet.size() - 2), "pm") << t.sunSet;
  EXPECT_EQ(t.civilBegin.rfind("Begins at ", 0), 0u) << t.civilBegin;
  EXPECT_EQ(t.astroEnd.rfind("Ends at ", 0), 0u) << t.astroEnd;
  EXPECT_EQ(t.moonPhase, "Full Moon");
  f.s.Use24Hour = true;
  t = f.Texts(5);
  EXPECT_EQ(t.sunSet.size(), std::string("Sets at 16:45").size()) << t.sunSet;
  EXPECT_EQ(t.sunSet.find("pm"), std::string::npos);
  EXPECT_EQ(t.moonPhase, "New Moon");
}

TEST(SunMoonDialog, PolarNightAndMidnightTwilight) {
  SunMoonFixture f;
  f.s.Latitude = 80;
  f.s.SetChartTime(DateTime{2026, 12, 21, 12, 0});
  SunMoonTexts t = f.Texts();
  EXPECT_EQ(t.sunRise, "Object Never Rises");
  EXPECT_EQ(t.sunSet, "");
  f.s.Latitude = 62;
  f.s.SetChartTime(DateTime{2026, 6, 21, 12, 0});
  t = f.Texts();
  EXPECT_EQ(t.civilBegin, "Always in Twilight");
  EXPECT_EQ(t.civilEnd, "");
  EXPECT_EQ(t.sunRise.rfind("Rises at ", 0), 0u);
}

}  // namespace
}  // namespace yot
