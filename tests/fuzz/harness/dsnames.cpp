// The deep-sky names file DSNAMES.YOT.
#include <cstdint>
#include <string_view>

#include "catalog/catalog_files.h"

// Parses the input in memory and drops the results, so a fault shows only as a crash or sanitizer
// report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  for (const DsNameEntry& e : ParseDsNames(std::string_view(reinterpret_cast<const char*>(data), size))) {
    e.Name.Str();
    e.Designation.Str();
  }
  return 0;
}
