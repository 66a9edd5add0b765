// The Qt drawing surface against the pixel rules the chart relies on.
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include "platform_test_support.h"
#include "platform/qt/qt_surface.h"

namespace yot::qt {
namespace {

using test::EnsureApplication;

constexpr Colour kWhite = RgbColour(255, 255, 255);

// QImage's constructor leaves the pixels uninitialised, so the fill is what makes every later "not
// lit" check meaningful.
QImage Blank(int w = 40, int h = 40) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

// Reads the red channel alone, which is enough for white ink on black. An antialiased edge pixel
// counts as lit only above 128, a little over half brightness.
bool Lit(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)) > 128; }

// Bounding box of the lit pixels.
QRect LitBox(const QImage& image) {
  // A default QRect is null, and uniting it with a pixel gives just that pixel, so a wholly dark
  // image returns an empty box.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Lit(image, x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(QtSurface, LineLeavesOutItsEndPixel) {
  EnsureApplication();
  struct Case { int x0, y0, x1, y1; const char* what; };
  const Case cases[] = {
      {5, 10, 15, 10, "horizontal"}, {10, 5, 10, 15, "vertical"},
      {5, 5, 15, 15, "diagonal"},    {15, 10, 5, 10, "right to left"},
      {10, 15, 10, 5, "bottom to top"}, {15, 15, 5, 5, "up-left diagonal"},
      {5, 15, 15, 5, "up-right diagonal"},
  };
  // The cast to QPaintDevice* picks the other constructor for the same image, so both paths must
  // obey one pixel rule. The inner block destroys the surface, and with it the painter, before the
  // pixels are read.
  for (int device = 0; device < 2; ++device)
  for (const Case& c : cases) {
    QImage image = Blank();
    {
      // The image path, and the painter path that widgets and printers take.
      std::unique_ptr<QtSurface> surface = device == 0
          ? std::make_unique<QtSurface>(&image)
          : std::make_unique<QtSurface>(static_cast<QPaintDevice*>(&image));
      surface->SelectPen(kWhite);
      surface->MoveTo(c.x0, c.y0);
      surface->LineTo(c.x1, c.y1);
    }
    // The dark pixel follows the drawing direction, not the side: from (15,10) to (5,10), x = 15
    // is lit and x = 5 stays black.
    EXPECT_TRUE(Lit(image, c.x0, c.y0)) << c.what << " device " << device;
    EXPECT_FALSE(Lit(image, c.x1, c.y1)) << c.what << " device " << device;
    // Each case has its midpoint at exactly (10,10), so no rounding can move the probe off the
    // line.
    int mx = (c.x0 + c.x1) / 2, my = (c.y0 + c.y1) / 2;
    EXPECT_TRUE(Lit(image, mx, my)) << c.what << " device " << device;
  }
}

TEST(QtSurface, EllipseRightAndBottomAreExclusive) {
  EnsureApplication();
  struct Case { int l, t, r, b; };
  const Case cases[] = {{10, 10, 15, 15}, {8, 8, 26, 26}, {5, 10, 30, 17}};
  for (const Case& c : cases) {
    QImage image = Blank();
    {
      QtSurface surface(&image);
      surface.SelectPen(kWhite);
      surface.SelectBrush(kWhite);
      surface.Ellipse(c.l, c.t, c.r, c.b);
    }
    // QRect built from two points includes both corners, hence the -1: an ellipse given
    // 10,10,15,15 must light pixels 10 to 14 each way.
    EXPECT_EQ(LitBox(image), QRect(QPoint(c.l, c.t), QPoint(c.r - 1, c.b - 1)))
        << c.l << "," << c.t << "," << c.r << "," << c.b;
  }
}

// NotXor stores the inverse of (pen xor picture). With a black pen that is simply the inverted
// picture, so drawing the same shapes again restores it, even where the line and the ellipse cross
// and a pixel is inverted twice in one pass.
TEST(QtSurface, NotXorTwiceRestoresThePicture) {
  EnsureApplication();
  QImage image = Blank();
  {
    QtSurface surface(&image);
    surface.FillRect({0, 0, 20, 40}, RgbColour(30, 90, 200));
    surface.SetPixel(25, 25, RgbColour(10, 250, 10));
  }
  // A deep copy, so later drawing into the image cannot alter the reference.
  const QImage before = image.copy();
  QtSurface surface(&image);
  surface.SetRasterMode(RasterMode::NotXor);
  surface.SelectPen(RgbColour(0, 0, 0));
  surface.SelectNullBrush();
  for (int pass = 0; pass < 2; ++pass) {
    surface.MoveTo(2, 25);
    surface.LineTo(38, 25);
    surface.Ellipse(5, 5, 35, 35);
    if (pass == 0) {
      // The painter is ended so that the image can be read between the passes. QPainter's begin()
      // resets its state to defaults, which is why the mode, pen and brush are all chosen again
      // before the second pass.
      surface.Painter().end();
      EXPECT_NE(image, before);
      // Column 3 is on the line but outside the ellipse, so it is inverted once: 255 - 30 = 225,
      // 255 - 90 = 165, 255 - 200 = 55.
      EXPECT_EQ(image.pixel(3, 25), qRgb(225, 165, 55));  // inverted under the pen
      surface.Painter().begin(&image);
      surface.SetRasterMode(RasterMode::NotXor);
      surface.SelectPen(RgbColour(0, 0, 0));
      surface.SelectNullBrush();
    }
  }
  surface.Painter().end();
  EXPECT_EQ(image, before);
}

TEST(QtSurface, ClipAndPixels) {
  EnsureApplication();
  QImage image = Blank();
  {
    QtSurface surface(&image);
    // The clip covers 10 to 19 on both axes; its right and bottom edges are exclusive. The
    // FillRect below starts at row 30, so none of it may appear.
    surface.SetClipRect({10, 10, 20, 20});
    surface.SetPixel(9, 9, kWhite);
    surface.SetPixel(10, 10, kWhite);
    surface.SetPixel(19, 19, kWhite);
    surface.SetPixel(20, 20, kWhite);
    surface.FillRect({0, 30, 40, 40}, kWhite);
  }
  EXPECT_FALSE(Lit(image, 9, 9));
  EXPECT_TRUE(Lit(image, 10, 10));
  EXPECT_TRUE(Lit(image, 19, 19));
  EXPECT_FALSE(Lit(image, 20, 20));
  EXPECT_FALSE(Lit(image, 5, 35));
}

TEST(QtSurface, TextAlignmentPlacesTheInk) {
  EnsureApplication();
  FontEntry entry{};
  entry.Height = 24;
  std::strcpy(entry.Face, "Arial");
  struct Case { HorizontalAlign h; VerticalAlign v; };
  const Case cases[] = {{HorizontalAlign::Left, VerticalAlign::Top},
                        {HorizontalAlign::Centre, VerticalAlign::Bottom},
                        {HorizontalAlign::Right, VerticalAlign::Baseline}};
  for (const Case& c : cases) {
    QImage image = Blank(200, 100);
    {
      QtSurface surface(&image);
      surface.SelectFont(entry);
      // A positive Height sets the height of the whole text line; the negative one in
      // FontEntriesBecomeQFonts sets the font's pixel size.
      EXPECT_NEAR(surface.TextHeight(), 24, 1);
      surface.SetTextColour(kWhite);
      surface.SetTextAlign(c.h, c.v);
      // "HH" has no descenders, so its ink ends at the baseline. That lets the Bottom and Baseline
      // cases share one check: no ink below row 50.
      surface.TextOut(100, 50, "HH");
    }
    QRect ink = LitBox(image);
    // Without this stop, missing text would pass the upper-limit checks, because an empty box has
    // right and bottom at -1.
    ASSERT_FALSE(ink.isEmpty());
    if (c.h == HorizontalAlign::Left) {
      EXPECT_GE(ink.left(), 100);
    } else if (c.h == HorizontalAlign::Right) {
      EXPECT_LE(ink.right(), 100);
    } else {
      EXPECT_NEAR((ink.left() + ink.right()) / 2, 100, 2);
    }
    if (c.v == VerticalAlign::Top) {
      EXPECT_GE(ink.top(), 50);
    } else {
      EXPECT_LE(ink.bottom(), 50);
    }
  }
}

TEST(QtSurface, FontEntriesBecomeQFonts) {
  EnsureApplication();
  FontEntry entry{};
  entry.Height = -20;
  entry.Weight = 700;
  entry.Italic = 1;
  std::strcpy(entry.Face, "Times New Roman");
  QFont font = FontFromEntry(entry);
  EXPECT_EQ(font.pixelSize(), 20);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_TRUE(font.italic());
  // QFontInfo reports the face actually matched, not the one asked for, so this test needs a
  // machine whose font setup maps these names to the Liberation families.
  EXPECT_EQ(QFontInfo(font).family(), "Liberation Serif");
  std::strcpy(entry.Face, "Symbol");
  EXPECT_TRUE(IsSymbolFace(entry));
  // Letters map to Greek by their Symbol positions, while the digit passes through unchanged.
  EXPECT_EQ(SymbolTextToUnicode("abgW1"), QString::fromUtf8("αβγΩ1"));
  // The Greek letters take the label font's face, Times New Roman when none is known.
  EXPECT_EQ(QFontInfo(FontFromEntry(entry)).family(), "Liberation Serif");
  EXPECT_EQ(QFontInfo(FontFromEntry(entry, "Arial")).family(), "Liberation Sans");
}

TEST(QtSurface, GreekLettersFollowTheLabelFace) {
  // The same Greek font entry drawn among Arial labels and among Times New Roman ones:
  // the letters come out in the two faces, so the images differ.
  EnsureApplication();
  FontEntry greek{};
  greek.Height = -40;
  std::strcpy(greek.Face, "Symbol");
  FontEntry label = greek;
  auto draw = [&](const char* face) {
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    QtSurface surface(&image);
    std::strcpy(label.Face, face);
    surface.SetGreekFace(label);
    surface.SelectFont(greek);
    surface.SetTextColour(RgbColour(255, 255, 255));
    surface.TextOut(5, 5, "a");
    return image;
  };
  const QImage sans = draw("Arial"), serif = draw("Times New Roman");
  EXPECT_NE(sans, serif);
  // A surface told another face after a first Greek text draws the next in the new one.
  QImage image(80, 60, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QtSurface surface(&image);
    std::strcpy(label.Face, "Times New Roman");
    // SetGreekFace comes before SelectFont here and in the lambda, so the face is known when the
    // Symbol entry is selected.
    surface.SetGreekFace(label);
    surface.SelectFont(greek);
    surface.SetTextColour(RgbColour(255, 255, 255));
    surface.TextOut(5, 5, "a");
    // Wipes the serif letter, leaving only the second draw to compare with the Arial image.
    image.fill(Qt::black);
    std::strcpy(label.Face, "Arial");
    surface.SetGreekFace(label);
    // The entry is identical to the one selected before, so a font remembered by entry alone would
    // still draw the serif letter.
    surface.SelectFont(greek);
    surface.TextOut(5, 5, "a");
  }
  EXPECT_EQ(image, sans);
}

TEST(QtSurface, CopiesFromTheOffscreenBitmap) {
  EnsureApplication();
  OffscreenBitmap bitmap(40, 40);
  {
    auto source = bitmap.Surface();
    source->FillRect({0, 0, 40, 40}, kWhite);
  }
  QImage window = Blank();
  auto source = bitmap.Surface();
  {
    QtSurface target(&window);
    EXPECT_TRUE(target.CopyFrom(*source, {5, 5, 10, 10}));
  }
  // This QRect takes x, y, width and height, so it is the same 5 by 5 square as the copied edges
  // 5,5,10,10.
  EXPECT_EQ(LitBox(window), QRect(5, 5, 5, 5));
}

}  // namespace
}  // namespace yot::qt

#include "platform/qt/night_palette.h"

namespace yot::qt {
namespace {

TEST(NightPalette, InstalledForTheRedSchemesAndPutBack) {
  EnsureApplication();
  const QPalette before = QGuiApplication::palette();
  struct Step { std::uint8_t scheme; bool changes; bool red; };
  // The steps depend on their order: ApplySchemePalette returns true only when the palette
  // switches between normal and red. Scheme 4 after 2 is already red and gives false; 1 then
  // switches back and gives true. Ending on a scheme that is not red leaves the shared application
  // palette normal for other tests.
  const Step steps[] = {{0, false, false}, {2, true, true}, {4, false, true}, {1, true, false}, {3, false, false}};
  for (const Step& s : steps) {
    EXPECT_EQ(ApplySchemePalette(s.scheme), s.changes) << int(s.scheme);
    const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
    EXPECT_EQ(text == QColor(255, 0, 0), s.red) << int(s.scheme);
  }
  EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), before.color(QPalette::Window));
  // A chosen row: bright letters on a dark bar.
  EXPECT_EQ(NightPalette().color(QPalette::HighlightedText), QColor(255, 0, 0));
  EXPECT_LT(NightPalette().color(QPalette::Highlight).red(), 128);
}

}  // namespace
}  // namespace yot::qt
