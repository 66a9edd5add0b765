#include "platform/qt/image_palette.h"

#include <QHash>
#include <QList>

#include <memory>

namespace yot::qt {

namespace {

// The colours of the area as a palette and a lookup; false when there are more than 256.
// Runs of one colour (the background) are the rule: the last colour is remembered.
bool CollectPalette(const QImage& image, const QRect& area, QHash<QRgb, int>& index, QList<QRgb>& palette) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb last = 0;
    bool haveLast = false;
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb colour = row[x] | 0xFF000000u;
      if (haveLast && colour == last) continue;
      if (!index.contains(colour)) {
        if (palette.size() == 256) return false;
        index.insert(colour, int(palette.size()));
        palette.push_back(colour);
      }
      last = colour;
      haveLast = true;
    }
  }
  return true;
}

// Writes the index of each pixel of the area to `out`, `outStride` bytes a row. `out` may
// be the image's own buffer when `outStride` is at most the image's stride: the index of
// the pixel at (x, y) goes to (y - top) * outStride + (x - left), at or before the pixel's
// own first byte y * stride + 4 * x, and every pixel after it starts beyond, so no pixel
// is overwritten before it has been read.
void WriteIndices(const uchar* pixels, qsizetype stride, const QRect& area, const QHash<QRgb, int>& index,
                  uchar* out, qsizetype outStride) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(pixels + y * stride);
    uchar* dst = out + (y - area.top()) * outStride;
    QRgb last = 0;
    uchar lastIndex = 0;
    bool haveLast = false;
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb colour = row[x] | 0xFF000000u;
      if (!haveLast || colour != last) {
        last = colour;
        lastIndex = uchar(index.value(colour));
        haveLast = true;
      }
      *dst++ = lastIndex;
    }
  }
}

}  // namespace

QImage WithPaletteIfFewColours(const QImage& image) {
  if (image.format() != QImage::Format_RGB32 || image.isNull()) return image;
  QHash<QRgb, int> index;
  QList<QRgb> palette;
  if (!CollectPalette(image, image.rect(), index, palette)) return image;
  QImage indexed(image.size(), QImage::Format_Indexed8);
  WriteIndices(image.constBits(), image.bytesPerLine(), image.rect(), index, indexed.bits(), indexed.bytesPerLine());
  indexed.setColorTable(palette);
  indexed.setDotsPerMeterX(image.dotsPerMeterX());
  indexed.setDotsPerMeterY(image.dotsPerMeterY());
  return indexed;
}

QImage AreaWithPalette(QImage&& image, QRect area) {
  area &= image.rect();
  QHash<QRgb, int> index;
  QList<QRgb> palette;
  if (image.format() != QImage::Format_RGB32 || area.isEmpty() || !CollectPalette(image, area, index, palette))
    return image.copy(area);
  // The buffer is taken over by a holder that the result frees; bits() detaches first if
  // the caller kept a copy, so that copy is never written.
  auto holder = std::make_unique<QImage>(std::move(image));
  uchar* buffer = holder->bits();
  const qsizetype outStride = (area.width() + 3) & ~qsizetype(3);  // rows start 32-bit aligned
  WriteIndices(buffer, holder->bytesPerLine(), area, index, buffer, outStride);
  const int dpmX = holder->dotsPerMeterX(), dpmY = holder->dotsPerMeterY();
  QImage indexed(
      buffer, area.width(), area.height(), outStride, QImage::Format_Indexed8,
      [](void* p) { delete static_cast<QImage*>(p); }, holder.release());
  indexed.setColorTable(palette);
  indexed.setDotsPerMeterX(dpmX);
  indexed.setDotsPerMeterY(dpmY);
  return indexed;
}

}  // namespace yot::qt
