/*
 * Splits a value into a signed whole part and unsigned minutes, and joins the two again; the minus
 * flag is passed separately because a whole part read from "-0" compares as not negative.
 */
#include "text/angle_fields.h"

#include <cmath>

#include "text/format.h"

namespace yot {

SplitAngleTexts SplitAngleFields(long double value) {
  const long double magnitude = std::fabs(value);
  const long double whole = std::trunc(magnitude);
  SplitAngleTexts texts;
  texts.whole = (value < 0 ? "-" : "") + Str(static_cast<std::int64_t>(whole), 0);
  texts.minutes = Str((magnitude - whole) * 60, 0, 1);
  if (texts.minutes == "60.0") texts.minutes = "59.9";
  return texts;
}

long double JoinAngleFields(long double whole, bool wholeTextHasMinus, long double minutes) {
  if (whole >= 0 && !wholeTextHasMinus) return whole + minutes / 60;
  return whole - minutes / 60;
}

}  // namespace yot
