// The ink of a text as QPainter::drawText lays it on an image in a two-level (not
// antialiased) font: the lit pixels about the point the text is drawn at. The
// chart draws the same names on every chart, and shaping them and blitting their glyphs
// costs more than all the rest of a wide chart; setting the kept pixels costs little. The
// text is drawn by QPainter itself, once, on a canvas of its own, so the pixels are its
// own; they serve at any whole-pixel point, where QPainter places the glyphs the same way.
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

namespace yot::qt {

struct TextMask {
  // A lit pixel, (dx, dy) about the drawing point.
  struct Pixel {
    std::int16_t dx = 0;
    std::int16_t dy = 0;
  };
  std::vector<Pixel> pixels;  // row by row
  // The box of the lit pixels about the drawing point, inclusive; empty without ink.
  std::int16_t left = 0, top = 0, right = -1, bottom = -1;
};

// Draws the text at a whole-pixel point in the font, on an image of the given dots per
// metre, and takes its lit pixels. False when the ink is not of the one colour of the
// pen (an antialiased face) or does not fit in the pixels' range.
bool MakeTextMask(const QFont& font, const QString& text, int dotsPerMeterX, int dotsPerMeterY, TextMask& mask);

}  // namespace yot::qt
