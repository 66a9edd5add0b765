// Types the shell shares with the chart renderer.
#pragma once

#include <cstdint>

namespace yot {

// Why a chart is drawn.
enum class DrawReason : std::uint8_t { Full = 0, Expose = 1, Tick = 2, TimeStep = 3 };

// One object the last chart drew, at its pixel.
struct PlottedObject {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t kind = 0;
  std::int16_t index = 0;
  std::int16_t extra = 0;
  bool operator==(const PlottedObject&) const = default;
};

}  // namespace yot
