// Comets and asteroids from osculating orbital elements: the orbit table's slots,
// the orbit file, Kepler's equation in its three forms and the magnitudes.
#pragma once

#include <string>

#include "settings/settings_record.h"
#include "base/types.h"
#include "astro/apparent.h"
#include "astro/body_place.h"

namespace yot {

struct PlanetTheory;  // the loaded planetary theory (astro/planets.h)

// Ra, Dec (J2000.0 whatever PrecessToDisplay says), Distance and SolarDistance (AU),
// Magnitude of orbit slot 1..50 at a UT instant. Light time by switches.LightTimeOn.
// The Sun is the theory's (record 0); without a loaded theory, the low-precision solar
// theory. An asteroid whose eccentricity is 1 or more is computed as a comet with its Q
// as perihelion distance and its epoch as perihelion time. A slot number outside 1..50
// gives an unset place.
BodyPlace OrbitPlace(const SettingsRecord& settings, int slot, const DateTime& ut,
                     const ApparentSwitches& switches, const PlanetTheory& theory);
BodyPlace OrbitPlace(const OrbitElements& elements, const DateTime& ut,
                     const ApparentSwitches& switches, const PlanetTheory& theory);

// The iterations are bounded (100 Newton passes, 50 outer passes of the series); an
// element set that does not converge within them answers with the last estimate,
// which is always a finite angle for finite arguments.
//
// True anomaly (radians) for mean anomaly M (radians) and e < 1.
long double SolveKepler(long double meanAnomaly, long double eccentricity);
// True anomaly for a parabolic orbit: time since perihelion in centuries, q in AU.
long double SolveParabolic(long double centuries, long double q);
// True anomaly for e > 1 near 1 by the near-parabolic series.
long double SolveNearParabolic(long double centuries, long double q, long double eccentricity);
// True anomaly for e > 1: the near-parabolic series where it converges quickly, else
// e·sinh F − F = M by Newton's method.
long double SolveHyperbolic(long double centuries, long double q, long double eccentricity);

// ω, Ω, i (radians) of the equinox B1950.0 → the same of J2000.0.
struct OrbitAngles {
  long double Perihelion = 0;
  long double Node = 0;
  long double Inclination = 0;
};
OrbitAngles ReduceElementsB1950(const OrbitAngles& b1950);

// Reads an orbit file into slots 1..50 (every slot first reset to the default). On
// success Orbit is the number of orbits read; on failure the number of the faulty
// orbit, 0 when the file could not be opened or held no orbit. Slots before the faulty
// one keep what was read.
struct OrbitFileResult {
  bool Ok = false;
  int Orbit = 0;
};
OrbitFileResult LoadOrbitFile(const std::string& path, SettingsRecord& settings);
// Writes all 50 slots, atomically; false on any I/O error (the target is then untouched).
bool SaveOrbitFile(const std::string& path, const SettingsRecord& settings);
// The text of one slot as the orbit file holds it (name line and element line, each
// ended by "\n").
std::string OrbitFileText(const OrbitElements& elements);

}  // namespace yot
