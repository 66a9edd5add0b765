/*
 * Turns positions, times and site data into LX200 command text, sends it over the serial link and
 * interprets the replies. Callers work in J2000 and the telescope in the present epoch, so
 * positions are precessed on the way out and back. The text and parse functions hold no state; the
 * Lx200 methods combine them with the exchange on the link. GetPosition records the precision the
 * telescope answered in and SetTarget formats with that flag, so a position query before the first
 * target makes the two agree. Slew and Sync both act on the target that SetTarget has just sent.
 */
#include "scope/lx200.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "astro/apparent.h"
#include "astro/calendar.h"
#include "base/messages.h"

namespace yot {

namespace {

constexpr char kDegreeSign = '\337';

std::string TwoDigits(long long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}

// Digits only: "05" gives 5, " 5" or "5x" nothing.
std::optional<int> Digits(std::string_view s) {
  // Without this check an empty field would leave the loop as a valid 0.
  if (s.empty()) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// "16.7": digits, one point, digits.
std::optional<long double> Decimal(std::string_view s) {
  const auto point = s.find('.');
  if (point == std::string_view::npos) {
    if (auto v = Digits(s)) return *v;
    return std::nullopt;
  }
  const auto whole = Digits(s.substr(0, point));
  const std::string_view tail = s.substr(point + 1);
  // A bare point is accepted: "16." gives 16. The length of the tail sets the power of ten, so
  // leading zeros count: "16.07" gives 16 + 7/100.
  const auto fraction = tail.empty() ? std::optional<int>(0) : Digits(tail);
  if (!whole || !fraction) return std::nullopt;
  return *whole + *fraction / std::pow(10.0L, static_cast<long double>(tail.size()));
}

}  // namespace

long double PresentEpoch(ScopeClock& clock) {
  const UtcReading now = clock.UtcNow();
  // Seconds are dropped; a minute is about two millionths of a year, far too little for precession
  // to show.
  const DateTime dt{std::int16_t(now.year), std::int16_t(now.month), std::int16_t(now.day),
                    std::int16_t(now.hour), std::int16_t(now.minute)};
  return DecimalYear(dt);
}

Equatorial J2000ToEpoch(Equatorial p, long double epoch) {
  Precess(p.raHours, p.decDegrees, 2000.0L, epoch);
  return p;
}

Equatorial EpochToJ2000(Equatorial p, long double epoch) {
  Precess(p.raHours, p.decDegrees, epoch, 2000.0L);
  return p;
}

std::string Lx200RaText(long double raHours, bool highPrecision) {
  long double h = std::fmod(raHours, 24.0L);
  if (h < 0) h += 24;
  if (highPrecision) {
    // Rounding to whole seconds comes before the split into fields, so no field can show 60. The
    // modulo is needed after it as well: 23.9999 h is 86399.64 s, which rounds to 86400 and wraps
    // to 00:00:00.
    const long long total = std::llround(h * 3600) % 86400;
    return TwoDigits(total / 3600) + ":" + TwoDigits(total / 60 % 60) + ":" + TwoDigits(total % 60);
  }
  const long long tenths = std::llround(h * 600) % 14400;  // tenths of a minute
  return TwoDigits(tenths / 600) + ":" + TwoDigits(tenths / 10 % 60) + "." +
         std::to_string(tenths % 10);
}

std::string Lx200DecText(long double decDegrees, bool highPrecision) {
  const long double d = std::clamp(decDegrees, -90.0L, 90.0L);
  // The sign is taken from the value and not from the degrees field, which is 0 for anything
  // within a degree of the equator: -0.5 gives "-00" degrees and 30 minutes.
  const std::string sign = d < 0 ? "-" : "+";
  const long double a = std::fabs(d);
  if (highPrecision) {
    const long long total = std::llround(a * 3600);
    const long long deg = total / 3600;
    return sign + TwoDigits(deg) + kDegreeSign + TwoDigits(total / 60 % 60) + ":" + TwoDigits(total % 60);
  }
  const long long total = std::llround(a * 60);
  return sign + TwoDigits(total / 60) + kDegreeSign + TwoDigits(total % 60);
}

std::string Lx200LatitudeText(long double latitudeDegrees) {
  const long double a = std::fabs(std::clamp(latitudeDegrees, -90.0L, 90.0L));
  const long long total = std::llround(a * 60);
  // The minus needs a nonzero rounded value, so -0.005 degrees (0.3 minutes) is sent as plus zero
  // and not as "-00" with 00 minutes.
  return std::string(latitudeDegrees < 0 && total > 0 ? "-" : "+") + TwoDigits(total / 60) +
         kDegreeSign + TwoDigits(total % 60);
}

std::string Lx200LongitudeText(long double longitudeDegreesWest) {
  long double w = std::fmod(longitudeDegreesWest, 360.0L);
  if (w < 0) w += 360;
  // The second wrap catches rounding up to a full turn: 359.995 degrees is 21599.7 minutes, rounds
  // to 21600 and becomes 000 degrees 00. An eastern -2.35 has already become 357.65 and gives 357
  // degrees 39.
  const long long total = std::llround(w * 60) % (360 * 60);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03lld", total / 60);
  return std::string(buf) + kDegreeSign + TwoDigits(total % 60);
}

std::string Lx200TimeZoneText(long double timeZoneHours, bool daylightSaving) {
  // SetClock takes off the same hour for daylight saving. The two must stay in step, because the
  // telescope gets UT by adding this offset to the local time it was sent. Zone 5 with daylight
  // saving gives "+04"; -5.5 without it gives "-05.5".
  const long double z = daylightSaving ? timeZoneHours - 1 : timeZoneHours;
  const long long tenths = std::llround(std::fabs(z) * 10);
  const std::string sign = z < 0 && tenths > 0 ? "-" : "+";
  // A whole number of hours is sent as "sHH"; a zone such as +5:30 keeps its half hour
  // in the "sHH.H" form instead of being cut to the hour (every goto hours of RA off).
  if (tenths % 10 == 0) return sign + TwoDigits(tenths / 10);
  return sign + TwoDigits(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::optional<long double> ParseLx200Ra(std::string_view reply, bool& highPrecision) {
  long double ra = 0;
  // Both lengths include the closing '#': "05:16:42#" has 9 characters and "05:16.7#" has 8. Only
  // the digit fields are checked, not the separators between them. The precision flag is set even
  // when the result is empty.
  if (reply.size() == 9) {
    highPrecision = true;
    const auto h = Digits(reply.substr(0, 2)), m = Digits(reply.substr(3, 2)), s = Digits(reply.substr(6, 2));
    if (!h || !m || !s) return std::nullopt;
    ra = *h + *m / 60.0L + *s / 3600.0L;
  } else {
    highPrecision = false;
    if (reply.size() != 8) return std::nullopt;
    const auto h = Digits(reply.substr(0, 2));
    const auto m = Decimal(reply.substr(3, 4));
    if (!h || !m) return std::nullopt;
    ra = *h + *m / 60.0L;
  }
  if (ra < 0 || ra >= 24) return std::nullopt;
  return ra;
}

std::optional<long double> ParseLx200Dec(std::string_view reply, bool highPrecision) {
  long double dec = 0;
  if (highPrecision) {
    if (reply.size() != 10) return std::nullopt;
    // Position 3, the degree sign, is skipped unchecked, so any character may separate degrees
    // from minutes.
    const auto d = Digits(reply.substr(1, 2)), m = Digits(reply.substr(4, 2)), s = Digits(reply.substr(7, 2));
    if (!d || !m || !s) return std::nullopt;
    dec = *d + *m / 60.0L + *s / 3600.0L;
  } else {
    if (reply.size() != 7) return std::nullopt;
    const auto d = Digits(reply.substr(1, 2)), m = Digits(reply.substr(4, 2));
    if (!d || !m) return std::nullopt;
    dec = *d + *m / 60.0L;
  }
  // The sign is applied to the finished sum, because "-00" parsed as a number would lose it: "-00"
  // with 30 minutes must give -0.5. The length check above guarantees that the first character
  // exists.
  if (reply[0] == '-') dec = -dec;
  if (dec < -90 || dec > 90) return std::nullopt;
  return dec;
}

std::optional<Equatorial> Lx200::GetPosition() {
  // Pending input is flushed before the query, so that leftovers of an earlier exchange are not
  // taken for this reply.
  link_.FlushInput();
  link_.SendText("#:GR#");
  const auto raReply = link_.ReadUntil('#', 1000);
  if (!raReply) return std::nullopt;
  bool high = false;
  const auto ra = ParseLx200Ra(*raReply, high);
  highPrecision_ = high;
  if (!ra) return std::nullopt;
  link_.SendText("#:GD#");
  const auto decReply = link_.ReadUntil('#', 1000);
  if (!decReply) return std::nullopt;
  // The declination is parsed in the form the right ascension just had; a telescope that changes
  // precision between the two queries fails the length check.
  const auto dec = ParseLx200Dec(*decReply, high);
  if (!dec) return std::nullopt;
  return EpochToJ2000({*ra, *dec}, PresentEpoch(link_.Clock()));
}

// Reads a single byte and takes anything but '0' as consent; silence for a second counts as
// refusal. It suits only commands whose whole answer is one character, since further bytes would
// stay in the input.
bool Lx200::Accepted(std::string_view command) {
  link_.SendText(command);
  const auto reply = link_.ReadByte(1000);
  return reply && *reply != '0';
}

bool Lx200::SetTarget(Equatorial j2000) {
  const Equatorial p = J2000ToEpoch(j2000, PresentEpoch(link_.Clock()));
  link_.FlushInput();
  // The right ascension goes first, and a refusal ends the exchange before the declination is
  // sent, so the telescope may then hold a half-changed target. Callers must not slew or sync
  // after false.
  if (!Accepted("#:Sr " + Lx200RaText(p.raHours, highPrecision_) + "#")) return false;
  return Accepted("#:Sd " + Lx200DecText(p.decDegrees, highPrecision_) + "#");
}

SlewOutcome Lx200::Slew(Equatorial j2000) {
  if (!SetTarget(j2000)) return SlewOutcome::Failed;
  WaitCursorScope wait(link_);
  link_.SendText("#:MS#");
  // The wait is ten times that for a target field. Only the first byte decides the outcome; any
  // text after it is left for the next flush.
  const auto reply = link_.ReadByte(10000);
  if (!reply) return SlewOutcome::Failed;
  switch (*reply) {
    case '0': return SlewOutcome::Moving;
    case '1':
    case '2': return SlewOutcome::BelowHorizon;
    case '3':
    case '4': return SlewOutcome::Unreachable;
    default: return SlewOutcome::Failed;
  }
}

bool Lx200::Sync(Equatorial j2000) {
  if (!SetTarget(j2000)) return false;
  link_.SendText("#:CM#");
  // The reply (the name of the object synchronised on) is not looked at, but a device
  // that never ends it must not hold the program: it is cut like every reply, and the
  // whole exchange ends after five seconds.
  return link_.ReadUntil('#', 1000, 5000).has_value();
}

bool Lx200::SetClock(const SettingsRecord& settings) {
  using namespace std::chrono;
  const UtcReading now = link_.Clock().UtcNow();
  const sys_days day = year_month_day{year(now.year), month(unsigned(now.month)), std::chrono::day(unsigned(now.day))};
  const long double zone = settings.TimeZone.Value() - (settings.DaylightSaving ? 1 : 0);
  const auto utc = day + hours(now.hour) + minutes(now.minute) + seconds(int(std::floor(now.second)));
  // The zone is what is added to local time to give UT, hence the subtraction. With zone 5 and
  // daylight saving, 02:30 UT becomes 22:30 on the day before, so the date must come from the
  // local time and not from the clock reading. Working in seconds keeps half-hour zones exact.
  const auto local = utc - seconds(std::llround(zone * 3600));
  const sys_days localDay = floor<days>(local);
  const year_month_day ymd{localDay};
  const long long secs = duration_cast<seconds>(local - localDay).count();

  link_.FlushInput();
  if (!Accepted("#:SL " + TwoDigits(secs / 3600) + ":" + TwoDigits(secs / 60 % 60) + ":" +
                TwoDigits(secs % 60) + "#"))
    return false;
  // The double modulo keeps the two digits within 0..99 even for a negative year.
  const int yy = ((int(ymd.year()) % 100) + 100) % 100;
  link_.SendText("#:SC " + TwoDigits(unsigned(ymd.month())) + "/" + TwoDigits(unsigned(ymd.day())) + "/" +
                 TwoDigits(yy) + "#");
  WaitCursorScope wait(link_);
  // The telescope answers with a first string at once and a second one once it has
  // recomputed its data. Each is cut like every reply and has its own deadline, so that
  // a device that never sends "#" cannot hold the program.
  if (!link_.ReadUntil('#', 2000, 10000)) return false;
  return link_.ReadUntil('#', 20000, 60000).has_value();
}

bool Lx200::SetSite(const SettingsRecord& settings) {
  link_.FlushInput();
  if (!Accepted("#:St " + Lx200LatitudeText(settings.Latitude) + "#")) return false;
  if (!Accepted("#:Sg " + Lx200LongitudeText(settings.Longitude) + "#")) return false;
  return Accepted("#:SG " + Lx200TimeZoneText(settings.TimeZone, settings.DaylightSaving) + "#");
}

// The rate has to precede the start command, which moves at whatever rate is in force. BusyWait
// holds the caller for the quarter second, so the stop cannot be sent early.
void Lx200::Pulse(std::string_view rate, std::string_view start, std::string_view stop) {
  link_.SendText(rate);
  link_.SendText(start);
  link_.BusyWait(250);
  link_.SendText(stop);
}

void ShowSlewOutcome(MessageSink& messages, SlewOutcome outcome) {
  const MessageStyle info{MessageIcon::Information, MessageButtons::Ok};
  if (outcome == SlewOutcome::BelowHorizon)
    ShowMessage(messages, MessageLines({277, 278}), Message(276), info);
  else if (outcome == SlewOutcome::Unreachable)
    ShowMessage(messages, MessageLines({368, 369}), Message(276), info);
}

void ShowLx200Error(MessageSink& messages) { ShowErrorMessages(messages, {274, 275}); }

}  // namespace yot
