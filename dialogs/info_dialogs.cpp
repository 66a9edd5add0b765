/*
 * Builds the texts of two information dialogs and places them in labels. The calculation sits in
 * free functions that return plain structs of strings, so the dialog constructors do no astronomy
 * and only pair each string with a control id. EventTexts turns a rise and set result into its two
 * lines and serves the Sun, the Moon and the three twilights alike, with different message ids.
 */
#include "dialogs/info_dialogs.h"

#include "astro/calendar.h"
#include "astro/sun_moon.h"
#include "base/messages.h"
#include "text/format.h"

namespace yot {

namespace {

std::string Msg(int id) { return std::string(Message(id)); }

// Every event time passes through here, so that all lines follow the same 12 or 24 hour setting.
std::string ClockText(const SettingsRecord& s, long double hours) {
  return s.Use24Hour ? ClockTime24(hours) : ClockTime12(hours);
}

// "Rises at" / "Begins at" and the like, one blank and the time.
std::string At(const SettingsRecord& s, int messageId, long double hours) {
  return Msg(messageId) + " " + ClockText(s, hours);
}

// The two texts of a rising and setting (or twilight) flag 0..2.
void EventTexts(const SettingsRecord& s, const RiseSetTimes& t, int beginMsg, int endMsg,
                int alwaysMsg, int neverMsg, std::string& first, std::string& second) {
  // The two one-line cases clear the second text. Any flag not named here ends in the "never"
  // text, so the Moon's own flags have to be handled before the call.
  switch (t.Flag) {
    case RiseSetNormal:
      first = At(s, beginMsg, t.Rise);
      second = At(s, endMsg, t.Set);
      break;
    case RiseSetNeverSets: first = Msg(alwaysMsg); second.clear(); break;
    default: first = Msg(neverMsg); second.clear(); break;
  }
}

}  // namespace

JulianDateTexts JulianDateSiderealTexts(const DateTime& chartUt, long double longitudeDegrees) {
  JulianDateTexts t;
  t.julianDate = Str(JulianDayOfDateTime(chartUt), 0, 4);
  // Sidereal time at Greenwich is found first and then shifted by the site's longitude. It is
  // shown in 24 hour form whatever the clock setting, which this function does not receive.
  t.siderealTime = ClockTime24(LocalSiderealTime(GreenwichSiderealTime(chartUt), longitudeDegrees));
  return t;
}

SunMoonTexts SunMoonDataTexts(const SettingsRecord& s, const EphemerisContext& context,
                              long double moonAgeDegrees) {
  SunMoonTexts t;
  const DateTime date = s.ChartTime();
  // The 0.5 is the Sun's apparent diameter in degrees, the argument in which other bodies pass
  // their own.
  const RiseSetTimes sun = BodyRiseSet(date, s.Latitude, s.Longitude, s.TimeZone, kBodySun, 0.5L, context);
  EventTexts(s, sun, 154, 155, 156, 157, t.sunRise, t.sunSet);

  const RiseSetTimes moon = MoonRiseSet(date, s.Latitude, s.Longitude, s.TimeZone, s.DaylightSaving);
  // The Moon rises roughly 50 minutes later each day, so some dates have no rising or no setting.
  // Those two flags must be caught here, because EventTexts would report them as "never".
  switch (moon.Flag) {
    case MoonNoRise:
      t.moonRise = Msg(158);
      t.moonSet = At(s, 155, moon.Set);
      break;
    case MoonNoSet:
      t.moonRise = At(s, 154, moon.Rise);
      t.moonSet = Msg(159);
      break;
    default: EventTexts(s, moon, 154, 155, 156, 157, t.moonRise, t.moonSet); break;
  }

  // Pairs each twilight with the two strings of t it fills, so that one loop serves all three. The
  // pointers refer to the local t and are used only while it is alive.
  const struct {
    TwilightKind kind;
    std::string* begin;
    std::string* end;
  } twilights[] = {{TwilightKind::Civil, &t.civilBegin, &t.civilEnd},
                   {TwilightKind::Nautical, &t.nauticalBegin, &t.nauticalEnd},
                   {TwilightKind::Astronomical, &t.astroBegin, &t.astroEnd}};
  for (const auto& tw : twilights) {
    const RiseSetTimes times = TwilightTimes(date, s.Latitude, s.Longitude, s.TimeZone, tw.kind, context);
    EventTexts(s, times, 251, 252, 253, 254, *tw.begin, *tw.end);
  }
  // The phase follows from the age handed in by the caller, not from the date used above.
  t.moonPhase = std::string(MoonPhaseName(moonAgeDegrees));
  return t;
}

// There is nothing to edit and so nothing to cancel; OK is simply accepted.
JulianDateDialog::JulianDateDialog(const JulianDateTexts& texts)
    : DialogModel("JDLST", "Julian Date/Sidereal Time") {
  SetHasCancel(false);
  AddLabel(kJulianDate, texts.julianDate, "Julian Date:");
  AddLabel(kSiderealTime, texts.siderealTime, "Local Sidereal Time:");
}

SunMoonDialog::SunMoonDialog(const SunMoonTexts& t) : DialogModel("SUNMOON", "Sun and Moon Data") {
  SetHasCancel(false);
  AddLabel(kSunRise, t.sunRise, "Sun:");
  AddLabel(kSunSet, t.sunSet, "Sun:");
  AddLabel(kMoonPhase, t.moonPhase, "Moon:");
  AddLabel(kMoonRise, t.moonRise, "Moon:");
  AddLabel(kMoonSet, t.moonSet, "Moon:");
  AddLabel(kCivilBegin, t.civilBegin, "Civil:");
  AddLabel(kCivilEnd, t.civilEnd, "Civil:");
  AddLabel(kNauticalBegin, t.nauticalBegin, "Nautical:");
  AddLabel(kNauticalEnd, t.nauticalEnd, "Nautical:");
  AddLabel(kAstroBegin, t.astroBegin, "Astronomical:");
  AddLabel(kAstroEnd, t.astroEnd, "Astronomical:");
}

}  // namespace yot
