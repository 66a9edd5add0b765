/*
 * Converts sky positions between equatorial, horizontal and ecliptic coordinates, and supplies the
 * obliquity and the angle between two places. Equatorial places go in and out for epoch 2000 when
 * PrecessToDisplay is on, so precession to the date comes first on the way to the horizon and last
 * on the way back. Both inverse horizon routes share one core, which works with the geometric
 * altitude in the equator of date. Its callers therefore remove refraction before it and precess
 * after it.
 */
#include "astro/coordinates.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"

namespace yot {

namespace {
// Hour angle (degrees, south-based azimuth convention) and declination of a place at
// altitude h on the south-based azimuth a: steps shared by the horizon conversions.
EquatorialPlace HorizontalToEquatorialCore(long double aSouth, long double h, const DateTime& ut,
                                           long double latitude, long double longitude) {
  long double hourAngle;
  // The tangent of h has no finite value at the zenith and nadir, so their hour angles, 0 and 180
  // degrees, are set directly.
  if (h == 90) {
    hourAngle = 0;
  } else if (h == -90) {
    hourAngle = 180;
  } else {
    hourAngle = ArcTan2Deg(SinDeg(aSouth), CosDeg(aSouth) * SinDeg(latitude) +
                                               TanDeg(h) * CosDeg(latitude));
  }
  EquatorialPlace p;
  p.DecDegrees = ArcSinDeg(SinDeg(latitude) * SinDeg(h) -
                           CosDeg(latitude) * CosDeg(h) * CosDeg(aSouth));
  p.RaHours = LocalSiderealTime(GreenwichSiderealTime(ut), longitude) - hourAngle / 15;
  // With sidereal time 2 h and hour angle 90 degrees, 2 - 6 = -4 becomes 20 h.
  if (p.RaHours < 0) p.RaHours += 24;
  return p;
}
}  // namespace

HorizontalPlace EquatorialToHorizontal(long double raHours, long double decDegrees,
                                       const DateTime& ut, long double latitudeDegrees,
                                       long double longitudeDegrees,
                                       const ApparentSwitches& switches) {
  // The coordinates are by-value parameters, so precessing them in place leaves the caller's
  // values alone.
  if (switches.PrecessToDisplay) Precess(raHours, decDegrees, 2000.0L, DecimalYear(ut));
  const long double H = 15 * HourAngle(raHours, ut, longitudeDegrees);
  const long double phi = latitudeDegrees;
  long double aSouth;
  // At a pole TanDeg has no finite value; the south-based 180 and 0 end as azimuth 0 (north) and
  // 180 (south).
  if (decDegrees == 90) {
    aSouth = 180;
  } else if (decDegrees == -90) {
    aSouth = 0;
  } else {
    aSouth = ArcTan2Deg(SinDeg(H), CosDeg(H) * SinDeg(phi) - TanDeg(decDegrees) * CosDeg(phi));
  }
  HorizontalPlace p;
  p.AltitudeDegrees = ArcSinDeg(SinDeg(phi) * SinDeg(decDegrees) +
                                CosDeg(phi) * CosDeg(decDegrees) * CosDeg(H));
  if (switches.RefractionOn) p.AltitudeDegrees += Refraction(p.AltitudeDegrees);
  p.AzimuthDegrees = aSouth + 180;
  if (p.AzimuthDegrees >= 360) p.AzimuthDegrees -= 360;
  return p;
}

EquatorialPlace HorizontalToEquatorial(long double azimuthDegrees, long double altitudeDegrees,
                                       const DateTime& ut, long double latitudeDegrees,
                                       long double longitudeDegrees,
                                       const ApparentSwitches& switches) {
  long double aSouth = azimuthDegrees + 180;
  if (aSouth >= 360) aSouth -= 360;
  long double h = altitudeDegrees;
  // The nadir is left as it is: subtracting about 0.56 degrees would carry h past -90 and miss the
  // core's exact test.
  if (switches.RefractionOn && altitudeDegrees != -90) h = altitudeDegrees - Refraction(altitudeDegrees);
  EquatorialPlace p = HorizontalToEquatorialCore(aSouth, h, ut, latitudeDegrees, longitudeDegrees);
  if (switches.PrecessToDisplay) Precess(p.RaHours, p.DecDegrees, DecimalYear(ut), 2000.0L);
  return p;
}

HorizonOutlinePoints HorizonOutline(const DateTime& ut, long double latitudeDegrees,
                                    long double longitudeDegrees,
                                    const ApparentSwitches& switches) {
  // A point seen at altitude 0 lies geometrically about 0.56 degrees lower, so the outline is
  // traced there.
  const long double h0 = switches.RefractionOn ? -Refraction(0) : 0;
  const long double epoch = DecimalYear(ut);
  HorizonOutlinePoints outline;
  for (int i = 0; i < kHorizonPoints; ++i) {
    // Point 0 is due north, and each step adds 5 degrees of azimuth through east.
    long double aSouth = 180 + 5 * i;
    if (aSouth >= 360) aSouth -= 360;
    EquatorialPlace p = HorizontalToEquatorialCore(aSouth, h0, ut, latitudeDegrees, longitudeDegrees);
    if (switches.PrecessToDisplay) Precess(p.RaHours, p.DecDegrees, epoch, 2000.0L);
    // At 2730 units an hour, 24 h would be 65520, which still fits 16 unsigned bits; 6 h gives
    // 16380. Declination, at 364 units a degree, keeps its sign and is cut towards zero.
    outline.Ra[i] = static_cast<std::uint16_t>(std::trunc(p.RaHours * 2730));
    outline.Dec[i] = static_cast<std::int32_t>(std::trunc(p.DecDegrees * 364));
  }
  return outline;
}

EquatorialPlace EclipticToEquatorialFixed(long double lambdaDegrees, long double betaDegrees) {
  const long double eps = kFixedObliquityDegrees;
  EquatorialPlace p;
  p.DecDegrees = ArcSinDeg(SinDeg(betaDegrees) * CosDeg(eps) +
                           CosDeg(betaDegrees) * SinDeg(eps) * SinDeg(lambdaDegrees));
  // Longitude 90, latitude 0 gives 90 / 15 = 6 h, with a declination equal to the obliquity.
  p.RaHours = ArcTan2Deg(SinDeg(lambdaDegrees) * CosDeg(eps) - TanDeg(betaDegrees) * SinDeg(eps),
                         CosDeg(lambdaDegrees)) /
              15;
  return p;
}

EquatorialRadians EclipticToEquatorial(long double lambda, long double beta, long double obliquity) {
  // Every body of a chart is turned by the obliquity of its instant: the last one's
  // cosine and sine are kept (values of the obliquity alone).
  thread_local long double lastObliquity = 0, ce = 1, se = 0;
  thread_local bool known = false;
  if (!known || lastObliquity != obliquity) {
    ce = CosRadiansDouble(obliquity);
    se = SinRadiansDouble(obliquity);
    lastObliquity = obliquity;
    known = true;
  }
  const long double cb = CosRadiansDouble(beta), sb = SinRadiansDouble(beta);
  const long double sl = SinRadiansDouble(lambda), cl = CosRadiansDouble(lambda);
  EquatorialRadians p;
  // Both arguments carry the factor cos beta, which avoids the tangent of the degree version at
  // the ecliptic poles.
  p.Ra = std::atan2(static_cast<double>(cb * sl * ce - sb * se), static_cast<double>(cb * cl));
  if (p.Ra < 0) p.Ra += kTwoPi;
  // Rounding can push the sine just beyond 1, where asin would return NaN; the clamp prevents
  // that.
  p.Dec = std::asin(std::clamp(static_cast<double>(sb * ce + cb * se * sl), -1.0, 1.0));
  return p;
}

long double MeanObliquity(long double T) {
  // Laskar's coefficients in arcseconds, U^0..U^10, as the program stores them (Float48).
  static const long double kLaskar[11] = {
      RoundToFloat48(84381.448L), RoundToFloat48(-4680.93L), RoundToFloat48(-1.55L),
      RoundToFloat48(1999.25L),   RoundToFloat48(-51.38L),   RoundToFloat48(-249.67L),
      RoundToFloat48(-39.05L),    RoundToFloat48(7.12L),     RoundToFloat48(27.87L),
      RoundToFloat48(5.79L),      RoundToFloat48(2.45L)};
  const long double u = T / 100;
  long double sum = kLaskar[10];
  // Horner's scheme from the highest power down, with u in units of 10000 years; T = 0 leaves
  // 84381.448 arcseconds, about 23.44 degrees.
  for (int k = 9; k >= 0; --k) sum = sum * u + kLaskar[k];
  return sum * kRadiansPerArcsecond;
}

long double AngularSeparation(long double ra1Hours, long double dec1Degrees, long double ra2Hours,
                              long double dec2Degrees) {
  // The right ascension difference needs no wrapping, since cosine is even and periodic: 23 h and
  // 1 h give 330 degrees, the same as 30.
  return ArcCosDeg(SinDeg(dec1Degrees) * SinDeg(dec2Degrees) +
                   CosDeg(dec1Degrees) * CosDeg(dec2Degrees) * CosDeg(15 * (ra1Hours - ra2Hours)));
}

}  // namespace yot
