// Positions of the chart instant for the chart renderer.
#include "app/shell_astronomy.h"

#include "astro/apparent.h"
#include "astro/coordinates.h"
#include "astro/orbits.h"

namespace yot {

// Marks the caches stale without computing anything; the place functions get them by reference on
// the next request. Unmarked, they could still answer for the previous instant.
void ShellAstronomy::SetInstant(const DateTime& ut) {
  ut_ = ut;
  planetCache_.PlanetCacheStale = true;
  sunMoonCache_.SunMoonCacheStale = true;
}

// The site and switches are read through the settings reference at each call, so a changed site
// reaches the next conversion without SetInstant.
HorizontalPlace ShellAstronomy::ToHorizontal(long double raHours, long double decDegrees) {
  return EquatorialToHorizontal(raHours, decDegrees, ut_, settings_.Latitude, settings_.Longitude,
                                SwitchesOf(settings_));
}

EquatorialPlace ShellAstronomy::ToEquatorial(long double azimuthDegrees, long double altitudeDegrees) {
  return HorizontalToEquatorial(azimuthDegrees, altitudeDegrees, ut_, settings_.Latitude,
                                settings_.Longitude, SwitchesOf(settings_));
}

HorizonOutlinePoints ShellAstronomy::Horizon() {
  return HorizonOutline(ut_, settings_.Latitude, settings_.Longitude, SwitchesOf(settings_));
}

// One cache serves every planet number.
BodyPlace ShellAstronomy::Planet(int planet) {
  return PlanetPlace(planet, ut_, settings_.Latitude, settings_.Longitude, SwitchesOf(settings_),
                     theory_, planetCache_);
}

// Sun and Moon share one cache, so SetInstant marks a single flag for both.
BodyPlace ShellAstronomy::Sun() {
  return SunPlace(ut_, settings_.Latitude, settings_.Longitude, SwitchesOf(settings_), theory_,
                  sunMoonCache_);
}

BodyPlace ShellAstronomy::Moon() {
  return MoonPlace(ut_, settings_.Latitude, settings_.Longitude, SwitchesOf(settings_), theory_,
                   sunMoonCache_);
}

// Takes no cache, so SetInstant only has to change the instant for it.
BodyPlace ShellAstronomy::Orbit(int slot) {
  return OrbitPlace(settings_, slot, ut_, SwitchesOf(settings_), theory_);
}

}  // namespace yot
