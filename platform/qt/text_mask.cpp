#include "platform/qt/text_mask.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace yot::qt {

namespace {

constexpr QRgb kInk = 0xFFFFFFFFu;
constexpr QRgb kPaper = 0xFF000000u;
constexpr int kPlaceLimit = std::numeric_limits<std::int16_t>::max();

// True when nothing is lit on the canvas's outermost rows and columns: the ink lies
// wholly inside it.
bool EdgesClear(const QImage& canvas) {
  const int w = canvas.width(), h = canvas.height();
  const auto* top = reinterpret_cast<const QRgb*>(canvas.constScanLine(0));
  const auto* bottom = reinterpret_cast<const QRgb*>(canvas.constScanLine(h - 1));
  for (int x = 0; x < w; ++x)
    if (top[x] != kPaper || bottom[x] != kPaper) return false;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    if (row[0] != kPaper || row[w - 1] != kPaper) return false;
  }
  return true;
}

}  // namespace

bool MakeTextMask(const QFont& font, const QString& text, int dotsPerMeterX, int dotsPerMeterY, TextMask& mask) {
  mask = TextMask{};
  const QFontMetrics metrics(font);
  // A margin well beyond any bearing, overhang or decoration; the edge test below makes
  // sure of it, and a larger canvas is tried when the ink reaches the edge.
  int pad = 2 * std::max(metrics.height(), metrics.maxWidth()) + 8;
  const int advance = std::max(0, metrics.horizontalAdvance(text));
  for (int attempt = 0; attempt < 4; ++attempt, pad *= 2) {
    const int width = advance + 2 * pad, height = metrics.height() + 2 * pad;
    if (width > kPlaceLimit || height > kPlaceLimit) return false;
    QImage canvas(width, height, QImage::Format_RGB32);
    if (canvas.isNull()) return false;
    canvas.setDotsPerMeterX(dotsPerMeterX);
    canvas.setDotsPerMeterY(dotsPerMeterY);
    canvas.fill(kPaper);
    const QPoint origin(pad, pad + metrics.ascent());
    {
      // The painter as the surface sets it up for text.
      QPainter painter(&canvas);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setRenderHint(QPainter::TextAntialiasing, false);
      painter.setBackgroundMode(Qt::TransparentMode);
      painter.setFont(font);
      painter.setPen(QColor(255, 255, 255));
      painter.drawText(origin, text);
    }
    if (!EdgesClear(canvas)) continue;
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
      for (int x = 0; x < width; ++x) {
        if (row[x] == kPaper) continue;
        // Anything but full ink is a blended pixel, whose colour would depend on the
        // picture beneath.
        if (row[x] != kInk) {
          mask = TextMask{};
          return false;
        }
        mask.pixels.push_back({std::int16_t(x - origin.x()), std::int16_t(y - origin.y())});
      }
    }
    if (!mask.pixels.empty()) {
      mask.left = mask.right = mask.pixels.front().dx;
      mask.top = mask.pixels.front().dy;
      mask.bottom = mask.pixels.back().dy;
      for (const TextMask::Pixel& p : mask.pixels) {
        mask.left = std::min(mask.left, p.dx);
        mask.right = std::max(mask.right, p.dx);
      }
    }
    return true;
  }
  return false;
}

}  // namespace yot::qt
