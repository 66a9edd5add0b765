// The time, centring, site, path and orbit dialogs as models: how each fills its fields,
// what OK reads back and stores, and where a refusal falls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "astro/apparent.h"
#include "astro/calendar.h"
#include "astro/coordinates.h"
#include "astro/planets.h"
#include "astro/sun_moon.h"
#include "dialogs/centre_dialogs.h"
#include "dialogs/directory_dialog.h"
#include "dialogs/location_dialog.h"
#include "dialogs/orbit_dialogs.h"
#include "dialogs/time_dialogs.h"
#include "settings/settings_defaults.h"

namespace yot {
namespace {

// --- ENTERTIME ----------------------------------------------------------------------

struct TimeFixture {
  SettingsRecord s = DefaultSettings();
  PlanetTheory theory;
  PlanetCache planets;
  SunMoonCache sunMoon;
  // Declared last because members are initialised in the order they are declared, and this one is
  // built from the four above.
  EphemerisContext context{s, theory, planets, sunMoon};
  std::unique_ptr<EnterTimeDialog> Open(DateTime start, bool utc = false) {
    // The clock passed in stands still at 09:41 on 25 December 2026, so that the Now button gives
    // a result that can be tested. The dialog gets a pointer to the fixture's context, so the
    // fixture must outlive it.
    return std::make_unique<EnterTimeDialog>(s, start, utc, &context, [] { return DateTime{2026, 12, 25, 9, 41}; });
  }
};

// The hour is passed separately because the field holds what the user sees: on the 12-hour clock
// 21:00 is typed as 9 with pm checked.
void Type(DialogModel& d, const DateTime& t, int hourShown) {
  d.SetText(EnterTimeDialog::kYear, std::to_string(t.Year));
  d.SetText(EnterTimeDialog::kMonth, std::to_string(t.Month));
  d.SetText(EnterTimeDialog::kDay, std::to_string(t.Day));
  d.SetText(EnterTimeDialog::kHour, std::to_string(hourShown));
  d.SetText(EnterTimeDialog::kMinute, std::to_string(t.Minute));
}

TEST(EnterTimeDialog, FillsTheTwelveHourFormOrTheUtcForm) {
  TimeFixture f;
  auto d = f.Open(DateTime{1999, 1, 1, 0, 5});
  // Five past midnight is 12:05 am on the 12-hour clock, and the minute is shown without a leading
  // zero.
  EXPECT_EQ(d->Text(EnterTimeDialog::kHour), "12");
  EXPECT_TRUE(d->Checked(EnterTimeDialog::kAm));
  EXPECT_TRUE(d->Enabled(EnterTimeDialog::kPm));
  EXPECT_FALSE(d->Checked(EnterTimeDialog::kUtc));
  EXPECT_EQ(d->Text(EnterTimeDialog::kKindText), "Local Standard Time");
  EXPECT_EQ(d->Text(EnterTimeDialog::kMinute), "5");

  auto u = f.Open(DateTime{1999, 1, 1, 21, 0}, true);
  // The UTC form uses the 24-hour clock even when the setting asks for 12 hours, so am and pm are
  // switched off and neither is checked.
  EXPECT_EQ(u->Text(EnterTimeDialog::kHour), "21");
  EXPECT_FALSE(u->Enabled(EnterTimeDialog::kAm));
  EXPECT_FALSE(u->Checked(EnterTimeDialog::kPm));
  EXPECT_TRUE(u->Checked(EnterTimeDialog::kUtc));
  EXPECT_EQ(u->Text(EnterTimeDialog::kKindText), "Universal Coordinated Time");

  f.s.DaylightSaving = true;
  EXPECT_EQ(f.Open(DateTime{1999, 7, 1, 12, 0})->Text(EnterTimeDialog::kKindText), "Daylight Savings Time");
}

TEST(EnterTimeDialog, TheUtcBoxSwitchesTheFormAndKeepsTheNumbers) {
  TimeFixture f;
  auto d = f.Open(DateTime{2026, 12, 25, 9, 30});
  // The box changes only how the fields are read. The 9 stays a 9 and is not moved by the time
  // zone.
  d->Toggle(EnterTimeDialog::kUtc, true);
  EXPECT_FALSE(d->Enabled(EnterTimeDialog::kAm));
  EXPECT_FALSE(d->Checked(EnterTimeDialog::kAm));
  EXPECT_EQ(d->Text(EnterTimeDialog::kKindText), "Universal Coordinated Time");
  EXPECT_EQ(d->Text(EnterTimeDialog::kHour), "9");
  d->Toggle(EnterTimeDialog::kUtc, false);
  EXPECT_TRUE(d->Enabled(EnterTimeDialog::kAm));
  EXPECT_TRUE(d->Checked(EnterTimeDialog::kPm)) << "cleared: pm is checked";
  ASSERT_TRUE(d->Ok());
  // The dialog opened at 9:30 am, but going to UTC and back leaves pm checked, so 9:30 now reads
  // as 21:30.
  EXPECT_EQ(d->Time(), (DateTime{2026, 12, 25, 21, 30}));
  EXPECT_FALSE(d->Utc());
}

TEST(EnterTimeDialog, TwelveHourReadings) {
  // shown hour, pm, stored hour
  const struct { int shown; bool pm; int hour; } kCases[] = {{12, false, 0}, {12, true, 12}, {1, true, 13}, {11, false, 11}};
  // 12 is the odd one: 12 am is hour 0 and 12 pm stays 12, while for the other hours pm adds 12,
  // so 1 pm is 13.
  for (const auto& c : kCases) {
    TimeFixture f;
    auto d = f.Open(DateTime{2026, 12, 25, 9, 30});
    d->SetText(EnterTimeDialog::kHour, std::to_string(c.shown));
    d->Toggle(c.pm ? EnterTimeDialog::kPm : EnterTimeDialog::kAm, true);
    ASSERT_TRUE(d->Ok()) << c.shown;
    EXPECT_EQ(d->Time().Hour, c.hour) << c.shown << (c.pm ? " pm" : " am");
  }
}

// The fields are numbered 3 year, 4 month, 5 day, 6 hour and 7 minute. The days follow the Julian
// calendar before the change of October 1582 and the Gregorian after it, so 1500 has a 29 February
// and 1700 has none.
TEST(EnterTimeDialog, RefusesWhatTheCalendarAndTheClockDoNotHave) {
  // typed date and hour, 24-hour clock, the field refused (0: accepted)
  const struct { DateTime t; int hourShown; bool h24; int refused; const char* why; } kCases[] = {
      {{2026, 4, 31, 9, 0}, 9, false, 5, "31 April"},
      {{1999, 2, 29, 9, 0}, 9, false, 5, "29 February of a common year"},
      {{1900, 2, 29, 9, 0}, 9, false, 5, "1900 is no Gregorian leap year"},
      {{1700, 2, 29, 9, 0}, 9, false, 5, "nor is 1700"},
      {{1500, 2, 29, 9, 0}, 9, false, 0, "1500 is a Julian leap year"},
      {{1582, 10, 10, 9, 0}, 9, false, 5, "a day the change of calendar dropped"},
      {{1582, 10, 15, 9, 0}, 9, false, 0, "the first Gregorian day"},
      {{2026, 12, 25, 0, 0}, 0, false, 6, "hour 0 on the 12-hour clock"},
      {{2026, 12, 25, 0, 0}, 13, false, 6, "hour 13 on the 12-hour clock"},
      {{2026, 12, 25, 0, 0}, 23, true, 0, "hour 23 on the 24-hour clock"},
      {{2026, 12, 25, 0, 0}, 24, true, 6, "hour 24"},
      {{2026, 12, 25, 0, 60}, 9, false, 7, "minute 60"},
      {{-4714, 1, 1, 0, 0}, 9, false, 3, "before the first year"},
      {{2026, 13, 1, 0, 0}, 9, false, 4, "month 13"},
  };
  for (const auto& c : kCases) {
    // A new dialog for each case, because the beeps are counted per dialog and one refusal must
    // give exactly one.
    TimeFixture f;
    // Set before the dialog opens, since the form is chosen when the fields are filled.
    f.s.Use24Hour = c.h24;
    auto d = f.Open(DateTime{2000, 1, 1, 0, 0});
    Type(*d, c.t, c.hourShown);
    const OkResult r = d->Ok();
    // 0 stands for no refused field, so accepted and refusedField must always agree.
    EXPECT_EQ(r.refusedField, c.refused) << c.why;
    EXPECT_EQ(r.accepted, c.refused == 0) << c.why;
    if (c.refused) {
      EXPECT_EQ(d->FocusField(), c.refused) << c.why;
      EXPECT_EQ(d->Beeps(), 1) << c.why;
    }
  }
}

// Local time is UT minus the zone. With zone -12, 13:00 UT on 31 December 9999 becomes 01:00 in
// the year 10000; with zone 10, 05:00 UT on the first day falls back to 19:00 the day before. The
// typed date is valid in both cases, and the year field takes the refusal.
TEST(EnterTimeDialog, AUniversalTimeWhoseLocalYearLeavesTheRangeIsRefused) {
  // zone (west positive), typed UT, the field refused (0: accepted)
  const struct { long double zone; DateTime ut; int refused; const char* why; } kCases[] = {
      {-12, {9999, 12, 31, 11, 0}, 0, "23:00 local, still 9999"},
      {-12, {9999, 12, 31, 13, 0}, 3, "01:00 local on 1 January 10000"},
      {10, {-4713, 1, 1, 12, 0}, 0, "02:00 local on the first day"},
      {10, {-4713, 1, 1, 5, 0}, 3, "19:00 local the day before the first year"},
  };
  for (const auto& c : kCases) {
    TimeFixture f;
    f.s.TimeZone = c.zone;
    auto d = f.Open(DateTime{2000, 1, 1, 0, 0}, true);
    // The form opened as UTC, so the hour is typed on the 24-hour clock.
    Type(*d, c.ut, c.ut.Hour);
    const OkResult r = d->Ok();
    EXPECT_EQ(r.refusedField, c.refused) << c.why;
    EXPECT_EQ(r.accepted, c.refused == 0) << c.why;
  }
}

TEST(EnterTimeDialog, EventButtonsSetTheHeldDateToTheEventOrBeep) {
  TimeFixture f;
  f.s.Latitude = -41.28664L;  // Wellington
  f.s.Longitude = -174.77557L;
  // East is negative: zone -12 is 12 hours ahead of UT.
  f.s.TimeZone = -12;
  auto d = f.Open(DateTime{2026, 12, 25, 21, 0});
  d->SetText(EnterTimeDialog::kDay, "3");  // typed, then replaced by the button
  d->Press(EnterTimeDialog::kSunset);
  // The button works from the date the dialog holds, not from the day typed in the field, so the 3
  // gives way to 25.
  EXPECT_EQ(d->Text(EnterTimeDialog::kDay), "25");
  EXPECT_TRUE(d->Checked(EnterTimeDialog::kPm));
  const int hour = std::stoi(d->Text(EnterTimeDialog::kHour));
  // Either hour is accepted, so the test does not hang on the exact minute of sunset.
  EXPECT_TRUE(hour == 7 || hour == 8) << "a summer sunset in Wellington, standard time: " << hour << " pm";
  ASSERT_TRUE(d->Ok());
  // The hour shown is 7 or 8 with pm checked, so adding 12 gives the stored hour.
  EXPECT_EQ(d->Time().Hour, hour + 12);

  // Polar night: Sunrise beeps and changes nothing.
  f.s.Latitude = 80;
  f.s.Longitude = 0;
  f.s.TimeZone = 0;
  auto polar = f.Open(DateTime{2026, 12, 21, 12, 0});
  polar->Press(EnterTimeDialog::kSunrise);
  // The Sun does not rise at 80° north on this date, so there is no time to set and the noon the
  // dialog opened with stays.
  EXPECT_EQ(polar->Beeps(), 1);
  EXPECT_EQ(polar->Text(EnterTimeDialog::kHour), "12");

  // A day on which the Moon sets but does not rise: Moonset is accepted, Moonrise beeps.
  f.s = DefaultSettings();
  DateTime day{2026, 1, 1, 12, 0};
  RiseSetTimes moon;
  // The Moon rises about 50 minutes later each day, so roughly once a month a day passes without a
  // moonrise and 60 days are enough to meet one. The count starts on 1 January and ends by 1
  // March, so the month carry needs no change of year.
  for (int i = 0; i < 60; ++i, day.Day = static_cast<std::int16_t>(day.Day + 1)) {
    if (day.Day > DaysInMonth(day.Year, day.Month)) {
      day.Day = 1;
      ++day.Month;
    }
    moon = MoonRiseSet(day, f.s.Latitude, f.s.Longitude, f.s.TimeZone, false);
    // Leaving here keeps day and moon together, both for the day found; the checks below use the
    // two as a pair.
    if (moon.Flag == MoonNoRise) break;
  }
  // Stops the test if no such day turned up, because the beeps below would then mean nothing.
  ASSERT_EQ(moon.Flag, MoonNoRise);
  auto m = f.Open(day);
  m->Press(EnterTimeDialog::kMoonrise);
  EXPECT_EQ(m->Beeps(), 1);
  m->Press(EnterTimeDialog::kMoonset);
  // Still the one beep from Moonrise: Moonset found its event.
  EXPECT_EQ(m->Beeps(), 1);
  ASSERT_TRUE(m->Ok());
  // The expected time goes through the same AtEventTime as the program, so the rounding to minutes
  // agrees.
  EXPECT_EQ(m->Time(), AtEventTime(day, moon.Set));
}

TEST(EnterTimeDialog, NowTakesTheClockAsLocalTime) {
  TimeFixture f;
  auto d = f.Open(DateTime{1999, 1, 1, 21, 0}, true);
  // The dialog was opened in UTC, and Now also switches it back to local time, as the Utc() check
  // below shows.
  d->Press(EnterTimeDialog::kNow);
  ASSERT_TRUE(d->Ok());
  EXPECT_EQ(d->Time(), (DateTime{2026, 12, 25, 9, 41}));
  EXPECT_FALSE(d->Utc());
  f.s.PcClockIsUtc = true;  // zone 4: the clock's 09:41 UT is 05:41 local
  auto u = f.Open(DateTime{1999, 1, 1, 21, 0});
  u->Press(EnterTimeDialog::kNow);
  ASSERT_TRUE(u->Ok());
  // 09:41 minus the 4 hours of the zone.
  EXPECT_EQ(u->Time(), (DateTime{2026, 12, 25, 5, 41}));
}

// --- ENTERTIMESTEP, ANIMATIONSPEED, TRAILSETTINGS -------------------------------------

TEST(TimeStepDialog, ShowsTheCountAndUnitAndStoresThem) {
  // Unit 0 means a step from the built-in table, picked by TimeStepIndex; any other unit means a
  // step the user entered.
  SettingsRecord s = DefaultSettings();  // unit 0: the table's "1 day"
  TimeStepDialog d(s);
  EXPECT_EQ(d.Text(TimeStepDialog::kCount), "1.000");
  // The radio buttons follow on from kMinutes: +1 is hours, +2 days. The stored unit is one more
  // than the offset, because 0 is taken by the table, so Hours is stored as 2.
  EXPECT_TRUE(d.Checked(TimeStepDialog::kMinutes + 2)) << "the table's step in its own unit, days";
  d.SetText(TimeStepDialog::kCount, "1.5");
  d.Toggle(TimeStepDialog::kMinutes + 1, true);  // Hours
  ASSERT_TRUE(d.Ok());
  d.Store(s);
  EXPECT_EQ(s.TimeStepUnit, 2);
  EXPECT_EQ(static_cast<long double>(s.TimeStepCount), 1.5L);
  // The dialog can be read again after Ok(), so the same one serves for the refusal of a count
  // that is too large.
  d.SetText(TimeStepDialog::kCount, "1000.5");
  EXPECT_EQ(d.Ok().refusedField, TimeStepDialog::kCount);
}

// The dialog shows a table step as a count and a unit, yet must not turn it into an entered step
// when the user changes nothing. Otherwise simply opening the dialog and pressing OK would lose
// the place in the table.
TEST(TimeStepDialog, ATableStepShowsAsItsLengthAndOkWithoutAnEditKeepsTheTable) {
  // index, shown count, shown radio (100 minutes .. 104 years)
  const struct { int index; const char* count; int radio; } kCases[] = {
      {0, "1.000", 100}, {6, "45.000", 100}, {11, "12.000", 101}, {17, "30.000", 102},
      {18, "2.000", 103}, {19, "91.000", 102}, {22, "2.000", 104}, {23, "1461.000", 102},
  };
  for (const auto& c : kCases) {
    SettingsRecord s = DefaultSettings();
    s.TimeStepIndex = static_cast<std::uint16_t>(c.index);
    // A copy for the comparison below, which goes over the whole record byte by byte, so a change
    // to any setting would show.
    const SettingsRecord before = s;
    TimeStepDialog d(s);
    EXPECT_EQ(d.Text(TimeStepDialog::kCount), c.count) << c.index;
    EXPECT_TRUE(d.Checked(c.radio)) << c.index;
    ASSERT_TRUE(d.Ok());
    d.Store(s);
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << "the table step stays: " << c.index;
  }
  // Another unit is an entered step of its own.
  SettingsRecord s = DefaultSettings();
  TimeStepDialog d(s);
  // The count still reads 1.000, but one hour is not the table's one day, so the change of radio
  // button alone makes it an entered step.
  d.Toggle(TimeStepDialog::kMinutes + 1, true);
  ASSERT_TRUE(d.Ok());
  d.Store(s);
  EXPECT_EQ(s.TimeStepUnit, 2);
  EXPECT_EQ(static_cast<long double>(s.TimeStepCount), 1.0L);
}

TEST(AnimationSpeedAndTrailSettings, RangesAndOrder) {
  SettingsRecord s = DefaultSettings();
  AnimationSpeedDialog a(s);
  EXPECT_EQ(a.Text(3), "0");
  // One above the range, one below it, a fraction and a word; 60 itself is accepted further down.
  for (const char* bad : {"61", "-1", "2.5", "x"}) {
    a.SetText(3, bad);
    EXPECT_EQ(a.Ok().refusedField, 3) << bad;
  }
  a.SetText(3, "60");
  EXPECT_TRUE(a.Ok());

  TrailSettingsDialog t(s);
  EXPECT_EQ(t.Text(TrailSettingsDialog::kCount), "50");
  EXPECT_TRUE(t.Checked(TrailSettingsDialog::kHourOnly));
  // Both fields are out of range at first, to show that the count is checked before the interval.
  // Then each is put right in turn: 9 is too small for the count and 100 is accepted, 11 is too
  // large for the interval and 10 is accepted.
  t.SetText(TrailSettingsDialog::kCount, "9");
  t.SetText(TrailSettingsDialog::kInterval, "11");
  EXPECT_EQ(t.Ok().refusedField, TrailSettingsDialog::kCount) << "3 before 4";
  t.SetText(TrailSettingsDialog::kCount, "100");
  EXPECT_EQ(t.Ok().refusedField, TrailSettingsDialog::kInterval);
  t.SetText(TrailSettingsDialog::kInterval, "10");
  t.Toggle(TrailSettingsDialog::kInUt, true);
  ASSERT_TRUE(t.Ok());
  SettingsRecord stored = s;
  t.Store(stored);
  EXPECT_EQ(stored.TrailCount, 100);
  EXPECT_EQ(stored.TrailLabelInterval, 10);
  EXPECT_TRUE(stored.TrailTimeInUt);
}

// --- CENTERONRADEC, CENTERONALTAZ -----------------------------------------------------

struct RaDecCase {
  const char* h; const char* hm; const char* d; const char* dm;
  int refused;
  const char* why;
};

TEST(CentreRaDecDialog, ShowsSplitAnglesAndKeepsAnUneditedCentre) {
  SettingsRecord s = DefaultSettings();
  // Declination is stored in 364 units to the degree, so -182 is half a degree south.
  s.CentreDec = -182;  // -0.5°
  // Right ascension is stored in 2730 units to the hour, so a full turn is 65520 and this is the
  // last unit before it. The minutes are cut, not rounded, because 60.0 would be no valid entry.
  s.CentreRa = 65519;  // 23 h 59.98 min, shown as 59.9
  CentreRaDecDialog d(s);
  // The sign has to show on the zero, as the minutes field carries none.
  EXPECT_EQ(d.Text(6), "-0");
  EXPECT_EQ(d.Text(7), "30.0");
  EXPECT_EQ(d.Text(3), "23");
  EXPECT_EQ(d.Text(4), "59.9");
  EXPECT_TRUE(d.Checked(CentreRaDecDialog::kEpoch2000));
  EXPECT_FALSE(d.Enabled(CentreRaDecDialog::kCentreScope)) << "no telescope";
  ASSERT_TRUE(d.Ok());
  SettingsRecord stored = s;
  d.Store(stored);
  // Reading back the 59.9 shown would give 65515, so the stored value must be kept when no field
  // was edited.
  EXPECT_EQ(stored.CentreRa, 65519) << "OK without an edit keeps the stored centre";
  EXPECT_EQ(stored.CentreDec, -182);
}

TEST(CentreRaDecDialog, ReadsTheFieldsWithTheSignRuleAndTruncates) {
  // The angle is whole plus minutes, times 2730 or 364, cut to a whole number. 5 h 22.0 min is
  // 13650 + 1001 = 14651 exactly, where a slightly low product would be cut to 14650. -10° 30' is
  // -10.5 times 364 = -3822. An angle beyond the pole is refused at the degrees, field 6, even
  // when the minutes push it over.
  const struct { const char* h; const char* hm; const char* d; const char* dm; int ra, dec, refused; const char* why; } kCases[] = {
      {"23", "59.9", "0", "0", 65515, 0, 0, "23 h 59.9 min accepted"},
      {"23", "60", "0", "0", 0, 0, 4, "minutes above 59.9"},
      {"24", "0", "0", "0", 0, 0, 3, "24 h"},
      {"5", "22.0", "10", "0", 14651, 3640, 0, "22.0 min is 14651 units, not 14650"},
      {"1", "0", "-0", "30", 2730, -182, 0, "a minus sign on 0 makes the minutes negative"},
      {"1", "0", "-10", "30", 2730, -3822, 0, "-10° 30'"},
      {"1", "0", "90", "1", 0, 0, 6, "beyond the pole"},
      {"1", "0", "-91", "0", 0, 0, 6, "below -90"},
      {"x", "0", "0", "0", 0, 0, 3, "not a number"},
  };
  for (const auto& c : kCases) {
    SettingsRecord s = DefaultSettings();
    CentreRaDecDialog d(s);
    d.SetText(3, c.h);
    d.SetText(4, c.hm);
    d.SetText(6, c.d);
    d.SetText(7, c.dm);
    const OkResult r = d.Ok();
    EXPECT_EQ(r.refusedField, c.refused) << c.why;
    if (c.refused) {
      EXPECT_EQ(d.FocusField(), c.refused) << c.why;
      // A refused dialog has nothing to store, so the remaining checks are passed over.
      continue;
    }
    d.Store(s);
    EXPECT_EQ(s.CentreRa, c.ra) << c.why;
    EXPECT_EQ(s.CentreDec, c.dec) << c.why;
  }
}

TEST(CentreRaDecDialog, TheEpoch1950IsPrecessedAndCenterScopeSendsWithoutMovingTheChart) {
  SettingsRecord s = DefaultSettings();
  CentreRaDecDialog d(s);
  d.SetText(3, "12");
  d.SetText(4, "0");
  d.SetText(6, "45");
  d.SetText(7, "0");
  // The typed place counts as one of 1950 and is precessed to 2000 before it is stored, since the
  // chart's centre is held in J2000.
  d.Toggle(CentreRaDecDialog::kEpoch1950, true);
  ASSERT_TRUE(d.Ok());
  d.Store(s);
  long double ra = 12, dec = 45;
  Precess(ra, dec, 1950, 2000);
  // Cut toward zero in the same units as the dialog uses.
  EXPECT_EQ(s.CentreRa, static_cast<int>(std::trunc(ra * 2730)));
  EXPECT_EQ(s.CentreDec, static_cast<int>(std::trunc(dec * 364)));
  // The value without any precession, to show that the epoch button has an effect.
  EXPECT_NE(s.CentreRa, 12 * 2730);

  long double sentRa = -1, sentDec = -1;
  SettingsRecord t = DefaultSettings();
  // Passing a function to send the place is what switches the Center Scope button on.
  CentreRaDecDialog scope(t, [&](long double r, long double de) { sentRa = r; sentDec = de; });
  EXPECT_TRUE(scope.Enabled(CentreRaDecDialog::kCentreScope));
  // Only the hours and degrees are typed. The minutes stay as filled from the default centre, 5 h
  // 30 min and 0°, so the place sent is 6.5 hours and -20°.
  scope.SetText(3, "6");
  scope.SetText(6, "-20");
  scope.Press(CentreRaDecDialog::kCentreScope);
  EXPECT_TRUE(scope.EndedWithOk());
  EXPECT_TRUE(scope.SentToScope());
  // One stored unit of leeway, 1/2730 of an hour and 1/364 of a degree.
  EXPECT_NEAR(sentRa, 6.5L, 1.0L / 2730);
  EXPECT_NEAR(sentDec, -20, 1.0L / 364);
  // A refused reading sends nothing.
  CentreRaDecDialog refused(t, [&](long double, long double) { sentRa = -99; });
  refused.SetText(3, "24");
  refused.Press(CentreRaDecDialog::kCentreScope);
  EXPECT_FALSE(refused.EndedWithOk());
  EXPECT_EQ(refused.FocusField(), 3);
  EXPECT_NE(sentRa, -99);
}

TEST(CentreAzAltDialog, ShowsTheCentreOnTheHorizonAndCentresOnTheTypedDirection) {
  SettingsRecord s = DefaultSettings();
  const DateTime ut{1999, 1, 2, 1, 0};
  CentreAzAltDialog d(s, ut);
  // 5.5 hours and 0° are the default centre, turned here into azimuth and altitude for the same
  // instant and site the dialog gets.
  const HorizontalPlace here = EquatorialToHorizontal(5.5L, 0, ut, s.Latitude, s.Longitude, SwitchesOf(s));
  // The whole degrees are cut, as the rest goes into the minutes field.
  EXPECT_EQ(d.Text(3), std::to_string(static_cast<int>(here.AzimuthDegrees)));
  ASSERT_TRUE(d.Ok());
  SettingsRecord kept = s;
  d.Store(kept);
  // Going to the horizon and back would shift the centre by the rounding in the fields, so without
  // an edit the stored one is kept.
  EXPECT_EQ(kept.CentreRa, s.CentreRa) << "no edit: the centre stays";

  d.SetText(3, "180");
  d.SetText(4, "0");
  d.SetText(6, "30");
  d.SetText(7, "0");
  ASSERT_TRUE(d.Ok());
  d.Store(s);
  // The typed azimuth 180° and altitude 30° go the opposite way, from the horizon to right
  // ascension and declination, and are then cut to stored units.
  const EquatorialPlace p = HorizontalToEquatorial(180, 30, ut, s.Latitude, s.Longitude, SwitchesOf(s));
  EXPECT_EQ(s.CentreRa, TruncatedUnits(p.RaHours * 2730));
  EXPECT_EQ(s.CentreDec, TruncatedUnits(p.DecDegrees * 364));

  // Azimuth runs from 0 up to but not including 360: 359° 59.9' is accepted.
  d.SetText(3, "360");
  EXPECT_EQ(d.Ok().refusedField, 3);
  d.SetText(3, "359");
  d.SetText(4, "59.9");
  EXPECT_TRUE(d.Ok());
  d.SetText(6, "-90");
  // The minutes take the sign of the degrees, so this is a tenth of a minute below the nadir and
  // the refusal falls on the degrees.
  d.SetText(7, "0.1");
  EXPECT_EQ(d.Ok().refusedField, 6);
}

// --- GEOGDIALOG ---------------------------------------------------------------------

LocationTable Sites() {
  LocationTable t;
  AddLocation(t, 44.6L, 63.6L, 4, "Canada:Halifax NS");
  AddLocation(t, -41.28664L, -174.77557L, -12, "New Zealand:Wellington");
  AddLocation(t, 27.70169L, -85.32060L, -5.75L, "Nepal:Kathmandu");
  return t;
}

TEST(LocationDialog, FillsTheSortedListAndChoosingAnEntryFillsTheFields) {
  SettingsRecord s = DefaultSettings();
  LocationDialog d(s, Sites());
  const Control* list = d.Find(LocationDialog::kList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->items, (std::vector<std::string>{"Canada:Halifax NS", "Nepal:Kathmandu", "New Zealand:Wellington"}));
  EXPECT_EQ(d.Selection(LocationDialog::kList), 0) << "the entry of the current name";
  EXPECT_EQ(d.Text(LocationDialog::kTimeZone), "4.0");
  // Row 1 of the sorted list is Kathmandu, although it was added last; the fields must follow the
  // row on show and not the order of the table.
  d.Select(LocationDialog::kList, 1);
  EXPECT_EQ(d.Text(LocationDialog::kTimeZone), "-5.75") << "a quarter-hour zone keeps both decimals";
  EXPECT_EQ(d.Text(LocationDialog::kName), "Nepal:Kathmandu");
  EXPECT_EQ(d.Text(LocationDialog::kLonWhole), "-85");
  ASSERT_TRUE(d.Ok());
  d.Store(s);
  EXPECT_EQ(static_cast<long double>(s.TimeZone), RoundToFloat48(-5.75L));
  EXPECT_EQ(s.LocationName.Str(), "Nepal:Kathmandu");
  // The fields hold tenths of a minute, so the place read back differs a little from the table:
  // .3206° is 19.24 minutes. The leeway of 1/1200 degree is half a tenth of a minute.
  EXPECT_NEAR(static_cast<long double>(s.Longitude), -85.32060L, 1.0L / 1200) << "to the tenth of a minute";
}

TEST(LocationDialog, OfTwoEntriesOfOneNameTheLastGivesThePlaceAndTheChosenRowStays) {
  SettingsRecord s = DefaultSettings();
  LocationTable table = Sites();
  AddLocation(table, 10, 20, 1, "Nepal:Kathmandu");
  LocationDialog d(s, table);
  // The two entries of this name stand in rows 1 and 2 of the sorted list.
  d.Select(LocationDialog::kList, 2);  // the second "Nepal:Kathmandu" of the sorted list
  // The place is looked up by name, yet the selection must not jump to the other row with that
  // name.
  EXPECT_EQ(d.Selection(LocationDialog::kList), 2);
  EXPECT_EQ(d.Text(LocationDialog::kLatWhole), "10") << "the last entry of the name";
}

TEST(LocationDialog, ChecksInTheirOrderAndTheBlankName) {
  // longitude whole, minutes, latitude whole, zone, name; refused field (0 accepted)
  const struct { const char* lon; const char* lonMin; const char* lat; const char* zone; int refused; const char* why; } kCases[] = {
      {"-180", "0.0", "10", "0", 6, "-180° is refused"},
      {"180", "0.0", "10", "0", 0, "+180° is accepted"},
      {"179", "60", "10", "0", 7, "minutes above 59.9"},
      {"-180", "0.0", "95", "0", 6, "longitude is read first"},
      {"10", "0", "-90", "0", 0, "the south pole"},
      {"10", "0", "90.5", "0", 3, "latitude beyond 90"},
      {"10", "0", "10", "12.5", 8, "zone 12.5"},
      {"10", "0", "10", "-14", 0, "Kiribati, UT+14"},
      {"10", "0", "10", "-14.5", 8, "beyond UT+14"},
  };
  // Longitude, fields 6 and 7, is read before latitude, field 3, and the zone, field 8, comes
  // last; so with both -180 and 95 typed the refusal falls on 6. Longitude may reach +180 but not
  // -180, which is the same meridian. The zone goes from 12 in the west to -14 in the east.
  for (const auto& c : kCases) {
    SettingsRecord s = DefaultSettings();
    LocationDialog d(s, Sites());
    d.SetText(LocationDialog::kLonWhole, c.lon);
    d.SetText(LocationDialog::kLonMinutes, c.lonMin);
    d.SetText(LocationDialog::kLatWhole, c.lat);
    // Minutes left from the site on show would push the -90° case past the pole.
    d.SetText(LocationDialog::kLatMinutes, "0");
    d.SetText(LocationDialog::kTimeZone, c.zone);
    EXPECT_EQ(d.Ok().refusedField, c.refused) << c.why;
  }
  SettingsRecord s = DefaultSettings();
  LocationDialog d(s, Sites());
  d.SetText(LocationDialog::kName, "   ");
  // A blank name is accepted and gets a substitute when stored; it is no reason for a refusal.
  ASSERT_TRUE(d.Ok());
  d.Store(s);
  EXPECT_EQ(s.LocationName.Str(), "Unknown");
}

TEST(LocationDialog, AddDeleteAndSave) {
  SettingsRecord s = DefaultSettings();
  LocationDialog d(s, Sites());
  // Add of a name already there makes a second entry; Delete of it removes both.
  d.Press(LocationDialog::kAdd);
  EXPECT_EQ(d.Table().size(), 4u);
  EXPECT_EQ(d.Find(LocationDialog::kList)->items.size(), 4u);
  const Control* added = d.Find(LocationDialog::kList);
  // Stops the test when nothing is selected; -1 turned into an unsigned index would read far
  // outside the list.
  ASSERT_GE(added->selection, 0);
  EXPECT_EQ(added->items[static_cast<std::size_t>(added->selection)], "Canada:Halifax NS");
  d.Press(LocationDialog::kDelete);
  // Delete goes by name, so both Halifax entries leave and two of the four remain.
  EXPECT_EQ(d.Table().size(), 2u);
  EXPECT_EQ(d.Selection(LocationDialog::kList), -1);
  d.Press(LocationDialog::kDelete);
  EXPECT_EQ(d.Beeps(), 1) << "Delete without a selection";

  // A long name is listed as stored, so it can be chosen and deleted.
  d.SetText(LocationDialog::kName, "Antarctica:McMurdo Station Ice Runway");
  d.Press(LocationDialog::kAdd);
  const Control* list = d.Find(LocationDialog::kList);
  ASSERT_GE(list->selection, 0);
  // The name is cut to 25 characters when stored. The list must show the cut form, since Delete
  // looks for the name as it stands in the table.
  EXPECT_EQ(list->items[static_cast<std::size_t>(list->selection)], "Antarctica:McMurdo Statio");
  d.Press(LocationDialog::kDelete);
  EXPECT_EQ(d.Table().size(), 2u);

  // A refused reading adds nothing.
  d.SetText(LocationDialog::kTimeZone, "13");
  d.Press(LocationDialog::kAdd);
  EXPECT_EQ(d.Table().size(), 2u);
  EXPECT_EQ(d.FocusField(), LocationDialog::kTimeZone);
  // Puts a valid zone back, because Save below ends the dialog with OK and would be refused with
  // 13 in the field.
  d.SetText(LocationDialog::kTimeZone, "4");

  // Full: Add beeps.
  LocationTable full;
  // The entries share one name; the limit is on their number.
  for (std::size_t i = 0; i < kMaxLocations; ++i) AddLocation(full, 0, 0, 0, "x");
  LocationDialog f(s, full);
  f.Press(LocationDialog::kAdd);
  EXPECT_EQ(f.Beeps(), 1);
  EXPECT_EQ(f.Table().size(), kMaxLocations);

  EXPECT_FALSE(d.SaveRequested());
  d.Press(LocationDialog::kSave);
  // Save ends the dialog as OK does and also leaves a flag, by which the caller knows that the
  // table is to be written.
  EXPECT_TRUE(d.SaveRequested());
  EXPECT_TRUE(d.EndedWithOk());
}

TEST(LocationDialog, ADoubleClickChoosesAndActsAsOk) {
  SettingsRecord s = DefaultSettings();
  LocationDialog d(s, Sites());
  // Row 2 is Wellington. Activate fills the fields from that row before it reads them, so Store
  // gets the new site and not the one the dialog opened with.
  ASSERT_TRUE(d.Activate(LocationDialog::kList, 2));
  d.Store(s);
  EXPECT_EQ(s.LocationName.Str(), "New Zealand:Wellington");
  EXPECT_EQ(static_cast<long double>(s.TimeZone), -12);
}

// --- DIRECTORYSETUP -------------------------------------------------------------------

TEST(DirectorySetupDialog, PathsKeepTheirCaseAndInnerBlanks) {
  ProfilePaths p;
  p.LocationFile = "/usr/share/yotasphere/location.yot";
  DirectorySetupDialog d(p);
  EXPECT_EQ(d.Text(DirectorySetupDialog::kLocationFile), p.LocationFile);
  // Blanks around the path are dropped, while those inside it and the capitals stay, since they
  // are part of the name on a case-sensitive file system.
  d.SetText(DirectorySetupDialog::kUserFile, "  /home/Ann/My Sky/objects.txt ");
  d.SetText(DirectorySetupDialog::kNotesDir, "/home/Ann/Observing Notes/");
  ASSERT_TRUE(d.Ok());
  EXPECT_EQ(d.Paths().UserFile, "/home/Ann/My Sky/objects.txt");
  EXPECT_EQ(d.Paths().NotesDir, "/home/Ann/Observing Notes/");
  // A field that was not edited comes back as it went in.
  EXPECT_EQ(d.Paths().LocationFile, p.LocationFile);
}

// --- DEFINEORBIT -------------------------------------------------------------------

TEST(DefineOrbitDialog, KindRelabelsAndDecidesWhetherTheMeanAnomalyIsRead) {
  SettingsRecord s = DefaultSettings();
  // The default slot is a comet, for which the mean anomaly has no meaning; its field shows a
  // remark instead of a number.
  DefineOrbitDialog d(s.Orbit(1));
  EXPECT_EQ(d.Text(DefineOrbitDialog::kNameLabel), "Comet Name:");
  EXPECT_EQ(d.Text(DefineOrbitDialog::kMeanAnomaly), "not used for comets");
  // Text that would be refused if it were read, to show that the field is passed over for a comet.
  d.SetText(DefineOrbitDialog::kMeanAnomaly, "garbage");
  ASSERT_TRUE(d.Ok()) << "a comet does not read field 39";
  d.Toggle(DefineOrbitDialog::kAsteroid, true);
  EXPECT_EQ(d.Text(DefineOrbitDialog::kNameLabel), "Asteroid Name:");
  EXPECT_EQ(d.Text(DefineOrbitDialog::kDateLabel), "Date of Epoch:");
  EXPECT_EQ(d.Text(DefineOrbitDialog::kQLabel), "Semimajor Axis (a,AU):");
  // The change of kind also fills the field with the number, so the text typed for the comet does
  // not remain to be refused.
  EXPECT_EQ(d.Text(DefineOrbitDialog::kMeanAnomaly), "0.00000");
  d.SetText(DefineOrbitDialog::kMeanAnomaly, "123.4");
  // The month is read as a number and rounded to a whole one, so 6.6 becomes 7.
  d.SetText(DefineOrbitDialog::kMonth, "6.6");
  d.SetText(DefineOrbitDialog::kName, "(4) Vesta");
  ASSERT_TRUE(d.Ok());
  EXPECT_EQ(d.Slot().Kind, static_cast<Byte>(OrbitKind::Asteroid));
  EXPECT_EQ(static_cast<long double>(d.Slot().MeanAnomaly), RoundToFloat48(123.4L));
  EXPECT_EQ(d.Slot().Month, 7) << "rounded";
  EXPECT_EQ(d.Slot().Name.Str(), "(4) Vesta");
}

TEST(DefineOrbitDialog, FieldsAreReadInOrderAndAngleStaysInsideTheTurn) {
  // field, text, refused
  const struct { int field; const char* text; int refused; } kCases[] = {
      {DefineOrbitDialog::kNode, "360.5", DefineOrbitDialog::kNode},
      {DefineOrbitDialog::kNode, "360", DefineOrbitDialog::kNode},
      {DefineOrbitDialog::kNode, "359.99999", 0},
      {DefineOrbitDialog::kPerihelion, "360", DefineOrbitDialog::kPerihelion},
      {DefineOrbitDialog::kYear, "10000", DefineOrbitDialog::kYear},
      {DefineOrbitDialog::kMonth, "12.6", DefineOrbitDialog::kMonth},
      {DefineOrbitDialog::kDay, "0.5", DefineOrbitDialog::kDay},
      {DefineOrbitDialog::kQ, "0.0009", DefineOrbitDialog::kQ},
      {DefineOrbitDialog::kEccentricity, "2.1", DefineOrbitDialog::kEccentricity},
      {DefineOrbitDialog::kInclination, "-90.1", DefineOrbitDialog::kInclination},
      {DefineOrbitDialog::kMagG, "51", DefineOrbitDialog::kMagG},
  };
  // The angles must stay below 360, so 359.99999 passes and 360 does not. A month of 12.6 is
  // refused, since it would round to 13.
  for (const auto& c : kCases) {
    SettingsRecord s = DefaultSettings();
    DefineOrbitDialog d(s.Orbit(2));
    d.SetText(c.field, c.text);
    // H gets a valid 5 in every case but the last, where 99 is out of range as well.
    d.SetText(DefineOrbitDialog::kMagH, c.field == DefineOrbitDialog::kMagG ? "99" : "5");
    const OkResult r = d.Ok();
    // With H refused too, G's refusal shows that H (17) is read before G (18).
    const int expected = c.field == DefineOrbitDialog::kMagG ? DefineOrbitDialog::kMagH : c.refused;
    // The field and text are printed on a failure, because several cases share one field.
    EXPECT_EQ(r.refusedField, expected) << c.field << " " << c.text;
  }
  SettingsRecord s = DefaultSettings();
  DefineOrbitDialog d(s.Orbit(2));
  // Two bad fields at once: only the first in reading order is reported.
  d.SetText(DefineOrbitDialog::kYear, "x");
  d.SetText(DefineOrbitDialog::kNode, "400");
  EXPECT_EQ(d.Ok().refusedField, DefineOrbitDialog::kYear) << "5 is read before 11";
}

}  // namespace
}  // namespace yot
