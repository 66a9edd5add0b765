// The planets Mercury to Pluto: the heliocentric series theory loaded from
// "PINDEX.YOT" and "PTERMS.YOT" and its evaluator (shared with the Sun and the comets),
// the built-in Pluto series, the low-accuracy method from mean elements of 1990.0,
// and the distance, diameter, illuminated fraction and magnitude of each planet.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"
#include "astro/angles.h"
#include "astro/apparent.h"
#include "astro/body_place.h"

namespace yot {

// Planet numbers of the callers: 0 Mercury .. 6 Neptune, 7 Pluto.
constexpr int kPlanetMercury = 0;
constexpr int kPlanetVenus = 1;
constexpr int kPlanetMars = 2;
constexpr int kPlanetJupiter = 3;
constexpr int kPlanetSaturn = 4;
constexpr int kPlanetUranus = 5;
constexpr int kPlanetNeptune = 6;
constexpr int kPlanetPluto = 7;
constexpr int kPlanetCount = 8;

// Body numbers inside the planet method count the Earth: 1 Mercury, 2 Venus, 3 Earth,
// 4 Mars .. 8 Neptune, 9 Pluto; 0 is the Sun in the constant tables.
constexpr int kBodySunConstants = 0;
constexpr int kBodyEarth = 3;
constexpr int kBodySaturn = 6;
constexpr int kBodyPluto = 9;
constexpr int BodyOfPlanet(int planet) { return planet < 2 ? planet + 1 : planet + 2; }

// Theory records: 0 the Earth of the ecliptic and equinox J2000.0 (Pluto, comets and
// asteroids), 1 Mercury, 2 Venus, 3 the Earth of date, 4 Mars .. 8 Neptune.
constexpr int kTheoryEarthJ2000 = 0;
constexpr int kTheoryEarthOfDate = 3;
constexpr int kTheoryRecords = 9;
constexpr int kTheoryCoordinates = 3;  // L, B, R
constexpr int kTheoryPowers = 6;       // τ^0 .. τ^5
constexpr int kMaxTheoryTerms = 2637;
constexpr std::size_t kTheoryIndexRecordBytes = 72;
constexpr std::size_t kTheoryTermRecordBytes = 24;
constexpr int kTheoryRowPadding = 8;

// One index entry as read from "PINDEX.YOT"; after loading, the entry's terms are the
// memory slots First + 1 .. First + Count. Count <= 0 is an empty series.
struct TheoryIndexEntry {
  std::int16_t First = 0;
  std::int16_t Count = 0;
};

// A term contributes A·cos(B + C·τ), τ in Julian millennia from J2000.0.
struct TheoryTerm {
  double A = 0;
  double B = 0;
  double C = 0;
};

// The last place evaluated from one of the two Earth records: the planets, the Sun, the
// Moon's limb, Pluto and the orbits all ask for the Earth of the same instant.
struct EarthSeriesMemo {
  bool Valid = false;
  long double T = 0;
  SphericalPosition Place;
};

// The loaded theory, kept for the whole run. Terms[0] is unused: slots count from 1.
struct PlanetTheory {
  std::array<std::array<std::array<TheoryIndexEntry, kTheoryPowers>, kTheoryCoordinates>,
             kTheoryRecords>
      Index{};
  std::vector<TheoryTerm> Terms;
  // The same terms' A, B and C each in a row of their own, slot for slot, with
  // kTheoryRowPadding zeros after the last, so that the sums read them side by side.
  std::vector<double> TermA, TermB, TermC;
  bool TheoryAvailable = false;
  // Of kTheoryEarthJ2000 and kTheoryEarthOfDate; a result of the terms above, the same
  // whether it is used or not, so it is kept beside them even in a const theory.
  mutable std::array<EarthSeriesMemo, 2> EarthMemo{};
};

// Why a load failed, for logs and tools; the program itself only looks at Ok.
struct TheoryLoadResult {
  bool Ok = false;
  std::string File;    // "PINDEX.YOT" or "PTERMS.YOT" when a file is at fault
  std::string Reason;  // empty on success
};

// Reads directory + "PINDEX.YOT" and directory + "PTERMS.YOT" (the directory given
// with or without its trailing separator). Any failure leaves the theory unavailable.
[[nodiscard]] TheoryLoadResult LoadPlanetTheoryFiles(const std::string& programDirectory,
                                                     PlanetTheory& theory);
// The same, answering only whether the theory is available.
bool LoadPlanetTheory(const std::string& programDirectory, PlanetTheory& theory);

// Heliocentric l in [0, 2π), b (radians) and r (AU) of theory record b for T (Julian
// centuries from J2000.0), by summing the record's series.
SphericalPosition SeriesPosition(const PlanetTheory& theory, int record, long double T);

// Heliocentric Pluto (ecliptic and equinox J2000.0) by the 43-term series; l in [0, 2π).
SphericalPosition PlutoPosition(long double T);
constexpr int kPlutoTermCount = 43;
// Multipliers of J, S, P, then the sine and cosine coefficients of longitude and
// latitude (1e-6 degree) and of the radius vector (1e-7 AU). The coefficients are
// integers, held exactly as the stored reals hold them.
struct PlutoTerm {
  std::int16_t J, S, P;
  std::int32_t LonA, LonB, LatA, LatB, RadA, RadB;
};
extern const PlutoTerm PlutoTerms[kPlutoTermCount];

// The Sun seen from the Earth of theory record 0 (J2000.0) or 3 (of date): geometric
// longitude Rev2Pi(l + π), latitude −b, distance R.
SphericalPosition SunFromEarth(const PlanetTheory& theory, int record, long double T);
// The Sun's geocentric rectangular coordinates (AU): record 0 turned into the FK5
// equator of J2000.0; record 3 rotated about X by the obliquity (radians).
RectangularPosition SunRectangular(const PlanetTheory& theory, long double T,
                                   long double obliquity, int record);

// Geocentric λ in [0, 2π), β (radians) and Δ of a body from two heliocentric positions.
SphericalPosition GeocentricPosition(const SphericalPosition& body, const SphericalPosition& earth);

// r: Sun–body, R: Sun–Earth, Δ: Earth–body, all AU.
long double IlluminatedFraction(long double r, long double R, long double delta);
long double PhaseAngle(long double r, long double R, long double delta);  // radians
// Visual magnitude of body 1..9 (phase angle, Saturn's ΔU and ring tilt B in radians).
long double PlanetMagnitude(int body, long double r, long double delta, long double phaseAngle,
                            long double saturnDeltaU, long double saturnRingTilt);
// Semidiameter in arcseconds of body 0..9 (0 the Sun) at Δ AU.
long double SemiDiameter(int body, long double delta);
// Semidiameter at 1 AU (arcseconds) and V(1,0) of body 0..9 (the Sun has no magnitude).
extern const long double kSemiDiameterAt1Au[10];
extern const long double kMagnitudeAt1Au[10];

// Saturn's ring: the tilt B towards the Earth and ΔU, the difference of the
// Saturnicentric longitudes of the Sun and the Earth in the ring plane (radians).
struct SaturnRing {
  long double Tilt = 0;    // B
  long double DeltaU = 0;  // |U1 − U2| in [0, π]
};
// ttCenturies: T′ (Terrestrial Time); heliocentric (l, b, r) and geocentric (λ, β, Δ).
SaturnRing SaturnRingTilt(long double ttCenturies, const SphericalPosition& heliocentric,
                          const SphericalPosition& geocentric);

// What the high-accuracy planets compute once per instant. The chart raises
// PlanetCacheStale for every new chart instant, rising and setting before each of
// their positions; while it is down all planets but Pluto are computed at the cached
// instant whatever instant the call passes.
struct PlanetCache {
  CalendarDate Date;                // Day carries Hour/24 + Minute/1440
  long double JulianDay = 0;
  long double T = 0;
  long double DeltaT = 0;           // seconds
  long double TerrestrialT = 0;     // T′ = T + ΔT/3155760000
  long double MeanObliquity = 0;    // ε0, radians
  long double DeltaPsi = 0;         // radians
  long double DeltaEpsilon = 0;     // radians
  SphericalPosition Earth;          // theory record 3 at T
  bool PlanetCacheStale = true;
  // DecimalYear of the last instant a place was precessed from: the same for every body
  // of a chart, and dear to work out.
  DateTime YearInstant{};
  long double Year = 0;
  bool YearKnown = false;
};
// DecimalYear(ut), through the cache.
long double CachedDecimalYear(PlanetCache& cache, const DateTime& ut);
void RefreshPlanetCache(PlanetCache& cache, const PlanetTheory& theory, const DateTime& ut);

// Ra, Dec, Distance (AU), Diameter (arcseconds), Illumination and Magnitude of planet
// 0..7 at a UT instant for an observer (latitude, longitude west positive, degrees).
// High accuracy when switches.HighAccuracy and the theory is available.
BodyPlace PlanetPlace(int planet, const DateTime& ut, long double latitudeDegrees,
                      long double longitudeDegrees, const ApparentSwitches& switches,
                      const PlanetTheory& theory, PlanetCache& cache);

// The three methods on their own.
BodyPlace HighAccuracyPlanetPlace(int planet, const DateTime& ut, long double latitudeDegrees,
                                  long double longitudeDegrees, const ApparentSwitches& switches,
                                  const PlanetTheory& theory, PlanetCache& cache);
BodyPlace HighAccuracyPlutoPlace(const DateTime& ut, long double latitudeDegrees,
                                 long double longitudeDegrees, const ApparentSwitches& switches,
                                 const PlanetTheory& theory);
// Mean elements of 1990 January 0.0 (Pluto 1988.0); no nutation, aberration, light
// time or parallax.
BodyPlace LowAccuracyPlanetPlace(int planet, const DateTime& ut, const ApparentSwitches& switches);

// The mean elements of the low-accuracy method, body 1..9 (index 0 unused).
struct PlanetElements {
  long double PeriodYears;        // Tp, tropical years
  long double LongitudeAtEpoch;   // ε, degrees
  long double Perihelion;         // ϖ, degrees
  long double Eccentricity;
  long double SemiMajorAxis;      // AU
  long double Inclination;        // degrees
  long double Node;               // Ω, degrees
  long double DiameterAt1Au;      // θ0, arcseconds
  long double MagnitudeAt1Au;     // V0
};
extern const PlanetElements kPlanetElements[10];

// True anomaly (degrees) of the low-accuracy method for mean anomaly M (radians), by
// Newton's method from E = M to |δ| <= 1e-9.
long double LowAccuracyTrueAnomaly(long double meanAnomalyRadians, long double eccentricity);

}  // namespace yot
