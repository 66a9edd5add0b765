// The chart's access to the quarter-wave sine table.
#pragma once

#include <cstdint>

#include "base/sine_table.h"

namespace yot::chart_sine {

inline std::int32_t Sin(std::int32_t a) {
  static const SineTable& table = StandardSineTable();
  return TableSin(table, TableAngle(a));
}

}  // namespace yot::chart_sine
