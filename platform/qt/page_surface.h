// The printed chart's surface on a printer or a PDF page: the page's device as the
// chart lays out the page, the page's pens and hatches, and a default font of a size
// readable on paper. The page draws antialiased: paper is not bound to screen pixels.
#pragma once

#include <QPagedPaintDevice>

#include "platform/qt/qt_surface.h"

namespace yot::qt {

// The device of a printer or PDF page as the chart lays it out: resolution, the physical
// page and the printable area (the painter's origin) within it. A device of more dots
// than the chart's projection reaches is laid out in coarser units (see PageLayoutScale).
PageDevice PageDeviceOf(const QPagedPaintDevice& device);

// The device's dots per layout unit: 1 up to 600 dots per inch on a page of A4 or
// Letter size, more on a finer device or a larger sheet.
double PageLayoutScale(const QPagedPaintDevice& device);

class PageSurface : public QtSurface {
public:
  // Begins painting on the device; the painter ends with the surface.
  explicit PageSurface(QPagedPaintDevice* device);

  void SelectStyledPen(Colour colour, std::int32_t width, PenStyle style) override;
  void SelectHatchBrush(Colour colour, HatchStyle style) override;
  std::int32_t AverageCharWidth() override;
  PageDevice Page() override { return device_; }
  void SelectDefaultFont() override;

private:
  PageDevice device_;
};

}  // namespace yot::qt
