// Reading long doubles from ranges that are not followed by a NUL.
#include <gtest/gtest.h>

#include <cmath>

#include "base/number_text.h"
#include "base/types.h"
#include "support/guarded_text.h"

namespace yot {
namespace {

// text, characters read, value (NaN: any NaN), what
struct NumberCase {
  const char* text;
  std::ptrdiff_t read;
  long double value;
  const char* what;
};
const NumberCase kNumbers[] = {
    {"-nan", 4, NAN, "the library looked past the end for the rest of a NaN"},
    {"inf", 3, INFINITY, "and of an infinity"},
    {"infin", 3, INFINITY, "a cut \"infinity\" is an infinity and a rest"},
    {"-in", 0, 0, "no number"},
    {"12.5", 4, 12.5L, "a plain number"},
    {"1e", 1, 1, "an exponent without digits is not read"},
};

TEST(LongDoubleFromChars, ReadsNoFurtherThanItsRange) {
  for (const NumberCase& c : kNumbers) {
    test::GuardedText text(c.text);
    ASSERT_TRUE(text.ok());
    long double value = -7;
    const std::from_chars_result r =
        LongDoubleFromChars(text.view().data(), text.view().data() + text.view().size(), value);
    EXPECT_EQ(r.ptr - text.view().data(), c.read) << c.what;
    if (c.read == 0) {
      EXPECT_EQ(r.ec, std::errc::invalid_argument) << c.what;
    } else if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(value)) << c.what;
    } else {
      EXPECT_EQ(value, c.value) << c.what;
    }
  }
  // A text longer than the local copy is read whole.
  const std::string longText = std::string(200, '0') + "1.25";
  long double value = 0;
  EXPECT_EQ(LongDoubleFromChars(longText.data(), longText.data() + longText.size(), value).ptr,
            longText.data() + longText.size());
  EXPECT_EQ(value, 1.25L);
}

TEST(CountedString, AnEmptyViewIsAnEmptyText) {
  // A reader's empty view carries a null pointer; the text is emptied, the rest kept.
  CountedString<5> s("abc");
  s.Assign(std::string_view());
  EXPECT_EQ(s.Length(), 0u);
  s.AssignClean(std::string_view());
  EXPECT_EQ(s.Str(), "");
}

}  // namespace
}  // namespace yot
