/*
 * Turns the settings' colour scheme into a complete chart palette, built afresh on each call with
 * no state kept between calls.
 */
#include "chart/colours.h"

namespace yot {

const std::array<std::uint8_t, 21> kNightPalette = {0,   0,   0, 0, 0, 0,   255, 255, 255, 255, 255,
                                                    0,   0,   191, 0, 0, 191, 191, 255, 191, 255};

ChartPalette ActiveColours(const SettingsRecord& settings) {
  ChartPalette p;
  const Colour white = RgbColour(255, 255, 255), black = 0;
  switch (static_cast<ColourSchemeKind>(settings.ColourScheme)) {
    case ColourSchemeKind::BlackOnWhite:
      p.active.fill(black);
      p.star = p.faintStar = black;
      p.background = white;
      break;
    case ColourSchemeKind::WhiteOnBlack:
      p.active.fill(white);
      p.star = p.faintStar = white;
      p.background = black;
      break;
    case ColourSchemeKind::AllRed:
      p.active.fill(RgbColour(255, 0, 0));
      p.star = p.faintStar = RgbColour(255, 0, 0);
      p.background = black;
      break;
    // MostlyRed keeps the settings' own chart colours here; only SchemeUsesNightPalette sets it
    // apart from Color. A scheme byte outside 0..4 also lands here, so the palette is filled for
    // any value.
    case ColourSchemeKind::Color:
    case ColourSchemeKind::MostlyRed:
    default:
      // The mask clears the byte above blue: 0x020000FF becomes 0x0000FF, plain red.
      for (int i = 0; i < kChartColourCount; ++i) p.active[i] = settings.ChartColours[i] & 0xFFFFFF;
      p.star = white;
      p.faintStar = RgbColour(192, 192, 192);
      p.background = black;
      break;
  }
  return p;
}

}  // namespace yot
