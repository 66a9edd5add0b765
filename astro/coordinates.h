// Conversions between equatorial, horizontal and ecliptic coordinates, the mean
// obliquity of the ecliptic and the angular separation of two places.
#pragma once

#include <array>
#include <cstdint>

#include "base/types.h"
#include "astro/apparent.h"

namespace yot {

struct HorizontalPlace {
  long double AzimuthDegrees = 0;   // from north through east, [0, 360)
  long double AltitudeDegrees = 0;
};
struct EquatorialPlace {
  long double RaHours = 0;
  long double DecDegrees = 0;
};
struct EquatorialRadians {
  long double Ra = 0;   // radians
  long double Dec = 0;  // radians
};

// Place (J2000.0 when PrecessToDisplay, else of date) → azimuth and altitude for a UT
// instant; latitude north positive, longitude west positive; refraction by RefractionOn.
HorizontalPlace EquatorialToHorizontal(long double raHours, long double decDegrees,
                                       const DateTime& ut, long double latitudeDegrees,
                                       long double longitudeDegrees,
                                       const ApparentSwitches& switches);
EquatorialPlace HorizontalToEquatorial(long double azimuthDegrees, long double altitudeDegrees,
                                       const DateTime& ut, long double latitudeDegrees,
                                       long double longitudeDegrees,
                                       const ApparentSwitches& switches);

// The horizon of the Star Atlas chart: 73 points every 5° of azimuth (the last equal
// to the first), in chart units.
constexpr int kHorizonPoints = 73;
struct HorizonOutlinePoints {
  std::array<std::uint16_t, kHorizonPoints> Ra{};  // SkyRa units
  std::array<std::int32_t, kHorizonPoints> Dec{};  // SkyDec units
};
HorizonOutlinePoints HorizonOutline(const DateTime& ut, long double latitudeDegrees,
                                    long double longitudeDegrees,
                                    const ApparentSwitches& switches);

// Ecliptic (degrees) → equatorial with the fixed obliquity 23.441884°.
constexpr long double kFixedObliquityDegrees = 23.441884L;
EquatorialPlace EclipticToEquatorialFixed(long double lambdaDegrees, long double betaDegrees);
// Ecliptic → equatorial, all in radians; Ra in [0, 2π).
EquatorialRadians EclipticToEquatorial(long double lambda, long double beta, long double obliquity);

// Laskar's mean obliquity ε0, radians.
long double MeanObliquity(long double T);

// Degrees between two places (RA in hours, Dec in degrees).
long double AngularSeparation(long double ra1Hours, long double dec1Degrees, long double ra2Hours,
                              long double dec2Degrees);

}  // namespace yot
