// The chart instant and how it moves: the time-step table, entered steps, single steps
// and the animation that the timer drives.
#pragma once

#include <optional>

#include "settings/settings_record.h"
#include "base/types.h"

namespace yot {

constexpr int kTimeStepTableSize = 24;
constexpr int kFirstYear = -4713;
constexpr int kLastYear = 9999;
// Following the PC clock, the chart is redrawn once the clock is this far past it.
constexpr int kClockFollowSeconds = 59;
constexpr int kFirstTickMs = 1000;
constexpr int kFastTickMs = 100;
constexpr int kSlowTickMs = 250;

// Entry index of the step table in days, as its stored Float48; 0 outside 0..23.
long double TableStepDays(int index);
// The step in force: the table entry when TimeStepUnit is 0, an entered step in minutes,
// hours, days, months of 30 days or years of 365 days for units 1..5, otherwise 0.
long double TimeStepDays(const SettingsRecord& settings);
// from plus (or minus) days, to the minute; nothing when the year leaves -4713..9999.
std::optional<DateTime> StepDateTime(const DateTime& from, long double days, bool forward);
// The period of the next timer tick.
int NextTickPeriodMs(bool animationRunning, int animationDelay, bool identificationOpen,
                     bool telescopeEnabled);
// Seconds from the chart instant to the clock (positive when the clock is ahead).
long double SecondsBetween(const DateTime& chart, const DateTime& clock);

}  // namespace yot
