// The chart instant: the step table, entered steps, single steps, animation on the
// timer, following the PC clock, and the other periodic jobs of the tick.
#include <gtest/gtest.h>

#include <cmath>

#include "app/commands.h"
#include "app/status_line.h"
#include "app/time_control.h"
#include "astro/calendar.h"
#include "shell_test_support.h"

namespace yot {
namespace {

using test::ShellFixture;

// Checks how the chart time moves: first the step lengths and the calendar limits by themselves,
// then commands and timer ticks run through the shell fixture. A command or tick changes the
// settings and asks the fake host to draw, and the fake host may call back for the new instant.
// The tests therefore read the chart time from the settings and the reason for drawing from the
// host. Most start from the default chart time, 21:00 on 1 January 1999, with a step of one day,
// and set the fake clock before the command or tick that reads it.
TEST(TimeSteps, TableEntriesAreTheStoredFractionsOfADay) {
  // index, text shown in the status box, days: the whole table
  struct Entry { int index; const char* text; long double days; };
  // Months and years are fixed counts of days, not calendar steps: 6 months are 182 days, and 4
  // years are 1461, one more than twice the 730 of 2 years. The last two rows lie just outside the
  // table and give a step of zero.
  const Entry kTable[] = {
      {0, "1 min", 1.0L / 1440},   {1, "2 mins", 2.0L / 1440},   {2, "5 mins", 5.0L / 1440},
      {3, "10 mins", 10.0L / 1440}, {4, "15 mins", 15.0L / 1440}, {5, "30 mins", 30.0L / 1440},
      {6, "45 mins", 45.0L / 1440}, {7, "1 hour", 1.0L / 24},     {8, "2 hours", 2.0L / 24},
      {9, "4 hours", 4.0L / 24},    {10, "6 hours", 6.0L / 24},   {11, "12 hours", 12.0L / 24},
      {12, "1 day", 1},             {13, "2 days", 2},            {14, "4 days", 4},
      {15, "7 days", 7},            {16, "14 days", 14},          {17, "30 days", 30},
      {18, "2 months", 60},         {19, "3 months", 91},         {20, "6 months", 182},
      {21, "1 year", 365},          {22, "2 years", 730},         {23, "4 years", 1461},
      {-1, "Error", 0},             {24, "Error", 0}};
  for (const Entry& e : kTable) {
    // The comparison is exact, so the expected fraction must first be rounded to the 48-bit
    // format; 1/1440 has no finite binary form.
    EXPECT_EQ(TableStepDays(e.index), RoundToFloat48(e.days)) << e.index;
    SettingsRecord s{};
    // The index is unsigned in the record, so -1 is stored as 65535, which must also count as
    // outside the table.
    s.TimeStepIndex = std::uint16_t(e.index);
    EXPECT_EQ(StatusBoxStepText(s), e.text) << e.index;
    EXPECT_EQ(TimeStepDays(s), TableStepDays(e.index)) << e.index;
  }
}

TEST(TimeSteps, EnteredStepsUseFixedMonthsAndYears) {
  // unit, count, days
  struct Case { int unit; long double count; long double days; };
  // A month counts as 30 days, so 2 months make 60, and a year as 365. Unit 6 is not a known unit
  // and gives no step.
  const Case kCases[] = {{1, 90, 90.0L / 1440}, {2, 1.5L, 1.5L / 24}, {3, 2.5L, 2.5L},
                         {4, 2, 60},            {5, 1, 365},          {6, 3, 0}};
  for (const Case& c : kCases) {
    SettingsRecord s{};
    s.TimeStepUnit = std::uint8_t(c.unit);
    s.TimeStepCount = c.count;
    // The count is rounded when stored, so the expected value is that rounded count times the days
    // of one unit, here days / count.
    EXPECT_NEAR(TimeStepDays(s), RoundToFloat48(c.count) * (c.days / c.count), 1e-12L) << c.unit;
  }
}

TEST(TimeSteps, StepsStayInsideTheCalendar) {
  EXPECT_EQ(StepDateTime({1999, 1, 1, 21, 0}, 1.0L / 24, true), (DateTime{1999, 1, 1, 22, 0}));
  EXPECT_EQ(StepDateTime({2000, 3, 1, 0, 30}, 1, false), (DateTime{2000, 2, 29, 0, 30}));
  // Going past either end of the calendar gives no value, so a caller must check the result before
  // using it.
  EXPECT_FALSE(StepDateTime({9999, 12, 31, 23, 0}, 1, true).has_value());
  EXPECT_FALSE(StepDateTime({-4713, 1, 1, 12, 0}, 400, false).has_value());
}

TEST(TimeSteps, IncreaseAndDecreaseStopAtTheEndsAndReturnToTheTable) {
  ShellFixture f;
  f.Settings().TimeStepIndex = 23;
  // An entered step is active, and the command must drop it for the table even though the index is
  // already at its end.
  f.Settings().TimeStepUnit = 2;
  f.logic.Execute(CmdIncreaseStep);
  EXPECT_EQ(f.Settings().TimeStepIndex, 23);
  EXPECT_EQ(f.Settings().TimeStepUnit, 0);
  EXPECT_FALSE(f.logic.State().undoAvailable);
  EXPECT_TRUE(f.Changed());
  f.Settings().TimeStepIndex = 0;
  f.logic.Execute(CmdDecreaseStep);
  EXPECT_EQ(f.Settings().TimeStepIndex, 0);
  // Both commands refresh the status, including the second, which leaves the index at 0.
  EXPECT_EQ(f.host.statusRefreshed, 2);
}

TEST(SingleSteps, StepTheChartTimeAndFixIt) {
  ShellFixture f;  // 1999-01-01 21:00, one-day step
  f.logic.Execute(CmdForwardOneStep);
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{1999, 1, 2, 21, 0}));
  EXPECT_TRUE(f.logic.State().recordTrailPoint);
  EXPECT_EQ(f.host.draws, std::vector<DrawReason>{DrawReason::TimeStep});
  f.Settings().ReverseTime = true;  // a single step ignores the direction of the animation
  f.logic.Execute(CmdForwardOneStep);
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{1999, 1, 3, 21, 0}));
  f.logic.Execute(CmdReverseOneStep);
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{1999, 1, 2, 21, 0}));
}

TEST(SingleSteps, FollowingTheClockFirstTakesThePcTime) {
  ShellFixture f;
  // The stored chart time is out of date while the clock is followed, so the step must start from
  // the clock: 4 May 2010 less one day is 3 May.
  f.Settings().ManualTime = false;
  f.host.clock = {2010, 5, 4, 3, 2};
  f.logic.Execute(CmdReverseOneStep);
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{2010, 5, 3, 3, 2}));
  // The step fixes the time; otherwise the next tick could take it back to the clock.
  EXPECT_TRUE(f.Settings().ManualTime);
  EXPECT_TRUE(f.host.menu[CmdEnterLocalTime].checked);
}

TEST(SingleSteps, OutsideTheCalendarBeepsAndKeepsTheTime) {
  ShellFixture f;
  f.Settings().SetChartTime({9999, 12, 31, 23, 0});
  f.logic.Execute(CmdForwardOneStep);
  EXPECT_EQ(f.host.beeps, 1);
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{9999, 12, 31, 23, 0}));
  // A refused step leaves no trail point, as the chart time has not moved.
  EXPECT_FALSE(f.logic.State().recordTrailPoint);
}

TEST(Animation, StartStopAndTheMenu) {
  ShellFixture f;
  f.Settings().ManualTime = false;
  f.host.clock = {2001, 2, 3, 4, 5};
  f.logic.Execute(CmdStart);
  EXPECT_TRUE(f.Settings().AnimationRunning);
  // Animation starts from the clock's time and then runs on its own, so following the clock ends
  // here, and its menu item stays disabled during the run.
  EXPECT_TRUE(f.Settings().ManualTime);
  EXPECT_EQ(f.Settings().ChartTime(), f.host.clock);
  EXPECT_FALSE(f.host.menu[CmdStart].enabled);
  EXPECT_FALSE(f.host.menu[CmdUseSystemTime].enabled);
  EXPECT_TRUE(f.host.menu[CmdStop].enabled);
  f.logic.Execute(CmdStop);
  EXPECT_FALSE(f.Settings().AnimationRunning);
  EXPECT_TRUE(f.host.menu[CmdStart].enabled);
  // One repaint for the start and one for the stop.
  EXPECT_EQ(f.host.toolbarRepaints, 2);
}

TEST(Animation, DelayInSecondsIsFourTicksEach) {
  ShellFixture f;
  f.Settings().AnimationDelay = 3;
  f.logic.Execute(CmdStart);
  int ticksUntilStep = 0;
  // A delay of 3 seconds is 12 ticks of 250 ms. The bound of 24 leaves room for exactly two steps,
  // so a late second step fails the count below.
  for (int tick = 1; tick <= 24 && f.host.draws.size() < 2; ++tick) {
    EXPECT_EQ(f.logic.TimerTick(), kSlowTickMs);
    // Only the tick of the first draw is kept, since later ticks still see one draw in the list.
    if (f.host.draws.size() == 1 && ticksUntilStep == 0) ticksUntilStep = tick;
  }
  EXPECT_EQ(ticksUntilStep, 12);
  EXPECT_EQ(f.host.draws.size(), 2u) << "a second step after 12 more ticks";
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{1999, 1, 3, 21, 0}));
  EXPECT_EQ(f.host.draws[0], DrawReason::TimeStep);
}

TEST(Animation, NoDelayStepsOnEveryFastTickBackwardWhenReversed) {
  ShellFixture f;
  f.Settings().AnimationDelay = 0;
  f.Settings().ReverseTime = true;
  f.logic.Execute(CmdStart);
  EXPECT_EQ(f.logic.TimerTick(), kFastTickMs);
  EXPECT_EQ(f.logic.TimerTick(), kFastTickMs);
  // Two ticks, two days back from 1 January 1999.
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{1998, 12, 30, 21, 0}));
  f.logic.State().identificationOpen = true;  // identification holds the animation
  // The tick neither steps nor keeps the fast period while the identification is open.
  EXPECT_EQ(f.logic.TimerTick(), kSlowTickMs);
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{1998, 12, 30, 21, 0}));
}

TEST(Animation, LeavingTheCalendarStopsWithTheTimeUnchanged) {
  ShellFixture f;
  f.Settings().SetChartTime({9999, 12, 31, 23, 0});
  f.logic.Execute(CmdStart);
  // Starting may itself mark the settings as changed; clearing the flag here ties the check below
  // to the stop made by the tick.
  f.session.SetSettingsChanged(false);
  f.logic.TimerTick();
  EXPECT_EQ(f.host.beeps, 1);
  EXPECT_FALSE(f.Settings().AnimationRunning);
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{9999, 12, 31, 23, 0}));
  EXPECT_TRUE(f.Changed());
  EXPECT_TRUE(f.host.draws.empty());
}

TEST(Ticks, PeriodFollowsAnimationIdentificationAndTelescope) {
  // running, delay, identification open, telescope, period
  struct Case { bool running; int delay; bool identify; bool telescope; int period; };
  // The fast period needs either a running animation without delay and without an open
  // identification, or a telescope while nothing runs. A running animation with a delay stays slow
  // even with a telescope.
  const Case kCases[] = {{true, 0, false, false, 100}, {true, 0, true, false, 250},
                         {true, 2, false, false, 250}, {false, 0, false, true, 100},
                         {true, 2, false, true, 250},  {false, 0, false, false, 250}};
  for (const Case& c : kCases)
    EXPECT_EQ(NextTickPeriodMs(c.running, c.delay, c.identify, c.telescope), c.period);
}

TEST(Ticks, FollowingTheClockRedrawsOnceTheClockIsAMinuteAhead) {
  // clock minute offset from the chart, redraw expected
  const std::pair<int, bool> kCases[] = {{0, false}, {1, true}, {-5, false}};
  for (const auto& [offset, redraw] : kCases) {
    ShellFixture f;
    f.Settings().ManualTime = false;
    f.Settings().SetChartTime({2000, 6, 15, 12, 30});
    // The sum is an int, and braces do not allow it to narrow to the 16-bit minute without the
    // cast.
    f.host.clock = {2000, 6, 15, 12, std::int16_t(30 + offset)};
    f.logic.TimerTick();
    EXPECT_EQ(f.host.draws.size(), redraw ? 1u : 0u) << offset;
    if (redraw) {
      EXPECT_EQ(f.host.draws[0], DrawReason::Tick);
      EXPECT_EQ(f.Settings().ChartTime(), f.host.clock) << "the new instant is the clock";
    }
  }
}

TEST(Ticks, APcClockOnUtcIsComparedWithTheChartUt) {
  ShellFixture f;  // time zone 4 h, no daylight saving
  f.Settings().ManualTime = false;
  f.Settings().PcClockIsUtc = true;
  f.Settings().SetChartTime({2000, 6, 15, 8, 0});
  f.logic.TakeChartInstant();  // the clock (UT 12:00) gives local 08:00
  EXPECT_EQ(f.logic.State().chartUt, (DateTime{2000, 6, 15, 12, 0}));
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{2000, 6, 15, 8, 0}));
  // The clock reads 12:00 and so does the chart's universal time. Compared with the local 08:00 it
  // would seem four hours ahead and cause a redraw.
  f.logic.TimerTick();
  EXPECT_TRUE(f.host.draws.empty());
  f.host.clock.Minute = 1;
  f.logic.TimerTick();
  EXPECT_EQ(f.host.draws.size(), 1u);
  // 12:01 universal time less the zone of 4 hours.
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{2000, 6, 15, 8, 1}));
}

TEST(Ticks, APendingCentreIsCarriedOutAndSkipsTheTimeJobs) {
  ShellFixture f;
  f.Settings().ManualTime = false;
  // The clock is years ahead of the chart, so a tick that also did its time jobs would redraw for
  // that too; the single full draw shows that it did not.
  f.host.clock = {2020, 1, 1, 0, 0};
  f.logic.State().pendingCentre = true;
  f.logic.State().pendingRaHours = 10.5L;
  f.logic.State().pendingDecDegrees = -20.25L;
  f.logic.TimerTick();
  EXPECT_FALSE(f.logic.State().pendingCentre);
  // 10.5 x 2730 = 28665, and below -20.25 x 364 = -7371.
  EXPECT_EQ(f.Settings().CentreRa, 28665);
  EXPECT_EQ(f.Settings().CentreDec, -7371);
  EXPECT_TRUE(f.logic.State().undoAvailable);
  ASSERT_EQ(f.host.draws.size(), 1u);
  EXPECT_EQ(f.host.draws[0], DrawReason::Full);
}

TEST(Ticks, LowMemoryIsWarnedOnceEachTimeItFalls) {
  ShellFixture f;
  // Free memory dips to 50, recovers to 80 and dips again to 30, which gives one warning for each
  // dip and not one for each tick.
  const std::int64_t kFree[] = {100, 60, 50, 63, 80, 40, 30};
  for (std::int64_t kb : kFree) {
    f.host.freeKb = kb;
    f.logic.TimerTick();
  }
  EXPECT_EQ(f.host.lowMemoryWarnings, 2);
}

TEST(Ticks, AStatusBoxClosedByTheUserIsSwitchedOffUnlessMinimised) {
  ShellFixture f;
  f.logic.Execute(CmdSmallStatusBox);
  f.logic.State().statusBoxClosedByUser = true;
  f.logic.State().minimised = true;
  // While minimised the tick leaves the user's closing flag set, so the next tick after the window
  // is restored can still act on it.
  f.logic.TimerTick();
  EXPECT_EQ(f.Settings().StatusBoxKind, 1);
  f.logic.State().minimised = false;
  f.logic.TimerTick();
  EXPECT_EQ(f.Settings().StatusBoxKind, 0);
  EXPECT_FALSE(f.logic.State().statusBoxClosedByUser);
}

TEST(TimeCommands, SettingAndRestoringTheTime) {
  ShellFixture f;
  f.host.clock = {2005, 7, 8, 9, 10};
  f.logic.Execute(CmdSetTimeToSystem);
  EXPECT_EQ(f.Settings().ChartTime(), f.host.clock);
  // The time taken from the system also becomes the reference, which is what the restore command
  // below returns to after the step.
  EXPECT_EQ(f.logic.State().referenceTime, f.host.clock);
  EXPECT_EQ(f.host.trailsCleared, 1);
  f.logic.Execute(CmdForwardOneStep);
  f.logic.Execute(CmdRestoreDateTime);
  EXPECT_EQ(f.Settings().ChartTime(), f.host.clock);
  EXPECT_TRUE(f.Settings().ManualTime);
  f.logic.Execute(CmdUseSystemTime);
  EXPECT_FALSE(f.Settings().ManualTime);
  EXPECT_TRUE(f.host.menu[CmdUseSystemTime].checked);
  EXPECT_FALSE(f.host.menu[CmdEnterLocalTime].checked);
}

TEST(TimeCommands, SwitchesAndLockOn) {
  ShellFixture f;
  f.logic.Execute(CmdDaylightSavings);
  EXPECT_TRUE(f.Settings().DaylightSaving);
  EXPECT_EQ(f.host.draws.back(), DrawReason::TimeStep);
  // 21:00 + 4 h - 1 h is 24:00, which carries into 2 January.
  EXPECT_EQ(f.logic.State().chartUt, (DateTime{1999, 1, 2, 0, 0})) << "21:00 local, zone 4 less one hour";

  const std::size_t draws = f.host.draws.size();
  f.logic.Execute(CmdAmPm);  // no time labels or trails shown: no redraw
  EXPECT_FALSE(f.Settings().Use24Hour);
  EXPECT_EQ(f.host.draws.size(), draws);
  f.Settings().TrailsOn = true;
  f.logic.Execute(Cmd24Hour);
  EXPECT_EQ(f.host.draws.size(), draws + 1);

  // The body number is the offset from the first lock command; mode 4 takes its body from
  // LockOnObject.
  f.logic.Execute(CmdLockOnMercury + 5);
  EXPECT_EQ(f.Settings().LockOnMode, 4);
  EXPECT_EQ(f.Settings().LockOnObject, 5);
  EXPECT_TRUE(f.host.menu[CmdLockOnMercury + 5].checked);
  EXPECT_EQ(f.host.draws.size(), draws + 1) << "locking on does not redraw";
}

TEST(LockOn, ATimeStepRecentresOnTheLockedBodyAClockTickOnlyOnTheHorizon) {
  // mode, object, reason, expected centre (fake places: body b at b + 0.5 h, -b degrees)
  struct Case { int mode; int object; DrawReason reason; bool moves; long double raHours; };
  // The fake places reveal which body was used: 9.5 h is body 9 for mode 2, and 8.5 h is body 8
  // for mode 3. Mode 1 holds the horizon centre, where azimuth 90 gives 6.00123 h, and it is the
  // one row that moves on a clock tick.
  const Case kCases[] = {
      {2, 0, DrawReason::TimeStep, true, 9.5L},  {3, 0, DrawReason::TimeStep, true, 8.5L},
      {4, 5, DrawReason::TimeStep, true, 5.5L},  {2, 0, DrawReason::Tick, false, 0},
      {0, 0, DrawReason::TimeStep, false, 0},    {1, 0, DrawReason::Tick, true, 6.00123L},
      {4, 12, DrawReason::TimeStep, false, 0},   // orbit slot 3 is not enabled
      {2, 0, DrawReason::Full, false, 0}};
  for (const Case& c : kCases) {
    ShellFixture f;
    f.Settings().LockOnMode = std::uint8_t(c.mode);
    f.Settings().LockOnObject = std::uint8_t(c.object);
    f.Settings().CentreAz = 90.0L;
    f.Settings().CentreAlt = 10.0L;
    const std::uint16_t before = f.Settings().CentreRa;
    f.logic.KeepLock(c.reason);
    if (c.moves) {
      // The expected centre is rounded to the nearest unit, so 5.5 h must give 5.5 x 2730 = 15015.
      EXPECT_EQ(f.Settings().CentreRa, std::uint16_t(std::nearbyint(c.raHours * 2730))) << c.mode;
    } else {
      EXPECT_EQ(f.Settings().CentreRa, before) << c.mode << " " << int(c.reason);
    }
  }
}

TEST(TimeCommands, TrailSwitchesClearTheTrailsWhenTheOtherIsOff) {
  ShellFixture f;
  // With both switches off, old trail points belong to an earlier display, so turning on the first
  // one clears them.
  f.Settings().TrailsOn = false;
  f.Settings().TrailLinesOn = false;
  f.logic.Execute(CmdTrailsOn);
  EXPECT_EQ(f.host.trailsCleared, 1);
  f.logic.Execute(CmdTrailLinesOn);  // trails are on: kept
  EXPECT_EQ(f.host.trailsCleared, 1);
  // Changing the coordinates of the history clears the trails even while they are shown.
  f.logic.Execute(CmdHistoryAzAlt);
  EXPECT_FALSE(f.Settings().HistoryRaDec);
  EXPECT_EQ(f.host.trailsCleared, 2);
  const std::size_t draws = f.host.draws.size();
  f.Settings().TrailsOn = false;
  f.Settings().TrailLinesOn = false;
  // With neither trails nor trail lines shown, clearing them changes nothing on the chart, so no
  // redraw is due.
  f.logic.Execute(CmdClearTrails);
  EXPECT_EQ(f.host.draws.size(), draws);
}

}  // namespace
}  // namespace yot
