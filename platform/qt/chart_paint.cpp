#include "platform/qt/chart_paint.h"

#include <algorithm>

namespace yot::qt {

namespace {

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  PixelRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

}  // namespace

bool PaintChart(QtSurface& window, OffscreenBitmap* bitmap, bool bitmapValid, ChartRenderer& renderer,
                SettingsRecord& settings, const ChartSources& sources, ChartAstronomy& astronomy,
                const ChartPaint& paint) {
  const PixelRect& chart = paint.chartRect;
  if (chart.Width() < 150 || chart.Height() < 150) return false;
  const bool expose = paint.reason == DrawReason::Expose;
  PixelRect clip = chart;
  if (expose && paint.updateRect) clip = Intersect(chart, *paint.updateRect);

  // Greek letters are drawn in the face of the label font they stand among.
  window.SetGreekFace(settings.ScreenFonts[1]);
  if (settings.ContinuousDrawing || !bitmap) {
    window.SetClipRect(clip);
    renderer.Draw(window, settings, sources, astronomy, paint.reason, chart);
    if (paint.drawMarkers) paint.drawMarkers(window);
    return true;
  }
  if (!expose || !bitmapValid) {
    auto surface = bitmap->Surface();
    surface->SetGreekFace(settings.ScreenFonts[1]);
    surface->SetClipRect(clip);
    renderer.Draw(*surface, settings, sources, astronomy, paint.reason, chart);
  }
  // The copy reaches one pixel to the left, where the chart's left edge lines meet.
  PixelRect copy = clip;
  copy.left = std::max(0, copy.left - 1);
  window.SetClipRect(copy);
  {
    auto source = bitmap->Surface();
    window.CopyFrom(*source, copy);
  }
  // The inverting markers go on the window after every copy, never into the bitmap: a
  // bitmap holding them would have them inverted away again on the next exposure.
  if (paint.drawMarkers) {
    window.SetClipRect(expose ? copy : chart);
    paint.drawMarkers(window);
  }
  return true;
}

}  // namespace yot::qt
