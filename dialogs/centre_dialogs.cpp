#include "dialogs/centre_dialogs.h"

#include <cmath>

namespace yot {

std::int32_t TruncatedUnits(long double product) {
  const long double nearest = std::nearbyint(product);
  if (std::fabs(product - nearest) < 1e-9L) return static_cast<std::int32_t>(nearest);
  return static_cast<std::int32_t>(std::trunc(product));
}

}  // namespace yot
