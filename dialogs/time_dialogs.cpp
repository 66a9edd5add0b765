/*
 * Builds four dialog models out of labels, edits, radios and check boxes, and turns what was typed
 * back into a date and time or into fields of a settings record. Each constructor adds its
 * controls and then shows the current values in them; DoOk reads the fields one by one and stops
 * with Refused at the first that fails its range. Enter Time keeps its result in time_ and utc_,
 * which the buttons and an accepted OK replace, and Fill carries them to the controls. It holds
 * the settings by reference and the ephemeris context by pointer, so both must outlive it. The
 * other three dialogs edit the record that Work() gives.
 */
#include "dialogs/time_dialogs.h"

#include <algorithm>

#include "astro/calendar.h"
#include "base/messages.h"

namespace yot {

namespace {

std::string Msg(int id) { return std::string(Message(id)); }

constexpr int kAmPmGroup = 1;
// Bounds for the year typed and, when UTC is ticked, for the year of the local time it converts
// to.
constexpr int kFirstYear = -4713, kLastYear = 9999;
constexpr int kUnitGroup = 1;

}  // namespace

// --- ENTERTIME --------------------------------------------------------------------

EnterTimeDialog::EnterTimeDialog(const SettingsRecord& settings, const DateTime& start, bool utc,
                                 const EphemerisContext* context, std::function<DateTime()> clock)
    : DialogModel("ENTERTIME", "Enter Time"),
      settings_(settings),
      context_(context),
      clock_(std::move(clock)),
      time_(start),
      utc_(utc) {
  // The label starts empty; Fill, called last because it sets the controls added here, has
  // ShowKind put the text in.
  AddLabel(kKindText, {});
  AddEdit(kYear, "Year:");
  AddEdit(kMonth, "Month:");
  AddEdit(kDay, "Date:");
  AddEdit(kHour, "Hour:");
  AddEdit(kMinute, "Minute:");
  AddRadio(kAm, "am", kAmPmGroup);
  AddRadio(kPm, "pm", kAmPmGroup);
  AddCheck(kUtc, "UTC");
  AddButton(kSunrise, "Sunrise");
  AddButton(kSunset, "Sunset");
  AddButton(kMoonrise, "Moonrise");
  AddButton(kMoonset, "Moonset");
  AddButton(kNow, "Now");
  Fill();
}

void EnterTimeDialog::ShowKind() {
  // Reads the check box and not utc_, because the user may have ticked it since the last Fill. UTC
  // wins over daylight saving, which has no bearing on Universal Time.
  const int id = Checked(kUtc) ? 336 : settings_.DaylightSaving ? 334 : 335;
  SetText(kKindText, Msg(id));
}

// Overwrites all the fields from time_ and utc_, so anything typed and not yet accepted is lost.
// With the 12-hour clock, hour 13 shows as 1 with pm checked and hour 0 as 12 with am checked.
void EnterTimeDialog::Fill() {
  ShowWhole(kYear, time_.Year);
  ShowWhole(kMonth, time_.Month);
  ShowWhole(kDay, time_.Day);
  // The am and pm radios mean something only for local time on the 12-hour clock; otherwise they
  // are disabled and cleared.
  const bool twelveHour = !utc_ && !settings_.Use24Hour;
  At(kAm).enabled = twelveHour;
  At(kPm).enabled = twelveHour;
  if (twelveHour) {
    const TwelveHour t = ToTwelveHour(time_.Hour);
    SetChecked(t.pm ? kPm : kAm, true);
    ShowWhole(kHour, t.hour);
    SetChecked(kUtc, false);
  } else {
    ShowWhole(kHour, time_.Hour);
    SetChecked(kAm, false);
    SetChecked(kPm, false);
    SetChecked(kUtc, utc_);
  }
  ShowWhole(kMinute, time_.Minute);
  ShowKind();
}

void EnterTimeDialog::OnCheck(int id) {
  if (id != kUtc) return;
  // The numbers stay as they are; only the kind of time and the am/pm choice follow.
  if (Checked(kUtc)) {
    At(kAm).enabled = At(kPm).enabled = false;
    SetChecked(kAm, false);
    SetChecked(kPm, false);
  } else if (!settings_.Use24Hour) {
    At(kAm).enabled = At(kPm).enabled = true;
    // Ticking UTC cleared both radios, so one has to be chosen again here. DoOk looks at pm alone
    // and takes an unchecked pm as am.
    SetChecked(kPm, true);
  }
  ShowKind();
}

void EnterTimeDialog::SetEvent(const RiseSetTimes& times, bool rise,
                               std::initializer_list<int> acceptedFlags) {
  // A flag outside the accepted list means there is no usable event time: the dialog beeps and
  // keeps both the held time and the fields.
  if (std::find(acceptedFlags.begin(), acceptedFlags.end(), times.Flag) == acceptedFlags.end()) {
    Beep();
    return;
  }
  // The event's hour is on the local clock, so the UTC state must be dropped before Fill shows it.
  utc_ = false;
  // The date stays and only hour and minute change: 6.51 hours is 390.6 minutes, rounded to 391,
  // which gives 6:31.
  time_ = AtEventTime(time_, rise ? times.Rise : times.Set);
  Fill();
}

void EnterTimeDialog::OnPress(int id) {
  const SettingsRecord& s = settings_;
  // The buttons work on the date held (at opening, or as a button last set it), not on
  // date fields typed since.
  switch (id) {
    case kSunrise:
    case kSunset:
      // Only the Sun's buttons need the context; the Moon's calculation below does without it.
      if (!context_) return Beep();
      SetEvent(BodyRiseSet(time_, s.Latitude, s.Longitude, s.TimeZone, kBodySun, 0.5L, *context_),
               id == kSunrise, {RiseSetNormal});
      break;
    case kMoonrise:
    case kMoonset: {
      const RiseSetTimes moon = MoonRiseSet(time_, s.Latitude, s.Longitude, s.TimeZone, s.DaylightSaving);
      // The Moon can rise on a day without setting, or set without rising, so each button also
      // accepts the flag that reports only the other event missing.
      if (id == kMoonrise) SetEvent(moon, true, {RiseSetNormal, MoonNoSet});
      else SetEvent(moon, false, {RiseSetNormal, MoonNoRise});
      break;
    }
    case kNow: {
      // An empty clock function falls back to ClockDateTime.
      DateTime now = clock_ ? clock_() : ClockDateTime();
      // The result is held as local time, so a PC clock that runs on UTC is converted first.
      if (s.PcClockIsUtc) now = UniversalToLocal(now, s.TimeZone, s.DaylightSaving);
      time_ = now;
      utc_ = false;
      Fill();
      break;
    }
    default: break;
  }
}

// Works on local variables and assigns time_ and utc_ only at the end, so a refused OK leaves the
// held time as it was.
OkResult EnterTimeDialog::DoOk() {
  const auto year = ReadNumberField(kYear, NumberKind::Whole, kFirstYear, kLastYear);
  if (!year) return Refused(kYear);
  const auto month = ReadNumberField(kMonth, NumberKind::Whole, 1, 12);
  if (!month) return Refused(kMonth);
  // The days of the program's own calendar: Julian leap years up to 1582, Gregorian ones
  // after, and none of the ten days the change dropped, so that no date is taken that
  // the Julian Day conversions would carry into another.
  const int y = static_cast<int>(*year), m = static_cast<int>(*month);
  // Year and month have to be read first because they set the limit: 29 is accepted for February
  // 1500, a Julian leap year, but not for February 1900. The second test catches days inside that
  // range that never existed, such as 10 October 1582.
  const auto day = ReadNumberField(kDay, NumberKind::Whole, 1, DaysInMonth(y, m));
  if (!day || !IsCalendarDate(y, m, static_cast<int>(*day))) return Refused(kDay);
  const bool utc = Checked(kUtc);
  int hour = 0;
  // The range follows the box as it stands now, since utc_ still has the state of the last Fill or
  // OK.
  if (utc || settings_.Use24Hour) {
    const auto h = ReadNumberField(kHour, NumberKind::Whole, 0, 23);
    if (!h) return Refused(kHour);
    hour = static_cast<int>(*h);
  } else {
    const auto h = ReadNumberField(kHour, NumberKind::Whole, 1, 12);
    if (!h) return Refused(kHour);
    // FromTwelveHour returns nothing only outside 1..12, which the read above has excluded, so the
    // dereference holds. 12 am gives 0, 12 pm gives 12 and 1 pm gives 13.
    hour = *FromTwelveHour(static_cast<int>(*h), Checked(kPm));
  }
  const auto minute = ReadNumberField(kMinute, NumberKind::Whole, 0, 59);
  if (!minute) return Refused(kMinute);
  const DateTime entered{std::int16_t(y), std::int16_t(m), std::int16_t(*day), std::int16_t(hour),
                         std::int16_t(*minute)};
  // A Universal Time is kept as the local time it gives, which must be a year the
  // program takes too (the last hours of 9999 east of Greenwich are already 10000).
  if (utc) {
    const DateTime local = UniversalToLocal(entered, settings_.TimeZone, settings_.DaylightSaving);
    if (local.Year < kFirstYear || local.Year > kLastYear) {
      Refuse(kYear);
      return Refused(kYear);
    }
  }
  // The numbers are stored as typed, with the flag saying which kind of time they are; the
  // converted local time serves the year check alone.
  utc_ = utc;
  time_ = entered;
  return Accepted();
}

// --- ENTERTIMESTEP ----------------------------------------------------------------

TimeStepDialog::TimeStepDialog(const SettingsRecord& settings)
    : SettingsDialog("ENTERTIMESTEP", "Enter Time Step", settings,
                     {YOT_FIELD_RANGE(TimeStepUnit), YOT_FIELD_RANGE(TimeStepCount)}) {
  AddEdit(kCount, "Time Step:");
  static constexpr const char* kUnits[] = {"Minutes", "Hours", "Days", "Month", "Years"};
  // The radio ids run in unit order, so id kMinutes + i stands for unit i + 1; the code below and
  // DoOk rely on that.
  for (int i = 0; i < 5; ++i) AddRadio(kMinutes + i, kUnits[i], kUnitGroup, "Units");
  const SettingsRecord& w = Work();
  // Unit 0 marks a step from the table. Index 19, for example, shows as 91 with the Days radio,
  // 100 + 3 - 1 = 102. An index outside the table falls back to the stored count, in minutes.
  const std::optional<EnteredStep> table =
      w.TimeStepUnit == 0 ? TableStepAsEntered(w.TimeStepIndex) : std::nullopt;
  ShowReal(kCount, table ? table->count : static_cast<long double>(w.TimeStepCount), 3);
  // A unit outside 1..5 shows as minutes.
  shownRadio_ = kMinutes + (table ? table->unit : std::clamp<int>(w.TimeStepUnit, 1, 5)) - 1;
  SetChecked(shownRadio_, true);
  // Kept as the displayed text, after formatting, so that DoOk can tell whether the field was
  // touched.
  shownCount_ = Text(kCount);
}

OkResult TimeStepDialog::DoOk() {
  // An untouched table step stays at unit 0 with its index. The comparison is of text, so the same
  // number written another way counts as an edit.
  if (Work().TimeStepUnit == 0 && Text(kCount) == shownCount_ && Checked(shownRadio_)) return Accepted();
  const int radio = CheckedRadio(kUnitGroup);
  // Any unit from 1 up turns the step into an entered one: radio 103 gives 4. No checked radio
  // counts as minutes.
  Work().TimeStepUnit = static_cast<Byte>(radio == 0 ? 1 : radio - kMinutes + 1);
  const auto count = ReadNumberField(kCount, NumberKind::Real, 0, 1000);
  if (!count) return Refused(kCount);
  Work().TimeStepCount = *count;
  return Accepted();
}

// --- ANIMATIONSPEED ---------------------------------------------------------------

AnimationSpeedDialog::AnimationSpeedDialog(const SettingsRecord& settings)
    : SettingsDialog("ANIMATIONSPEED", "Set Animation Speed", settings, {YOT_FIELD_RANGE(AnimationDelay)}) {
  AddEdit(kDelay, "Update Speed (s):");
  ShowWhole(kDelay, Work().AnimationDelay);
}

OkResult AnimationSpeedDialog::DoOk() {
  const auto delay = ReadNumberField(kDelay, NumberKind::Whole, 0, 60);
  if (!delay) return Refused(kDelay);
  // At most 60, so the narrowing to 16 bits loses nothing.
  Work().AnimationDelay = static_cast<std::int16_t>(*delay);
  return Accepted();
}

// --- TRAILSETTINGS ----------------------------------------------------------------

TrailSettingsDialog::TrailSettingsDialog(const SettingsRecord& settings)
    : SettingsDialog("TRAILSETTINGS", "Trail Settings", settings, {BytesFromTo(249, 259)}) {
  // The limits named in these two captions are those DoOk enforces; change them together.
  AddEdit(kCount, "Number of Trails (10 to 100):");
  AddEdit(kInterval, "Label Interval (1 to 10):");
  AddCheck(kDateLabel, "Trail Date Label");
  AddCheck(kMonthDayOnly, "Include only the Month/Date");
  AddCheck(kTimeLabel, "Trail Time Label");
  AddCheck(kHourOnly, "Include only the Hour");
  AddCheck(kInUt, "Time Displayed in UT");
  const SettingsRecord& w = Work();
  ShowWhole(kCount, w.TrailCount);
  ShowWhole(kInterval, w.TrailLabelInterval);
  ShowCheck(kDateLabel, w.TrailDateLabel);
  ShowCheck(kMonthDayOnly, w.TrailDateMonthDayOnly);
  ShowCheck(kTimeLabel, w.TrailTimeLabel);
  ShowCheck(kHourOnly, w.TrailTimeHourOnly);
  ShowCheck(kInUt, w.TrailTimeInUt);
}

OkResult TrailSettingsDialog::DoOk() {
  SettingsRecord& w = Work();
  // The boxes cannot be refused, so they are taken before the numbers. The "Include only" choices
  // are stored even when the label they refine is off.
  w.TrailDateLabel = Checked(kDateLabel);
  w.TrailDateMonthDayOnly = Checked(kMonthDayOnly);
  w.TrailTimeLabel = Checked(kTimeLabel);
  w.TrailTimeHourOnly = Checked(kHourOnly);
  w.TrailTimeInUt = Checked(kInUt);
  const auto count = ReadNumberField(kCount, NumberKind::Whole, 10, 100);
  if (!count) return Refused(kCount);
  w.TrailCount = static_cast<std::int16_t>(*count);
  const auto interval = ReadNumberField(kInterval, NumberKind::Whole, 1, 10);
  if (!interval) return Refused(kInterval);
  w.TrailLabelInterval = static_cast<std::int16_t>(*interval);
  return Accepted();
}

}  // namespace yot
