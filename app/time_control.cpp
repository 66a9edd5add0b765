// Time commands and the tick of timer 1.
#include "app/time_control.h"

#include <algorithm>

#include "app/commands.h"
#include "app/main_window_logic.h"
#include "astro/calendar.h"

namespace yot {

namespace {

// Step table in days: minutes, hours, days, and the fixed month and year lengths.
constexpr long double kStepNumerator[kTimeStepTableSize] = {
    1, 2, 5, 10, 15, 30, 45, 1, 2, 4, 6, 12, 1, 2, 4, 7, 14, 30, 60, 91, 182, 365, 730, 1461};
// Divided entry by entry into the numerators, so both tables must stay aligned: index 2 is 5/1440
// (five minutes), index 8 is 2/24 (two hours), index 12 is one day.
constexpr long double kStepDenominator[kTimeStepTableSize] = {
    1440, 1440, 1440, 1440, 1440, 1440, 1440, 24, 24, 24, 24, 24,
    1,    1,    1,    1,    1,    1,    1,    1,  1,  1,  1,  1};

}  // namespace

// An index outside the table gives a step of 0 days.
long double TableStepDays(int index) {
  if (index < 0 || index >= kTimeStepTableSize) return 0;
  return RoundToFloat48(kStepNumerator[index] / kStepDenominator[index]);
}

// Units 1 to 5 are minutes, hours, days, months and years. Months and years have fixed lengths, so
// one month from 31 January in a common year lands on 2 March. An unknown unit gives 0.
long double TimeStepDays(const SettingsRecord& settings) {
  const long double count = settings.TimeStepCount;
  switch (settings.TimeStepUnit) {
    case 0: return TableStepDays(settings.TimeStepIndex);
    case 1: return count / 1440;
    case 2: return count / 24;
    case 3: return count;
    case 4: return count * 30;
    case 5: return count * 365;
    default: return 0;
  }
}

// Going through the Julian Day carries the step over day, month and year ends. A result outside
// kFirstYear to kLastYear gives nullopt, on which the callers beep and keep the chart time.
std::optional<DateTime> StepDateTime(const DateTime& from, long double days, bool forward) {
  const long double jd = JulianDayOfDateTime(from) + (forward ? days : -days);
  DateTime to = DateTimeOfJulianDay(jd);
  if (to.Year < kFirstYear || to.Year > kLastYear) return std::nullopt;
  return to;
}

// Fast ticks serve an animation without delay, or the telescope while no animation runs. A delayed
// animation keeps slow ticks, because TimerTick counts them to measure the delay. An open
// identification also slows an undelayed animation.
int NextTickPeriodMs(bool animationRunning, int animationDelay, bool identificationOpen,
                     bool telescopeEnabled) {
  if (animationRunning && animationDelay == 0 && !identificationOpen) return kFastTickMs;
  if (telescopeEnabled && !animationRunning) return kFastTickMs;
  return kSlowTickMs;
}

// Positive when the clock is ahead of the chart. Both times must be on the same scale, both local
// or both UT, or the zone offset would count as elapsed time.
long double SecondsBetween(const DateTime& chart, const DateTime& clock) {
  return (JulianDayOfDateTime(clock) - JulianDayOfDateTime(chart)) * 86400.0L;
}

// --- The shell's time commands ----------------------------------------------------

DateTime MainWindowLogic::LocalNow() {
  DateTime now = host_.ClockNow();
  const SettingsRecord& s = Settings();
  if (s.PcClockIsUtc) now = UniversalToLocal(now, s.TimeZone, s.DaylightSaving);
  return now;
}

// The local chart time is settled first, because chartUt is derived from it. Manual time leaves
// the chart time as it is; otherwise the clock replaces it.
void MainWindowLogic::TakeChartInstant() {
  SettingsRecord& s = Settings();
  if (!s.ManualTime) s.SetChartTime(LocalNow());
  state_.chartUt = LocalToUniversal(s.ChartTime(), s.TimeZone, s.DaylightSaving);
  state_.recomputeInstant = false;
}

void MainWindowLogic::KeepLock(DrawReason reason) {
  const SettingsRecord& s = Settings();
  // A time step moves the centre for every lock mode but 0. A clock tick does so only for mode 1,
  // the fixed azimuth and altitude.
  const bool follows = (reason == DrawReason::TimeStep && s.LockOnMode != 0) ||
                       (reason == DrawReason::Tick && s.LockOnMode == 1);
  if (!follows) return;
  long double raHours = 0, decDegrees = 0;
  bool placed = false;
  switch (s.LockOnMode) {
    case 1: placed = host_.HorizonToSky(s.CentreAz, s.CentreAlt, raHours, decDegrees); break;
    case 2: placed = host_.BodyPlaceOf(kBodySun, raHours, decDegrees); break;
    case 3: placed = host_.BodyPlaceOf(kBodyMoon, raHours, decDegrees); break;
    case 4:
      // Objects up to 7 go to BodyPlaceOf directly. From 10 on they are orbit slots, numbered slot
      // + 9, so object 10 is slot 1; the slot must be enabled and the theory available. Numbers 8
      // and 9 place nothing.
      if (s.LockOnObject <= 7) {
        placed = host_.BodyPlaceOf(s.LockOnObject, raHours, decDegrees);
      } else if (s.LockOnObject >= 10 && s.LockOnObject < 10 + kOrbitSlots &&
                 s.Orbit(s.LockOnObject - 9).Enabled && state_.theoryAvailable) {
        placed = host_.BodyPlaceOf(s.LockOnObject, raHours, decDegrees);
      }
      break;
    default: break;
  }
  // When no place was found, the centre stays where it was.
  if (placed) SetCentre(raHours, decDegrees, false);
}

void MainWindowLogic::SingleStep(bool forward) {
  // Taken before the chart time and ManualTime change, so that undo brings both back.
  TakeUndoSnapshot();
  SettingsRecord& s = Settings();
  // A chart that follows the clock steps from the present moment, not from the time last stored.
  if (!s.ManualTime) s.SetChartTime(LocalNow());
  if (auto next = StepDateTime(s.ChartTime(), TimeStepDays(s), forward)) {
    s.SetChartTime(*next);
    state_.recordTrailPoint = true;
  } else {
    // The date limit was reached: the chart time is kept and no trail point is recorded, but the
    // chart still turns to manual time and is redrawn.
    host_.Beep();
  }
  // Without manual time, TakeChartInstant would overwrite the stepped time with the clock.
  s.ManualTime = true;
  UpdateMenu();
  state_.recomputeInstant = true;
  MarkChanged();
  host_.DrawChart(DrawReason::TimeStep);
}

void MainWindowLogic::SetLockOn(int mode, int object) {
  TakeUndoSnapshot();
  Settings().LockOnMode = static_cast<std::uint8_t>(mode);
  // Only mode 4 uses an object; the other modes leave the stored one alone.
  if (mode == 4) Settings().LockOnObject = static_cast<std::uint8_t>(object);
  UpdateMenu();
  MarkChanged();
}

void MainWindowLogic::LockOnOrbit(int slot) { SetLockOn(4, slot + 9); }

// The flag is a reference into the live settings, so the snapshot has to come before the flip.
void MainWindowLogic::ToggleCalculationSwitch(Flag& flag) {
  TakeUndoSnapshot();
  flag = !flag;
  UpdateMenu();
  MarkChanged();
  state_.recomputeInstant = true;
  RedrawChart();
}

bool MainWindowLogic::ExecuteTimeCommand(int command) {
  SettingsRecord& s = Settings();
  // Read before the switch, so it tells whether trails were shown before the command changed
  // anything.
  const bool trailsShown = s.TrailsOn || s.TrailLinesOn;
  switch (command) {
    case CmdForwardOneStep: SingleStep(true); return true;
    case CmdReverseOneStep: SingleStep(false); return true;
    case CmdStart:
      TakeUndoSnapshot();
      if (!s.ManualTime) s.SetChartTime(LocalNow());
      s.ManualTime = true;
      // The first step then comes after a full delay.
      state_.tickCounter = 0;
      s.AnimationRunning = true;
      UpdateMenu();
      MarkChanged();
      host_.RepaintToolbar();
      return true;
    case CmdStop:
      TakeUndoSnapshot();
      s.AnimationRunning = false;
      UpdateMenu();
      MarkChanged();
      host_.RepaintToolbar();
      return true;
    case CmdForward:
    case CmdReverse:
      TakeUndoSnapshot();
      s.ReverseTime = command == CmdReverse;
      MarkChanged();
      UpdateMenu();
      return true;
    case CmdIncreaseStep:
    case CmdDecreaseStep: {
      // Worked out as an int so that 0 - 1 is -1 and clamps to 0 before the cast to an unsigned
      // type. At either end of the table the index stays put.
      const int index = s.TimeStepIndex + (command == CmdIncreaseStep ? 1 : -1);
      s.TimeStepIndex = static_cast<std::uint16_t>(std::clamp(index, 0, kTimeStepTableSize - 1));
      // Returns to the table step, whatever unit was in use.
      s.TimeStepUnit = 0;
      host_.RefreshStatus();
      MarkChanged();
      return true;
    }
    case CmdRestoreDateTime:
      TakeUndoSnapshot();
      ClearTrailsAndFlag();
      s.SetChartTime(state_.referenceTime);
      s.ManualTime = true;
      state_.recomputeInstant = true;
      MarkChanged();
      UpdateMenu();
      RedrawChart();
      return true;
    case CmdUseSystemTime:
      TakeUndoSnapshot();
      ClearTrailsAndFlag();
      s.ManualTime = false;
      UpdateMenu();
      MarkChanged();
      state_.recomputeInstant = true;
      RedrawChart();
      return true;
    case CmdSetTimeToSystem:
      TakeUndoSnapshot();
      ClearTrailsAndFlag();
      // Unlike CmdUseSystemTime, this stops the chart at the present clock time and makes that the
      // reference CmdRestoreDateTime goes back to.
      s.ManualTime = true;
      UpdateMenu();
      MarkChanged();
      state_.recomputeInstant = true;
      s.SetChartTime(LocalNow());
      state_.referenceTime = s.ChartTime();
      host_.DrawChart(DrawReason::TimeStep);
      return true;
    case CmdPcClockIsUtc:
      TakeUndoSnapshot();
      s.PcClockIsUtc = !s.PcClockIsUtc;
      UpdateMenu();
      MarkChanged();
      state_.recomputeInstant = true;
      RedrawChart();
      return true;
    case CmdDaylightSavings:
      TakeUndoSnapshot();
      s.DaylightSaving = !s.DaylightSaving;
      UpdateMenu();
      MarkChanged();
      state_.recomputeInstant = true;
      // Drawn as a time step, the reason for which KeepLock follows every lock.
      host_.DrawChart(DrawReason::TimeStep);
      return true;
    case CmdAmPm:
    case Cmd24Hour:
      TakeUndoSnapshot();
      s.Use24Hour = command == Cmd24Hour;
      UpdateMenu();
      MarkChanged();
      host_.RefreshStatus();
      // Body labels and trail labels show times.
      if (s.LabelOptions[LabelBodyDateTime] || trailsShown) RedrawChart();
      return true;
    case CmdHighAccuracy: ToggleCalculationSwitch(s.HighAccuracy); return true;
    case CmdPrecessToDisplay: ToggleCalculationSwitch(s.PrecessToDisplay); return true;
    case CmdNutation: ToggleCalculationSwitch(s.NutationOn); return true;
    case CmdAberration: ToggleCalculationSwitch(s.AberrationOn); return true;
    case CmdLightTime: ToggleCalculationSwitch(s.LightTimeOn); return true;
    case CmdParallax: ToggleCalculationSwitch(s.ParallaxOn); return true;
    case CmdRefraction: ToggleCalculationSwitch(s.RefractionOn); return true;
    case CmdLockOnRaDec: SetLockOn(0, 0); return true;
    case CmdLockOnAzAlt: SetLockOn(1, 0); return true;
    case CmdLockOnSun: SetLockOn(2, 0); return true;
    case CmdLockOnMoon: SetLockOn(3, 0); return true;
    case CmdTrailsOn:
    case CmdTrailLinesOn: {
      TakeUndoSnapshot();
      Flag& flag = command == CmdTrailsOn ? s.TrailsOn : s.TrailLinesOn;
      const Flag other = command == CmdTrailsOn ? s.TrailLinesOn : s.TrailsOn;
      flag = !flag;
      // The points are dropped only when the other kind of trail is off, as otherwise it still
      // shows them.
      if (!other) ClearTrailsAndFlag();
      MarkChanged();
      UpdateMenu();
      RedrawChart();
      return true;
    }
    case CmdClearTrails:
      ClearTrailsAndFlag();
      if (trailsShown) RedrawChart();
      return true;
    case CmdHistoryRaDec:
    case CmdHistoryAzAlt:
      TakeUndoSnapshot();
      s.HistoryRaDec = command == CmdHistoryRaDec;
      ClearTrailsAndFlag();
      MarkChanged();
      UpdateMenu();
      if (trailsShown) RedrawChart();
      return true;
    default: break;
  }
  if (command >= CmdLockOnMercury && command <= CmdLockOnPluto) {
    // The object is the offset from Mercury, which is 0.
    SetLockOn(4, command - CmdLockOnMercury);
    return true;
  }
  return false;
}

int MainWindowLogic::TimerTick() {
  SettingsRecord& s = Settings();

  // The low-memory warning is given once each time memory falls below 64 KB.
  const std::int64_t freeKb = host_.FreeMemoryKb();
  // Going from 70 to 60 KB warns once, and 50 KB stays silent until more than 64 KB has been seen
  // again. Exactly 64 changes nothing.
  if (freeKb > 64 && !state_.lowMemoryArmed) {
    state_.lowMemoryArmed = true;
  } else if (freeKb < 64 && state_.lowMemoryArmed) {
    state_.lowMemoryArmed = false;
    host_.ShowLowMemoryWarning();
  }

  // While the window is minimised the flag is kept, and a later tick acts on it.
  if (state_.statusBoxClosedByUser && !state_.minimised) {
    state_.statusBoxClosedByUser = false;
    Execute(CmdNoStatusBox);
  }

  const DateTime clock = host_.ClockNow();
  // A pending centre takes the whole tick: the clock is not followed, the animation does not
  // advance, and lastTickClock keeps its value.
  if (state_.pendingCentre) {
    state_.pendingCentre = false;
    TakeUndoSnapshot();
    SetCentre(state_.pendingRaHours, state_.pendingDecDegrees, false);
    state_.centreMarker = true;
    RedrawChart();
  } else {
    if (!s.ManualTime && !state_.identificationOpen && !s.AnimationRunning) {
      // The clock is compared with the chart time of its own scale, chartUt for a UTC clock and
      // local time otherwise.
      const long double ahead = s.PcClockIsUtc ? SecondsBetween(state_.chartUt, clock)
                                               : SecondsBetween(s.ChartTime(), clock);
      // A clock set back gives a negative value and causes no redraw.
      if (ahead > kClockFollowSeconds) {
        state_.recomputeInstant = true;
        host_.DrawChart(DrawReason::Tick);
      }
    }
    if (s.AnimationRunning && !state_.identificationOpen) {
      ++state_.tickCounter;
      // A delay of 3 steps on every twelfth tick; a delay of 0 steps on each one.
      if (state_.tickCounter >= 4 * s.AnimationDelay) {
        state_.tickCounter = 0;
        if (auto next = StepDateTime(s.ChartTime(), TimeStepDays(s), !s.ReverseTime)) {
          s.SetChartTime(*next);
          state_.recordTrailPoint = true;
          state_.recomputeInstant = true;
          host_.DrawChart(DrawReason::TimeStep);
        } else {
          host_.Beep();
          // Stopping at the date limit keeps the failed step and its beep from repeating.
          s.AnimationRunning = false;
          UpdateMenu();
          MarkChanged();
          host_.RepaintToolbar();
        }
      }
    }
    state_.lastTickClock = clock;
  }

  // Worked out last, because the animation may have stopped during this tick.
  const int period = NextTickPeriodMs(s.AnimationRunning, s.AnimationDelay,
                                      state_.identificationOpen, host_.TelescopeEnabled());
  host_.PollTelescope();
  return period;
}

}  // namespace yot
