// Chart geometry: the projection of packed sky coordinates onto chart pixels, its
// inverse, the Local Horizon turn, the visible box and the culling tests. The
// per-object path is integer arithmetic on the sine table; reals are used only when a
// chart is set up.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "settings/settings_record.h"
#include "base/types.h"
#include "chart/chart_sine.h"
#include "chart/drawing_surface.h"

namespace yot {

enum class ProjectionMode : std::uint8_t { Rectangular = 0, NorthPolar = 1, SouthPolar = 2, Orthographic = 3 };
enum class ChartModeKind : std::uint8_t { StarAtlas = 0, LocalHorizon = 1 };

// What a Local Horizon chart can still show of a projected point before it is turned:
// offsets (from the centre, as every projection gives them: within 5000 pixels each way)
// that are sure to be turned outside the chart rectangle. It only filters; the turn and
// the rectangles decide. How the bounds are proved: MakeHorizonReach in geometry.cpp.
struct HorizonReach {
  bool active = false;
  std::int32_t rotation = 0;          // the turn the bounds were made for
  std::int64_t radiusSquared = 0;     // offsets this far (squared) or further are turned outside
  std::int32_t band = 0;              // offsets with |dy| below this are left to the turn itself
  double cosTurn = 1, sinTurn = 0;
  double left = 0, right = 0, top = 0, bottom = 0;  // the rectangle about the centre, widened

  bool MayReach(std::int32_t dx, std::int32_t dy) const {
    if (std::int64_t(dx) * dx + std::int64_t(dy) * dy >= radiusSquared) return false;
    if (dy < band && dy > -band) return true;
    const double x = dx * cosTurn + dy * sinTurn, y = dy * cosTurn - dx * sinTurn;
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  // The same with no branch on the offset.
  bool MayReachFlat(std::int32_t dx, std::int32_t dy) const {
    const bool near = std::int64_t(dx) * dx + std::int64_t(dy) * dy < radiusSquared;
    const bool inBand = (dy < band) & (dy > -band);
    const double x = dx * cosTurn + dy * sinTurn, y = dy * cosTurn - dx * sinTurn;
    const bool inRect = (x >= left) & (x <= right) & (y >= top) & (y <= bottom);
    return near & (inBand | inRect);
  }
};

// The sky that may be visible: an object outside it is not drawn. The box only filters;
// the projection and the rectangle decide.
struct VisibleBox {
  std::int32_t raMin = 0;
  std::int32_t raMax = 65520;
  std::int32_t decMin = -32760;
  std::int32_t decMax = 32760;
  bool wraps = false;       // visible right ascensions are raMin..65519 and 0..raMax
  bool poleInside = false;  // a celestial pole lies in the view
  HorizonReach reach;       // Local Horizon charts: the filter before the turn

  bool Passes(SkyPoint p) const {
    const std::int32_t dec = p.dec.units, ra = p.ra.units;
    if (dec < decMin || dec > decMax) return false;
    if (wraps) return ra >= raMin || ra <= raMax;
    return ra >= raMin && ra <= raMax;
  }
};

struct ChartGeometry {
  // Pixels.
  PixelRect chartRect;
  PixelRect drawRect;
  std::int32_t centreX = 0;
  std::int32_t centreY = 0;
  // Scale.
  std::int16_t pixelsPerDegree = 1;
  std::int16_t raStep = 1;   // SkyRa units per 100 pixels (Rectangular)
  std::int16_t decStep = 1;  // SkyDec units per 10 pixels
  ProjectionMode mode = ProjectionMode::Rectangular;
  std::int32_t sphereRadius = 0;  // Orthographic
  // A printer page whose dots are not square: the horizontal radius (0: sphereRadius)
  // and the dots' aspect dpiX / dpiY, so that the sky keeps its shape on paper.
  std::int32_t sphereRadiusX = 0;
  long double aspect = 1;
  std::int32_t sinCentreDec = 0;
  std::int32_t cosCentreDec = 32760;
  std::int32_t poleDistance = 0;  // from the pole to the centre, SkyDec units (polar modes)
  TableAngle rotation;            // Local Horizon turn; 0 in Star Atlas mode
  long double rotationDegrees = 0;
  std::int16_t halfTextHeight = 0;
  bool wideField = false;
  std::int16_t starLimitCode = 0;
  std::int16_t deepSkyLimitCode = 0;
  std::int16_t dotBase = 0;
  // The view, copied from the settings when the chart is set up.
  SkyRa centreRa;
  SkyDec centreDec;
  long double fieldDegrees = 0;
  bool flipHorizontal = false;
  bool flipVertical = false;
  bool localHorizon = false;
  VisibleBox box;
};

// Sine and cosine of a table angle (any value; reduced into one turn), scaled by 32760.
inline std::int32_t ChartSin(std::int32_t angle) { return chart_sine::Sin(angle); }
inline std::int32_t ChartCos(std::int32_t angle) { return chart_sine::Cos(angle); }

struct Projected {
  bool visible = false;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

Projected Project(const ChartGeometry& g, SkyPoint p, bool applyRotation);
// The sky under a chart pixel (before the Local Horizon turn). Declinations beyond a
// pole are brought back to the pole.
SkyPoint Unproject(const ChartGeometry& g, std::int32_t x, std::int32_t y, bool applyFlips);
PixelPoint RotateToHorizon(const ChartGeometry& g, std::int32_t x, std::int32_t y);
PixelPoint UnrotateFromHorizon(const ChartGeometry& g, std::int32_t x, std::int32_t y, std::int32_t cx,
                               std::int32_t cy);

// How the window gives room to the chart.
struct WindowLayout {
  std::int32_t clientWidth = 0;
  std::int32_t clientHeight = 0;
  std::int32_t toolbarHeight = 27;
  std::int32_t scrollBarWidth = 16;   // vertical scroll bar
  std::int32_t scrollBarHeight = 16;  // horizontal scroll bar
  std::int32_t statusLineHeight = 20;
};
PixelRect GetChartRect(const SettingsRecord& settings, const WindowLayout& layout);

// The limits of one chart.
struct ChartLimits {
  long double effectiveStarLimit = 0;  // L
  std::int16_t starLimitCode = 0;
  std::int16_t deepSkyLimitCode = 0;
  std::int16_t dotBase = 0;
};
// The star limit follows the field size so that a wide chart stays readable.
ChartLimits EffectiveLimits(const SettingsRecord& settings, bool saoEnabled, bool gscActive);

// Clamps the field to 0.5..180 degrees.
long double ClampFieldSize(long double fieldDegrees);
ProjectionMode SelectProjection(ChartModeKind chartMode, SkyDec centreDec, long double fieldDegrees);

// BuildGeometry for the field the chart will show, stored back in the settings: the
// Rectangular and polar modes show the field of their whole number of pixels a degree,
// and that field may itself choose another mode. The star limits, the Guide Star
// Catalog's rule and the mode are then taken from the field the chart stores back, which
// is where the next drawing starts, so that a redraw with nothing changed draws the same
// chart.
ChartGeometry BuildSettledGeometry(SettingsRecord& settings, const PixelRect& chartRect);

// Sets up scale, centre, mode and the projection constants for a chart rectangle; the
// field of the settings is clamped and, outside the Orthographic mode, stored back as
// the integer scale gives it. Rotation and the box are computed separately.
ChartGeometry BuildGeometry(SettingsRecord& settings, const PixelRect& chartRect);

// The visible box of the geometry's mode, made conservative (see geometry.cpp), with the
// reach of a Local Horizon chart for its present turn.
VisibleBox ComputeVisibleBox(const ChartGeometry& g);
HorizonReach MakeHorizonReach(const ChartGeometry& g);

// The Local Horizon turn from the sky point a little above the centre in altitude
// (`upPoint`, converted by the caller) and whether it was taken below the centre.
void SetHorizonRotation(ChartGeometry& g, SkyPoint upPoint, bool takenBelow);

// Culling of a point: hemisphere test of the polar modes.
inline bool InHemisphere(const ChartGeometry& g, SkyDec dec) {
  if (g.mode == ProjectionMode::NorthPolar) return dec.units > 0;
  if (g.mode == ProjectionMode::SouthPolar) return dec.units < 0;
  return true;
}
// The box and hemisphere tests of a chart folded into three comparisons with no branch on
// the point, for loops that gather the points that pass: about half the stars of a zone
// fail, in no order a branch could guess. The hemisphere of a polar mode narrows the
// declinations; a box across 0 h is the complement of the gap between its ends.
struct FlatCull {
  std::int32_t decLow = 0;
  std::uint32_t decSpan = 0;
  std::int32_t raFrom = 0;
  std::uint32_t raSpan = 0;
  bool raOutside = false;  // pass the right ascensions outside raFrom + 0..raSpan
  bool none = false;       // no declination passes

  explicit FlatCull(const ChartGeometry& g) {
    const VisibleBox& b = g.box;
    std::int32_t low = b.decMin, high = b.decMax;
    if (g.mode == ProjectionMode::NorthPolar) low = std::max(low, 1);
    if (g.mode == ProjectionMode::SouthPolar) high = std::min(high, -1);
    none = low > high;
    decLow = low;
    decSpan = std::uint32_t(high - low);
    if (!b.wraps) {
      raFrom = b.raMin;
      raSpan = b.raMin <= b.raMax ? std::uint32_t(b.raMax - b.raMin) : 0;
      none = none || b.raMin > b.raMax;
    } else if (b.raMin - b.raMax >= 2) {
      raFrom = b.raMax + 1;  // the gap raMax + 1 .. raMin - 1
      raSpan = std::uint32_t(b.raMin - b.raMax - 2);
      raOutside = true;
    } else {
      raFrom = 0;  // no gap: every right ascension
      raSpan = 0xFFFFFFFFu;
    }
  }
  bool Passes(SkyPoint p) const {
    const bool dec = std::uint32_t(std::int32_t(p.dec.units) - decLow) <= decSpan;
    const bool ra = (std::uint32_t(std::int32_t(p.ra.units) - raFrom) <= raSpan) != raOutside;
    return dec & ra;
  }
};
inline bool InRect(const PixelRect& r, std::int32_t x, std::int32_t y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}
// The whole culling order of a point layer: box, hemisphere, projection, rectangles.
// The culling after the box: projection, the reach and turn of a Local Horizon chart,
// the rectangles. A Local Horizon point that the reach turns away is one the turn would
// put outside the chart rectangle; the turn, the dearest step, is then left out.
bool KeepProjected(const ChartGeometry& g, SkyPoint p, Projected& out);
// KeepProjected for a batch of points (a layer's points that passed the box), in order:
// writes the position in the batch and the pixel of each one kept and returns how many.
// On a Local Horizon chart the projection and the reach are made for the whole batch
// before any turn, with no branch on the point.
struct KeptPoint {
  std::uint32_t index = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};
std::size_t KeepProjectedBatch(const ChartGeometry& g, const SkyPoint* points, std::size_t n, KeptPoint* kept);
inline bool CullPoint(const ChartGeometry& g, SkyPoint p, Projected& out) {
  if (!g.box.Passes(p) || !InHemisphere(g, p.dec)) return false;
  return KeepProjected(g, p, out);
}

}  // namespace yot
