// The printed chart: one page with a frame, an optional title box, an optional legend
// box and the chart itself, drawn by the screen chart's layers in black on white with
// symbols sized on paper.
#pragma once

#include <cstdint>

#include "chart/chart_renderer.h"
#include "chart/drawing_surface.h"
#include "chart/geometry.h"
#include "chart/print_symbols.h"
#include "settings/settings_record.h"

namespace yot {

// The page device as the page is laid out from it.
struct PageMetrics {
  std::int32_t dpiX = 0;
  std::int32_t dpiY = 0;
  long double aspect = 1;  // dpiX / dpiY
  std::int32_t physicalWidth = 0;
  std::int32_t physicalHeight = 0;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  long double pageWidthIn = 0;  // the printable area
  long double pageHeightIn = 0;
  std::int32_t defaultHeight = 0;  // H0 of the default font
  std::int32_t defaultHalf = 0;
  std::int32_t defaultWidth = 0;  // W0
  long double scale = 1;          // S
};

// Inches inside the printable area.
struct PageMargins {
  long double left = 0;
  long double right = 0;
  long double top = 0;
  long double bottom = 0;
};

// Where everything of a page went; device dots from the printable area's corner.
struct PageLayout {
  bool ok = false;  // false: the surface is not a page
  PageMetrics metrics;
  PageMargins margins;
  bool portrait = true;
  PageStyle style;
  ChartLimits limits;
  PixelRect chartArea;
  PixelRect legendRect;  // empty without the legend box
  PixelRect titleRect;   // empty without the title box
};

// The page's metrics: the surface's device, the default font and the scale factor.
PageMetrics ReadPageMetrics(DrawingSurface& surface, const SettingsRecord& settings);
// The borders are measured from the paper's edge; the part the printer cannot reach is
// taken off, and no margin is left below 0.05 inch.
PageMargins ComputeMargins(const PageMetrics& metrics, const SettingsRecord& settings);
// The 13 font slots, scaled to the page (the surface's default font in every slot when
// printer fonts are off).
void MakePageFonts(DrawingSurface& surface, const SettingsRecord& settings, const PageMetrics& metrics,
                   PageStyle& style);
// Steps up to the rectangles, without drawing.
PageLayout LayOutPage(DrawingSurface& surface, const SettingsRecord& settings, bool gscShown,
                      const ChartSources& sources);

// The title's three lines, as printed.
struct TitleLines {
  std::string line1, line2Left, line2Right, line3Left, line3Right;
};
TitleLines BuildTitleLines(const SettingsRecord& settings, const DateTime& universalTime);

// Prints the page of the current chart. The screen's renderer gives the cached places,
// the trails and whether the screen showed Guide Star Catalog stars; the page draws on
// a copy of it, so that the screen's plotted objects stay as they are. The settings are
// read, never changed.
PageLayout PrintPage(DrawingSurface& surface, const SettingsRecord& settings, const ChartRenderer& screen,
                     const ChartSources& sources, ChartAstronomy& astronomy);

}  // namespace yot
