// The time dialogs: "ENTERTIME" (the chart's date and time, local or universal, with the
// buttons that set it to a rising, a setting or the clock), "ENTERTIMESTEP",
// "ANIMATIONSPEED" and "TRAILSETTINGS".
#pragma once

#include <functional>
#include <optional>

#include "astro/riseset.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/time_rules.h"

namespace yot {

// "ENTERTIME" on a DateTime and a UTC flag. The settings give Use24Hour, DaylightSaving,
// PcClockIsUtc and the site of the rise and set buttons.
class EnterTimeDialog : public DialogModel {
public:
  static constexpr int kYear = 3, kMonth = 4, kDay = 5, kHour = 6, kMinute = 7;
  static constexpr int kAm = 13, kPm = 14, kUtc = 15, kKindText = 16;
  static constexpr int kSunrise = 20, kSunset = 21, kMoonrise = 22, kMoonset = 23, kNow = 24;

  // context: the positions the rise and set buttons need; null makes them beep. clock:
  // the PC clock, seconds dropped, for "Now".
  EnterTimeDialog(const SettingsRecord& settings, const DateTime& start, bool utc,
                  const EphemerisContext* context, std::function<DateTime()> clock);

  // After OK: the time entered, and whether it is Universal Time.
  const DateTime& Time() const { return time_; }
  bool Utc() const { return utc_; }

protected:
  OkResult DoOk() override;
  void OnPress(int id) override;
  void OnCheck(int id) override;

private:
  void Fill();
  void ShowKind();
  void SetEvent(const RiseSetTimes& times, bool rise, std::initializer_list<int> acceptedFlags);

  const SettingsRecord& settings_;
  const EphemerisContext* context_;
  std::function<DateTime()> clock_;
  DateTime time_;
  bool utc_;
};

// "ENTERTIMESTEP": edit 105 the count of an entered step, radios 100..104 its unit.
// A step taken from the table (unit 0) is shown as the count and unit it stands for, and
// OK without an edit keeps the table, so that opening the dialog never changes the step.
class TimeStepDialog : public SettingsDialog {
public:
  static constexpr int kCount = 105;
  static constexpr int kMinutes = 100;  // ..104 Years
  explicit TimeStepDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;

private:
  std::string shownCount_;
  int shownRadio_ = kMinutes;
};

// "ANIMATIONSPEED": edit 3 the seconds between animation steps.
class AnimationSpeedDialog : public SettingsDialog {
public:
  static constexpr int kDelay = 3;
  explicit AnimationSpeedDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;
};

// "TRAILSETTINGS" on the 11 bytes from TrailsOn: edits 3 and 4, check boxes 5..9.
class TrailSettingsDialog : public SettingsDialog {
public:
  static constexpr int kCount = 3, kInterval = 4;
  static constexpr int kDateLabel = 5, kMonthDayOnly = 6, kTimeLabel = 7, kHourOnly = 8, kInUt = 9;
  explicit TrailSettingsDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;
};

}  // namespace yot
