// The colours in force on the chart: the settings' colours or a scheme's replacement.
#pragma once

#include <array>

#include "settings/settings_record.h"
#include "chart/drawing_surface.h"

namespace yot {

enum class ColourSchemeKind : std::uint8_t { Color = 0, BlackOnWhite = 1, MostlyRed = 2, WhiteOnBlack = 3, AllRed = 4 };

struct ChartPalette {
  std::array<Colour, kChartColourCount> active{};  // ActiveColours
  Colour star = 0;
  Colour faintStar = 0;
  Colour background = 0;
};

ChartPalette ActiveColours(const SettingsRecord& settings);

// The red night palette of the 21 desktop colours, red component of element 0..20.
extern const std::array<std::uint8_t, 21> kNightPalette;
// Whether a scheme replaces the desktop colours with the night palette.
inline bool SchemeUsesNightPalette(std::uint8_t scheme) {
  return scheme == std::uint8_t(ColourSchemeKind::MostlyRed) || scheme == std::uint8_t(ColourSchemeKind::AllRed);
}

}  // namespace yot
