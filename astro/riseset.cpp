/*
 * Computes when a body rises, transits and sets on a local date, in clock hours from local
 * midnight. The general path turns local midnight into a reference instant, gathers the body's
 * places around it, brings them to the equinox of date and passes them to RiseTransitSet, whose
 * day fractions become hours. Sun, Moon and planet places come through caches shared with the
 * caller, which must be marked stale when the instant changes. MoonRiseSet is a separate search
 * through the day with its own short series, and uses neither the caches nor RiseTransitSet.
 */
#include "astro/riseset.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/apparent.h"
#include "astro/calendar.h"
#include "astro/orbits.h"
#include "astro/planets.h"
#include "astro/sun_moon.h"

namespace yot {

namespace {
// Into [0, 1): the fraction of the day, whichever side of it m lies.
long double IntoDay(long double m) {
  // floor rounds downward, so −0.25 becomes 0.75; truncation would leave it negative.
  long double r = m - std::floor(m);
  // For a tiny negative m, such as −1e-25, the subtraction rounds to exactly 1, which is outside
  // the range.
  if (r >= 1) r = 0;
  return r;
}
constexpr long double kSiderealRadiansPerDay = 6.300388092591991L;  // 360.985647° per day
}  // namespace

// The event is the upper limb touching the horizon, so the centre stands half a diameter below it.
// A diameter of 0.5° with 0.5667° of refraction gives −0.8167°.
long double HorizonAltitude(long double diameterDegrees, bool refractionOn) {
  return refractionOn ? -kRiseSetRefractionDegrees - diameterDegrees / 2 : -diameterDegrees / 2;
}

// Makes a first estimate from the middle day's place alone, then corrects it once with places
// interpolated at the estimated times. The right ascensions must run on without a jump at 2π, or
// the interpolation gives a meaningless value.
RiseTransitSetResult RiseTransitSet(long double T, long double deltaTSeconds,
                                    const std::array<EquatorialRadians, 3>& places,
                                    long double h0Degrees, long double L, long double phi) {
  const long double theta0 = GreenwichSiderealAngle(T);
  const long double h0 = h0Degrees / DegPerRad;
  // Cosine of the hour angle at which the body stands at h0. Outside ±1 it never crosses that
  // altitude: latitude 60°, declination 40° and h0 = 0 give −1.45, a body that does not set.
  const long double cosH0 = (SinRadians(h0) - SinRadians(phi) * SinRadians(places[1].Dec)) /
                            (CosRadians(phi) * CosRadians(places[1].Dec));
  // Away from Greenwich α + L − Θ0 spans several turns: the transit is brought into the
  // day itself so that the correction works on this day and not a neighbour.
  long double m0 = IntoDay((places[1].Ra + L - theta0) / kTwoPi);
  RiseTransitSetResult result;
  long double m1, m2;
  if (std::fabs(cosH0) <= 1) {
    const long double H0 = ArcCos(cosH0);
    m1 = m0 - H0 / kTwoPi;
    m2 = m0 + H0 / kTwoPi;
    result.Flag = RiseSetNormal;
  } else if (cosH0 < -1) {
    // Half a day either side of transit is the same lower transit once wrapped, so Rise and Set
    // come out equal and are not refined below. Callers must look at Flag first.
    m1 = m0 - 0.5L;
    m2 = m0 + 0.5L;
    result.Flag = RiseSetNeverSets;
  } else {
    m1 = m2 = m0;
    result.Flag = RiseSetNeverRises;
  }
  m1 = IntoDay(m1);
  m2 = IntoDay(m2);

  // The interpolation argument is shifted by ΔT in days: 64.8 s adds 0.00075.
  const long double dayFraction = deltaTSeconds / 86400;
  auto hourAngleAt = [&](long double m) {
    const long double theta = theta0 + kSiderealRadiansPerDay * m;
    const long double alpha = Interpolate3(places[0].Ra, places[1].Ra, places[2].Ra, m + dayFraction);
    return RevPi(theta - L - alpha);
  };
  // The hour angle is zero at transit, so whatever remains is the error of the estimate. A
  // remainder of 0.02 radian moves the transit 0.0032 day earlier, about 4.6 minutes.
  m0 -= hourAngleAt(m0) / kTwoPi;
  if (result.Flag == RiseSetNormal) {
    for (long double* m : {&m1, &m2}) {
      const long double H = hourAngleAt(*m);
      const long double delta =
          Interpolate3(places[0].Dec, places[1].Dec, places[2].Dec, *m + dayFraction);
      const long double h = ArcSin(SinRadians(phi) * SinRadians(delta) +
                                   CosRadians(phi) * CosRadians(delta) * CosRadians(H));
      // The altitude changes by −rate / cos h per day, so the Newton step below carries cos h. H
      // is negative at rising and positive at setting, which gives the step the right sign for
      // both.
      const long double rate = kTwoPi * CosRadians(delta) * CosRadians(phi) * SinRadians(H);
      // A body that only grazes h0 (H0 = 0) has no rate of climb there: no correction.
      if (rate != 0) *m += CosRadians(h) * (h - h0) / rate;
    }
  }
  // A correction can push an event across either end of the day, so the times are wrapped again
  // before they become radians.
  result.Transit = IntoDay(m0) * kTwoPi;
  result.Rise = IntoDay(m1) * kTwoPi;
  result.Set = IntoDay(m2) * kTwoPi;
  return result;
}

namespace {

constexpr long double kHoursPerRadian = 12 / kPi;

// A full turn of 2π becomes 24 hours. The two structures list Set and Transit in different order,
// so the initializer must follow RiseSetTimes.
RiseSetTimes ToHours(const RiseTransitSetResult& r) {
  return {r.Rise * kHoursPerRadian, r.Set * kHoursPerRadian, r.Transit * kHoursPerRadian, r.Flag};
}

struct ReferenceInstant {
  DateTime Ut;
  long double T = 0;
  long double DeltaT = 0;
};

// Local midnight expressed in universal time. Since the sidereal angle is also taken at this
// instant, fractions of the day counted from it are already local clock time.
ReferenceInstant ReferenceOf(const DateTime& localDate, long double timeZoneHours, bool daylightSaving) {
  ReferenceInstant r;
  r.Ut = LocalToUniversal(DateTime{localDate.Year, localDate.Month, localDate.Day, 0, 0}, timeZoneHours,
                          daylightSaving);
  r.T = CenturiesSinceJ2000(JulianDayOfDateTime(r.Ut));
  r.DeltaT = DeltaT(r.T);
  return r;
}

// A place of the equinox `fromEpoch` brought to the mean equinox of its instant, in
// radians, as sidereal time is reckoned.
EquatorialRadians OfDate(long double raHours, long double decDegrees, long double fromEpoch,
                         const DateTime& instant) {
  const long double epoch = DecimalYear(instant);
  // Precess changes the by-value parameters in place, so the caller's coordinates stay as they
  // were. A place already of date carries the same DecimalYear result and skips this step.
  if (fromEpoch != epoch) Precess(raHours, decDegrees, fromEpoch, epoch);
  return {raHours * 15 / DegPerRad, decDegrees / DegPerRad};
}

}  // namespace

// The same place stands for the three days, so interpolation returns it unchanged and only the
// sidereal turn moves the hour angle.
RiseSetTimes FixedObjectRiseSet(long double raHours, long double decDegrees,
                                const DateTime& localDate, long double latitudeDegrees,
                                long double longitudeDegrees, long double timeZoneHours,
                                long double diameterDegrees, const SettingsRecord& settings) {
  const ReferenceInstant ref = ReferenceOf(localDate, timeZoneHours, settings.DaylightSaving);
  const EquatorialRadians place = OfDate(raHours, decDegrees, 2000.0L, ref.Ut);
  const RiseTransitSetResult r =
      RiseTransitSet(ref.T, ref.DeltaT, {place, place, place},
                     HorizonAltitude(diameterDegrees, settings.RefractionOn),
                     longitudeDegrees / DegPerRad, latitudeDegrees / DegPerRad);
  return ToHours(r);
}

namespace {

// The place a body's own operation returns at an instant, and the equinox it is of.
struct FramedPlace {
  long double RaHours = 0;
  long double DecDegrees = 0;
  long double Epoch = 2000.0L;
};

// The epoch reported here must mirror the precession each position operation really applies under
// the same switches. A mismatch would make OfDate precess the place twice or not at all.
FramedPlace BodyPlaceAt(int body, const DateTime& ut, long double latitude, long double longitude,
                        const EphemerisContext& context) {
  const ApparentSwitches sw = SwitchesOf(context.Settings);
  // High accuracy needs both the switch and a loaded theory, the same test that SunPlace and
  // MoonPlace make.
  const bool high = sw.HighAccuracy && context.Theory.TheoryAvailable;
  const long double ofDate = DecimalYear(ut);
  FramedPlace f;
  BodyPlace p;
  if (body >= 0 && body < kPlanetCount) {
    p = PlanetPlace(body, ut, latitude, longitude, sw, context.Theory, context.Planets);
    if (sw.PrecessToDisplay) {
      f.Epoch = 2000.0L;
    } else if (high) {
      f.Epoch = ofDate;
    } else {
      f.Epoch = body == kPlanetPluto ? 1988.0L : 1990.0L;  // the elements' fixed equinox
    }
  } else if (body == kBodyMoon || body == kBodySun) {
    p = body == kBodyMoon ? MoonPlace(ut, latitude, longitude, sw, context.Theory, context.SunMoon)
                          : SunPlace(ut, latitude, longitude, sw, context.Theory, context.SunMoon);
    // Both accuracies of the Sun and the Moon work in the equinox of date, so only the display
    // switch matters here.
    f.Epoch = sw.PrecessToDisplay ? 2000.0L : ofDate;
  } else {
    // Body 10 gives slot 1 and body 59 gives slot 50. The range is not checked here, so callers
    // must keep to it.
    p = OrbitPlace(context.Settings, body - kBodyFirstOrbit + 1, ut, sw, context.Theory);
    f.Epoch = 2000.0L;
  }
  f.RaHours = p.Ra;
  f.DecDegrees = p.Dec;
  return f;
}

// The context is const, but its cache members are references, so their flags can still be written.
// Pluto and the orbit slots raise no flag.
void RaiseStaleFlags(int body, const EphemerisContext& context) {
  if (body == kBodyMoon || body == kBodySun) context.SunMoon.SunMoonCacheStale = true;
  if (body >= 0 && body < kPlanetPluto) context.Planets.PlanetCacheStale = true;
}

}  // namespace

RiseSetTimes BodyRiseSet(const DateTime& localDate, long double latitudeDegrees,
                         long double longitudeDegrees, long double timeZoneHours, int body,
                         long double diameterDegrees, const EphemerisContext& context) {
  const ReferenceInstant ref = ReferenceOf(localDate, timeZoneHours, context.Settings.DaylightSaving);
  const long double j = JulianDayOfCenturies(ref.T);
  const long double days[3] = {j - 1, j, j + 1};
  std::array<EquatorialRadians, 3> places;
  for (int k = 0; k < 3; ++k) {
    // A position operation refills its cache only when the flag is up and does not compare dates.
    // Without this, the second and third day would reuse the values of the first.
    RaiseStaleFlags(body, context);
    const DateTime instant = DateTimeOfJulianDay(days[k]);
    const FramedPlace f = BodyPlaceAt(body, instant, latitudeDegrees, longitudeDegrees, context);
    places[k] = OfDate(f.RaHours, f.DecDegrees, f.Epoch, instant);
  }
  // The cache now holds the day after the requested date, so the next user must be made to refill
  // it.
  RaiseStaleFlags(body, context);
  // A step of more than half a turn between days means the right ascension passed 2π. Places 6.20,
  // 0.15, 0.38 become −0.083, 0.15, 0.38, which interpolate smoothly; the negative value is
  // harmless to the wrapped angles later.
  const bool wraps = std::fabs(places[0].Ra - places[1].Ra) > kPi ||
                     std::fabs(places[1].Ra - places[2].Ra) > kPi ||
                     std::fabs(places[0].Ra - places[2].Ra) > kPi;
  if (wraps) {
    for (auto& p : places) {
      if (p.Ra > kPi) p.Ra -= kTwoPi;
    }
  }
  const RiseTransitSetResult r =
      RiseTransitSet(ref.T, ref.DeltaT, places,
                     HorizonAltitude(diameterDegrees, context.Settings.RefractionOn),
                     longitudeDegrees / DegPerRad, latitudeDegrees / DegPerRad);
  return ToHours(r);
}

RiseSetTimes TwilightTimes(const DateTime& localDate, long double latitudeDegrees,
                           long double longitudeDegrees, long double timeZoneHours,
                           TwilightKind kind, const EphemerisContext& context) {
  // HorizonAltitude halves the diameter, so 12, 24 and 36 put the Sun's centre 6°, 12° and 18°
  // below the horizon.
  const long double diameter = kind == TwilightKind::Civil ? 12 : kind == TwilightKind::Nautical ? 24 : 36;
  return BodyRiseSet(localDate, latitudeDegrees, longitudeDegrees, timeZoneHours, kBodySun, diameter, context);
}

// Sums short trigonometric series into V, U and W, from which declination, distance and right
// ascension follow. Ra is not reduced to one turn and can be negative, so callers must order
// successive values themselves.
LowPrecisionMoonPlace LowPrecisionMoon(long double t) {
  auto turn = [](long double revolutions) {
    // trunc keeps the sign, so the angle lies between −2π and 2π, which is enough for sines and
    // cosines.
    return (revolutions - std::trunc(revolutions)) * kTwoPi;
  };
  const long double L = turn(0.606434L + 0.03660110129L * t);
  const long double M = turn(0.374897L + 0.03629164709L * t);
  const long double F = turn(0.259091L + 0.0367481952L * t);
  const long double D = turn(0.827362L + 0.03386319198L * t);
  const long double N = turn(0.347343L - 0.00014709391L * t);
  const long double G = turn(0.993126L + 0.0027377785L * t);
  const auto cos = CosRadians;
  const auto sin = SinRadians;
  const long double V = 0.39558L * sin(F + N) + 0.082L * sin(F) + 0.03257L * sin(M - F - N) +
                        0.01092L * sin(M + F + N) + 0.00666L * sin(M - F) -
                        0.00644L * sin(M + F - 2 * D + N) - 0.00331L * sin(F - 2 * D + N) -
                        0.00304L * sin(F - 2 * D) - 0.0024L * sin(M - F - 2 * D - N) +
                        0.00226L * sin(M + F) - 0.00108L * sin(M + F - 2 * D) -
                        0.00079L * sin(F - N) + 0.00078L * sin(F + 2 * D + N);
  const long double U = 1 - 0.10828L * cos(M) - 0.0188L * cos(M - 2 * D) - 0.01479L * cos(2 * D) +
                        0.00181L * cos(2 * M - 2 * D) - 0.00147L * cos(2 * M) -
                        0.00105L * cos(2 * D - G) - 0.00075L * cos(M - 2 * D + G);
  const long double W = 0.10478L * sin(M) - 0.04105L * sin(2 * F + 2 * N) - 0.0213L * sin(M - 2 * D) -
                        0.01779L * sin(2 * F + N) + 0.01774L * sin(N) + 0.00987L * sin(2 * D) -
                        0.00338L * sin(M - 2 * F - 2 * N) - 0.00309L * sin(G) - 0.0019L * sin(2 * F) -
                        0.00144L * sin(M + N) - 0.00144L * sin(M - 2 * F - N) -
                        0.00113L * sin(M + 2 * F + 2 * N) - 0.00094L * sin(M - 2 * D + G) -
                        0.00092L * sin(2 * M - 2 * D);
  LowPrecisionMoonPlace p;
  // S is a sine, and atan(S / √(1 − S²)) is its arcsine. The coefficients keep U above 0.85 and V²
  // at about 0.30 or less, so the roots stay real.
  long double S = W / std::sqrt(U - V * V);
  p.Ra = L + std::atan(S / std::sqrt(1 - S * S));
  S = V / std::sqrt(U);
  p.Dec = std::atan(S / std::sqrt(1 - S * S));
  p.EarthRadii = 60.40974L * std::sqrt(U);
  return p;
}

RiseSetTimes MoonRiseSet(const DateTime& localDate, long double latitudeDegrees,
                         long double longitudeDegrees, long double timeZoneHours,
                         bool daylightSaving) {
  // Zones count positive to the west, so summer time, with clocks an hour ahead, takes one hour
  // off.
  const long double zone = daylightSaving ? timeZoneHours - 1 : timeZoneHours;
  const long double z0 = zone / 24;
  const long double l5 = -longitudeDegrees / 360;
  const long double b5 = latitudeDegrees / DegPerRad;

  // Days from J2000.0 to the local date at 0h, from the program's own calendar: the
  // Gregorian rule from 1582 October 15 and the years before the year 1 as they count.
  long double t =
      JulianDayOfDateTime(DateTime{localDate.Year, localDate.Month, localDate.Day, 0, 0}) - 2451545;
  // Local sidereal time at local midnight, in seconds. It needs t still at 0h, because the zone
  // has its own term; t moves to local midnight only after this.
  long double s = (t / 36525) * 8640184.813L + 24110.5L + z0 * 86636.6L + l5 * 86400;
  s = s / 86400;
  s -= std::trunc(s);
  const long double theta0 = s * kTwoPi;
  t += z0;

  LowPrecisionMoonPlace m[3] = {LowPrecisionMoon(t), LowPrecisionMoon(t + 0.5L), LowPrecisionMoon(t + 1)};
  // Right ascension is made to rise through the day, so that interpolation does not run backwards
  // across the 0h line.
  if (m[1].Ra < m[0].Ra) m[1].Ra += kTwoPi;
  if (m[2].Ra < m[1].Ra) m[2].Ra += kTwoPi;
  // Cosine of the zenith distance at which the event is counted. At 60 Earth radii it is 89.87°,
  // so the Moon's centre stands about 0.13° above the horizon.
  const long double Z = CosRadians((90.567L - 41.685L / m[1].EarthRadii) / DegPerRad);
  // Not an angle but the sine of the altitude less the threshold: negative before rising, positive
  // while up.
  auto altitude = [&](long double H, long double dec) {
    return SinRadians(b5) * SinRadians(dec) + CosRadians(b5) * CosRadians(dec) * CosRadians(H) - Z;
  };
  // Parabola through values at the start, middle and end of the day: p = 0, 0.5 and 1 return y1,
  // y2 and y3 exactly.
  auto interpolate = [](long double y1, long double y2, long double y3, long double p) {
    const long double a = y2 - y1;
    const long double b = y3 - y2 - a;
    return y1 + p * (2 * a + b * (2 * p - 1));
  };
  constexpr long double k1 = 15 * 1.0027379L / DegPerRad;

  long double raStart = m[0].Ra, decStart = m[0].Dec, vStart = 0, vEnd = 0;
  bool rose = false, set = false;
  RiseSetTimes times;
  for (int c = 0; c < 24; ++c) {
    const long double p = (c + 1) / 24.0L;
    long double raEnd = interpolate(m[0].Ra, m[1].Ra, m[2].Ra, p);
    const long double decEnd = interpolate(m[0].Dec, m[1].Dec, m[2].Dec, p);
    const long double thetaStart = theta0 + c * k1;
    const long double thetaEnd = thetaStart + k1;
    if (raEnd < raStart) raEnd += kTwoPi;
    const long double hStart = thetaStart - raStart;
    const long double hEnd = thetaEnd - raEnd;
    const long double hMid = (hStart + hEnd) / 2;
    const long double decMid = (decStart + decEnd) / 2;
    // Computed for the first hour only; later hours take over the end value of the hour before.
    if (c == 0) vStart = altitude(hStart, decStart);
    vEnd = altitude(hEnd, decEnd);
    if ((vStart < 0) != (vEnd < 0)) {
      const long double vMid = altitude(hMid, decMid);
      // With e the fraction of the hour, A·e² + B·e + vStart passes through the start, middle and
      // end values. For −0.1, 0.02 and 0.1, A is −0.08 and B is 0.28, and the crossing falls at e
      // = 0.40.
      const long double A = 2 * vEnd - 4 * vMid + 2 * vStart;
      const long double B = 4 * vMid - 3 * vStart - vEnd;
      const long double disc = B * B - 4 * A * vStart;
      if (disc >= 0) {
        long double e;
        if (A == 0) {
          e = -vStart / B;  // the three values lie on a line
        } else {
          e = (-B + std::sqrt(disc)) / (2 * A);
          // Of the two roots only the one inside this hour is the event; in the example above the
          // other is 3.10.
          if (e < 0 || e > 1) e = (-B - std::sqrt(disc)) / (2 * A);
        }
        // The half minute added rounds the time to the minute; an event in the last half
        // minute of the day stays on it as 23:59, as clock times do.
        const long double when = std::min(c + e + 1.0L / 120, 24 - 1.0L / 60);
        if (vStart < 0 && vEnd > 0) {
          rose = true;
          times.Rise = when;
        }
        if (vStart > 0 && vEnd < 0) {
          set = true;
          times.Set = when;
        }
      }
    }
    raStart = raEnd;
    decStart = decEnd;
    vStart = vEnd;
  }
  if (rose || set) {
    // With a single event the other time keeps its default 0, which is not midnight, so Flag must
    // be read first.
    times.Flag = !rose ? MoonNoRise : (!set ? MoonNoSet : RiseSetNormal);
  } else {
    // No event was recorded, so the sign at the end of the day stands for the whole day.
    times.Flag = vEnd > 0 ? RiseSetNeverSets : RiseSetNeverRises;
  }
  return times;
}

}  // namespace yot
