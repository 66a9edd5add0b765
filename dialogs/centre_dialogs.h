// The two centring dialogs, "CENTERONRADEC" and "CENTERONALTAZ", on the 16 bytes of
// CentreRa, CentreDec, CentreAlt and CentreAz.
#pragma once

#include <cstdint>

namespace yot {

// A product of an angle and its units per hour or degree, cut toward zero. A product
// within 1e-9 of a whole unit is that unit: 5 h 22.0 min is 14651 units although the
// binary product falls just below it.
std::int32_t TruncatedUnits(long double product);

}  // namespace yot
