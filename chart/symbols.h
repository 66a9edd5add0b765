// The chart's symbols: deep-sky pixel patterns and shapes, and the small discs of the
// planets, comets and asteroids.
#pragma once

#include <cstdint>

#include "settings/settings_record.h"
#include "chart/colours.h"
#include "chart/drawing_surface.h"
#include "chart/geometry.h"
#include "chart/print_symbols.h"

namespace yot {

// The pixel pattern of deep-sky class 1..6 in `colour`; returns the extent (8). Any
// other class draws nothing.
std::int32_t DrawPattern(DrawingSurface& surface, std::int32_t x, std::int32_t y, int objectClass, Colour colour);

// The outline of a deep-sky object of its size (arcseconds) and position angle (degrees,
// −1 unknown) at its pixel; returns the extent used to place its label, 0 when nothing
// was drawn. With a page, in the page's pens and sizes.
std::int32_t DrawDeepSkyShape(DrawingSurface& surface, const ChartGeometry& g, const SettingsRecord& settings,
                              const ChartPalette& palette, SkyPoint point, std::int32_t x, std::int32_t y,
                              int objectClass, int size1, int size2, int positionAngle,
                              const PageStyle* page = nullptr);

// Kind ≥ 0 a planet, −1 the Sun, −2 the Moon (12-pixel discs); −3 a comet (disc and
// tail), −4 an asteroid (disc).
void DrawSmallDisc(DrawingSurface& surface, const ChartPalette& palette, std::int32_t x, std::int32_t y, int kind);

// The orientation on the chart of a position angle at a point: the Local Horizon turn
// and the flips combined with the direction of north at the point (degrees 0..360).
long double ChartOrientation(const ChartGeometry& g, SkyPoint point, long double positionAngleDegrees);

}  // namespace yot
