// Object-list files: every line read and normalised, and entries stepped to from both
// ends as Next and Previous step to them.
#include <cstdint>

#include "catalog/object_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  const std::string path = fuzz::InputFile("list.obj", data, size);
  const std::vector<ObjectListLine> lines = ReadObjectList(path);
  for (const ObjectListLine& l : lines)
    if (l.line.size() > kObjectListLineLength) __builtin_trap();
  for (int position : {0, 1, 2, static_cast<int>(lines.size()), static_cast<int>(lines.size()) + 1}) {
    const ObjectListEntry e = ReadObjectListEntry(path, position);
    if (e.found != !lines.empty()) __builtin_trap();
  }
  return 0;
}
