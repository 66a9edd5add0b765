#include "platform/qt/image_palette.h"

#include <QHash>
#include <QList>
#include <QPoint>

#include <cstring>
#include <memory>

namespace yot::qt {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr int kRun = 8;

// Whether the kRun pixels from `p` on are all `colour`: written so that the compiler takes
// them in one vector step, as the runs of the background are most of a chart.
inline bool RunOf(const QRgb* p, QRgb colour) {
  QRgb differ = 0;
  for (int k = 0; k < kRun; ++k) differ |= (p[k] | kOpaque) ^ colour;
  return differ == 0;
}

// Writes the palette index of each pixel of the area to `out`, `outStride` bytes a row,
// building the palette as the colours come. Stops at a 257th colour and returns false,
// with `stop` at its pixel: the pixels before it (in rows, from the top left) have their
// indices written.
//
// `out` may be the image's own buffer when `outStride` is at most the image's stride: the
// index of the pixel at (x, y) goes to (y - top) * outStride + (x - left), at or before the
// pixel's own first byte y * stride + 4 * x, and every later pixel starts beyond, so no
// pixel is overwritten before it has been read (a run is read whole before its indices
// are written, and its indices end before its pixels do).
bool WriteIndices(const uchar* pixels, qsizetype stride, const QRect& area, uchar* out, qsizetype outStride,
                  QList<QRgb>& palette, QPoint& stop) {
  QHash<QRgb, int> index;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(pixels + y * stride);
    uchar* dst = out + (y - area.top()) * outStride - area.left();
    const int end = area.right() + 1;
    for (int x = area.left(); x < end;) {
      const QRgb colour = row[x] | kOpaque;
      auto it = index.constFind(colour);
      if (it == index.constEnd()) {
        if (palette.size() == 256) {
          stop = QPoint(x, y);
          return false;
        }
        it = index.insert(colour, int(palette.size()));
        palette.push_back(colour);
      }
      int runEnd = x + 1;
      while (runEnd + kRun <= end && RunOf(row + runEnd, colour)) runEnd += kRun;
      while (runEnd < end && (row[runEnd] | kOpaque) == colour) ++runEnd;
      std::memset(dst + x, *it, std::size_t(runEnd - x));
      x = runEnd;
    }
  }
  return true;
}

// Undoes WriteIndices in the image's own buffer up to `stop`: the pixels are put back from
// the last to the first, each from its index, which lies at or before the pixel's first
// byte and so after every index still to be read.
void PutPixelsBack(uchar* pixels, qsizetype stride, const QRect& area, qsizetype outStride, const QList<QRgb>& palette,
                   QPoint stop) {
  for (int y = stop.y(); y >= area.top(); --y) {
    QRgb* row = reinterpret_cast<QRgb*>(pixels + y * stride);
    const uchar* indices = pixels + (y - area.top()) * outStride - area.left();
    for (int x = (y == stop.y() ? stop.x() : area.right() + 1) - 1; x >= area.left(); --x) row[x] = palette[indices[x]];
  }
}

}  // namespace

QImage WithPaletteIfFewColours(const QImage& image) {
  if (image.format() != QImage::Format_RGB32 || image.isNull()) return image;
  QImage indexed(image.size(), QImage::Format_Indexed8);
  QList<QRgb> palette;
  QPoint stop;
  if (!WriteIndices(image.constBits(), image.bytesPerLine(), image.rect(), indexed.bits(), indexed.bytesPerLine(),
                    palette, stop))
    return image;
  indexed.setColorTable(palette);
  indexed.setDotsPerMeterX(image.dotsPerMeterX());
  indexed.setDotsPerMeterY(image.dotsPerMeterY());
  return indexed;
}

QImage AreaWithPalette(QImage&& image, QRect area) {
  area &= image.rect();
  if (image.format() != QImage::Format_RGB32 || area.isEmpty()) return image.copy(area);
  // The buffer is taken over by a holder that the result frees; bits() detaches first if
  // the caller kept a copy, so that copy is never written.
  auto holder = std::make_unique<QImage>(std::move(image));
  uchar* buffer = holder->bits();
  const qsizetype stride = holder->bytesPerLine();
  const qsizetype outStride = (area.width() + 3) & ~qsizetype(3);  // rows start 32-bit aligned
  QList<QRgb> palette;
  QPoint stop;
  if (!WriteIndices(buffer, stride, area, buffer, outStride, palette, stop)) {
    PutPixelsBack(buffer, stride, area, outStride, palette, stop);
    return holder->copy(area);
  }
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
