// A drawing surface that keeps the operations it is given, with the pen, brush, font,
// alignment and raster mode in force for each, so that the chart can be checked
// without pixels.
#pragma once

#include <string>
#include <vector>

#include "chart/drawing_surface.h"

namespace yot {

enum class DrawOpKind : std::uint8_t { Line, Ellipse, Polygon, Pixel, FillRect, Text, Copy };

struct DrawOp {
  DrawOpKind kind = DrawOpKind::Line;
  // Line: from (a, b) to (c, d); Ellipse and FillRect: left, top, right, bottom;
  // Pixel and Text: (a, b).
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  Colour colour = 0;  // pen, pixel, fill or text colour
  bool brushed = false;
  Colour brush = 0;
  RasterMode raster = RasterMode::Copy;
  std::vector<PixelPoint> points;  // Polygon
  std::string text;                // Text
  std::string font;                // Text: face of the selected font, "" for the default
  std::int32_t fontHeight = 0;
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  // The pen's width and style, and the brush's hatch (hatched only when `hatched`).
  std::int32_t penWidth = 1;
  PenStyle penStyle = PenStyle::Solid;
  bool hatched = false;
  HatchStyle hatch = HatchStyle::Rising;
};

class RecordingSurface : public DrawingSurface {
public:
  // The default font's character height; a font entry's height is taken as its own.
  explicit RecordingSurface(std::int32_t defaultTextHeight = 16) : defaultHeight_(defaultTextHeight) {}

  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void Polygon(const PixelPoint* points, int count) override;
  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override;
  void FillRect(const PixelRect& rect, Colour colour) override;
  void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
  void SetTextAlign(HorizontalAlign horizontal, VerticalAlign vertical) override;
  void SetTextColour(Colour colour) override { textColour_ = colour; }
  std::int32_t TextHeight() override { return fontHeight_; }
  std::int32_t TextWidth(std::string_view text) override {
    return std::int32_t(text.size()) * (fontHeight_ / 2);
  }
  void SelectPen(Colour colour) override { SelectStyledPen(colour, 1, PenStyle::Solid); }
  void SelectBrush(Colour colour) override { brush_ = colour; brushed_ = true; hatched_ = false; }
  void SelectNullBrush() override { brushed_ = false; hatched_ = false; }
  void SelectStyledPen(Colour colour, std::int32_t width, PenStyle style) override {
    pen_ = colour;
    penWidth_ = width;
    penStyle_ = style;
  }
  void SelectHatchBrush(Colour colour, HatchStyle style) override {
    SelectBrush(colour);
    hatched_ = true;
    hatch_ = style;
  }
  std::int32_t AverageCharWidth() override { return fontHeight_ / 2; }
  // A page of this device (a zero resolution: not a page).
  void SetPage(const PageDevice& page) { page_ = page; }
  PageDevice Page() override { return page_; }
  void SelectDefaultFont() override;
  void SelectFont(const FontEntry& font) override;
  bool MakesFont(const FontEntry& font) override;
  void SetClipRect(const PixelRect& rect) override { clip_ = rect; }
  void SetRasterMode(RasterMode mode) override { raster_ = mode; }
  bool CopyFrom(DrawingSurface& source, const PixelRect& rect) override;

  const std::vector<DrawOp>& Ops() const { return ops_; }
  void Clear() { ops_.clear(); }
  PixelRect Clip() const { return clip_; }
  // Faces that MakesFont refuses, to try the fallback.
  void RefuseFace(std::string face) { refused_.push_back(std::move(face)); }

private:
  DrawOp Base(DrawOpKind kind) const;

  std::vector<DrawOp> ops_;
  std::vector<std::string> refused_;
  std::int32_t defaultHeight_;
  std::int32_t x_ = 0, y_ = 0;
  Colour pen_ = 0, brush_ = 0, textColour_ = 0;
  std::int32_t penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  bool hatched_ = false;
  HatchStyle hatch_ = HatchStyle::Rising;
  PageDevice page_{};
  bool brushed_ = true;
  RasterMode raster_ = RasterMode::Copy;
  PixelRect clip_{};
  std::string font_;
  std::int32_t fontHeight_ = defaultHeight_;
  HorizontalAlign horizontal_ = HorizontalAlign::Left;
  VerticalAlign vertical_ = VerticalAlign::Top;
};

}  // namespace yot
