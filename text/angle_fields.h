// An angle shown in two edit fields, a whole part and minutes: right ascension in hours
// and minutes of time, or degrees and minutes of arc.
#pragma once

#include <string>

namespace yot {

struct SplitAngleTexts {
  std::string whole;    // the value cut toward zero; "-0" for -0.5
  std::string minutes;  // the rest of the absolute value in minutes, 1 decimal
};

// The two texts of value. The whole part carries the minus sign of a negative value
// also when it is 0, so that -0.5 reads "-0" and "30.0"; minutes that would round to
// 60.0 read 59.9, so that the field never shows a whole part's worth of minutes.
SplitAngleTexts SplitAngleFields(long double value);

// The value of the two fields as read: whole + minutes/60 when the whole part is not
// negative and its text has no "-", otherwise whole - minutes/60 (so "-0" and 30 give
// -0.5).
long double JoinAngleFields(long double whole, bool wholeTextHasMinus, long double minutes);

}  // namespace yot
