// The chart's access to the quarter-wave sine table.
#pragma once

#include <array>
#include <cstdint>

#include "base/sine_table.h"

namespace yot::chart_sine {

inline constexpr std::int32_t kTurn = TableAngle::kFullTurn;  // 65520
inline constexpr std::int32_t kQuarter = kTurn / 4;

// The table's entries unfolded over a whole turn and a further quarter: entry a is the
// sine of angle a, and entry a + 16380 its cosine, so that a sine or cosine is one load
// with no quadrant to choose (the quadrant of a star's direction from the centre is as
// good as random, and each wrong guess of a branch costs more than the load).
inline const std::int16_t* WholeTurn() {
  static const std::array<std::int16_t, kTurn + kQuarter> entries = [] {
    const SineTable& table = StandardSineTable();
    std::array<std::int16_t, kTurn + kQuarter> e{};
    for (std::int32_t a = 0; a < kTurn + kQuarter; ++a) e[std::size_t(a)] = std::int16_t(TableSin(table, TableAngle(a)));
    return e;
  }();
  return entries.data();
}

// Any angle brought into 0..65519.
inline std::int32_t Reduce(std::int32_t a) {
  a %= kTurn;
  return a < 0 ? a + kTurn : a;
}

// The same for an angle within a turn below 0 and two above (every angle the projections
// and the turn form), without a division; anything further goes the long way.
inline std::int32_t ReduceNear(std::int32_t a) {
  if (a < -kTurn || a >= 2 * kTurn) [[unlikely]]
    return Reduce(a);
  // By shifts of the sign rather than selections, which a compiler may make branches.
  a += (a >> 31) & kTurn;
  a -= ((kTurn - 1 - a) >> 31) & kTurn;
  return a;
}

// Sine and cosine from the unfolded table, which a loop fetches once.
inline std::int32_t Sin(const std::int16_t* whole, std::int32_t a) { return whole[ReduceNear(a)]; }
inline std::int32_t Cos(const std::int16_t* whole, std::int32_t a) { return whole[ReduceNear(a) + kQuarter]; }
// ... and of an angle already within 0..65519.
inline std::int32_t SinWithin(const std::int16_t* whole, std::int32_t a) { return whole[a]; }
inline std::int32_t CosWithin(const std::int16_t* whole, std::int32_t a) { return whole[a + kQuarter]; }
inline std::int32_t Sin(std::int32_t a) { return Sin(WholeTurn(), a); }
inline std::int32_t Cos(std::int32_t a) { return Cos(WholeTurn(), a); }

}  // namespace yot::chart_sine
