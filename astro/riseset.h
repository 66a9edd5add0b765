// Rising, transit and setting, twilight, and the Moon's rising and setting by the
// hour-by-hour search.
#pragma once

#include <array>

#include "settings/settings_record.h"
#include "base/types.h"
#include "astro/coordinates.h"

namespace yot {

struct PlanetTheory;  // astro/planets.h
struct PlanetCache;   // astro/planets.h
struct SunMoonCache;  // astro/sun_moon.h

// Event flags of RiseTransitSet and its callers.
enum RiseSetFlag : int {
  RiseSetNormal = 0,      // rises and sets
  RiseSetNeverSets = 1,   // always above h0 ("Always in Twilight" for twilight)
  RiseSetNeverRises = 2,  // always below h0 ("Never in Twilight")
  MoonNoRise = 3,         // MoonRiseSet only: sets, does not rise
  MoonNoSet = 4,          // MoonRiseSet only: rises, does not set
};

// Fractions of the day in radians (2π = 24 h) from the reference instant.
struct RiseTransitSetResult {
  long double Rise = 0;
  long double Transit = 0;
  long double Set = 0;
  int Flag = RiseSetNormal;
};
// T and ΔT (s) of the reference instant, the places (radians, mean equinox of each
// instant) of days −1, 0, +1, the horizon altitude h0 (degrees), longitude L (west
// positive) and latitude φ (radians).
RiseTransitSetResult RiseTransitSet(long double T, long double deltaTSeconds,
                                    const std::array<EquatorialRadians, 3>& places,
                                    long double h0Degrees, long double longitudeRadians,
                                    long double latitudeRadians);

// Local clock hours from local midnight.
struct RiseSetTimes {
  long double Rise = 0;
  long double Set = 0;
  long double Transit = 0;
  int Flag = RiseSetNormal;
};

// The horizon altitude for an apparent diameter (degrees).
long double HorizonAltitude(long double diameterDegrees, bool refractionOn);

// What rising and setting need beyond their arguments: the settings (switches,
// DaylightSaving, the orbit table), the theory and the two position caches.
struct EphemerisContext {
  const SettingsRecord& Settings;
  const PlanetTheory& Theory;
  PlanetCache& Planets;
  SunMoonCache& SunMoon;
};

// A fixed place of the equinox J2000.0 (RA hours, Dec degrees) on a local date; the
// place is brought to the mean equinox of the date first. The settings give
// RefractionOn and DaylightSaving.
RiseSetTimes FixedObjectRiseSet(long double raHours, long double decDegrees,
                                const DateTime& localDate, long double latitudeDegrees,
                                long double longitudeDegrees, long double timeZoneHours,
                                long double diameterDegrees, const SettingsRecord& settings);

// Body numbers of BodyRiseSet.
constexpr int kBodyMoon = 8;
constexpr int kBodySun = 9;
constexpr int kBodyFirstOrbit = 10;  // slot 1; slot n is body 9 + n
// Body 0..7 a planet, 8 the Moon, 9 the Sun, 10..59 orbit slots 1..50, each from its own
// position operation at the days −1, 0, +1 of the local date, every place brought from
// the equinox its operation returns to the mean equinox of its instant. The caches'
// stale flags are raised before each position and after the last.
RiseSetTimes BodyRiseSet(const DateTime& localDate, long double latitudeDegrees,
                         long double longitudeDegrees, long double timeZoneHours, int body,
                         long double diameterDegrees, const EphemerisContext& context);

// The Moon hour by hour with the low-precision lunar series. Flags 0..4; a time is set
// only for an event found (Rise with flags 0 and 4, Set with 0 and 3). Transit unused.
RiseSetTimes MoonRiseSet(const DateTime& localDate, long double latitudeDegrees,
                         long double longitudeDegrees, long double timeZoneHours,
                         bool daylightSaving);

enum class TwilightKind { Civil, Nautical, Astronomical };
// The Sun's rising and setting at −6°, −12° or −18° (less 0.5667° with refraction):
// begin in Rise, end in Set.
RiseSetTimes TwilightTimes(const DateTime& localDate, long double latitudeDegrees,
                           long double longitudeDegrees, long double timeZoneHours,
                           TwilightKind kind, const EphemerisContext& context);

// The low-precision lunar series of the hour-by-hour search; t in days from J2000.0.
// RA and Dec in radians, distance in Earth radii.
struct LowPrecisionMoonPlace {
  long double Ra = 0;
  long double Dec = 0;
  long double EarthRadii = 0;
};
LowPrecisionMoonPlace LowPrecisionMoon(long double daysSinceJ2000);

}  // namespace yot
