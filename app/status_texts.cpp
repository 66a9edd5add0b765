// Status line and status box texts.
#include "app/status_line.h"

#include <cstdlib>

#include "base/messages.h"
#include "app/time_control.h"
#include "text/format.h"

namespace yot {

namespace {

std::string Msg(int id) { return std::string(Message(id)); }

// Seconds are left out: 13:45:50 gives 13.75.
long double HoursOfDay(const DateTime& t) { return t.Hour + t.Minute / 60.0L; }

// The remainder keeps the sign of the year, so abs is needed: -44 gives 44, and 1995 gives 95.
std::string DateOf(const DateTime& t, bool twoDigitYear) {
  const int year = twoDigitYear ? std::abs(t.Year % 100) : t.Year;
  return DateToText(year, t.Month, t.Day);
}

// The short year needs both the caller's consent and the 12-hour clock. The status box asks for
// it, as its fields are cut to 25 characters; the status line keeps the full year.
std::string LocalDateTime(const SettingsRecord& s, bool twoDigitYearForAmPm) {
  const DateTime t = s.ChartTime();
  const bool twelve = !s.Use24Hour;
  return DateOf(t, twoDigitYearForAmPm && twelve) + " " +
         (twelve ? ClockTime12(HoursOfDay(t)) : ClockTime24(HoursOfDay(t)));
}

std::string UniversalDateTime(const DateTime& ut) {
  return DateOf(ut, false) + " " + ClockTime24(HoursOfDay(ut));
}

std::string TimeLabel(const SettingsRecord& s) { return Msg(s.DaylightSaving ? 367 : 32); }

// CentreRa counts 2730 units to the hour, so 4095 is 1.5 hours.
std::string CentreRaText(const SettingsRecord& s) { return HoursToHm(s.CentreRa / 2730.0L); }
// CentreDec counts 364 units to the degree, so 32760 is 90 degrees.
std::string CentreDecText(const SettingsRecord& s) { return DegreesToDm(s.CentreDec / 364.0L); }

// The messages from 211 on must keep the order of the step table in time_control.cpp. An index
// outside the table gives message 235.
std::string TableStepText(int index) {
  return (index >= 0 && index < kTimeStepTableSize) ? Msg(211 + index) : Msg(235);
}

std::string Cut(std::string text) {
  if (text.size() > kStatusBoxFieldLength) text.resize(kStatusBoxFieldLength);
  return text;
}

}  // namespace

// Unit 0 names a table step. Other units show the count with three decimals, so a count of 2.5 in
// unit 2 gives "2.500" and message 239.
std::string StatusLineStepText(const SettingsRecord& s) {
  std::string text = Msg(237) + " ";
  if (s.TimeStepUnit == 0) return text + TableStepText(s.TimeStepIndex);
  text += Str(s.TimeStepCount, 0, 3);
  // Months have no text of their own in the message table.
  static constexpr int kUnitMessages[6] = {0, 238, 239, 240, 0, 241};
  // Keeps the lookup inside the six entries; a higher unit shows the count alone. Entries 0 and 4
  // only hold places, since those units return earlier.
  if (s.TimeStepUnit <= 5) {
    if (s.TimeStepUnit == 4) return text + " Month(s)";
    return text + " " + Msg(kUnitMessages[s.TimeStepUnit]);
  }
  return text;
}

// The box gives message 236 for any step outside the table and leaves out its count.
std::string StatusBoxStepText(const SettingsRecord& s) {
  return s.TimeStepUnit == 0 ? TableStepText(s.TimeStepIndex) : Msg(236);
}

std::array<std::string, kStatusLineItems> StatusLineTexts(const SettingsRecord& s,
                                                          const StatusInputs& inputs) {
  std::array<std::string, kStatusLineItems> texts;
  auto on = [&s](int item) { return static_cast<bool>(s.StatusLineItems[item]); };
  if (on(StatusLocation)) texts[StatusLocation] = s.LocationName.Str();
  if (on(StatusLocalTime)) texts[StatusLocalTime] = TimeLabel(s) + ": " + LocalDateTime(s, false);
  if (on(StatusUniversalTime))
    texts[StatusUniversalTime] = Msg(33) + ": " + UniversalDateTime(inputs.universalTime);
  if (on(StatusRaDec))
    texts[StatusRaDec] = Msg(34) + ": " + CentreRaText(s) + " " + Msg(35) + ": " + CentreDecText(s);
  if (on(StatusAzAlt))
    texts[StatusAzAlt] = Msg(36) + ": " + AzimuthToDm(s.CentreAz) + " " + Msg(37) + ": " +
                         DegreesToDm(s.CentreAlt);
  if (on(StatusFieldSize)) texts[StatusFieldSize] = Msg(38) + ": " + Str(s.FieldSize, 0, 1);
  if (on(StatusAnimationStep)) texts[StatusAnimationStep] = StatusLineStepText(s);
  if (on(StatusLimitingMagnitude)) {
    std::string mag = Msg(39) + ": " + Str(s.StarMagLimit, 0, 1);
    // With limits 6.5 and 10 the item ends in "6.5/10.0".
    if (s.DeepSkyOn) mag += "/" + Str(s.DeepSkyMagLimit, 0, 1);
    texts[StatusLimitingMagnitude] = mag;
  }
  if (on(StatusFlipStatus)) {
    std::string flip;
    if (s.FlipHorizontal) flip = Msg(348);
    // The slash appears only when both flips are on. With neither, the item stays empty although
    // it is switched on.
    if (s.FlipVertical) flip += (flip.empty() ? "" : "/") + Msg(349);
    texts[StatusFlipStatus] = flip;
  }
  return texts;
}

StatusBoxTexts MakeStatusBoxTexts(const SettingsRecord& s, const StatusInputs& inputs,
                                  std::string_view fieldText, std::string_view magText) {
  StatusBoxTexts b;
  const std::string name = s.LocationName.Str();
  // Message 67 stands in when no location is set or its name is empty.
  b.location = Cut(s.LocationSet && !name.empty() ? name : Msg(67));
  b.latLong = Cut(LatitudeToText(s.Latitude) + " " + LongitudeToText(s.Longitude));
  b.timeLabel = Cut(TimeLabel(s));
  b.localTime = Cut(LocalDateTime(s, true));
  b.universalTime = Cut(UniversalDateTime(inputs.universalTime));
  b.raDec = Cut(CentreRaText(s) + " " + CentreDecText(s));
  b.azAlt = Cut(AzimuthToDm(s.CentreAz) + " " + DegreesToDm(s.CentreAlt));
  b.field = Cut(std::string(fieldText));
  b.mag = Cut(std::string(magText));
  b.step = Cut(StatusBoxStepText(s));
  return b;
}

}  // namespace yot
