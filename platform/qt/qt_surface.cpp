#include "platform/qt/qt_surface.h"

#include "text/ansi.h"

#include <QFontMetrics>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace yot::qt {

namespace {

QColor ToQColor(Colour c) { return QColor(ColourRed(c), ColourGreen(c), ColourBlue(c)); }

std::string FaceOf(const FontEntry& entry) {
  return std::string(entry.Face, strnlen(entry.Face, sizeof entry.Face));
}

// The default variable-pitch font of a surface: a small sans-serif face.
QFont DefaultFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(13);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QByteArray KeyOf(const FontEntry& entry) {
  return QByteArray(reinterpret_cast<const char*>(&entry), sizeof entry);
}

}  // namespace

bool IsSymbolFace(const FontEntry& entry) { return FaceOf(entry) == "Symbol"; }

QString SymbolTextToUnicode(std::string_view text) {
  // Letter codes of the Greek symbol font, a..z and A..Z.
  static const char16_t kLower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι',
                                      u'ϕ', u'κ', u'λ', u'μ', u'ν', u'ο', u'π', u'θ', u'ρ',
                                      u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
  static const char16_t kUpper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι',
                                      u'ϑ', u'Κ', u'Λ', u'Μ', u'Ν', u'Ο', u'Π', u'Θ', u'Ρ',
                                      u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
  QString out;
  out.reserve(int(text.size()));
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') out += QChar(kLower[c - 'a']);
    else if (c >= 'A' && c <= 'Z') out += QChar(kUpper[c - 'A']);
    else out += QChar(c);
  }
  return out;
}

QFont FontFromEntry(const FontEntry& entry, std::string_view greekFace) {
  std::string face = FaceOf(entry);
  if (face == "Symbol") face = greekFace;
  if (face.empty() || face == "Symbol") face = "Times New Roman";
  QFont font(QString::fromLatin1(face.data(), int(face.size())));
  font.setStyleStrategy(QFont::NoAntialias);
  int height = std::abs(int(entry.Height));
  if (height == 0) {
    font.setPixelSize(16);
  } else if (entry.Height > 0) {
    // A positive height is the cell height (ascent and descent); scale the em size so
    // that the font's line height comes out at that many pixels.
    font.setPixelSize(height);
    int cell = QFontMetrics(font).height();
    if (cell > 0) font.setPixelSize(std::max(1, int(std::lround(double(height) * height / cell))));
  } else {
    font.setPixelSize(height);
  }
  int weight = entry.Weight;
  if (weight > 0) font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
  font.setItalic(entry.Italic != 0);
  font.setUnderline(entry.Underline != 0);
  font.setStrikeOut(entry.StrikeOut != 0);
  return font;
}

QtSurface::QtSurface(QPaintDevice* device) : painter_(device) { Init(); }

QtSurface::QtSurface(QImage* image) : image_(image) {
  bits_ = image_->bits();  // detach before painting, so direct pixel writes reach the painted buffer
  bytesPerLine_ = image_->bytesPerLine();
  imageRect_ = image_->rect();
  painter_.begin(image_);
  Init();
}

QtSurface::~QtSurface() {
  if (painter_.isActive()) painter_.end();
}

void QtSurface::Init() {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  painter_.setBackgroundMode(Qt::TransparentMode);
  SelectPen(0);
  SelectBrush(0);
  SelectDefaultFont();
}

namespace {
// QRect::contains(x, y) written out (it is a library call, and the star dots and lines
// ask it for every pixel), with its rule for a rectangle whose width or height is not
// positive.
struct PixelBounds {
  int left, right, top, bottom;
  explicit PixelBounds(const QRect& r) {
    const bool flippedX = r.right() < r.left() - 1, flippedY = r.bottom() < r.top() - 1;
    left = flippedX ? r.right() + 1 : r.left();
    right = flippedX ? r.left() - 1 : r.right();
    top = flippedY ? r.bottom() + 1 : r.top();
    bottom = flippedY ? r.top() - 1 : r.bottom();
  }
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The widths and the ink of the labels, kept from chart to chart: shaping a text costs
// more than drawing it, and the same names come back on every chart. Keyed by the font as
// the painter resolved it and the resolution of its device; a cache that grows past its
// bound starts again.
QtSurface::TextCache& TextCacheOf(const QFont& font, int pixelSize, int dpiX, int dpiY) {
  static QHash<QString, QtSurface::TextCache> cache;
  const QString key = font.key() + QLatin1Char('/') + font.families().join(QLatin1Char(',')) + QLatin1Char('/') +
                      QString::number(int(font.hintingPreference())) + QLatin1Char('/') + QString::number(dpiX) +
                      QLatin1Char('x') + QString::number(dpiY);
  auto it = cache.find(key);
  if (it == cache.end()) {
    if (cache.size() > 64) cache.clear();
    it = cache.insert(key, {});
    // The painter blits the glyphs of fonts up to its glyph cache's size (64 pixels, or
    // the environment's QT_MAX_CACHED_GLYPH_SIZE) and fills the outlines of larger ones;
    // the kept ink is known to match its blits only.
    static const int largest = [] {
      const int asked = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
      return asked > 0 ? std::min(asked, 48) : 48;
    }();
    it->masksServe = pixelSize > 0 && pixelSize <= largest;
  }
  return *it;
}
}  // namespace

void QtSurface::FontChanged() {
  std::unique_ptr<FontMeasures>& measures = measures_[fontKey_];
  if (!measures) {
    ApplyFont();
    const QPaintDevice* device = painter_.device();
    const QFontMetrics metrics(painter_.font());
    measures = std::make_unique<FontMeasures>(FontMeasures{
        metrics, metrics.ascent(), metrics.descent(), metrics.height(),
        &TextCacheOf(painter_.font(), painter_.fontInfo().pixelSize(), device ? device->logicalDpiX() : 0,
                     device ? device->logicalDpiY() : 0)});
  }
  font_ = measures.get();
  texts_ = measures->texts;
}

void QtSurface::ApplyFont() {
  if (!fontPending_) return;
  painter_.setFont(pendingFont_);
  fontPending_ = false;
}

void QtSurface::ForgetFont() {
  measures_.erase(QByteArray());
  fontKey_.clear();
  font_ = nullptr;
  texts_ = nullptr;
}

int QtSurface::Advance(const QString& text) {
  if (!font_) FontChanged();
  QHash<QString, int>& widths = texts_->widths;
  auto it = widths.constFind(text);
  if (it != widths.constEnd()) return *it;
  if (widths.size() > 20000) widths.clear();
  const int width = font_->metrics.horizontalAdvance(text);
  widths.insert(text, width);
  return width;
}

QString QtSurface::TextOf(std::string_view text) const {
  if (symbolFont_) return SymbolTextToUnicode(text);
  // Plain ASCII (most labels) needs no code-page conversion.
  bool ascii = true;
  for (char ch : text) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
  if (ascii) return QString::fromLatin1(text.data(), qsizetype(text.size()));
  return QString::fromStdString(AnsiToUtf8(text));
}

void QtSurface::MoveTo(std::int32_t x, std::int32_t y) { current_ = QPoint(x, y); }

void QtSurface::LineTo(std::int32_t x, std::int32_t y) {
  QPoint end(x, y);
  if (end != current_) {
    if (image_) {
      ImageLine(current_.x(), current_.y(), x, y);
    } else {
      // QPainter leaves out the right-hand (or lower) end of a line whichever way it
      // runs; walking from one step beyond each end leaves out the far end instead.
      QPoint d = end - current_;
      bool backwards = d.x() < 0 || (d.x() == 0 && d.y() < 0);
      if (backwards) {
        int steps = std::max(std::abs(d.x()), std::abs(d.y()));
        QPointF unit(double(d.x()) / steps, double(d.y()) / steps);
        QPointF from = QPointF(current_) - unit, to = QPointF(end) - unit;
        painter_.drawLine(QLineF(from, to));
      } else {
        painter_.drawLine(current_, end);
      }
    }
  }
  current_ = end;
}

// A line on the image, every pixel from (x0, y0) up to but not including (x1, y1), in the
// pen colour or inverting it under the not-XOR mode.
void QtSurface::ImageLine(int x0, int y0, int x1, int y1) {
  const QRect bounds = clipped_ ? clip_.intersected(imageRect_) : imageRect_;
  const PixelBounds inside(bounds);
  const QRgb pen = painter_.pen().color().rgb() & 0xFFFFFF;
  const bool invert = raster_ == RasterMode::NotXor;
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  // Every pixel of the line lies in the box of its two ends: a line with both ends
  // inside needs no test for each pixel, and one with both beyond the same side has none
  // to draw.
  if ((x0 < inside.left && x1 < inside.left) || (x0 > inside.right && x1 > inside.right) ||
      (y0 < inside.top && y1 < inside.top) || (y0 > inside.bottom && y1 > inside.bottom))
    return;
  if (!invert && inside.Contains(x0, y0) && inside.Contains(x1, y1)) {
    const QRgb colour = 0xFF000000u | pen;
    const qsizetype rowStep = sy * (bytesPerLine_ / qsizetype(sizeof(QRgb)));
    QRgb* pixel = Row(y0) + x0;
    while (x != x1 || y != y1) {
      *pixel = colour;
      int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x += sx; pixel += sx; }
      if (e2 <= dx) { err += dx; y += sy; pixel += rowStep; }
    }
    return;
  }
  while (x != x1 || y != y1) {
    if (inside.Contains(x, y)) {
      QRgb& pixel = Row(y)[x];
      pixel = invert ? (0xFF000000u | (~(pen ^ pixel) & 0xFFFFFFu)) : (0xFF000000u | pen);
    }
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

void QtSurface::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (right - left < 1 || bottom - top < 1) return;
  if (image_ && raster_ == RasterMode::Copy && brushed_ && brushColour_ == penColour_ && right - left <= 40 &&
      bottom - top <= 40) {
    // Star discs: filled on the image row by row, without a painter path for each.
    const QRect bounds = clipped_ ? clip_.intersected(imageRect_) : imageRect_;
    const double a = (right - left) / 2.0, b = (bottom - top) / 2.0;
    const QRgb colour = 0xFF000000u | penColour_;
    for (int y = top; y < bottom; ++y) {
      if (y < bounds.top() || y > bounds.bottom()) continue;
      const double dy = (y + 0.5 - top - b) / b;
      const double half = a * std::sqrt(std::max(0.0, 1 - dy * dy));
      const int from = std::max<int>(bounds.left(), int(std::ceil(left + a - half - 0.5)));
      const int to = std::min<int>(bounds.right(), int(std::floor(left + a + half - 0.5)));
      QRgb* row = Row(y);
      for (int x = from; x <= to; ++x) row[x] = colour;
    }
    return;
  }
  // A pen outline covers its rectangle's far edges too, so the exclusive right and
  // bottom become a rectangle one pixel smaller.
  painter_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void QtSurface::Polygon(const PixelPoint* points, int count) {
  if (count < 2) return;
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
  painter_.drawPolygon(polygon);
}

void QtSurface::SetPixel(std::int32_t x, std::int32_t y, Colour colour) {
  if (clipped_ && !PixelBounds(clip_).Contains(x, y)) return;
  if (image_ && raster_ == RasterMode::Copy) {
    if (!PixelBounds(imageRect_).Contains(x, y)) return;
    Row(y)[x] = qRgb(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
    return;
  }
  painter_.fillRect(QRect(x, y, 1, 1), ToQColor(colour));
}

void QtSurface::FillRect(const PixelRect& rect, Colour colour) {
  painter_.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(colour));
}

void QtSurface::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  if (text.empty()) return;
  QString s = TextOf(text);
  if (!font_) FontChanged();
  int left = x;
  if (horizontal_ == HorizontalAlign::Centre) left = x - Advance(s) / 2;
  else if (horizontal_ == HorizontalAlign::Right) left = x - Advance(s);
  int baseline = y;
  if (vertical_ == VerticalAlign::Top) baseline = y + font_->ascent;
  else if (vertical_ == VerticalAlign::Bottom) baseline = y - font_->descent;
  if (const TextMask* mask = MaskOf(s, left, baseline)) {
    DrawMask(*mask, left, baseline);
    return;
  }
  ApplyFont();
  QPen keep = painter_.pen();
  painter_.setPen(textColour_);
  painter_.drawText(QPoint(left, baseline), s);
  painter_.setPen(keep);
}

const TextMask* QtSurface::MaskOf(const QString& text, int left, int baseline) {
  // The kept ink stands for drawText only where the surface knows everything the painter
  // does to the text: its own image, no transformation, the plain pen mode, and the clip
  // it set (or none); and at points far inside the painter's fixed-point range.
  constexpr int kFar = 1 << 20;
  if (!texts_->masksServe || !image_ || image_->format() != QImage::Format_RGB32 || raster_ != RasterMode::Copy)
    return nullptr;
  if (std::abs(left) > kFar || std::abs(baseline) > kFar) return nullptr;
  if (painter_.hasClipping() != clipped_ || (clipped_ && (clip_.width() <= 0 || clip_.height() <= 0))) return nullptr;
  if (painter_.worldTransform().type() != QTransform::TxNone) return nullptr;
  // A text seen once is drawn by the painter (a chart made once, as on the command line,
  // would pay for keeping what it never uses again); one that comes back is kept.
  // The kept texts of a font are bounded in number and in pixels (a few megabytes).
  constexpr qsizetype kMostTexts = 4000;
  constexpr std::size_t kMostPixels = std::size_t(1) << 20;
  QHash<QString, MaskEntry>& masks = texts_->masks;
  auto it = masks.find(text);
  if (it == masks.end()) {
    if (masks.size() > kMostTexts) {
      masks.clear();
      texts_->keptPixels = 0;
    }
    masks.insert(text, MaskEntry{});
    return nullptr;
  }
  if (it->state == MaskEntry::Seen) {
    ApplyFont();
    it->state = MakeTextMask(painter_.font(), text, image_->dotsPerMeterX(), image_->dotsPerMeterY(), it->mask)
                    ? MaskEntry::Made
                    : MaskEntry::Refused;
    texts_->keptPixels += it->mask.pixels.size();
    if (texts_->keptPixels > kMostPixels) {
      // This text is drawn from its ink now; the others start again.
      MaskEntry entry = std::move(*it);
      masks.clear();
      it = masks.insert(text, std::move(entry));
      texts_->keptPixels = it->mask.pixels.size();
    }
  }
  return it->state == MaskEntry::Made ? &it->mask : nullptr;
}

void QtSurface::DrawMask(const TextMask& mask, int left, int baseline) {
  if (mask.pixels.empty()) return;
  const QRect bounds = clipped_ ? clip_.intersected(imageRect_) : imageRect_;
  const QRgb colour = 0xFF000000u | (textColour_.rgb() & 0xFFFFFFu);
  const int first = bounds.left(), last = bounds.right(), top = bounds.top(), bottom = bounds.bottom();
  if (left + mask.left >= first && left + mask.right <= last && baseline + mask.top >= top &&
      baseline + mask.bottom <= bottom) {
    // Wholly inside: most labels.
    QRgb* const pixels = reinterpret_cast<QRgb*>(bits_);
    const qsizetype stride = bytesPerLine_ / qsizetype(sizeof(QRgb));
    const qsizetype origin = qsizetype(baseline) * stride + left;
    for (const TextMask::Pixel& p : mask.pixels) pixels[origin + p.dy * stride + p.dx] = colour;
    return;
  }
  for (const TextMask::Pixel& p : mask.pixels) {
    const int x = left + p.dx, y = baseline + p.dy;
    if (x >= first && x <= last && y >= top && y <= bottom) Row(y)[x] = colour;
  }
}

void QtSurface::SetTextAlign(HorizontalAlign horizontal, VerticalAlign vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
}

void QtSurface::SetTextColour(Colour colour) { textColour_ = ToQColor(colour); }

std::int32_t QtSurface::TextHeight() {
  if (!font_) FontChanged();
  return font_->height;
}

std::int32_t QtSurface::TextWidth(std::string_view text) { return Advance(TextOf(text)); }

void QtSurface::SelectPen(Colour colour) {
  // Selecting the pen in force again is common (a star dot each) and costs nothing.
  const QRgb rgb = ToQColor(colour).rgb() & 0xFFFFFF;
  if (penSelected_ && rgb == penColour_) return;
  penSelected_ = true;
  penColour_ = rgb;
  QPen pen(ToQColor(colour));
  pen.setWidth(1);
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
}

void QtSurface::SelectBrush(Colour colour) {
  const QRgb rgb = ToQColor(colour).rgb() & 0xFFFFFF;
  if (brushKnown_ && brushed_ && rgb == brushColour_) return;
  brushColour_ = rgb;
  brushed_ = true;
  brushKnown_ = true;
  painter_.setBrush(ToQColor(colour));
}

void QtSurface::SelectNullBrush() {
  brushed_ = false;
  painter_.setBrush(Qt::NoBrush);
}

void QtSurface::SelectDefaultFont() {
  static const QFont font = DefaultFont();
  static const QByteArray kDefaultKey("default");
  if (fontKey_ == kDefaultKey) return;
  pendingFont_ = font;
  fontPending_ = true;
  fontKey_ = kDefaultKey;
  font_ = nullptr;
  symbolFont_ = false;
}

void QtSurface::SelectFont(const FontEntry& font) {
  QByteArray key = KeyOf(font);
  // The font in force again (the label font for every label) changes nothing.
  if (!fontKey_.isEmpty() && key == fontKey_) return;
  auto it = fonts_.find(key);
  if (it == fonts_.end()) it = fonts_.insert(key, FontFromEntry(font, greekFace_));
  pendingFont_ = *it;
  fontPending_ = true;
  fontKey_ = key;
  font_ = nullptr;
  symbolFont_ = IsSymbolFace(font);
}

void QtSurface::SetGreekFace(const FontEntry& labelFont) {
  std::string face = FaceOf(labelFont);
  if (face == greekFace_) return;
  greekFace_ = std::move(face);
  // Greek fonts made before were made in the old face; the painter's font may be one.
  measures_.clear();
  ForgetFont();
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    FontEntry entry;
    std::memcpy(&entry, it.key().constData(), sizeof entry);
    it = IsSymbolFace(entry) ? fonts_.erase(it) : std::next(it);
  }
}

bool QtSurface::MakesFont(const FontEntry& font) {
  // A description is refused when its size is beyond anything a font can have.
  return std::abs(int(font.Height)) <= 1000 && std::abs(int(font.Width)) <= 1000;
}

void QtSurface::SetClipRect(const PixelRect& rect) {
  clip_ = QRect(rect.left, rect.top, rect.Width(), rect.Height());
  clipped_ = true;
  painter_.setClipRect(clip_);
}

void QtSurface::SetRasterMode(RasterMode mode) {
  raster_ = mode;
  painter_.setCompositionMode(mode == RasterMode::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                         : QPainter::CompositionMode_SourceOver);
}

bool QtSurface::CopyFrom(DrawingSurface& source, const PixelRect& rect) {
  auto* qtSource = dynamic_cast<QtSurface*>(&source);
  if (!qtSource || !qtSource->image_) return false;
  QRect r(rect.left, rect.top, rect.Width(), rect.Height());
  auto mode = painter_.compositionMode();
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
  painter_.drawImage(r, *qtSource->image_, r);
  painter_.setCompositionMode(mode);
  return true;
}

OffscreenBitmap::OffscreenBitmap(int width, int height)
    : image_(width, height, QImage::Format_RGB32) {
  image_.fill(Qt::black);
}

}  // namespace yot::qt
