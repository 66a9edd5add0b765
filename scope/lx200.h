// The LX200 command set: the position query in both precisions, the target, slew and sync,
// the telescope's clock and site, and the motion, rate and focus strings of the control
// pad. Positions on the program side are J2000; the telescope points in the present, so
// every conversion precesses between J2000 and the epoch of the system clock's instant
// (never the chart's date, which may be any year).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scope/serial_link.h"
#include "settings/settings_record.h"
#include "text/message_box.h"

namespace yot {

struct Equatorial {
  long double raHours = 0;
  long double decDegrees = 0;
};

// The epoch (year with fraction) of the clock's present instant.
long double PresentEpoch(ScopeClock& clock);
// Precession between J2000 and an epoch.
Equatorial J2000ToEpoch(Equatorial j2000, long double epoch);
Equatorial EpochToJ2000(Equatorial ofDate, long double epoch);

// The LX200's text forms. Seconds and minutes are rounded with carry (05:59:59.96 is
// sent as 06:00:00) and the hours wrap at 24.
// HH:MM:SS (high precision) or HH:MM.T.
std::string Lx200RaText(long double raHours, bool highPrecision);
// sDD\337MM:SS or sDD\337MM, declination within ±90.
std::string Lx200DecText(long double decDegrees, bool highPrecision);
// "sDD\337MM" of the latitude.
std::string Lx200LatitudeText(long double latitudeDegrees);
// "DDD\337MM" of the longitude in the LX200's 0..360 westward form (east negative in
// the settings).
std::string Lx200LongitudeText(long double longitudeDegreesWest);
// "sHH" of the hours added to local time to give UT (daylight saving one hour less),
// or "sHH.H" when the zone is not a whole number of hours.
std::string Lx200TimeZoneText(long double timeZoneHours, bool daylightSaving);

// The replies of #:GR# and #:GD#, terminator included. The right ascension reply's
// length (9 or 8) gives the precision; the declination reply must match it.
std::optional<long double> ParseLx200Ra(std::string_view reply, bool& highPrecision);
std::optional<long double> ParseLx200Dec(std::string_view reply, bool highPrecision);

enum class SlewOutcome { Failed, Moving, BelowHorizon, Unreachable };

// The motion, rate and focus strings (no reply is read).
namespace lx200 {
inline constexpr std::string_view kRateSlew = "#:RS#", kRateFind = "#:RM#", kRateCenter = "#:RC#",
                                  kRateGuide = "#:RG#";
inline constexpr std::string_view kMoveNorth = "#:Mn#", kMoveSouth = "#:Ms#", kMoveEast = "#:Me#",
                                  kMoveWest = "#:Mw#";
inline constexpr std::string_view kStopNorth = "#:Qn#", kStopSouth = "#:Qs#", kStopEast = "#:Qe#",
                                  kStopWest = "#:Qw#";
inline constexpr std::string_view kFocusSlow = "#:FS#", kFocusFast = "#:FF#", kFocusOut = "#:F+#",
                                  kFocusIn = "#:F-#", kFocusStop = "#:FQ#";
inline constexpr std::string_view kStopEverything = "#:Qn##:Qs##:Qe##:Qw##:FQ#";
}  // namespace lx200

class Lx200 {
public:
  explicit Lx200(SerialLink& link) : link_(link) {}

  // The most recent right-ascension reply had the long form: targets are sent with
  // seconds.
  bool HighPrecision() const { return highPrecision_; }
  void SetHighPrecision(bool on) { highPrecision_ = on; }

  // The telescope's position, J2000.
  std::optional<Equatorial> GetPosition();
  bool SetTarget(Equatorial j2000);
  SlewOutcome Slew(Equatorial j2000);
  bool Sync(Equatorial j2000);
  // The site's local civil time (UT of the system clock, TimeZone, DaylightSaving) and
  // date, from one reading of the clock.
  bool SetClock(const SettingsRecord& settings);
  bool SetSite(const SettingsRecord& settings);
  // A string of the pad, written as it is.
  void Send(std::string_view command) { link_.SendText(command); }
  // The rate command, the start command, a quarter second, the stop command.
  void Pulse(std::string_view rate, std::string_view start, std::string_view stop);

private:
  bool Accepted(std::string_view command);

  SerialLink& link_;
  bool highPrecision_ = false;
};

// The information box a slew answer calls for ("LX200 Message"); nothing for the others.
void ShowSlewOutcome(MessageSink& messages, SlewOutcome outcome);
// The LX200 communication error, caption "YOT Error".
void ShowLx200Error(MessageSink& messages);

}  // namespace yot
