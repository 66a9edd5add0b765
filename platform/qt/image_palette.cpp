#include "platform/qt/image_palette.h"

#include <QHash>
#include <QList>

namespace yot::qt {

QImage WithPaletteIfFewColours(const QImage& image) {
  if (image.format() != QImage::Format_RGB32 || image.isNull()) return image;
  QHash<QRgb, int> index;
  QList<QRgb> palette;
  QImage indexed(image.size(), QImage::Format_Indexed8);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    // Runs of one colour (the background) are the rule: the last colour is remembered.
    QRgb last = 0;
    int lastIndex = -1;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb colour = row[x] | 0xFF000000u;
      if (lastIndex < 0 || colour != last) {
        auto it = index.constFind(colour);
        if (it == index.constEnd()) {
          if (palette.size() == 256) return image;
          it = index.insert(colour, int(palette.size()));
          palette.push_back(colour);
        }
        last = colour;
        lastIndex = *it;
      }
      out[x] = uchar(lastIndex);
    }
  }
  indexed.setColorTable(palette);
  indexed.setDotsPerMeterX(image.dotsPerMeterX());
  indexed.setDotsPerMeterY(image.dotsPerMeterY());
  return indexed;
}

}  // namespace yot::qt
