// The drawing surface of the chart: the few operations the layers need, in device
// pixels with y downwards. The platform answers them on a window, an off-screen bitmap
// or a printer page; the chart knows nothing of which.
#pragma once

#include <cstdint>
#include <string_view>

#include "settings/settings_record.h"

namespace yot {

// A colour as the settings hold it: red + 256 × green + 65536 × blue.
using Colour = std::uint32_t;
constexpr Colour RgbColour(int red, int green, int blue) {
  return Colour(red & 255) | (Colour(green & 255) << 8) | (Colour(blue & 255) << 16);
}
constexpr int ColourRed(Colour c) { return int(c & 255); }
constexpr int ColourGreen(Colour c) { return int((c >> 8) & 255); }
constexpr int ColourBlue(Colour c) { return int((c >> 16) & 255); }

struct PixelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// A rectangle of pixels; right and bottom are the first column and row outside it.
struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  bool operator==(const PixelRect&) const = default;
};

enum class HorizontalAlign : std::uint8_t { Left, Centre, Right };
enum class VerticalAlign : std::uint8_t { Top, Baseline, Bottom };

// How a pen combines with the picture: Copy paints; NotXor inverts so that drawing the
// same thing twice restores the picture (the overlay markers).
enum class RasterMode : std::uint8_t { Copy, NotXor };

// Pens and hatches of the printed page. InsideFrame keeps a wide outline inside the
// figure it outlines.
enum class PenStyle : std::uint8_t { Solid, Dotted, InsideFrame };
enum class HatchStyle : std::uint8_t { Rising, Falling };  // lines at 45° to the right

// A printer page's device: its resolution, the physical page and the printable area
// within it. Surfaces that are not pages report a zero resolution.
struct PageDevice {
  std::int32_t dpiX = 0;
  std::int32_t dpiY = 0;
  std::int32_t physicalWidth = 0;  // device dots
  std::int32_t physicalHeight = 0;
  std::int32_t offsetX = 0;  // of the printable area from the page's top-left corner, dots
  std::int32_t offsetY = 0;
  long double printableWidthMm = 0;
  long double printableHeightMm = 0;
};

class DrawingSurface {
public:
  virtual ~DrawingSurface() = default;

  // A line from the current position; the end pixel is not drawn and becomes the
  // current position.
  virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
  virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
  // Outline in the selected pen, filled with the selected brush; right and bottom
  // exclusive.
  virtual void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;
  // Closed outline in the selected pen, filled with the selected brush.
  virtual void Polygon(const PixelPoint* points, int count) = 0;
  virtual void SetPixel(std::int32_t x, std::int32_t y, Colour colour) = 0;
  virtual void FillRect(const PixelRect& rect, Colour colour) = 0;

  // Text in the selected font and text colour, on a transparent background, placed by
  // the alignment about (x, y). Text is in the Windows ANSI code page.
  virtual void TextOut(std::int32_t x, std::int32_t y, std::string_view text) = 0;
  virtual void SetTextAlign(HorizontalAlign horizontal, VerticalAlign vertical) = 0;
  virtual void SetTextColour(Colour colour) = 0;
  // Character height and width of a text in the selected font, in pixels.
  virtual std::int32_t TextHeight() = 0;
  virtual std::int32_t TextWidth(std::string_view text) = 0;

  // Solid pens of width 1; a brush or no brush (hollow shapes).
  virtual void SelectPen(Colour colour) = 0;
  virtual void SelectBrush(Colour colour) = 0;
  virtual void SelectNullBrush() = 0;
  // The surface's default variable-pitch font, or one made from a font description.
  // A description whose face is "Symbol" draws the letter codes of the Greek symbol
  // font. MakesFont tells whether a description can be made at all.
  virtual void SelectDefaultFont() = 0;
  virtual void SelectFont(const FontEntry& font) = 0;
  virtual bool MakesFont(const FontEntry& font) = 0;

  // Nothing is drawn outside the clip rectangle.
  virtual void SetClipRect(const PixelRect& rect) = 0;
  virtual void SetRasterMode(RasterMode mode) = 0;

  // The page's pens and brushes; a surface that only draws screen charts takes them as
  // the plain pen and brush of that colour.
  virtual void SelectStyledPen(Colour colour, std::int32_t width, PenStyle style) {
    (void)width;
    (void)style;
    SelectPen(colour);
  }
  virtual void SelectHatchBrush(Colour colour, HatchStyle style) {
    (void)style;
    SelectBrush(colour);
  }
  // The average character width of the selected font, in pixels.
  virtual std::int32_t AverageCharWidth() { return TextWidth("x"); }
  // The printer page under the surface, when it is one.
  virtual PageDevice Page() { return {}; }

  // Copies a rectangle from another surface (the off-screen bitmap) to the same place;
  // false when the source cannot be copied from.
  virtual bool CopyFrom(DrawingSurface& source, const PixelRect& rect) = 0;
};

}  // namespace yot
