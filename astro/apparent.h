// Apparent places: precession, nutation, annual aberration, the observer's parallax,
// atmospheric refraction, and the switches that select them.
#pragma once

#include "settings/settings_record.h"
#include "base/types.h"

namespace yot {

// The correction switches of the settings record, with their defaults.
struct ApparentSwitches {
  bool HighAccuracy = false;
  bool PrecessToDisplay = true;
  bool NutationOn = false;
  bool AberrationOn = false;
  bool LightTimeOn = true;
  bool ParallaxOn = true;
  bool RefractionOn = true;
};
ApparentSwitches SwitchesOf(const SettingsRecord& settings);

// Rigorous precession (IAU 1976 angles ζ, z, θ) of RA (hours) and Dec (degrees) from
// one epoch to another, both years with fraction.
void Precess(long double& raHours, long double& decDegrees, long double fromEpoch,
             long double toEpoch);

// IAU 1980 nutation in longitude and obliquity, radians.
struct NutationAngles {
  long double DeltaPsi = 0;
  long double DeltaEpsilon = 0;
};
NutationAngles Nutation(long double T);
constexpr int kNutationRows = 62;
// The 62 periodic terms after the leading one: multipliers of M', M, F, D, Ω, then
// sine coefficient (0.0001"), its rate (0.00001"/century), cosine coefficient and rate.
extern const short NutationTable[kNutationRows][9];

// The Sun's true longitude (radians) and the eccentricity of the Earth's orbit, by the
// low-precision solar theory.
struct SunForAberrationValues {
  long double TrueLongitude = 0;
  long double Eccentricity = 0;
};
SunForAberrationValues SunForAberration(long double T);

// Annual aberration of RA and Dec (radians) in place; mode 2 adds the eccentricity terms.
void Aberration(long double T, long double obliquity, int mode, long double& raRadians,
                long double& decRadians);

// Refraction (degrees) at an altitude (degrees) for 1013.25 mbar and 288 K; altitudes
// below the horizon get the value of altitude 0.
long double Refraction(long double altitudeDegrees);
// The fixed horizon refraction of rising and setting.
constexpr long double kRiseSetRefractionDegrees = 0.5667L;

// ρ sin φ' and ρ cos φ' of an observer (latitude degrees, height metres).
struct ObserverTerms {
  long double RhoSinPhi = 0;
  long double RhoCosPhi = 0;
};
ObserverTerms GeocentricObserver(long double latitudeDegrees, long double heightMetres);

// Geocentric → topocentric RA (hours) and Dec (degrees) in place, for a body of
// horizontal parallax parallaxDegrees, seen at sea level from latitude/longitude
// (degrees, longitude west positive) at a UT instant.
void TopocentricCorrection(const DateTime& ut, long double latitudeDegrees,
                           long double longitudeDegrees, long double parallaxDegrees,
                           long double& raHours, long double& decDegrees);

// Light travel time per AU in Julian centuries (0.0057755183 day).
constexpr long double kLightTimeCenturiesPerAu = 1.5812507323750856e-7L;
// Horizontal parallax of a body at 1 AU (8.794") in radians.
constexpr long double kSolarParallaxRadians = 4.263451511677259e-5L;

}  // namespace yot
