#include "chart/geometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "chart/chart_sine.h"

namespace yot {

namespace {

constexpr std::int32_t kTurn = 65520;
constexpr std::int32_t kPole = 32760;
constexpr std::int32_t kScale = 32760;
constexpr std::int32_t kOffsetLimit = 5000;
constexpr long double kPi = std::numbers::pi_v<long double>;

std::int32_t ClampOffset(std::int64_t v) {
  return std::int32_t(std::clamp<std::int64_t>(v, -kOffsetLimit, kOffsetLimit));
}

std::int32_t Wrap(std::int32_t ra) {
  ra %= kTurn;
  return ra < 0 ? ra + kTurn : ra;
}

std::int32_t RoundToInt(long double v) { return std::int32_t(std::llround(v)); }

// Degrees of arctan2 in 0..360.
long double Atan2Degrees(long double y, long double x) {
  long double d = std::atan2(y, x) * 180 / kPi;
  if (d < 0) d += 360;
  if (d >= 360) d -= 360;
  return d;
}

// The direction of a pixel offset as a table angle, RoundToInt(Atan2Degrees(dy, dx) / 15
// * 2730). Double precision is within 1e-10 of a unit of the extended-precision value, so
// its rounding is the same except within a hair of a half, where the extended form decides.
//
// A first estimate, from a table of the arctangent over the first octant read with linear
// interpolation, is within 0.001 of a unit; only within 0.01 of a half (or of a whole
// turn) does the double form decide.
constexpr int kAtanSteps = 1024;
const std::array<double, kAtanSteps + 2>& AtanTable() {
  static const std::array<double, kAtanSteps + 2> table = [] {
    std::array<double, kAtanSteps + 2> t{};
    for (int i = 0; i <= kAtanSteps + 1; ++i) t[i] = std::atan(double(i) / kAtanSteps);
    return t;
  }();
  return table;
}

// v with its sign turned where mask is all ones; v itself where it is 0.
double FlipIf(double v, std::uint64_t mask) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) ^ (mask & (std::uint64_t(1) << 63)));
}
// v where mask is all ones; +0 where it is 0.
double MaskedTo(double v, std::uint64_t mask) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) & mask); }

[[gnu::always_inline]] inline std::int32_t DirectionUnits(std::int32_t dy, std::int32_t dx) {
  constexpr double kUnitsPerRadian = 180 / std::numbers::pi / 15 * 2730;
  if (dx != 0 || dy != 0) {
    const std::array<double, kAtanSteps + 2>& table = AtanTable();
    const double ax = std::abs(double(dx)), ay = std::abs(double(dy));
    // The octant and the signs are applied by bit masks rather than by branches (the
    // direction of a star from the centre is as good as random, and a compiler turns a
    // selection, or even a product with 0 or 1, back into a branch): a + (-b) and
    // b + (+0) give exactly the values of a - b and b.
    const std::uint64_t steep = ~std::uint64_t(ay > ax) + 1, westward = ~std::uint64_t(dx < 0) + 1,
                        southward = ~std::uint64_t(dy < 0) + 1;
    const double scaled = std::min(ax, ay) / std::max(ax, ay) * kAtanSteps;
    const int i = int(scaled);
    const double octant = table[i] + (scaled - i) * (table[i + 1] - table[i]);
    double angle = FlipIf(octant, steep) + MaskedTo(std::numbers::pi / 2, steep);
    angle = FlipIf(angle, westward) + MaskedTo(std::numbers::pi, westward);
    angle = FlipIf(angle, southward) + MaskedTo(2 * std::numbers::pi, southward);
    const double estimate = angle * kUnitsPerRadian;
    // estimate >= 0: truncation is the floor, and away from a half the nearest whole
    // number is the truncation of estimate + 1/2.
    const double estimateFraction = estimate - double(std::int32_t(estimate));
    if (std::fabs(estimateFraction - 0.5) > 0.01 && estimate < 65520 - 0.01 && estimate > 0.01)
      return std::int32_t(estimate + 0.5);
  }
  double units = std::atan2(double(dy), double(dx)) * kUnitsPerRadian;
  if (units < 0) units += 65520;
  const double fraction = units - std::floor(units);
  if (std::fabs(fraction - 0.5) < 1e-6 || units >= 65520 - 1e-6)
    return RoundToInt(Atan2Degrees(dy, dx) / 15 * 2730);
  return std::int32_t(std::lround(units));
}

// The Orthographic formula with the given flips, without the Local Horizon turn.
[[gnu::always_inline]] inline Projected ProjectOrthographic(const ChartGeometry& g, std::int32_t ra, std::int32_t dec, bool flipH,
                              bool flipV) {
  Projected out;
  const std::int16_t* whole = chart_sine::WholeTurn();
  const std::int32_t f = chart_sine::ReduceNear(ra - std::int32_t(g.centreRa.units));
  const std::int32_t halfDec = chart_sine::ReduceNear(dec / 2);
  const std::int32_t gg = chart_sine::CosWithin(whole, halfDec), h = chart_sine::SinWithin(whole, halfDec);
  const std::int32_t l = chart_sine::CosWithin(whole, f), m = chart_sine::SinWithin(whole, f);
  const std::int32_t gl = gg * l / kScale;
  const std::int32_t k = gl * g.cosCentreDec / kScale + h * g.sinCentreDec / kScale;
  if (k < 0) return out;
  out.visible = true;
  // The products with the sphere radius are formed in 64 bits: a narrow field's radius
  // would overflow 32 bits far from the centre and fold such points onto the chart.
  const std::int32_t radiusX = g.sphereRadiusX ? g.sphereRadiusX : g.sphereRadius;
  const std::int32_t u = ClampOffset(std::int64_t(gg * m / kScale) * radiusX / kScale);
  const std::int32_t v = ClampOffset(
      std::int64_t(h * g.cosCentreDec / kScale - gl * g.sinCentreDec / kScale) * g.sphereRadius / kScale);
  out.x = flipH ? g.centreX + u : g.centreX - u;
  out.y = flipV ? g.centreY + v : g.centreY - v;
  return out;
}

[[gnu::always_inline]] inline PixelPoint Turn(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                                              std::int32_t turn) {
  const std::int32_t dx = x - cx, dy = y - cy;
  const std::int32_t t = DirectionUnits(dy, dx);
  const std::int16_t* whole = chart_sine::WholeTurn();
  const std::int32_t s = chart_sine::Sin(whole, t);
  std::int64_t r10;
  if (dy == 0) r10 = std::int64_t(std::abs(dx)) * 10;
  // The quotient in 32 bits where the dividend fits (every offset a chart projects): the
  // same value, at a fraction of the cost of a 64-bit division.
  else if (dx != 0 && s != 0 && std::abs(dy) <= 6553) r10 = std::abs(dy * 10 * kScale / s);
  else if (dx != 0 && s != 0) r10 = std::llabs(std::int64_t(dy) * 10 * kScale / s);
  else r10 = std::int64_t(std::abs(dy)) * 10;
  return PixelPoint{cx + std::int32_t(r10 * chart_sine::Cos(whole, t - turn) / 327600),
                    cy + std::int32_t(r10 * chart_sine::Sin(whole, t - turn) / 327600)};
}

// The direction of (h, w) as a table angle.
std::int32_t Direction(std::int32_t h, long double w) {
  if (w == 0) return h < 0 ? 49140 : 16380;
  long double phi = std::atan(std::fabs(static_cast<long double>(h) / w));
  if (h >= 0 && w < 0) phi = kPi - phi;
  else if (h < 0 && w < 0) phi = kPi + phi;
  else if (h < 0 && w >= 0) phi = 2 * kPi - phi;
  return RoundToInt(phi * 180 / kPi / 15 * 2730);
}

struct WidePoint {
  std::int32_t ra = 0;   // 0..65519
  std::int32_t dec = 0;  // may lie beyond a pole
};

WidePoint UnprojectOrthographic(const ChartGeometry& g, std::int32_t tx, std::int32_t ty, bool flips) {
  const bool flipH = flips && g.flipHorizontal, flipV = flips && g.flipVertical;
  std::int64_t best = 10000000;
  WidePoint bestPoint{0, 0};
  bool exact = false;
  auto search = [&](WidePoint centre, std::int32_t raStep, std::int32_t decStep, int raFrom, int raTo,
                    int decFrom, int decTo) {
    const WidePoint c = centre;
    for (int i = raFrom; i <= raTo && !exact; ++i) {
      for (int j = decFrom; j <= decTo; ++j) {
        const std::int32_t ra = Wrap(c.ra + i * raStep);
        const std::int32_t dec = std::clamp(c.dec + j * decStep, -kPole, kPole);
        const Projected p = ProjectOrthographic(g, ra, dec, flipH, flipV);
        if (!p.visible) continue;
        const std::int64_t distance = std::llabs(std::int64_t(p.x) - tx) + std::llabs(std::int64_t(p.y) - ty);
        if (distance < best) {
          best = distance;
          bestPoint = WidePoint{ra, dec};
          if (distance == 0) {
            exact = true;
            break;
          }
        }
      }
    }
  };
  search(WidePoint{0, 0}, 5460, 10920, 0, 11, -2, 2);
  if (bestPoint.dec == 21840) search(bestPoint, 910, 1820, -3, 3, -3, 6);
  else if (bestPoint.dec == -21840) search(bestPoint, 910, 1820, -3, 3, -6, 3);
  else search(bestPoint, 910, 1820, -3, 3, -3, 3);
  if (!exact) search(bestPoint, 182, 364, -3, 3, -3, 3);
  if (!exact) search(bestPoint, 31, 61, -3, 3, -3, 3);
  if (!exact) search(bestPoint, 3, 6, -5, 5, -5, 5);
  if (!exact) search(bestPoint, 1, 1, -3, 3, -3, 3);
  if (best > 1) {
    // Near a pole the coarse stages can settle on the wrong side of it, tens of pixels
    // from the target; the closed-form inverse gives a start from which the fine stages
    // find the nearest point, and it is taken only when it is nearer.
    long double u = g.centreX - tx, v = g.centreY - ty;
    if (flipH) u = -u;
    if (flipV) v = -v;
    const long double xi = u / (g.sphereRadiusX ? g.sphereRadiusX : g.sphereRadius), eta = v / g.sphereRadius;
    const long double rho = std::min(1.0L, std::sqrt(xi * xi + eta * eta));
    const long double d0 = g.centreDec.units / 364.0L * kPi / 180;
    long double dec = d0, hourAngle = 0;
    if (rho > 0) {
      const long double c = std::asin(rho);
      dec = std::asin(std::clamp(std::cos(c) * std::sin(d0) + eta * std::sin(c) * std::cos(d0) / rho, -1.0L, 1.0L));
      hourAngle = std::atan2(xi * std::sin(c), rho * std::cos(c) * std::cos(d0) - eta * std::sin(c) * std::sin(d0));
    }
    const WidePoint start{Wrap(std::int32_t(g.centreRa.units) + RoundToInt(hourAngle * 180 / kPi * 182)),
                          RoundToInt(dec * 180 / kPi * 364)};
    search(start, 3, 6, -5, 5, -5, 5);
    if (!exact) search(bestPoint, 1, 1, -3, 3, -3, 3);
  }
  return bestPoint;
}

// The sky under a pixel of the Orthographic view without flips, by the closed-form inverse
// in double precision. It answers for the exact projection, which the integer one follows
// to within a pixel or two; the visible box's margins cover the difference. Pixels off the
// sphere are taken at its limb.
WidePoint ClosedFormOrthographic(const ChartGeometry& g, std::int32_t tx, std::int32_t ty) {
  constexpr double kRadiansPerDegree = std::numbers::pi / 180;
  const double xi = double(g.centreX - tx) / g.sphereRadius, eta = double(g.centreY - ty) / g.sphereRadius;
  const double rho = std::min(1.0, std::sqrt(xi * xi + eta * eta));
  const double d0 = g.centreDec.units / 364.0 * kRadiansPerDegree;
  const double sinD0 = std::sin(d0), cosD0 = std::cos(d0);
  double dec = d0, hourAngle = 0;
  if (rho > 0) {
    const double sinC = rho, cosC = std::sqrt(1 - rho * rho);
    dec = std::asin(std::clamp(cosC * sinD0 + eta * sinC * cosD0 / rho, -1.0, 1.0));
    hourAngle = std::atan2(xi * sinC, rho * cosC * cosD0 - eta * sinC * sinD0);
  }
  return WidePoint{Wrap(std::int32_t(g.centreRa.units) + std::int32_t(std::lround(hourAngle / kRadiansPerDegree * 182))),
                   std::int32_t(std::lround(dec / kRadiansPerDegree * 364))};
}

WidePoint UnprojectWide(const ChartGeometry& g, std::int32_t x, std::int32_t y, bool applyFlips) {
  if (g.mode == ProjectionMode::Orthographic) {
    std::int32_t tx = x, ty = y;
    return UnprojectOrthographic(g, tx, ty, applyFlips);
  }
  std::int32_t h = g.centreX - x;
  std::int32_t yy = y;
  if (applyFlips) {
    if (g.flipHorizontal) h = -h;
    if (g.flipVertical) yy = 2 * g.centreY - y;
  }
  const std::int32_t w0 = g.centreY - yy;
  const std::int32_t cRa = g.centreRa.units, cDec = g.centreDec.units;
  switch (g.mode) {
    case ProjectionMode::Rectangular:
      return WidePoint{Wrap(cRa + h * g.raStep / 100), cDec + w0 * g.decStep / 10};
    case ProjectionMode::NorthPolar: {
      // The pole's row is kept unrounded: truncating it as well as the forward offsets
      // would put a round trip two pixels out.
      const long double poleY = g.centreY - 10.0L * (kPole - cDec) / g.decStep;
      const long double w = yy - poleY;
      const std::int32_t r = RoundToInt(std::sqrt(static_cast<long double>(h) * h + w * w));
      return WidePoint{Wrap(cRa + Direction(h, w)), kPole - r * g.decStep / 10};
    }
    case ProjectionMode::SouthPolar: {
      const long double poleY = g.centreY + 10.0L * (cDec + kPole) / g.decStep;
      const long double w = poleY - yy;
      const std::int32_t r = RoundToInt(std::sqrt(static_cast<long double>(h) * h + w * w));
      return WidePoint{Wrap(cRa + Direction(h, w)), r * g.decStep / 10 - kPole};
    }
    case ProjectionMode::Orthographic:
      break;
  }
  return WidePoint{};
}

}  // namespace


[[gnu::always_inline]] inline Projected ProjectRectangular(const ChartGeometry& g, SkyPoint p) {
  const std::int32_t d = RaDifference(g.centreRa, p.ra);
  const std::int32_t u = ClampOffset(d * 100 / g.raStep);
  const std::int32_t v = ClampOffset((p.dec.units - std::int32_t(g.centreDec.units)) * 10 / g.decStep);
  return Projected{true, g.flipHorizontal ? g.centreX - u : g.centreX + u,
                   g.flipVertical ? g.centreY + v : g.centreY - v};
}

[[gnu::always_inline]] inline Projected ProjectPolar(const ChartGeometry& g, SkyPoint p) {
  const bool north = g.mode == ProjectionMode::NorthPolar;
  const std::int32_t dec = p.dec.units;
  const std::int32_t d = RaDifference(p.ra, g.centreRa);
  const std::int32_t rho = north ? kPole - dec : dec + kPole;
  const std::int32_t u = ClampOffset((rho * ChartSin(d) / kScale * 10) / g.decStep);
  const std::int32_t v = ClampOffset((rho * ChartCos(d) / kScale - g.poleDistance) * 10 / g.decStep);
  const std::int32_t x = g.flipHorizontal ? g.centreX + u : g.centreX - u;
  std::int32_t y;
  if (north) y = g.flipVertical ? g.centreY - v : g.centreY + v;
  else y = g.flipVertical ? g.centreY + v : g.centreY - v;
  return Projected{true, x, y};
}

Projected Project(const ChartGeometry& g, SkyPoint p, bool applyRotation) {
  Projected out;
  switch (g.mode) {
    case ProjectionMode::Rectangular:
      out = ProjectRectangular(g, p);
      break;
    case ProjectionMode::NorthPolar:
    case ProjectionMode::SouthPolar:
      out = ProjectPolar(g, p);
      break;
    case ProjectionMode::Orthographic:
      out = ProjectOrthographic(g, p.ra.units, p.dec.units, g.flipHorizontal, g.flipVertical);
      break;
  }
  if (out.visible && applyRotation && g.localHorizon) {
    const PixelPoint r = RotateToHorizon(g, out.x, out.y);
    out.x = r.x;
    out.y = r.y;
  }
  return out;
}

SkyPoint Unproject(const ChartGeometry& g, std::int32_t x, std::int32_t y, bool applyFlips) {
  const WidePoint w = UnprojectWide(g, x, y, applyFlips);
  return SkyPoint{SkyRa(std::uint16_t(w.ra)), SkyDec(std::int16_t(std::clamp(w.dec, -kPole, kPole)))};
}

// The turn on a page whose dots are not square: turning device dots would shear the
// chart, so the offsets are turned in lengths on paper and brought back to dots.
static PixelPoint TurnOnPaper(const ChartGeometry& g, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                              std::int32_t turn) {
  const long double dx = (x - cx) / g.aspect, dy = y - cy;
  const long double angle = turn / 2730.0L * 15 * kPi / 180;
  const long double c = std::cos(angle), s = std::sin(angle);
  return PixelPoint{cx + RoundToInt((dx * c + dy * s) * g.aspect), cy + RoundToInt(dy * c - dx * s)};
}

PixelPoint RotateToHorizon(const ChartGeometry& g, std::int32_t x, std::int32_t y) {
  if (g.aspect != 1) return TurnOnPaper(g, x, y, g.centreX, g.centreY, g.rotation.units);
  return Turn(x, y, g.centreX, g.centreY, g.rotation.units);
}

PixelPoint UnrotateFromHorizon(const ChartGeometry& g, std::int32_t x, std::int32_t y, std::int32_t cx,
                               std::int32_t cy) {
  if (g.aspect != 1) return TurnOnPaper(g, x, y, cx, cy, -g.rotation.units);
  return Turn(x, y, cx, cy, -g.rotation.units);
}

bool KeepProjected(const ChartGeometry& g, SkyPoint p, Projected& out) {
  // The Orthographic projection and the turn are written out here: this runs for every
  // star that passes the box.
  out = g.mode == ProjectionMode::Orthographic
            ? ProjectOrthographic(g, p.ra.units, p.dec.units, g.flipHorizontal, g.flipVertical)
            : Project(g, p, false);
  if (!out.visible) return false;
  if (g.localHorizon) {
    const HorizonReach& reach = g.box.reach;
    if (reach.active && reach.rotation == g.rotation.units &&
        !reach.MayReach(out.x - g.centreX, out.y - g.centreY))
      return false;
    const PixelPoint turned = g.aspect != 1 ? RotateToHorizon(g, out.x, out.y)
                                            : Turn(out.x, out.y, g.centreX, g.centreY, g.rotation.units);
    out.x = turned.x;
    out.y = turned.y;
  }
  if (!InRect(g.drawRect, out.x, out.y)) return false;
  return !g.localHorizon || InRect(g.chartRect, out.x, out.y);
}

// The batch of a chart without the turn: the projection of its mode, written out, and
// DrawRect, with no branch on the point.
template <typename ProjectPoint>
[[gnu::always_inline]] inline std::size_t KeepInDrawRect(const ChartGeometry& g, const SkyPoint* points, std::size_t n,
                                                         KeptPoint* kept, ProjectPoint project) {
  const PixelRect& r = g.drawRect;
  std::size_t m = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const Projected q = project(points[k]);
    kept[m] = KeptPoint{std::uint32_t(k), q.x, q.y};
    m += q.visible & (q.x >= r.left) & (q.x <= r.right) & (q.y >= r.top) & (q.y <= r.bottom);
  }
  return m;
}

std::size_t KeepProjectedBatch(const ChartGeometry& g, const SkyPoint* points, std::size_t n, KeptPoint* kept) {
  if (!g.localHorizon) {
    switch (g.mode) {
      case ProjectionMode::Rectangular:
        return KeepInDrawRect(g, points, n, kept, [&g](SkyPoint p) { return ProjectRectangular(g, p); });
      case ProjectionMode::NorthPolar:
      case ProjectionMode::SouthPolar:
        return KeepInDrawRect(g, points, n, kept, [&g](SkyPoint p) { return ProjectPolar(g, p); });
      case ProjectionMode::Orthographic:
        return KeepInDrawRect(g, points, n, kept, [&g](SkyPoint p) {
          return ProjectOrthographic(g, p.ra.units, p.dec.units, g.flipHorizontal, g.flipVertical);
        });
    }
  }
  const HorizonReach& reach = g.box.reach;
  std::size_t m = 0;
  if (g.mode != ProjectionMode::Orthographic || g.aspect != 1 || !reach.active ||
      reach.rotation != g.rotation.units) {
    Projected p;
    for (std::size_t k = 0; k < n; ++k)
      if (KeepProjected(g, points[k], p)) kept[m++] = KeptPoint{std::uint32_t(k), p.x, p.y};
    return m;
  }
  for (std::size_t k = 0; k < n; ++k) {
    const Projected q = ProjectOrthographic(g, points[k].ra.units, points[k].dec.units, g.flipHorizontal, g.flipVertical);
    kept[m] = KeptPoint{std::uint32_t(k), q.x, q.y};
    m += q.visible & reach.MayReachFlat(q.x - g.centreX, q.y - g.centreY);
  }
  std::size_t out = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const PixelPoint t = Turn(kept[i].x, kept[i].y, g.centreX, g.centreY, g.rotation.units);
    if (InRect(g.drawRect, t.x, t.y) && InRect(g.chartRect, t.x, t.y)) kept[out++] = KeptPoint{kept[i].index, t.x, t.y};
  }
  return out;
}

PixelRect GetChartRect(const SettingsRecord& settings, const WindowLayout& layout) {
  PixelRect r;
  r.left = 0;
  r.top = settings.ToolbarOn ? layout.toolbarHeight : 0;
  r.right = layout.clientWidth - (settings.ScrollBarsOn ? layout.scrollBarWidth : 0);
  r.bottom = layout.clientHeight - (settings.ScrollBarsOn ? layout.scrollBarHeight : 0) -
             (settings.StatusLineOn ? layout.statusLineHeight : 0);
  return r;
}

long double ClampFieldSize(long double fieldDegrees) {
  if (!(fieldDegrees <= 180)) return 180;  // also a NaN from a corrupt record
  if (fieldDegrees < 0.5L) return 0.5L;
  return fieldDegrees;
}

ChartLimits EffectiveLimits(const SettingsRecord& settings, bool saoEnabled, bool gscActive) {
  const long double f = settings.FieldSize;
  const long double s = settings.StarMagLimit;
  long double l = s;
  if (!settings.AutoStarLimit) {
    l = f > 45 ? std::min(s, 6.5L) : s;
  } else {
    struct Row { long double field, limit; };
    static constexpr Row kRows[] = {{120, 4.0L}, {75, 4.5L}, {50, 5.5L}, {40, 6.0L}, {30, 6.5L},
                                    {25, 7.0L},  {20, 7.5L}, {15, 8.0L}, {10, 8.5L}};
    for (const Row& row : kRows) {
      if (f > row.field) {
        l = std::min(s, row.limit);
        break;
      }
    }
  }
  if (!saoEnabled) l = std::min(l, 6.5L);
  if (gscActive) {
    const long double gsc = settings.GscMagLimit;
    if (!settings.AutoStarLimit) l = gsc;
    else if (f > 4) l = std::min(gsc, 11.0L);
    else if (f > 3) l = std::min(gsc, 12.0L);
    else if (f > 2) l = std::min(gsc, 13.0L);
    else if (f > 1) l = std::min(gsc, 14.0L);
    else l = gsc;
  }
  ChartLimits out;
  out.effectiveStarLimit = RoundToFloat48(l);
  out.starLimitCode = std::int16_t(std::llround((out.effectiveStarLimit + 2) * 20));
  out.deepSkyLimitCode = std::int16_t(std::llround(settings.DeepSkyMagLimit.Value() * 10));
  const long double capped = std::min(out.effectiveStarLimit, gscActive ? 15.5L : 9.5L);
  out.dotBase = std::int16_t(std::llround((std::trunc(capped + 0.45L) + 2) * 20));
  return out;
}

ProjectionMode SelectProjection(ChartModeKind chartMode, SkyDec centreDec, long double f) {
  const std::int32_t d = centreDec.units / 364;
  if (chartMode == ChartModeKind::LocalHorizon) {
    if (d > 70 && f <= 40) return ProjectionMode::NorthPolar;
    if (d < -70 && f <= 40) return ProjectionMode::SouthPolar;
    return ProjectionMode::Orthographic;
  }
  if (f > 60) return ProjectionMode::Orthographic;
  if (d > 45) return ProjectionMode::NorthPolar;
  if (d < -45) return ProjectionMode::SouthPolar;
  return f <= 20 ? ProjectionMode::Orthographic : ProjectionMode::Rectangular;
}

ChartGeometry BuildSettledGeometry(SettingsRecord& settings, const PixelRect& chartRect) {
  // A field stored back is kept by the next build (its scale is the same whole number),
  // or it changes the mode to one that keeps any field: two builds settle it.
  for (int pass = 0; pass < 3; ++pass) {
    const long double before = settings.FieldSize;
    ChartGeometry g = BuildGeometry(settings, chartRect);
    if (static_cast<long double>(settings.FieldSize) == before) return g;
  }
  return BuildGeometry(settings, chartRect);
}

ChartGeometry BuildGeometry(SettingsRecord& settings, const PixelRect& chartRect) {
  ChartGeometry g;
  long double f = ClampFieldSize(settings.FieldSize);
  settings.FieldSize = f;
  f = settings.FieldSize;
  g.chartRect = chartRect;
  const std::int32_t height = chartRect.Height();
  g.pixelsPerDegree = std::int16_t(std::clamp<long long>(std::llround(height / f), 1, 32767));
  // Steps of 0 (a page many thousands of pixels high) would divide by zero.
  g.raStep = std::int16_t(std::max<long long>(1, std::llround(182.0L / g.pixelsPerDegree * 100)));
  g.decStep = std::int16_t(std::max<long long>(1, std::llround(364.0L / g.pixelsPerDegree * 10)));
  g.centreX = chartRect.left + (chartRect.right - chartRect.left) / 2;
  g.centreY = chartRect.top + (chartRect.bottom - chartRect.top) / 2;
  g.wideField = f > 60;
  g.centreRa = SkyRa(settings.CentreRa);
  g.centreDec = SkyDec(std::int16_t(std::clamp<std::int32_t>(settings.CentreDec, -kPole, kPole)));
  g.flipHorizontal = settings.FlipHorizontal;
  g.flipVertical = settings.FlipVertical;
  g.localHorizon = settings.ChartMode == std::uint8_t(ChartModeKind::LocalHorizon);
  g.mode = SelectProjection(g.localHorizon ? ChartModeKind::LocalHorizon : ChartModeKind::StarAtlas,
                            g.centreDec, f);
  if (g.mode == ProjectionMode::Orthographic) {
    g.sphereRadius = RoundToInt((static_cast<long double>(height) / 2) / std::sin(f / 2 * kPi / 180));
    g.cosCentreDec = ChartCos(g.centreDec.units / 2);
    g.sinCentreDec = ChartSin(g.centreDec.units / 2);
  } else {
    settings.FieldSize = static_cast<long double>(height) / g.pixelsPerDegree;
    f = settings.FieldSize;
  }
  if (g.mode == ProjectionMode::NorthPolar) g.poleDistance = kPole - g.centreDec.units;
  if (g.mode == ProjectionMode::SouthPolar) g.poleDistance = g.centreDec.units + kPole;
  g.fieldDegrees = f;
  g.drawRect = chartRect;
  if (g.localHorizon) {
    const long double dx = chartRect.right - g.centreX, dy = chartRect.bottom - g.centreY;
    const std::int32_t half = RoundToInt(std::sqrt(dx * dx + dy * dy));
    g.drawRect = PixelRect{g.centreX - half, g.centreY - half, g.centreX + half, g.centreY + half};
  }
  return g;
}

void SetHorizonRotation(ChartGeometry& g, SkyPoint upPoint, bool takenBelow) {
  const bool keep = g.localHorizon;
  g.localHorizon = false;
  const Projected p = Project(g, upPoint, false);
  g.localHorizon = keep;
  long double theta = 0;
  if (p.visible) theta = Atan2Degrees((p.x - g.centreX) / g.aspect, g.centreY - p.y);
  if (takenBelow) theta += 180;
  if (g.flipVertical) theta += 180;
  theta = std::fmod(theta, 360.0L);
  g.rotationDegrees = theta;
  g.rotation = TableAngle(RoundToInt(theta / 15 * 2730));
}

// The visible box. It keeps the construction of each mode (the unprojected corners and
// edge points of DrawRect, the pole rules) but is built so that it never turns away a
// point that projects inside DrawRect: the rectangle is widened by a few pixels and its
// edges are unprojected at close intervals rather than at three points each, the
// ranges are widened by a margin that covers the truncations of the inverse
// projection, and where the Orthographic view reaches the limb of the sphere (where
// edge points no longer bound the visible cap) every right ascension and the
// declinations of the whole front hemisphere are let through.
static VisibleBox SkyBox(const ChartGeometry& geometry) {
  ChartGeometry g = geometry;
  g.flipHorizontal = g.flipVertical = false;
  g.localHorizon = false;
  constexpr std::int32_t kWiden = 3;     // pixels added on each side of DrawRect
  constexpr long double kMarginPixels = 4;
  const PixelRect r{g.drawRect.left - kWiden, g.drawRect.top - kWiden, g.drawRect.right + kWiden,
                    g.drawRect.bottom + kWiden};
  const std::int32_t cRa = g.centreRa.units, cDec = g.centreDec.units;

  VisibleBox box;
  // Degrees of sky per pixel near the centre.
  long double degreesPerPixel = 1.0L / g.pixelsPerDegree;
  if (g.mode == ProjectionMode::NorthPolar || g.mode == ProjectionMode::SouthPolar)
    degreesPerPixel = static_cast<long double>(g.decStep) / 10 / 364;
  if (g.mode == ProjectionMode::Orthographic) degreesPerPixel = 180 / kPi / std::max(1, g.sphereRadius);
  const std::int32_t decMargin = RoundToInt(kMarginPixels * degreesPerPixel * 364) + 2;

  auto allRa = [&box] {
    box.raMin = 0;
    box.raMax = kTurn;
    box.wraps = false;
  };

  if (g.mode == ProjectionMode::Orthographic) {
    const long double cornerX = std::max(std::abs(r.left - g.centreX), std::abs(r.right - g.centreX)) *
                                static_cast<long double>(g.sphereRadius) /
                                (g.sphereRadiusX ? g.sphereRadiusX : g.sphereRadius);
    const long double cornerY = std::max(std::abs(r.top - g.centreY), std::abs(r.bottom - g.centreY));
    if (std::sqrt(cornerX * cornerX + cornerY * cornerY) >= g.sphereRadius - kWiden) {
      // The limb lies in the view: the whole front hemisphere may be visible.
      allRa();
      box.decMin = std::max(-kPole, cDec - kPole - decMargin);
      box.decMax = std::min(kPole, cDec + kPole + decMargin);
      box.poleInside = box.decMax == kPole || box.decMin == -kPole;
      return box;
    }
  }

  // The widened rectangle's edges, unprojected every 8 pixels (at most 64 points an
  // edge, so further apart on edges over 512 pixels), in order round the rectangle.
  // The Orthographic view's samples take the closed-form inverse: the search of
  // Unproject costs hundreds of projections a point, and the margins cover the pixel or
  // two by which the two inverses differ.
  std::array<WidePoint, 4 * 65> samples;
  int n = 0;
  const bool orthographic = g.mode == ProjectionMode::Orthographic;
  auto edge = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    const std::int32_t length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const int steps = std::clamp(length / 8, 4, 64);
    for (int i = 0; i < steps; ++i) {
      const std::int32_t x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
      samples[n++] = orthographic ? ClosedFormOrthographic(g, x, y) : UnprojectWide(g, x, y, false);
    }
  };
  edge(r.left, r.top, r.right, r.top);
  edge(r.right, r.top, r.right, r.bottom);
  edge(r.right, r.bottom, r.left, r.bottom);
  edge(r.left, r.bottom, r.left, r.top);

  std::int32_t decLow = kPole, decHigh = -kPole;
  for (int i = 0; i < n; ++i) {
    decLow = std::min(decLow, samples[i].dec);
    decHigh = std::max(decHigh, samples[i].dec);
  }
  box.decMin = std::max(-kPole, decLow - decMargin);
  box.decMax = std::min(kPole, decHigh + decMargin);

  // A pole inside the view: every right ascension.
  bool northInside = false, southInside = false;
  auto poleIn = [&](std::int32_t poleDec) {
    const Projected p = Project(g, SkyPoint{SkyRa(0), SkyDec(std::int16_t(poleDec))}, false);
    return p.visible && InRect(r, p.x, p.y);
  };
  switch (g.mode) {
    case ProjectionMode::Rectangular:
      break;
    case ProjectionMode::NorthPolar:
      northInside = poleIn(kPole);
      break;
    case ProjectionMode::SouthPolar:
      southInside = poleIn(-kPole);
      break;
    case ProjectionMode::Orthographic:
      northInside = poleIn(kPole);
      southInside = !northInside && poleIn(-kPole);
      break;
  }
  if (northInside || southInside) {
    box.poleInside = true;
    if (northInside) box.decMax = kPole;
    if (southInside) box.decMin = -kPole;
    allRa();
    return box;
  }

  // Right ascensions followed continuously round the edges from the centre's, so that
  // the range is found whichever side of 0 h it lies.
  std::int32_t offset = RaDifference(SkyRa(std::uint16_t(samples[0].ra)), g.centreRa);
  std::int32_t low = offset, high = offset;
  for (int i = 1; i < n; ++i) {
    offset += RaDifference(SkyRa(std::uint16_t(samples[i].ra)), SkyRa(std::uint16_t(samples[i - 1].ra)));
    low = std::min(low, offset);
    high = std::max(high, offset);
  }
  const long double nearPole = std::max(std::abs(box.decMin), std::abs(box.decMax)) / 364.0L;
  const long double cosine = std::cos(std::min(nearPole, 90.0L) * kPi / 180);
  if (cosine < 0.02L) {
    allRa();
    return box;
  }
  const std::int32_t raMargin = RoundToInt(kMarginPixels * degreesPerPixel * 182 / cosine) + 2;
  low -= raMargin;
  high += raMargin;
  if (high - low >= kTurn) {
    allRa();
    return box;
  }
  box.raMin = Wrap(cRa + low);
  box.raMax = Wrap(cRa + high);
  box.wraps = box.raMin > box.raMax;
  return box;
}

VisibleBox ComputeVisibleBox(const ChartGeometry& geometry) {
  VisibleBox box = SkyBox(geometry);
  box.reach = MakeHorizonReach(geometry);
  return box;
}

// The reach of a Local Horizon chart. Every projection gives offsets dx = x - cx, dy = y - cy
// within 5000 pixels each way. Let rho = hypot(dx, dy), theta their direction, u = 2 pi / 65520
// the table unit, tau = turn * u. The turn takes
//   t = the nearest unit to theta, so |t u - theta| <= delta = u / 2 (modulo a whole turn);
//   s = ChartSin(t), within 1/2 of 32760 sin(t u), the table being rounded;
//   r10 = trunc(|dy| * 327600 / |s|) (dy != 0, dx != 0; with dy or dx zero r10 = 10 rho exactly),
//   x' - cx = trunc(r10 ChartCos(t - turn) / 327600), y' - cy likewise with ChartSin.
// s is never 0 there: t = 0 or a half turn needs |dy| < |dx| tan(u / 2) < 0.25. With
// q = |dy| / rho = |sin theta| and eps = delta + 0.5 / 32760, |s| / 32760 lies in q -+ eps, so
// r = r10 / 10 lies in [rho q / (q + eps) - 0.1, rho q / (q - eps)] (the upper end for q > eps).
// (1) Radius. A point kept lies in the chart rectangle, within D of the centre (D its farthest
//     corner). Each coordinate of the turn before truncation is within 1 of the kept point and
//     its length is at least r (1 - 0.5 sqrt 2 / 32760), so r < R1 = (D + sqrt 2) / (1 - 0.5 sqrt
//     2 / 32760). With the lower end of r, rho |dy| / (|dy| + rho eps) - 0.1 < R1, which for
//     |dy| >= 1 gives rho < Rlim = (R1 + 0.1) / (1 - (R1 + 0.1) eps) (when (R1 + 0.1) eps < 1;
//     with dy = 0, rho = r < R1). Offsets with rho >= Rlim are never kept.
// (2) Direction. Below Rlim, |r - rho| <= rho eps / (q - eps) + 0.1 = rho^2 eps / (|dy| - rho eps)
//     + 0.1 <= T + 0.1 once |dy| >= band = Rlim eps + Rlim^2 eps / T. The turned coordinate
//     then differs from the exact rotation of the offset, dx cos tau + dy sin tau (and dy cos tau
//     - dx sin tau), by less than E = 1 (truncation) + r 0.5 / 32760 (table cosine) + |r - rho|
//     (radius) + rho delta (direction); a point whose exact rotation lies farther than E
//     outside the rectangle is not kept. Near the horizontal (|dy| < band) the radius alone
//     filters, and the turn decides the rest.
// The bounds are widened a little further for the rounding of the doubles that compute them.
HorizonReach MakeHorizonReach(const ChartGeometry& g) {
  HorizonReach reach;
  if (!g.localHorizon || g.aspect != 1) return reach;
  const PixelRect& rect = g.chartRect;
  const double unit = 2 * std::numbers::pi / kTurn;
  const double delta = unit * (0.5 + 1e-6);
  const double eps = delta + (0.5 + 1e-6) / kScale;
  const double tableError = (0.5 + 1e-6) / kScale;
  const double w = std::max(std::abs(double(rect.left) - g.centreX), std::abs(double(rect.right) - g.centreX));
  const double h = std::max(std::abs(double(rect.top) - g.centreY), std::abs(double(rect.bottom) - g.centreY));
  const double d = std::sqrt(w * w + h * h) * (1 + 1e-12);
  const double r1 = (d + std::numbers::sqrt2) / (1 - std::numbers::sqrt2 * tableError) + 0.1;
  if (r1 * eps >= 0.5) return reach;  // pages so large that the radius would hardly filter
  const double limit = r1 / (1 - r1 * eps) * (1 + 1e-9) + 1e-6;
  const double allowed = std::max(2.0, limit / 256);  // T
  const double band = limit * eps + limit * limit * eps / allowed;
  const double error = 1 + (limit + allowed + 0.1) * tableError + (allowed + 0.1) + limit * delta + 1e-6;
  reach.active = true;
  reach.rotation = g.rotation.units;
  reach.radiusSquared = std::int64_t(std::ceil(limit * limit)) + 1;
  reach.band = std::int32_t(std::ceil(band)) + 1;
  const double turn = g.rotation.units * unit;
  reach.cosTurn = std::cos(turn);
  reach.sinTurn = std::sin(turn);
  reach.left = rect.left - g.centreX - error;
  reach.right = rect.right - g.centreX + error;
  reach.top = rect.top - g.centreY - error;
  reach.bottom = rect.bottom - g.centreY + error;
  return reach;
}

}  // namespace yot
