// The printer page's surface: the device it reports for a PDF page with margins, and the
// default font's size on paper.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "platform/qt/page_surface.h"
#include "platform_test_support.h"

namespace yot::qt {
namespace {

using test::EnsureApplication;

TEST(PageSurface, ReportsTheDeviceOfAPdfPage) {
  EnsureApplication();
  struct Case {
    QPageSize size;
    QPageLayout::Orientation orientation;
    int dpi;
    QMarginsF marginsMm;  // left, top, right, bottom
  };
  const Case cases[] = {
      {QPageSize(QPageSize::Letter), QPageLayout::Portrait, 300, {6.35, 4.23, 6.35, 8.47}},
      {QPageSize(QPageSize::A4), QPageLayout::Landscape, 600, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(c.dpi);
    writer.setPageLayout(QPageLayout(c.size, c.orientation, c.marginsMm, QPageLayout::Millimeter));
    PageSurface surface(&writer);
    const PageDevice d = surface.Page();
    // The page as a PDF holds it, in whole points.
    const QSizeF inches = QSizeF(c.size.sizePoints()) / 72;
    const bool landscape = c.orientation == QPageLayout::Landscape;
    const double width = landscape ? inches.height() : inches.width(), height = landscape ? inches.width() : inches.height();
    EXPECT_EQ(d.dpiX, c.dpi);
    EXPECT_EQ(d.dpiY, c.dpi);
    EXPECT_NEAR(d.physicalWidth, width * c.dpi, 1);
    EXPECT_NEAR(d.physicalHeight, height * c.dpi, 1);
    EXPECT_NEAR(d.offsetX, c.marginsMm.left() / 25.4 * c.dpi, 2);  // the toolkit keeps margins in points
    EXPECT_NEAR(d.offsetY, c.marginsMm.top() / 25.4 * c.dpi, 2);
    EXPECT_NEAR(double(d.printableWidthMm), width * 25.4 - c.marginsMm.left() - c.marginsMm.right(), 0.1);
    EXPECT_NEAR(double(d.printableHeightMm), height * 25.4 - c.marginsMm.top() - c.marginsMm.bottom(), 0.1);
    // The default font is readable on paper: about 10 points, not a screen's 13 pixels.
    surface.SelectDefaultFont();
    EXPECT_GT(surface.TextHeight(), c.dpi / 8);
    EXPECT_LT(surface.TextHeight(), c.dpi / 3);
    EXPECT_GT(surface.AverageCharWidth(), 0);
  }
}

TEST(PageSurface, StyledPensKeepTheirWidth) {
  EnsureApplication();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(600);
  PageSurface surface(&writer);
  surface.SelectStyledPen(0, 2, PenStyle::Dotted);
  EXPECT_EQ(surface.Painter().pen().width(), 2);
  EXPECT_EQ(surface.Painter().pen().style(), Qt::DotLine);
  // A plain pen after a styled one of the same colour is the plain pen again.
  surface.SelectPen(0);
  EXPECT_EQ(surface.Painter().pen().style(), Qt::SolidLine);
  EXPECT_EQ(surface.Painter().pen().width(), 1);
  surface.SelectHatchBrush(0, HatchStyle::Rising);
  EXPECT_EQ(surface.Painter().brush().style(), Qt::BDiagPattern);
  surface.SelectHatchBrush(0, HatchStyle::Falling);
  EXPECT_EQ(surface.Painter().brush().style(), Qt::FDiagPattern);
  EXPECT_TRUE(surface.Painter().testRenderHint(QPainter::Antialiasing));
}

}  // namespace
}  // namespace yot::qt
