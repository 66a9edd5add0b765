/*
 * Draws the symbols of deep-sky objects and solar system bodies, either as fixed pixel patterns or
 * as outlines of true angular size. DrawDeepSkyShape chooses between the two: it projects the
 * object's size and falls back to the pattern, or to the printed symbol on paper, when the size is
 * unknown, the field too wide or the outline too small. Its result is the distance at which a
 * label can stand beside the object. ChartOrientation turns a position angle on the sky into a
 * direction on the chart; it tilts the galaxies here and the Moon's phase in the solar layers.
 */
#include "chart/symbols.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace yot {

namespace {

constexpr long double kDegree = std::numbers::pi_v<long double> / 180;

// Pixel offsets from the centre in two parallel arrays, both of which must hold count entries.
struct Pattern {
  const signed char* dx;
  const signed char* dy;
  int count;
};

constexpr signed char kGalaxyX[] = {0, -1, -2, -3, -4, -5, -5, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 5, 5, 4, 3, 2, 1};
constexpr signed char kGalaxyY[] = {-3, -3, -3, -2, -2, -1, 0, 1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1, 0, -1, -2, -2, -3, -3};
constexpr signed char kGlobularX[] = {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      -5, -5, -5, -5, -4, -4, -3, -3, -2, -2, -1, -1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5};
constexpr signed char kGlobularY[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5,
                                      -2, -1, 1, 2, -3, 3, -4, 4, -5, 5, -5, 5, -5, 5, -5, 5, -4, 4, -3, 3, -2, -1, 1, 2};
constexpr signed char kOpenX[] = {-2, 0, 2, -4, 4, -5, 5, -4, 4, -2, 0, 2};
constexpr signed char kOpenY[] = {-4, -5, -4, -2, -2, 0, 0, 2, 2, 4, 5, 4};
constexpr signed char kNebulaX[] = {-3, -2, -1, 0, 1, 2, 3, -3, 3, -3, 3, -3, 3, -3, 3, -3, 3, -3, -2, -1, 0, 1, 2, 3};
constexpr signed char kNebulaY[] = {-3, -3, -3, -3, -3, -3, -3, -2, -2, -1, -1, 0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3};
constexpr signed char kPlanetaryX[] = {0, 0, -1, 0, 1, -2, 2, -4, -3, -2, 2, 3, 4, -2, 2, -1, 0, 1, 0, 0, 0, 0, -5, 5};
constexpr signed char kPlanetaryY[] = {-4, -3, -2, -2, -2, -1, -1, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 3, 4, -5, 5, 0, 0};
constexpr signed char kOtherX[] = {0, 1, 1, -1, -1, -2, 2, -2, 2};
constexpr signed char kOtherY[] = {0, 1, -1, 1, -1, -2, 2, 2, -2};
static_assert(sizeof kGlobularX == 46 && sizeof kGlobularY == 46);

// The order follows the object classes 1 to 6, and the colours from ColourGalaxies on are indexed
// in the same way, so the two must stay in step.
constexpr Pattern kPatterns[6] = {
    {kGalaxyX, kGalaxyY, 24},        {kGlobularX, kGlobularY, 46}, {kOpenX, kOpenY, 12},
    {kNebulaX, kNebulaY, 24},        {kPlanetaryX, kPlanetaryY, 24}, {kOtherX, kOtherY, 9},
};

// A block of four by four pixels without its corners, reaching from -1 to 2 and so sitting half a
// pixel right of and below the given point.
constexpr signed char kDiscX[] = {0, -1, 1, 2, 0, -1, 1, 2, 0, 1, 0, 1};
constexpr signed char kDiscY[] = {0, 0, 0, 0, 1, 1, 1, 1, -1, -1, 2, 2};

std::int32_t RoundToInt(long double v) { return std::int32_t(std::llround(v)); }

long double Atan2Degrees(long double y, long double x) {
  long double d = std::atan2(y, x) / kDegree;
  return d < 0 ? d + 360 : d;
}

// Moves a point in declination only and stops at the poles, which lie at 90 * 364 = 32760 units.
SkyPoint Offset(SkyPoint p, std::int32_t decUnits) {
  return SkyPoint{p.ra, SkyDec(std::int16_t(std::clamp(p.dec.units + decUnits, -32760, 32760)))};
}

}  // namespace

// The 8 is the label distance, returned even for a class outside 1 to 6, for which nothing is
// drawn.
std::int32_t DrawPattern(DrawingSurface& surface, std::int32_t x, std::int32_t y, int objectClass, Colour colour) {
  if (objectClass < 1 || objectClass > 6) return 8;
  const Pattern& p = kPatterns[objectClass - 1];
  for (int i = 0; i < p.count; ++i) surface.SetPixel(x + p.dx[i], y + p.dy[i], colour);
  return 8;
}

// Kinds from 0 up are planets, all in one colour; -1 is the Sun, -2 the Moon, -3 a comet with its
// tail, and lower values give the comet's disc without a tail.
void DrawSmallDisc(DrawingSurface& surface, const ChartPalette& palette, std::int32_t x, std::int32_t y, int kind) {
  if (kind >= -2) {
    const Colour colour = palette.active[kind >= 0 ? ColourPlanets : kind == -1 ? ColourSun : ColourMoon];
    for (int i = 0; i < 12; ++i) surface.SetPixel(x + kDiscX[i], y + kDiscY[i], colour);
    return;
  }
  surface.SelectPen(palette.active[ColourComets]);
  surface.SelectBrush(palette.active[ColourComets]);
  surface.Ellipse(x - 2, y - 2, x + 3, y + 3);
  if (kind == -3) {
    // The tail points up the screen whatever the Sun's direction.
    for (std::int32_t dx : {-5, 5, 0}) {
      surface.MoveTo(x, y);
      surface.LineTo(x + dx, y - 11);
    }
  }
}

// Finds where north lies on the chart by projecting a second point on the same hour circle, then
// adds the position angle and the chart's rotation. The result is in degrees, from 0 up to but not
// including 360.
long double ChartOrientation(const ChartGeometry& g, SkyPoint point, long double positionAngleDegrees) {
  // The shape to be turned has its first axis horizontal, while position angle 0 means north. On
  // an unrotated chart with north up, this gives -90 and sets that axis upright.
  long double pa = positionAngleDegrees - 90;
  ChartGeometry plain = g;
  plain.localHorizon = false;
  const Projected ref = Project(plain, point, false);
  const bool south = point.dec.units >= 1;
  const std::int32_t f = RoundToInt(g.fieldDegrees * 364);
  // North of the equator the step goes south, away from the near pole, and 180 is taken off
  // afterwards. At declination 80 with a 20 degree field it reaches 60, where a step north would
  // stop short at the pole.
  const Projected q = Project(plain, Offset(point, south ? -f : f), false);
  if (q.visible) {
    long double alpha = Atan2Degrees(ref.x - q.x, ref.y - q.y);
    if (south) alpha -= 180;
    pa += RoundToInt(alpha);
  }
  // One flip mirrors the chart and reverses the sense of the angle; two flips amount to a half
  // turn and keep it.
  long double phi = (g.flipHorizontal != g.flipVertical) ? g.rotationDegrees - pa : g.rotationDegrees + pa;
  phi = std::fmod(phi, 360.0L);
  if (phi < 0) phi += 360;
  return phi;
}

std::int32_t DrawDeepSkyShape(DrawingSurface& surface, const ChartGeometry& g, const SettingsRecord& settings,
                              const ChartPalette& palette, SkyPoint point, std::int32_t x, std::int32_t y,
                              int objectClass, int size1, int size2, int positionAngle, const PageStyle* page) {
  const Colour colour =
      page ? kPageBlack
           : objectClass >= 1 && objectClass <= 6 ? palette.active[ColourGalaxies + objectClass - 1] : 0;
  auto symbol = [&] {
    return page ? PrintDeepSkySymbol(surface, *page, x, y, objectClass)
                : DrawPattern(surface, x, y, objectClass, colour);
  };
  // Paper shows outlines up to wider fields, and falls back to the symbol below the
  // symbol's own size.
  if (!settings.ShowSizesShapes || g.fieldDegrees > (page ? 30 : 20) || size1 == -1) return symbol();
  // Sizes are in arcseconds: 600 is a sixth of a degree, or 61 units.
  const std::int32_t s1 = RoundToInt(size1 / 3600.0L * 364), s2 = RoundToInt(size2 / 3600.0L * 364);
  const std::int32_t big = std::max(s1, s2), average = (s1 + s2) / 2;
  ChartGeometry plain = g;
  plain.localHorizon = false;
  const Projected ref = Project(plain, point, false);
  // The step is the full larger size, not half of it, so the limits below apply to the diameter:
  // on screen an outline needs at least 16 pixels.
  const Projected edge = Project(plain, Offset(point, -big), false);
  if (!edge.visible) return 0;
  if (page ? std::abs(ref.y - edge.y) <= 0.075L * page->dpiX : std::abs(ref.y - edge.y) < 16) return symbol();
  const std::int32_t labelGap = page ? RoundToInt(0.05L * page->dpiX) : 4;
  auto half = [&](std::int32_t units) { return std::abs(ref.y - Project(plain, Offset(point, -units), false).y) / 2; };

  if (page) page->SymbolPen(surface);
  else surface.SelectPen(colour);
  surface.SelectNullBrush();
  if (objectClass == 1) {
    const std::int32_t a = half(s1), b = half(s2);
    // The number of chords follows the angular size in units, not pixels, and stays within the 91
    // points.
    const int n = big <= 20 ? 15 : big <= 40 ? 30 : big <= 80 ? 60 : 90;
    // With equal axes or no position angle there is nothing to tilt.
    const bool turned = positionAngle != -1 && s1 != s2;
    const long double phi = turned ? ChartOrientation(g, point, positionAngle) * kDegree : 0;
    PixelPoint points[91];
    std::int32_t extent = 0;
    for (int k = 0; k <= n; ++k) {
      const long double theta = k * 360.0L / n * kDegree;
      std::int32_t u = std::int32_t(std::trunc(std::cos(theta) * a));
      std::int32_t v = std::int32_t(std::trunc(std::sin(theta) * b));
      if (turned) {
        const long double r = std::hypot(static_cast<long double>(u), static_cast<long double>(v));
        const long double t = std::atan2(static_cast<long double>(v), static_cast<long double>(u));
        u = RoundToInt(r * std::cos(t - phi));
        v = RoundToInt(r * std::sin(t - phi));
      }
      // The furthest reach to the right after tilting, so the label clears the ellipse at any
      // angle.
      extent = std::max(extent, u);
      points[k] = PixelPoint{x + u, y + v};
    }
    if (settings.FilledGalaxies) {
      if (page) page->HatchBrush(surface);
      else surface.SelectBrush(palette.active[ColourGalaxies]);
    }
    surface.Polygon(points, n + 1);
    return extent + labelGap;
  }
  // The remaining classes are drawn with one radius, taken from the mean of the two sizes.
  const std::int32_t r = half(average);
  auto line = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    surface.MoveTo(x0, y0);
    surface.LineTo(x1, y1);
  };
  switch (objectClass) {
    case 2:
      surface.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
      line(x + r, y, x - r, y);
      line(x, y + r, x, y - r);
      break;
    case 3:
      if (page && settings.DashedOpenClusters) page->DotPen(surface);
      surface.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
      break;
    case 4:
      surface.MoveTo(x + r, y + r);
      surface.LineTo(x + r, y - r);
      surface.LineTo(x - r, y - r);
      surface.LineTo(x - r, y + r);
      surface.LineTo(x + r, y + r);
      break;
    case 5:
      surface.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
      line(x + r, y, x + 2 * r, y);
      line(x - r, y, x - 2 * r, y);
      line(x, y + r, x, y + 2 * r);
      line(x, y - r, x, y - 2 * r);
      break;
    case 6:
      line(x - r, y - r, x + r + 1, y + r + 1);
      line(x - r, y + r, x + r + 1, y - r - 1);
      break;
    default:
      return symbol();
  }
  return r + labelGap;
}

}  // namespace yot
