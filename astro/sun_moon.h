// The Sun and the Moon: places, distance, diameter, the Sun's longitude, the Moon's
// age, illuminated fraction, bright-limb angle and phase name.
#pragma once

#include <string_view>

#include "base/types.h"
#include "astro/angles.h"
#include "astro/apparent.h"
#include "astro/body_place.h"

namespace yot {

struct PlanetTheory;  // the loaded planetary theory (astro/planets.h)

// What the high-accuracy Sun and Moon compute once per instant. The chart and rising/
// setting raise SunMoonCacheStale; the next high-accuracy Sun or Moon refreshes it.
// While it is down both bodies are computed at the cached T.
struct SunMoonCache {
  CalendarDate Date;            // Day carries Hour/24 + Minute/1440
  long double JulianDay = 0;
  long double T = 0;
  long double MeanObliquity = 0;  // ε0, radians
  long double DeltaPsi = 0;       // radians
  long double DeltaEpsilon = 0;   // radians
  bool SunMoonCacheStale = true;
  // DecimalYear of the last instant a place was precessed from.
  DateTime YearInstant{};
  long double Year = 0;
  bool YearKnown = false;
};
void RefreshSunMoonCache(SunMoonCache& cache, const DateTime& ut);

// Ra, Dec, Distance (AU), Diameter (degrees), SunLongitude (degrees). High accuracy
// when switches.HighAccuracy and the theory is available, low accuracy otherwise.
BodyPlace SunPlace(const DateTime& ut, long double latitudeDegrees, long double longitudeDegrees,
                   const ApparentSwitches& switches, const PlanetTheory& theory,
                   SunMoonCache& cache);
// Ra, Dec, Distance (km), Diameter (degrees), MoonAge (degrees), Illumination, LimbAngle.
BodyPlace MoonPlace(const DateTime& ut, long double latitudeDegrees, long double longitudeDegrees,
                    const ApparentSwitches& switches, const PlanetTheory& theory,
                    SunMoonCache& cache);

// The two methods on their own. The low-accuracy places are of the mean equinox of date,
// precessed to J2000.0 when PrecessToDisplay.
BodyPlace LowAccuracySunPlace(const DateTime& ut, const ApparentSwitches& switches);
BodyPlace LowAccuracyMoonPlace(const DateTime& ut, long double latitudeDegrees,
                               long double longitudeDegrees, const ApparentSwitches& switches);
BodyPlace HighAccuracySunPlace(const DateTime& ut, long double latitudeDegrees,
                               long double longitudeDegrees, const ApparentSwitches& switches,
                               const PlanetTheory& theory, SunMoonCache& cache);
BodyPlace HighAccuracyMoonPlace(const DateTime& ut, long double latitudeDegrees,
                                long double longitudeDegrees, const ApparentSwitches& switches,
                                const PlanetTheory& theory, SunMoonCache& cache);

// Geocentric Moon from the truncated lunar series (Meeus, ch. 45 of the first edition).
// T: Julian centuries from J2000.0. Longitude [0, 2π) and latitude in radians, Radius km.
SphericalPosition MoonPosition(long double T);

constexpr int kMoonSeriesRows = 60;
// Multipliers of D, M, M', F; Σl coefficient (1e-6 degree); Σr coefficient (0.001 km).
extern const int MoonLongitudeDistanceTable[kMoonSeriesRows][6];
// Multipliers of D, M, M', F; Σb coefficient (1e-6 degree).
extern const int MoonLatitudeTable[kMoonSeriesRows][5];

// The message number (140..147) and text of the phase name for a Moon age in degrees.
int MoonPhaseMessage(long double moonAgeDegrees);
std::string_view MoonPhaseName(long double moonAgeDegrees);

// Days since 1990 January 0.0.
long double DaysSince1990(const DateTime& dt);

}  // namespace yot
