#include "base/number_text.h"

#include <cstring>
#include <string>

namespace yot {

std::from_chars_result LongDoubleFromChars(const char* first, const char* last, long double& value,
                                           std::chars_format format) {
  const std::size_t length = static_cast<std::size_t>(last - first);
  // Numbers in the program's files and arguments are short; a longer text goes to the heap.
  char local[128];
  std::string heap;
  char* copy = local;
  if (length >= sizeof local) {
    heap.assign(first, length);
    copy = heap.data();
  } else if (length > 0) {
    std::memcpy(local, first, length);
  }
  copy[length] = '\0';
  std::from_chars_result r = std::from_chars(copy, copy + length, value, format);
  r.ptr = first + (r.ptr - copy);
  return r;
}

}  // namespace yot
