// The site file: read, and every site written back as a line.
#include <cstdint>

#include "fuzz_support.h"
#include "settings/location_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  LocationTable sites;
  if (!ReadLocationFile(fuzz::InputFile("location.yot", data, size), sites)) return 0;
  if (sites.size() > kMaxLocations) __builtin_trap();
  for (const LocationEntry& site : sites) FormatLocationLine(site);
  return 0;
}
