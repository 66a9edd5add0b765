// The chart's access to the quarter-wave sine table.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace yot::chart_sine {

// Until the shared table is wired in: the same 16381 entries, made once.
inline const std::array<std::int16_t, 16381>& Table() {
  static const std::array<std::int16_t, 16381> table = [] {
    std::array<std::int16_t, 16381> t{};
    for (int i = 0; i < 16381; ++i)
      t[i] = std::int16_t(std::lround(32760.0L * std::sin(i / 182.0L * std::numbers::pi_v<long double> / 180)));
    return t;
  }();
  return table;
}

inline std::int32_t Sin(std::int32_t a) {
  static const std::int16_t* t = Table().data();
  std::int32_t c = a % 65520;
  if (c < 0) c += 65520;
  if (c <= 16380) return t[c];
  if (c <= 32760) return t[32760 - c];
  if (c <= 49140) return -t[c - 32760];
  return -t[65520 - c];
}

}  // namespace yot::chart_sine
