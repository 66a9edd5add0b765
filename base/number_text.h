// Reading a long double from a range of characters.
#pragma once

#include <charconv>

namespace yot {

// std::from_chars for long double, safe on a range that is not followed by a NUL: the
// standard library of this platform looks past the end of the range for a text that
// starts like "inf" or "nan", so the characters are copied and terminated first.
// Results and the returned pointer are those of std::from_chars on [first, last).
std::from_chars_result LongDoubleFromChars(const char* first, const char* last, long double& value,
                                           std::chars_format format = std::chars_format::general);

}  // namespace yot
