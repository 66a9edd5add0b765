// The catalogue CD's region table REGIONS.TBL (an ASCII FITS table), as yot gsc-index
// reads it; a table that is taken gives an index that must encode and load back.
#include <cstdint>
#include <vector>

#include "catalog/gsc.h"
#include "catalog/gsc_index.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  const GscIndexBuild built = BuildGscRegionIndex(std::vector<std::uint8_t>(data, data + size));
  if (!built.ok) return 0;
  const std::vector<std::uint8_t> bytes = EncodeGscRegionIndex(built.index);
  GscRegionIndex back;
  if (!LoadGscRegionIndex(fuzz::InputFile("REGIONS.YOT", bytes.data(), bytes.size()), back)) __builtin_trap();
  for (int n = 0; n < kGscRegionCount; ++n)
    if (back.raLow[n] > back.raHigh[n] || back.decLow[n] > back.decHigh[n]) __builtin_trap();
  return 0;
}
