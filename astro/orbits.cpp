/*
 * Computes sky places and magnitudes of comets and asteroids from orbital elements, and reads and
 * writes those elements as text. For a place, PrepareOrbit turns the elements into a start time,
 * radians and Gaussian vectors; BodyAt then picks the solver that fits the eccentricity and gives
 * a heliocentric position, to which the Sun's geocentric vector is added. Both vectors must be in
 * the J2000.0 equatorial frame. Loading fills the settings record slot by slot, while saving
 * builds the whole text before writing it.
 */
#include "astro/orbits.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "settings/settings_defaults.h"
#include "astro/angles.h"
#include "astro/coordinates.h"
#include "astro/calendar.h"
#include "astro/planets.h"

namespace yot {

namespace {
constexpr long double kGauss = 0.01720209895L;  // Gaussian gravitational constant, rad/day
constexpr int kMaxNewtonPasses = 100;
}  // namespace

// Solves E − e·sin E = m for E by Newton's method, then converts E to the true anomaly. It needs e
// < 1, since the last line divides by 1 − e.
long double SolveKepler(long double meanAnomaly, long double e) {
  const long double m = RevPi(meanAnomaly);
  long double E = m;
  if (e > 0.97L && std::fabs(m) < 0.6L) {
    // Mikkola's cubic start keeps Newton's method on track near perihelion of a
    // nearly parabolic ellipse.
    const long double alpha = (1 - e) / (4 * e + 0.5L);
    const long double beta = m / (8 * e + 1);
    // A cube root taken through the logarithm. With e < 1 alpha is positive, so the argument is
    // above 0 even when m is 0, and the division by z below is defined. Using |beta| avoids
    // cancellation; the next line restores the sign.
    const long double root = std::exp(std::log(std::fabs(beta) + std::sqrt(beta * beta + alpha * alpha * alpha)) / 3);
    const long double z = beta < 0 ? -root : root;
    long double s = z - alpha / z;
    s = s * (1 - 0.078L * s * s * s * s / (1 + e));
    // For e = 0.98 and m = 0.1 this starts at E ≈ 0.810, where E − e·sin E is about 0.1002,
    // already close to m.
    E = m + e * s * (3 - 4 * s * s);
  }
  // Bounded: an element set that does not converge keeps the last estimate.
  for (int pass = 0; pass < kMaxNewtonPasses; ++pass) {
    // The divisor is at least 1 − e, so it stays positive for an ellipse.
    const long double dE = (m + e * SinRadians(E) - E) / (1 - e * CosRadians(E));
    E += dE;
    if (std::fabs(dE) < 1e-6L) break;
  }
  // Half-angle form: for e = 0.5 and E = 90° the root is √3, so half the true anomaly is 60° and
  // the result is 120°.
  return 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
}

// Solves s³ + 3s = w, where s is the tangent of half the true anomaly. The left side always rises,
// so each w has one root; times before perihelion give a negative w and a negative angle. For w =
// 4 the start 1.333 steps to 1.049 and settles at 1, which is 90°.
long double SolveParabolic(long double centuries, long double q) {
  const long double days = centuries * kDaysPerCentury;
  const long double w = 0.03649116245L * days / (q * std::sqrt(q));
  long double s = w / 3;
  for (int pass = 0; pass < kMaxNewtonPasses; ++pass) {
    const long double ds = (w - s * (s * s + 3)) / (3 * s * s + 3);
    s += ds;
    if (std::fabs(ds) < 1e-6L) break;
  }
  return 2 * std::atan(s);
}

// Newton's method on s = qt − (1 − 2γ)s³/3 + γ(2 − 3γ)s⁵/5 − …, with s again the tangent of half
// the true anomaly. At e = 1, γ is 0 and only the cubic term is left, which is the equation of
// SolveParabolic.
long double SolveNearParabolic(long double centuries, long double q, long double e) {
  // The parabola with the same q and time is a close start because e is near 1.
  long double s = std::tan(SolveParabolic(centuries, q) / 2);
  const long double gamma = (1 - e) / (1 + e);
  const long double qt = kGauss / (2 * q) * std::sqrt((1 + e) / q) * centuries * kDaysPerCentury;
  for (int pass = 0; pass < 50; ++pass) {
    const long double s0 = s;
    long double acc = qt;
    long double der = 0;
    long double g = -s0 * s0;
    // g carries the power of s and γ for term z. The same pass sums the series in acc and its
    // derivative in der, so each Newton step needs only one loop. Terms shrink by |γ|·s² each
    // time.
    for (int z = 1;; ++z) {
      const long double c = z - (z + 1) * gamma;
      acc += c * g * s0 / (2 * z + 1);
      der += c * g;
      g = -g * gamma * s0 * s0;
      if (z > 50 || std::fabs(g) < 1e-8L) break;
    }
    const long double delta = (acc - s0) / (der - 1);
    s = s0 - delta;
    if (std::fabs(delta) < 0.0001L) break;
  }
  return 2 * std::atan(s);
}

long double SolveHyperbolic(long double centuries, long double q, long double e) {
  // The near-parabolic series converges only while |γ|·s² < 1; far from perihelion of a
  // clearly hyperbolic orbit it gives wild places, so e·sinh F − F = M is solved instead.
  const long double a = q / (e - 1);
  // Needs e > 1, which makes a positive; m is negative before perihelion.
  const long double m = kGauss * centuries * kDaysPerCentury / (a * std::sqrt(a));
  // For large |m|, e·sinh F is close to e·exp(|F|)/2, hence the logarithm. The 1.8 keeps its
  // argument above 1, so F starts on the same side as m and stays defined at m = 0.
  long double F = m >= 0 ? std::log(2 * m / e + 1.8L) : -std::log(-2 * m / e + 1.8L);
  for (int pass = 0; pass < kMaxNewtonPasses; ++pass) {
    const long double dF = (m - e * std::sinh(F) + F) / (e * std::cosh(F) - 1);
    F += dF;
    // The tolerance grows with |F|, as the rounding of F does.
    if (std::fabs(dF) < 1e-12L * (1 + std::fabs(F))) break;
  }
  const long double nu = 2 * std::atan(std::sqrt((e + 1) / (e - 1)) * std::tanh(F / 2));
  const long double s = std::tan(nu / 2);
  const long double gamma = (1 - e) / (1 + e);
  // The solution just found decides whether the series may be used. Near e = 1, a is huge and
  // e·sinh F − F loses digits by cancellation, so the series replaces it. For e = 1.1 and s = 2,
  // |γ| is 0.0476 and the product 0.19, so the series is taken.
  if (std::fabs(gamma) * s * s < 0.5L) return SolveNearParabolic(centuries, q, e);
  return nu;
}

// Rotates the orbit from one ecliptic and equinox to the other; S and C enter as sine and cosine
// of the small tilt between the planes. With i = 0 the perihelion gains w and the node becomes
// −0.07854, so their sum grows by 0.09073 − 0.07854 = 0.01219 rad, about 0.70°, which is fifty
// years of precession.
OrbitAngles ReduceElementsB1950(const OrbitAngles& b1950) {
  constexpr long double S = 0.0001137895329L;
  constexpr long double C = 0.9999999936L;
  const long double i = b1950.Inclination;
  const long double w = b1950.Node + 0.09073202483985779L;
  OrbitAngles j2000;
  j2000.Perihelion = Rev2Pi(b1950.Perihelion +
                            ArcTan2(S * SinRadians(w), C * SinRadians(i) + S * CosRadians(i) * CosRadians(w)));
  const long double a = SinRadians(i) * SinRadians(w);
  const long double b = S * CosRadians(i) + C * SinRadians(i) * CosRadians(w);
  j2000.Inclination = ArcSin(std::sqrt(a * a + b * b));
  j2000.Node = Rev2Pi(ArcTan2(a, b) - 0.07854011095132257L);
  // The arcsine gives at most 90°, so a retrograde orbit needs the sign of the new cosine: 162°
  // comes out of the arcsine as about 18° and is turned back here.
  if (C * CosRadians(i) - S * SinRadians(i) * CosRadians(w) < 0) j2000.Inclination = kPi - j2000.Inclination;
  return j2000;
}

namespace {

// An orbit made ready for BodyAt. For e of 1 or more, a, n and M0 stay 0 and only q and e describe
// its shape. A comet's M0 also stays 0, because its T0 is the perihelion time.
struct HeliocentricOrbit {
  long double T0 = 0;          // perihelion or epoch, centuries
  long double M0 = 0;          // mean anomaly at T0, radians
  long double a = 0;           // semi-major axis, AU (e < 1)
  long double n = 0;           // mean motion, radians per day (e < 1)
  long double q = 0;           // perihelion distance, AU
  long double e = 0;
  long double omega = 0;       // argument of perihelion, radians
  // Each coordinate is r times an amplitude (ax, bx, cx) times the sine of a phase (A, B, C) plus
  // the argument of latitude.
  long double A = 0, B = 0, C = 0, ax = 0, bx = 0, cx = 0;  // Gaussian vectors
};

HeliocentricOrbit PrepareOrbit(const OrbitElements& el) {
  HeliocentricOrbit o;
  const long double year = el.Year.Value();
  const int month = el.Month;
  CalendarDate date;
  // A damaged record may hold any real here; the year is kept within what the date holds
  // so that the conversion stays defined.
  date.Year = static_cast<std::int16_t>(std::clamp(std::nearbyint(std::trunc(year)), -32768.0L, 32767.0L));
  long double jd;
  if (month != 0) {
    date.Month = static_cast<std::int16_t>(month);
    date.Day = el.Day;
    jd = JulianDay(date);
  } else {
    date.Month = 1;
    date.Day = 1.0L;
    // Month 0 means the year carries its own fraction and the day is ignored: 1990.5 gives 1990
    // January 1.0 plus 182.5 days.
    jd = JulianDay(date) + (year - std::trunc(year)) * 365;
  }
  o.T0 = CenturiesSinceJ2000(jd);
  o.e = el.Eccentricity.Value();
  const bool asteroid = el.Kind == static_cast<Byte>(OrbitKind::Asteroid);
  if (asteroid && o.e < 1) {
    o.M0 = el.MeanAnomaly.Value() / DegPerRad;
    o.a = el.Q.Value();
    // For an elliptic asteroid orbit Q holds the semi-major axis, whereas for a comet it holds the
    // perihelion distance.
    o.q = o.a * (1 - o.e);
  } else {
    // A comet; an asteroid whose eccentricity is 1 or more has no perihelion distance
    // in its elements, so its Q is taken as one and its epoch as the perihelion time.
    o.q = el.Q.Value();
    if (o.e < 1) o.a = o.q / (1 - o.e);
  }
  // For a = 4 this is 0.0172/8 = 0.00215 rad a day, one turn in about 2922 days or eight years.
  if (o.e < 1) o.n = kGauss / (o.a * std::sqrt(o.a));
  OrbitAngles angles{el.Perihelion.Value() / DegPerRad, el.Node.Value() / DegPerRad,
                     el.Inclination.Value() / DegPerRad};
  // This must come before the vectors below, which are built with the obliquity of J2000.0. Any
  // equinox value other than B1950 is taken as J2000.0.
  if (el.Equinox == static_cast<Byte>(OrbitEquinox::B1950)) angles = ReduceElementsB1950(angles);
  o.omega = angles.Perihelion;
  constexpr long double eps = 0.4090928042028281L;
  const long double ce = CosRadians(eps), se = SinRadians(eps);
  const long double cn = CosRadians(angles.Node), sn = SinRadians(angles.Node);
  const long double ci = CosRadians(angles.Inclination), si = SinRadians(angles.Inclination);
  // F, G and H multiply cos u, and P, Q and R multiply sin u, in x, y and z. Each pair is merged
  // into one sine: F·cos u + P·sin u = ax·sin(A + u). With node and inclination 0, F = 1 and P =
  // 0, so A is 90° and x = r·cos u.
  const long double F = cn, G = sn * ce, H = sn * se;
  const long double P = -sn * ci, Q = cn * ci * ce - si * se, R = cn * ci * se + si * ce;
  o.A = ArcTan2(F, P);
  o.B = ArcTan2(G, Q);
  o.C = ArcTan2(H, R);
  o.ax = std::sqrt(F * F + P * P);
  o.bx = std::sqrt(G * G + Q * Q);
  o.cx = std::sqrt(H * H + R * R);
  return o;
}

// Heliocentric equatorial rectangular position (J2000.0, AU) at T (centuries).
RectangularPosition BodyAt(const HeliocentricOrbit& o, long double T) {
  long double nu, r;
  if (o.e < 1) {
    // Time is in centuries but n is per day, hence the factor.
    const long double m = o.M0 + (T - o.T0) * o.n * kDaysPerCentury;
    nu = SolveKepler(m, o.e);
    r = o.a * (1 - o.e * o.e) / (1 + o.e * CosRadians(nu));
  } else if (o.e == 1) {
    nu = SolveParabolic(T - o.T0, o.q);
    // q·(1 + e) equals a·(1 − e²) of the ellipse above, and gives r = q at perihelion.
    r = o.q * (1 + o.e) / (1 + o.e * CosRadians(nu));
  } else {
    nu = SolveHyperbolic(T - o.T0, o.q, o.e);
    r = o.q * (1 + o.e) / (1 + o.e * CosRadians(nu));
  }
  const long double u = o.omega + nu;
  return {r * o.ax * SinRadians(o.A + u), r * o.bx * SinRadians(o.B + u), r * o.cx * SinRadians(o.C + u)};
}

// The Sun's geocentric equatorial place of J2000.0 (AU) by the low-precision solar
// theory (0.01°): comets and asteroids are still shown when no planetary theory is loaded.
RectangularPosition LowPrecisionSunRectangular(long double T) {
  const long double l0 = 280.46646L + 36000.76983L * T + 0.0003032L * T * T;
  const long double m = (357.52911L + 35999.05029L * T - 0.0001537L * T * T) / DegPerRad;
  const long double e = 0.016708634L - 0.000042037L * T - 0.0000001267L * T * T;
  // The equation of the centre, in degrees. It is added to the mean longitude in degrees, but to
  // the mean anomaly only after conversion to radians.
  const long double c = (1.914602L - 0.004817L * T - 0.000014L * T * T) * SinRadians(m) +
                        (0.019993L - 0.000101L * T) * SinRadians(2 * m) + 0.000289L * SinRadians(3 * m);
  const long double nu = m + c / DegPerRad;
  const long double r = 1.000001018L * (1 - e * e) / (1 + e * CosRadians(nu));
  const EquatorialRadians ofDate = EclipticToEquatorial((l0 + c) / DegPerRad, 0, MeanObliquity(T));
  long double raHours = ofDate.Ra * DegPerRad / 15, decDegrees = ofDate.Dec * DegPerRad;
  // Precess changes its arguments in place, in hours and degrees. Without it the Sun would be in
  // the frame of date and could not be added to a J2000.0 body position.
  Precess(raHours, decDegrees, 2000 + 100 * T, 2000.0L);
  const long double ra = raHours * 15 / DegPerRad, dec = decDegrees / DegPerRad;
  return {r * CosRadians(dec) * CosRadians(ra), r * CosRadians(dec) * SinRadians(ra), r * SinRadians(dec)};
}

}  // namespace

BodyPlace OrbitPlace(const OrbitElements& elements, const DateTime& ut,
                     const ApparentSwitches& switches, const PlanetTheory& theory) {
  const HeliocentricOrbit orbit = PrepareOrbit(elements);
  const long double T = CenturiesSinceJ2000(JulianDayOfDateTime(ut));
  // The obliquity passed as 0 has no effect: for this record SunRectangular uses a fixed rotation.
  const RectangularPosition sun = theory.TheoryAvailable ? SunRectangular(theory, T, 0, kTheoryEarthJ2000)
                                                         : LowPrecisionSunRectangular(T);
  RectangularPosition body = BodyAt(orbit, T);
  auto geocentric = [&](const RectangularPosition& b, long double& delta) {
    // Sun as seen from Earth plus body as seen from the Sun gives body as seen from Earth.
    const long double xi = sun.X + b.X, eta = sun.Y + b.Y, zeta = sun.Z + b.Z;
    delta = std::sqrt(xi * xi + eta * eta + zeta * zeta);
    return EquatorialRadians{Rev2Pi(ArcTan2(eta, xi)), ArcSin(zeta / delta)};
  };
  long double delta = 0;
  EquatorialRadians eq = geocentric(body, delta);
  if (switches.LightTimeOn) {
    // One correction step: only the body is moved back, by some 8.3 minutes per AU, while the Sun
    // stays at T. The second call also replaces delta, so the distance and magnitude below belong
    // to the earlier position.
    body = BodyAt(orbit, T - delta * kLightTimeCenturiesPerAu);
    eq = geocentric(body, delta);
  }
  BodyPlace place;
  const long double r = std::sqrt(body.X * body.X + body.Y * body.Y + body.Z * body.Z);
  place.SolarDistance = r;
  place.Distance = delta;
  if (elements.Kind == static_cast<Byte>(OrbitKind::Asteroid)) {
    const long double R = std::sqrt(sun.X * sun.X + sun.Y * sun.Y + sun.Z * sun.Z);
    const long double beta = PhaseAngle(r, R, delta);
    long double phi1 = 1, phi2 = 1;
    if (beta != 0) {
      const long double t = std::tan(beta / 2);
      phi1 = std::exp(-3.33L * std::pow(t, 0.63L));
      phi2 = std::exp(-1.87L * std::pow(t, 1.22L));
    }
    const long double g = elements.MagG.Value();
    // At zero phase both functions are 1 and the last logarithm vanishes: H = 10, r = 2 and delta
    // = 1 give 10 + 5·0.301 = 11.51.
    place.Magnitude = elements.MagH.Value() + 5 * Log10(delta * r) - 2.5L * Log10((1 - g) * phi1 + g * phi2);
  } else {
    // For a comet MagG sets how steeply brightness falls with solar distance: 5 and 4 with r = 2
    // and delta = 1 give 5 + 10·0.301 = 8.01.
    place.Magnitude = elements.MagH.Value() + 5 * Log10(delta) + 2.5L * elements.MagG.Value() * Log10(r);
  }
  place.Ra = eq.Ra * 12 / kPi;
  place.Dec = eq.Dec * DegPerRad;
  return place;
}

BodyPlace OrbitPlace(const SettingsRecord& settings, int slot, const DateTime& ut,
                     const ApparentSwitches& switches, const PlanetTheory& theory) {
  if (slot < 1 || slot > kOrbitSlots) return BodyPlace{};
  return OrbitPlace(settings.Orbit(slot), ut, switches, theory);
}

// ---------------------------------------------------------------------------
// Orbit files.

namespace {

std::string Fixed(long double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
  return buffer;
}

// An angle of 0 <= x < 360 written with 5 decimals. 359.999996 would round to
// "360.00000", which the reader refuses, losing that orbit and every one after it at
// the next load; the rounded value is brought back into the turn first.
std::string FixedTurn(long double degrees) {
  long double rounded = std::nearbyint(degrees * 1e5L) / 1e5L;
  // 359.999996 has become 360 and turns into 0 here; −0.00001 is left negative and is lifted to
  // 359.99999 below.
  rounded = std::fmod(rounded, 360.0L);
  if (rounded < 0) rounded += 360;
  if (rounded >= 360 || rounded == 0) rounded = 0;  // also turns -0 into 0
  return Fixed(rounded, 5);
}

// Whole-token number readers: a token that is not entirely a number is an error.
bool ReadReal(std::istringstream& in, long double& value) {
  std::string token;
  if (!(in >> token)) return false;
  const char* begin = token.c_str();
  char* end = nullptr;
  // strtold sets errno on a range error but does not clear it, so an old value would refuse a good
  // number.
  errno = 0;
  value = std::strtold(begin, &end);
  // A token such as 12x stops before its end and fails. Spelled-out infinities and NaN do parse,
  // so they need the finiteness test.
  return end != begin && *end == '\0' && errno != ERANGE && std::isfinite(value);
}

bool ReadInteger(std::istringstream& in, long& value) {
  std::string token;
  if (!(in >> token)) return false;
  const char* begin = token.c_str();
  char* end = nullptr;
  errno = 0;
  value = std::strtol(begin, &end, 10);
  return end != begin && *end == '\0' && errno != ERANGE;
}

// Both ends count as inside, and a NaN fails.
bool InRange(long double x, long double low, long double high) { return x >= low && x <= high; }
bool InTurn(long double x) { return x >= 0 && x < 360; }

// Parses an element line into slot; false on any read error or range violation.
bool ParseElementLine(const std::string& line, OrbitElements& slot) {
  if (line.size() < 3) return false;
  // State and kind are found by position, as in "E C 2000 ...", so leading blanks make the line
  // invalid.
  const char state = line[0], kind = line[2];
  if ((state != 'E' && state != 'D') || (kind != 'C' && kind != 'A')) return false;
  std::istringstream in(line.substr(3));
  long equinox = 0, month = 0;
  long double year, day, meanAnomaly = 0, q, e, perihelion, node, inclination, magH, magG;
  if (!ReadInteger(in, equinox) || !ReadReal(in, year) || !ReadInteger(in, month) || !ReadReal(in, day)) {
    return false;
  }
  // Only an asteroid line has this number, between day and Q: it holds twelve numbers, a comet
  // line eleven.
  if (kind == 'A' && !ReadReal(in, meanAnomaly)) return false;
  if (!ReadReal(in, q) || !ReadReal(in, e) || !ReadReal(in, perihelion) || !ReadReal(in, node) ||
      !ReadReal(in, inclination) || !ReadReal(in, magH) || !ReadReal(in, magG)) {
    return false;
  }
  // Month 0 is allowed for a year with a fraction, and the day may pass 31 because it carries the
  // time of day.
  if ((equinox != 2000 && equinox != 1950) || !InRange(year, -4713, 9999) || month < 0 || month > 12 ||
      !InRange(day, 1, 32) || (kind == 'A' && !InTurn(meanAnomaly)) || !InRange(q, 0.001L, 1000) ||
      !InRange(e, 0, 2) || !InTurn(perihelion) || !InTurn(node) || !InRange(inclination, -90, 180) ||
      !InRange(magH, -50, 50) || !InRange(magG, -50, 50)) {
    return false;
  }
  // The slot is written only after every check has passed, so a refused line leaves it unchanged.
  slot.Enabled = state == 'E';
  slot.Kind = static_cast<Byte>(kind == 'A' ? OrbitKind::Asteroid : OrbitKind::Comet);
  slot.MeanAnomaly = kind == 'A' ? meanAnomaly : 0.0L;
  slot.Equinox = static_cast<Byte>(equinox == 2000 ? OrbitEquinox::J2000 : OrbitEquinox::B1950);
  slot.Year = year;
  slot.Month = static_cast<std::int16_t>(month);
  slot.Day = day;
  slot.Q = q;
  slot.Eccentricity = e;
  slot.Perihelion = perihelion;
  slot.Node = node;
  slot.Inclination = inclination;
  slot.MagH = magH;
  slot.MagG = magG;
  return true;
}

// One line without its end (LF, CR LF or CR LF's CR alone at the end); false at the end
// of the text.
bool NextLine(std::string_view text, std::size_t& pos, std::string& line) {
  if (pos >= text.size()) return false;
  const std::size_t end = text.find('\n', pos);
  const std::size_t stop = end == std::string_view::npos ? text.size() : end;
  line.assign(text.substr(pos, stop - pos));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // After a last line without LF, pos equals the text size and the next call returns false.
  // "A\r\nB" gives A with pos 3, then B with pos 4.
  pos = end == std::string_view::npos ? text.size() : end + 1;
  return true;
}

}  // namespace

// The order of the fields and the single blanks must match ParseElementLine, which takes state and
// kind from columns 0 and 2.
std::string OrbitFileText(const OrbitElements& el) {
  const bool asteroid = el.Kind == static_cast<Byte>(OrbitKind::Asteroid);
  std::string text = el.Name.Str() + "\n";
  text += el.Enabled ? "E " : "D ";
  text += asteroid ? "A " : "C ";
  text += el.Equinox == static_cast<Byte>(OrbitEquinox::B1950) ? "1950 " : "2000 ";
  text += Fixed(el.Year.Value(), 5) + " ";
  text += std::to_string(static_cast<int>(el.Month)) + " ";
  text += Fixed(el.Day.Value(), 4) + " ";
  if (asteroid) text += FixedTurn(el.MeanAnomaly.Value()) + " ";
  text += Fixed(el.Q.Value(), 5) + " ";
  text += Fixed(el.Eccentricity.Value(), 7) + " ";
  text += FixedTurn(el.Perihelion.Value()) + " ";
  text += FixedTurn(el.Node.Value()) + " ";
  // Not folded into a turn, since the reader accepts inclinations from −90 to 180.
  text += Fixed(el.Inclination.Value(), 5) + " ";
  text += Fixed(el.MagH.Value(), 2) + " ";
  text += Fixed(el.MagG.Value(), 2) + "\n";
  return text;
}

OrbitFileResult LoadOrbitFile(const std::string& path, SettingsRecord& settings) {
  // Done before the file is opened, so a missing file also leaves default orbits behind.
  ResetOrbits(settings, 1, kOrbitSlots);
  std::ifstream file(path, std::ios::binary);
  if (!file) return {false, 0};
  // Fifty orbits take a few kilobytes; a file of many megabytes is not read further
  // than its first 4 MB, so that a hostile file cannot exhaust memory.
  constexpr std::size_t kMaxOrbitFileBytes = 4u << 20;
  std::string text(kMaxOrbitFileBytes, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reaching the end before 4 MB sets the stream's fail state, which is normal here; only bad()
  // means a read error. gcount then gives the real length.
  if (file.bad()) return {false, 0};
  text.resize(static_cast<std::size_t>(file.gcount()));
  std::size_t pos = 0;
  int n = 0;
  std::string line;
  while (pos < text.size() && n <= kOrbitSlots - 1) {
    ++n;
    NextLine(text, pos, line);
    if (line.size() > 255) line.resize(255);
    if (pos >= text.size()) continue;  // a name with no element line: the slot keeps its default
    // A copy is needed, because line is reused for the elements.
    const std::string name = line;
    NextLine(text, pos, line);
    // Parsing works on a copy, stored only once it is complete, so a faulty orbit leaves its slot
    // at the default.
    OrbitElements slot = settings.Orbit(n);
    if (!ParseElementLine(line, slot)) return {false, n};
    slot.Name.AssignClean(name);
    settings.Orbit(n) = slot;
  }
  return {n > 0, n};
}

bool SaveOrbitFile(const std::string& path, const SettingsRecord& settings) {
  std::string text;
  // Disabled slots are written too: the loader assigns slots by order alone, so leaving one out
  // would shift those after it.
  for (int slot = 1; slot <= kOrbitSlots; ++slot) text += OrbitFileText(settings.Orbit(slot));
  return WriteFileAtomically(path, text);
}

}  // namespace yot
