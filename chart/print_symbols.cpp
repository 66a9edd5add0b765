/*
 * Draws the printed page's symbols in physical sizes and selects its pens, brushes and fonts.
 * Sizes in inches or millimetres are multiplied by the page's scale and by the dots per inch of
 * each axis, so figures keep their proportions when the two resolutions differ. The drawing
 * functions leave their pen or brush selected, so a caller selects its own before drawing anything
 * else.
 */
#include "chart/print_symbols.h"

#include <algorithm>
#include <cmath>

namespace yot {

namespace {

std::int32_t RoundToInt(long double v) { return std::int32_t(std::llround(v)); }
// A small scale or a coarse printer could round a half size to 0; the floor of 1 keeps the figure
// from collapsing.
std::int32_t AtLeastOne(long double v) { return std::max<std::int32_t>(1, RoundToInt(v)); }

void Line(DrawingSurface& surface, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  surface.MoveTo(x0, y0);
  surface.LineTo(x1, y1);
}

// Dot diameters in millimetres by the magnitude the dot stands for, brightest last.
struct DotRow {
  long double from;
  long double millimetres;
};
// The rows must stay in falling order of magnitude, because PrintStarDot takes the first row that
// m reaches.
constexpr DotRow kDots[] = {{15.5L, 0.75L}, {14.5L, 1.0L}, {13.5L, 1.5L}, {12.5L, 1.8L}, {11.5L, 2.2L},
                            {10.5L, 2.6L},  {9.5L, 3.0L},  {8.5L, 3.5L},  {7.5L, 4.0L},  {6.5L, 4.5L},
                            {5.5L, 5.0L},   {4.5L, 5.5L},  {3.5L, 6.0L},  {2.5L, 6.5L},  {1.5L, 7.0L},
                            {0.5L, 7.5L},   {-0.5L, 8.0L}, {-1.5L, 8.5L}};

}  // namespace

// Both axes must reach 300: 600 by 200 dots per inch still gives 1.
std::int32_t PageSymbolWidth(std::int32_t dpiX, std::int32_t dpiY) { return dpiX < 300 || dpiY < 300 ? 1 : 2; }

// The half height comes from the slot even when the default font stands in, so a slot that was not
// made needs it filled too. k must be 1 to 13, since Slot reads the array at k - 1.
std::int32_t PageStyle::SelectSlot(DrawingSurface& surface, int k) const {
  const PageFontSlot& slot = Slot(k);
  if (slot.made) surface.SelectFont(slot.font);
  else surface.SelectDefaultFont();
  return slot.half;
}

std::int32_t PageStyle::InchesX(long double inches) const { return RoundToInt(scale * inches * dpiX); }
std::int32_t PageStyle::InchesY(long double inches) const { return RoundToInt(scale * inches * dpiY); }

void PageStyle::FramePen(DrawingSurface& surface) const {
  surface.SelectStyledPen(kPageBlack, 2, PenStyle::InsideFrame);
}
void PageStyle::SymbolPen(DrawingSurface& surface) const {
  surface.SelectStyledPen(kPageBlack, symbolWidth, PenStyle::Solid);
}
// InsideFrame keeps the pen's width within the figure's bounds, so the white ring is taken from
// the disc and does not widen it.
void PageStyle::HaloPen(DrawingSurface& surface) const {
  surface.SelectStyledPen(kPageWhite, symbolWidth, PenStyle::InsideFrame);
}
void PageStyle::ThinPen(DrawingSurface& surface) const { surface.SelectStyledPen(kPageBlack, 1, PenStyle::Solid); }
void PageStyle::DotPen(DrawingSurface& surface) const { surface.SelectStyledPen(kPageBlack, 1, PenStyle::Dotted); }
void PageStyle::HatchBrush(DrawingSurface& surface) const { surface.SelectHatchBrush(kPageBlack, HatchStyle::Rising); }

void PrintStarDot(DrawingSurface& surface, const PageStyle& page, std::int32_t x, std::int32_t y,
                  std::int32_t code) {
  // Code 160 means magnitude 6. A higher starBrightness lowers m and so enlarges the dot.
  long double m = code / 20.0L - 2 - page.starBrightness;
  // The faintest magnitude of the chart takes the smallest dot.
  if (page.dotRef < 16) m += 16 - page.dotRef;
  // Kept when m is below -1.5, brighter than the last row.
  long double millimetres = 9.0L;
  for (const DotRow& row : kDots) {
    if (m >= row.from) {
      millimetres = row.millimetres;
      break;
    }
  }
  // The extra 0.3 mm leaves room for the ring. With dotRef 9, magnitude 6 shifts to m = 13 and
  // takes 1.8 mm; at 300 dots per inch and scale 1 the radius is 2.1 / 25.4 * 300 / 2, rounded to
  // 12.
  const long double inches = page.scale * (millimetres + 0.3L) / 25.4L;
  const std::int32_t rx = AtLeastOne(inches * page.dpiX / 2), ry = AtLeastOne(inches * page.dpiY / 2);
  page.HaloPen(surface);
  surface.SelectBrush(kPageBlack);
  surface.Ellipse(x - rx, y - ry, x + rx, y + ry);
}

// Selects no pen, so the outline takes the one in force, which is SymbolPen when
// PrintDeepSkySymbol calls.
void PrintDot(DrawingSurface& surface, const PageStyle& page, std::int32_t x, std::int32_t y) {
  const long double inches = page.scale * 0.45L / 25.4L;
  const std::int32_t rx = AtLeastOne(inches * page.dpiX / 2), ry = AtLeastOne(inches * page.dpiY / 2);
  surface.SelectBrush(kPageBlack);
  surface.Ellipse(x - rx, y - ry, x + rx, y + ry);
}

std::int32_t PrintDeepSkySymbol(DrawingSurface& surface, const PageStyle& page, std::int32_t x, std::int32_t y,
                                int objectClass) {
  const long double s = page.scale;
  auto halfX = [&](long double inches) { return AtLeastOne(s * inches * page.dpiX / 2); };
  auto halfY = [&](long double inches) { return AtLeastOne(s * inches * page.dpiY / 2); };
  page.SymbolPen(surface);
  surface.SelectNullBrush();
  switch (objectClass) {
    case 1: {
      const std::int32_t hx = halfX(0.125L), hy = halfY(0.075L);
      surface.Ellipse(x - hx, y - hy, x + hx - 1, y + hy - 1);
      break;
    }
    case 2: {
      const std::int32_t hx = halfX(0.1L), hy = halfY(0.1L);
      surface.Ellipse(x - hx, y - hy, x + hx, y + hy);
      Line(surface, x - hx, y, x + hx, y);
      Line(surface, x, y - hy, x, y + hy);
      break;
    }
    case 3: {
      // Eight dots make a ring. At 300 dots per inch and scale 1, a and b are 19, so the dots fall
      // at (±14, ±6) and (±6, ±14) from the centre.
      const std::int32_t a = halfX(0.125L), b = halfY(0.125L);
      const std::int32_t farX = AtLeastOne(s * 0.75L * a), nearX = AtLeastOne(s * 0.3L * a);
      const std::int32_t farY = AtLeastOne(s * 0.75L * b), nearY = AtLeastOne(s * 0.3L * b);
      for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
          PrintDot(surface, page, x + sx * farX, y + sy * nearY);
          PrintDot(surface, page, x + sx * nearX, y + sy * farY);
        }
      }
      // PrintDot left the black brush selected; this ends the case with the null brush, like the
      // other classes.
      surface.SelectNullBrush();
      break;
    }
    case 4: {
      const std::int32_t hx = halfX(0.1L), hy = halfY(0.1L);
      surface.MoveTo(x - hx, y - hy);
      surface.LineTo(x + hx, y - hy);
      surface.LineTo(x + hx, y + hy);
      surface.LineTo(x - hx, y + hy);
      surface.LineTo(x - hx, y - hy);
      break;
    }
    case 5: {
      const std::int32_t hx = halfX(0.075L), hy = halfY(0.075L);
      surface.Ellipse(x - hx, y - hy, x + hx, y + hy);
      Line(surface, x + hx, y, x + 2 * hx, y);
      Line(surface, x - hx, y, x - 2 * hx, y);
      Line(surface, x, y + hy, x, y + 2 * hy);
      Line(surface, x, y - hy, x, y - 2 * hy);
      break;
    }
    case 6: {
      const std::int32_t hx = halfX(0.075L), hy = halfY(0.075L);
      Line(surface, x - hx, y - hy, x + hx, y + hy);
      Line(surface, x - hx, y + hy, x + hx, y - hy);
      break;
    }
    default:
      break;
  }
  // The same for every class, even one that drew nothing: 30 dots at 300 dots per inch and scale
  // 1.
  return RoundToInt(s * 0.1L * page.dpiX);
}

void PrintSmallDisc(DrawingSurface& surface, const PageStyle& page, std::int32_t x, std::int32_t y, int kind) {
  const long double inches = page.scale * 2 / 25.4L;
  const std::int32_t dx = AtLeastOne(inches * page.dpiX / 2), dy = AtLeastOne(inches * page.dpiY / 2);
  page.SymbolPen(surface);
  if (kind == -3) {
    surface.SelectBrush(kPageBlack);
    surface.Ellipse(x - dx, y - dy, x + dx, y + dy);
    // The tail is three lines fanning upwards from the centre to four half heights above it.
    for (std::int32_t tx : {x - dx, x + dx, x}) Line(surface, x, y, tx, y - 4 * dy);
  } else {
    surface.SelectNullBrush();
    surface.Ellipse(x - dx, y - dy, x + dx, y + dy);
    Line(surface, x - dx, y, x + dx, y);
  }
  surface.SelectBrush(kPageBlack);
}

void PrintCross(DrawingSurface& surface, const PageStyle& page, std::int32_t x, std::int32_t y) {
  const std::int32_t dx = AtLeastOne(page.scale * page.dpiX * 0.075L / 2);
  const std::int32_t dy = AtLeastOne(page.scale * page.dpiY * 0.075L / 2);
  page.SymbolPen(surface);
  Line(surface, x, y - dy, x, y + dy);
  Line(surface, x - dx, y, x + dx, y);
}

}  // namespace yot
