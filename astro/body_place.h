// The result record of every solar-system position: planets, Sun, Moon, comets and
// asteroids all answer with a BodyPlace.
#pragma once

#include <cmath>
#include <limits>

namespace yot {

// Each position operation fills the fields it documents. The others keep their
// initial value, NaN, so that a caller (or a test) can tell a field that was never
// written from any value an operation could produce.
struct BodyPlace {
  static constexpr long double kUnset = std::numeric_limits<long double>::quiet_NaN();

  long double Ra = kUnset;             // right ascension, hours, frame of PrecessToDisplay
  long double Dec = kUnset;            // declination, degrees
  long double Distance = kUnset;       // from the Earth: AU (planets, Sun, comets, asteroids), km (Moon)
  long double Diameter = kUnset;       // apparent diameter: arcseconds (planets), degrees (Sun, Moon)
  long double Illumination = kUnset;   // illuminated fraction of the disk, 0..1 (planets, Moon)
  long double Magnitude = kUnset;      // visual magnitude (planets, comets, asteroids)
  long double SolarDistance = kUnset;  // from the Sun, AU (comets, asteroids)
  long double SunLongitude = kUnset;   // the Sun's geometric ecliptic longitude, degrees (Sun)
  long double MoonAge = kUnset;        // the Moon's elongation in longitude from the Sun, degrees 0..360
  long double LimbAngle = kUnset;      // position angle of the Moon's bright limb, degrees (Moon)

  static bool IsSet(long double field) { return !std::isnan(field); }
};

}  // namespace yot
