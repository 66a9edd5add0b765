/*
 * Passes the settings' site, the switches derived from the settings and one stored instant to the
 * astronomy routines. SetInstant fixes the moment that all the places are computed for, so it
 * comes before the queries of a new chart. Planets use one cache; the Sun and Moon share another.
 */
#include "chart/site_astronomy.h"

#include "astro/calendar.h"
#include "astro/coordinates.h"
#include "astro/orbits.h"

namespace yot {

void SiteAstronomy::SetInstant(const DateTime& ut) {
  ut_ = ut;
  // Both caches may hold places of the previous instant, so they must be marked stale together
  // with the change of ut_.
  planetCache_.PlanetCacheStale = true;
  sunMoonCache_.SunMoonCacheStale = true;
}

// The routines take a reference, so a null theory_ is replaced by an empty theory that lives as
// long as the program.
const PlanetTheory& SiteAstronomy::Theory() const {
  static const PlanetTheory kNone{};
  return theory_ ? *theory_ : kNone;
}

HorizontalPlace SiteAstronomy::ToHorizontal(long double raHours, long double decDegrees) {
  return EquatorialToHorizontal(raHours, decDegrees, ut_, settings_.Latitude, settings_.Longitude,
                                SwitchesOf(settings_));
}

EquatorialPlace SiteAstronomy::ToEquatorial(long double azimuthDegrees, long double altitudeDegrees) {
  return HorizontalToEquatorial(azimuthDegrees, altitudeDegrees, ut_, settings_.Latitude, settings_.Longitude,
                                SwitchesOf(settings_));
}

HorizonOutlinePoints SiteAstronomy::Horizon() {
  return HorizonOutline(ut_, settings_.Latitude, settings_.Longitude, SwitchesOf(settings_));
}

BodyPlace SiteAstronomy::Planet(int planet) {
  return PlanetPlace(planet, ut_, settings_.Latitude, settings_.Longitude, SwitchesOf(settings_), Theory(),
                     planetCache_);
}

BodyPlace SiteAstronomy::Sun() {
  return SunPlace(ut_, settings_.Latitude, settings_.Longitude, SwitchesOf(settings_), Theory(), sunMoonCache_);
}

BodyPlace SiteAstronomy::Moon() {
  return MoonPlace(ut_, settings_.Latitude, settings_.Longitude, SwitchesOf(settings_), Theory(), sunMoonCache_);
}

BodyPlace SiteAstronomy::Orbit(int slot) {
  return OrbitPlace(settings_, slot, ut_, SwitchesOf(settings_), Theory());
}

DateTime ChartInstantUt(const SettingsRecord& settings) {
  // PcClockIsUtc matters only for the PC clock; a manual time is converted from local time
  // whatever that setting says.
  if (!settings.ManualTime) {
    const DateTime clock = ClockDateTime();
    if (settings.PcClockIsUtc) return clock;
    return LocalToUniversal(clock, settings.TimeZone, settings.DaylightSaving);
  }
  return LocalToUniversal(settings.ChartTime(), settings.TimeZone, settings.DaylightSaving);
}

}  // namespace yot
