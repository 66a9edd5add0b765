// The symbols of the printed chart, sized in millimetres and inches on the page and
// scaled by the print scale factor, and the page's pens, brushes and fonts.
#pragma once

#include <array>
#include <cstdint>

#include "chart/drawing_surface.h"
#include "settings/settings_record.h"

namespace yot {

// One of the page's font slots: 1..12 the printer fonts, 13 the Greek letters.
struct PageFontSlot {
  bool made = false;  // false: the surface's default font stands in
  FontEntry font{};
  std::int32_t height = 0;
  std::int32_t half = 0;
  std::int32_t averageWidth = 0;
};

// What the page's layers share: the resolution, the scale factor and the drawing
// objects in force for one page.
struct PageStyle {
  std::int32_t dpiX = 300;
  std::int32_t dpiY = 300;
  long double scale = 1;          // the print scale factor S
  std::int32_t symbolWidth = 2;   // w: 1 below 300 dots per inch
  std::int32_t starBrightness = 0;
  std::int32_t dotRef = 9;        // the whole magnitude the star dots are sized from
  std::array<PageFontSlot, 13> fonts{};  // slot K at K - 1

  const PageFontSlot& Slot(int k) const { return fonts[k - 1]; }
  // Selects slot K (the default font when it was not made); returns its half height.
  std::int32_t SelectSlot(DrawingSurface& surface, int k) const;

  // round(S × inches × dots per inch), the page's offsets.
  std::int32_t InchesX(long double inches) const;
  std::int32_t InchesY(long double inches) const;

  void FramePen(DrawingSurface& surface) const;   // black, 2 dots, inside the figure
  void SymbolPen(DrawingSurface& surface) const;  // black, w
  void HaloPen(DrawingSurface& surface) const;    // white, w, inside the figure
  void ThinPen(DrawingSurface& surface) const;    // black, 1 dot
  void DotPen(DrawingSurface& surface) const;     // black dotted, 1 dot
  void HatchBrush(DrawingSurface& surface) const; // black lines rising to the right
};

constexpr Colour kPageBlack = RgbColour(0, 0, 0);
constexpr Colour kPageWhite = RgbColour(255, 255, 255);

// Pens of width 2 from 300 dots per inch on, so that lines keep their weight on paper.
std::int32_t PageSymbolWidth(std::int32_t dpiX, std::int32_t dpiY);

// The star dot of brightness code `code`: a black disc whose diameter in millimetres
// grows with brightness, ringed in white so that neighbouring dots stay apart.
void PrintStarDot(DrawingSurface& surface, const PageStyle& page, std::int32_t x, std::int32_t y,
                  std::int32_t code);
// The figure of deep-sky class 1..6; returns the extent used to place its label.
std::int32_t PrintDeepSkySymbol(DrawingSurface& surface, const PageStyle& page, std::int32_t x, std::int32_t y,
                                int objectClass);
// A dot of 0.45 mm.
void PrintDot(DrawingSurface& surface, const PageStyle& page, std::int32_t x, std::int32_t y);
// A 2 mm disc: kind ≥ −2 (planets, Sun, Moon) and −4 (asteroids) hollow with a
// diameter, −3 (comets) filled with a tail.
void PrintSmallDisc(DrawingSurface& surface, const PageStyle& page, std::int32_t x, std::int32_t y, int kind);
// A cross of 0.075 inch.
void PrintCross(DrawingSurface& surface, const PageStyle& page, std::int32_t x, std::int32_t y);

}  // namespace yot
