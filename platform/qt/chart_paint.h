// The window's chart paint: the chart drawn on the off-screen bitmap (Fast Update) or
// straight on the window (Continuous Drawing), exposures served from the bitmap, and the
// overlay markers on top.
#pragma once

#include <functional>
#include <optional>

#include "chart/chart_renderer.h"
#include "platform/qt/qt_surface.h"

namespace yot::qt {

struct ChartPaint {
  DrawReason reason = DrawReason::Full;
  PixelRect chartRect;
  std::optional<PixelRect> updateRect;  // the exposed part, for Expose
  // Draws the overlay markers that are switched on (telescope marker, crosses).
  std::function<void(DrawingSurface&)> drawMarkers;
};

// Paints the chart on the window surface. `bitmap` may be null (no bitmap could be made);
// `bitmapValid` says whether it holds the last chart. Returns whether the chart counts
// as shown (its rectangle is at least 150 x 150 pixels); the bitmap is then valid.
bool PaintChart(QtSurface& window, OffscreenBitmap* bitmap, bool bitmapValid, ChartRenderer& renderer,
                SettingsRecord& settings, const ChartSources& sources, ChartAstronomy& astronomy,
                const ChartPaint& paint);

}  // namespace yot::qt
