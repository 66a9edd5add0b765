// The user objects file.
#include <cstdint>

#include "catalog/user_objects.h"
#include "fuzz_support.h"

// Reads the input through a scratch file and traps when a positive count differs from the list's
// size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  std::vector<UserObject> objects;
  const int read = ReadUserObjects(fuzz::InputFile("user.txt", data, size), objects);
  // Zero or a negative return is not compared.
  if (read > 0 && static_cast<std::size_t>(read) != objects.size()) __builtin_trap();
  for (const UserObject& o : objects) o.name.Str();
  return 0;
}
