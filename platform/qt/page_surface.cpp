#include "platform/qt/page_surface.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace yot::qt {

namespace {

QColor ToQColor(Colour c) { return QColor(ColourRed(c), ColourGreen(c), ColourBlue(c)); }

// The chart holds every projected point within 5000 of its units of the chart's centre,
// and a point farther out at that distance: on a page of more dots than that, the far
// stars, symbols and labels would pile up along those lines inside the chart. So the
// page is laid out in at most 600 units per inch, and in fewer on paper so large that
// half its diagonal would pass 4400 units; the painter scales the units to the device's
// dots, and lines and letters stay as fine as the device draws them.
constexpr double kMaxLayoutDpi = 600;
constexpr double kMaxReachDots = 4400;

}  // namespace

double PageLayoutScale(const QPagedPaintDevice& device) {
  const QRectF paint = device.pageLayout().paintRect(QPageLayout::Inch);
  const double halfDiagonal = std::hypot(paint.width(), paint.height()) / 2;
  const double limit = halfDiagonal > 0 ? std::min(kMaxLayoutDpi, kMaxReachDots / halfDiagonal) : kMaxLayoutDpi;
  const double dpi = std::max(device.logicalDpiX(), device.logicalDpiY());
  return dpi > limit ? dpi / std::floor(limit) : 1.0;
}

PageDevice PageDeviceOf(const QPagedPaintDevice& device) {
  const QPageLayout layout = device.pageLayout();
  const double scale = PageLayoutScale(device);
  const int dpiX = int(std::lround(device.logicalDpiX() / scale)), dpiY = int(std::lround(device.logicalDpiY() / scale));
  const QRectF full = layout.fullRect(QPageLayout::Inch);
  const QRectF paint = layout.paintRect(QPageLayout::Inch);
  const QRectF paintMm = layout.paintRect(QPageLayout::Millimeter);
  PageDevice d;
  d.dpiX = dpiX;
  d.dpiY = dpiY;
  d.physicalWidth = int(std::lround(full.width() * dpiX));
  d.physicalHeight = int(std::lround(full.height() * dpiY));
  d.offsetX = int(std::lround(paint.left() * dpiX));
  d.offsetY = int(std::lround(paint.top() * dpiY));
  if (dpiX == dpiY) {
    // The painter's origin as the toolkit itself places it.
    const QRect full = layout.fullRectPixels(dpiX), printable = layout.paintRectPixels(dpiX);
    d.physicalWidth = full.width();
    d.physicalHeight = full.height();
    d.offsetX = printable.left();
    d.offsetY = printable.top();
  }
  d.printableWidthMm = paintMm.width();
  d.printableHeightMm = paintMm.height();
  return d;
}

PageSurface::PageSurface(QPagedPaintDevice* device) : QtSurface(static_cast<QPaintDevice*>(device)) {
  device_ = PageDeviceOf(*device);
  QPainter& p = Painter();
  if (device_.dpiX > 0 && device_.dpiY > 0 && p.isActive())
    p.scale(double(device->logicalDpiX()) / device_.dpiX, double(device->logicalDpiY()) / device_.dpiY);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  SelectDefaultFont();
}

void PageSurface::SelectStyledPen(Colour colour, std::int32_t width, PenStyle style) {
  QPen pen(ToQColor(colour));
  pen.setWidth(std::max<std::int32_t>(1, width));
  pen.setCosmetic(false);
  pen.setStyle(style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  Painter().setPen(pen);
}

void PageSurface::SelectHatchBrush(Colour colour, HatchStyle style) {
  // Qt's backward diagonal rises to the right, its forward diagonal falls.
  // The pattern is scaled to lines about a twelfth of an inch apart, as on the screen.
  QBrush brush(ToQColor(colour), style == HatchStyle::Rising ? Qt::BDiagPattern : Qt::FDiagPattern);
  const qreal scale = std::max(1.0, device_.dpiX / 96.0);
  brush.setTransform(QTransform::fromScale(scale, scale));
  Painter().setBrush(brush);
}

std::int32_t PageSurface::AverageCharWidth() { return QFontMetrics(Painter().font()).averageCharWidth(); }

void PageSurface::SelectDefaultFont() {
  // A 10-point face at the page's resolution: the screen's default would be a speck.
  QtSurface::SelectDefaultFont();
  FontEntry font{};
  font.Height = std::int16_t(-std::lround(10.0 * (device_.dpiY > 0 ? device_.dpiY : 96) / 72));
  std::memcpy(font.Face, "Arial", 5);
  QtSurface::SelectFont(font);
}

}  // namespace yot::qt
