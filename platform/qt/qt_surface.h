// The chart's drawing surface on a QPainter: over a QImage (the off-screen bitmap and
// `yot render`), a widget or a printer page. Antialiasing is off so that the chart's
// pixels are exactly its integer geometry.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <map>
#include <memory>

#include "chart/drawing_surface.h"
#include "platform/qt/text_mask.h"

namespace yot::qt {

// The QFont of a 50-byte font description. Heights follow the description: a positive
// height is the cell height, a negative one the character height, 0 the default size.
// The Greek symbol font has no Linux face with its encoding: its letters are drawn as
// Unicode Greek in greekFace (the label font's face), Times New Roman when that is empty.
QFont FontFromEntry(const FontEntry& entry, std::string_view greekFace = {});
// True when the description names the Greek symbol font, whose letter codes are drawn
// as Unicode Greek letters.
bool IsSymbolFace(const FontEntry& entry);
// The Greek symbol font's letter codes ('a' alpha, 'b' beta, 'c' chi, ...) as Unicode;
// other characters as Latin-1.
QString SymbolTextToUnicode(std::string_view text);

class QtSurface : public DrawingSurface {
public:
  // Paints on any device; the painter lives as long as the surface.
  explicit QtSurface(QPaintDevice* device);
  // Paints on an image, with pixels written directly where that is faster.
  explicit QtSurface(QImage* image);
  ~QtSurface() override;

  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void Polygon(const PixelPoint* points, int count) override;
  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override;
  void FillRect(const PixelRect& rect, Colour colour) override;
  void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
  void SetTextAlign(HorizontalAlign horizontal, VerticalAlign vertical) override;
  void SetTextColour(Colour colour) override;
  std::int32_t TextHeight() override;
  std::int32_t TextWidth(std::string_view text) override;
  void SelectPen(Colour colour) override;
  void SelectBrush(Colour colour) override;
  void SelectNullBrush() override;
  void SelectDefaultFont() override;
  void SelectFont(const FontEntry& font) override;
  bool MakesFont(const FontEntry& font) override;
  void SetClipRect(const PixelRect& rect) override;
  void SetRasterMode(RasterMode mode) override;
  bool CopyFrom(DrawingSurface& source, const PixelRect& rect) override;

  // The painter itself; the surface forgets the pen and brush it selected, since the
  // caller may change them.
  QPainter& Painter() {
    penSelected_ = brushKnown_ = false;
    ApplyFont();
    ForgetFont();
    return painter_;
  }
  QImage* Image() { return image_; }
  // The face in which the Greek symbol font's letters are drawn: that of the label font
  // the Greek letters stand among.
  void SetGreekFace(const FontEntry& labelFont);

  // What is kept of the texts of one font on one resolution, from chart to chart.
  struct MaskEntry {
    enum State : std::uint8_t { Seen, Made, Refused } state = Seen;
    TextMask mask;
  };
  struct TextCache {
    QHash<QString, int> widths;
    QHash<QString, MaskEntry> masks;
    bool masksServe = false;  // whether kept ink may stand for the painter's text in this font
    std::size_t keptPixels = 0;  // of the masks made
  };

private:
  void Init();
  QString TextOf(std::string_view text) const;
  void ImageLine(int x0, int y0, int x1, int y1);
  QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_); }
  // The advance of a text in the painter's font, from the shared cache of text widths.
  int Advance(const QString& text);
  void FontChanged();
  void ForgetFont();
  // Sets the selected font on the painter: the chart switches fonts for every label, and
  // a label drawn from its kept ink needs no font on the painter at all.
  void ApplyFont();
  // The kept ink of a text drawn at (left, baseline), when it may stand for drawText there.
  const TextMask* MaskOf(const QString& text, int left, int baseline);
  void DrawMask(const TextMask& mask, int left, int baseline);

  QPainter painter_;
  QImage* image_ = nullptr;
  // The image's pixels, fetched once: the image is painted on only through this surface
  // while it lives, so its buffer neither moves nor is shared.
  uchar* bits_ = nullptr;
  qsizetype bytesPerLine_ = 0;
  QRect imageRect_;
  // The metrics of each font selected, and the painter's: the chart selects the label
  // font again for every label.
  struct FontMeasures {
    QFontMetrics metrics;
    int ascent, descent, height;
    TextCache* texts;
  };
  std::map<QByteArray, std::unique_ptr<FontMeasures>> measures_;
  QByteArray fontKey_;  // of the painter's font; empty when the painter's font is not known
  const FontMeasures* font_ = nullptr;  // of the selected font; null until measured
  QFont pendingFont_;  // selected but not yet set on the painter
  bool fontPending_ = false;
  TextCache* texts_ = nullptr;
  QPoint current_;
  QRgb penColour_ = 0;
  QRgb brushColour_ = 0;
  bool brushed_ = false;
  bool penSelected_ = false;
  bool brushKnown_ = false;
  QColor textColour_;
  bool symbolFont_ = false;
  RasterMode raster_ = RasterMode::Copy;
  QRect clip_;
  bool clipped_ = false;
  HorizontalAlign horizontal_ = HorizontalAlign::Left;
  VerticalAlign vertical_ = VerticalAlign::Top;
  QHash<QByteArray, QFont> fonts_;
  std::string greekFace_;
};

// The off-screen bitmap: an image of the given size with its surface.
class OffscreenBitmap {
public:
  OffscreenBitmap(int width, int height);
  QImage& Image() { return image_; }
  // A surface painting on the image; end it (destroy it) before the image is read.
  std::unique_ptr<QtSurface> Surface() { return std::make_unique<QtSurface>(&image_); }

private:
  QImage image_;
};

}  // namespace yot::qt
