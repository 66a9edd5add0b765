// Charts as palette images: the indices must read back as the very pixels of the area.
#include <QImage>

#include <gtest/gtest.h>

#include <random>

#include "platform/qt/image_palette.h"

namespace yot::qt {
namespace {

// An opaque image of `colours` colours in runs and single pixels, as a chart is.
QImage Scattered(int w, int h, int colours, unsigned seed) {
  QImage image(w, h, QImage::Format_RGB32);
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int c = random() % 4 == 0 ? int(random() % colours) : 0;
      image.setPixel(x, y, qRgb(c * 37 % 256, c * 11 % 256, c / 3));
    }
  return image;
}

bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) | 0xFF000000u) != (b.pixel(x, y) | 0xFF000000u)) return false;
  return true;
}

TEST(ImagePalette, AreaInTheImagesOwnBufferReadsBackAsTheArea) {
  struct Case { int w, h; QRect area; int colours; };
  const Case cases[] = {
      {1025, 769, QRect(0, 0, 1025, 769), 12},   // the whole image, a width not a multiple of 4
      {1025, 769, QRect(3, 17, 1021, 700), 12},  // a chart inside the window's bands
      {5, 3, QRect(1, 1, 3, 2), 3},
      {1, 1, QRect(0, 0, 1, 1), 1},
      {300, 200, QRect(10, 10, 290, 190), 256},  // the most a palette holds
      {300, 200, QRect(-5, -5, 400, 400), 20},   // an area past the image is cut to it
  };
  unsigned seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " area " << c.area.x() << "," << c.area.y() << " "
                                    << c.area.width() << "x" << c.area.height());
    const QImage source = Scattered(c.w, c.h, c.colours, seed++);
    QImage image = source.copy();
    image.setDotsPerMeterX(5000);
    const QImage expected = source.copy(c.area & source.rect());
    const QImage indexed = AreaWithPalette(std::move(image), c.area);
    EXPECT_EQ(indexed.format(), QImage::Format_Indexed8);
    EXPECT_EQ(indexed.dotsPerMeterX(), 5000);
    EXPECT_TRUE(SamePixels(indexed, expected));
  }
}

TEST(ImagePalette, ManyColoursOrAnotherFormatGiveACopyOfTheArea) {
  const QImage many = Scattered(64, 64, 4096, 7);
  QImage image = many;  // shared with `many`, which must not be written
  const QImage result = AreaWithPalette(std::move(image), QRect(2, 2, 60, 60));
  EXPECT_EQ(result.format(), QImage::Format_RGB32);
  EXPECT_TRUE(SamePixels(result, many.copy(2, 2, 60, 60)));

  QImage argb(8, 8, QImage::Format_ARGB32);
  argb.fill(qRgba(1, 2, 3, 128));
  EXPECT_EQ(AreaWithPalette(QImage(argb), QRect(0, 0, 4, 4)).format(), QImage::Format_ARGB32);
}

TEST(ImagePalette, AnAreaThatOverflowsLateIsPutBackPixelForPixel) {
  // A dozen colours until the last rows of the area, where every pixel is a colour of its
  // own: most of the area has been turned into indices in place before the 257th colour.
  struct Case { int w, h; QRect area; int manyFrom; };
  const Case cases[] = {{301, 200, QRect(0, 0, 301, 200), 199}, {301, 200, QRect(7, 5, 290, 190), 150},
                        {64, 64, QRect(1, 1, 62, 62), 1}};
  for (const Case& c : cases) {
    QImage source = Scattered(c.w, c.h, 12, 11);
    for (int y = c.manyFrom; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) source.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y) % 256));
    QImage image = source.copy();  // not shared: the conversion works in this very buffer
    const QImage result = AreaWithPalette(std::move(image), c.area);
    EXPECT_EQ(result.format(), QImage::Format_RGB32);
    EXPECT_TRUE(SamePixels(result, source.copy(c.area))) << c.w << "x" << c.h << " from row " << c.manyFrom;
  }
}

TEST(ImagePalette, ACopyKeptByTheCallerIsNotWritten) {
  const QImage source = Scattered(40, 30, 9, 3);
  QImage image = source;  // shares the buffer
  const QImage indexed = AreaWithPalette(std::move(image), QRect(1, 1, 38, 28));
  EXPECT_TRUE(SamePixels(indexed, source.copy(1, 1, 38, 28)));
  EXPECT_TRUE(SamePixels(source, Scattered(40, 30, 9, 3)));
}

}  // namespace
}  // namespace yot::qt
