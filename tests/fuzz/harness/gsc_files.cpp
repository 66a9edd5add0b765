// The Guide Star Catalog's files: a region file of the catalogue CD (with a magnitude
// limit), a region of the program's disk cache, or the region index REGIONS.YOT; the
// first byte chooses. An index that loads serves a database whose regions are tested
// against boxes of the sky.
#include <cstdint>

#include "catalog/gsc.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  fuzz::Input in(data, size);
  const std::uint8_t which = in.Take<std::uint8_t>();
  const std::string path = fuzz::InputFile("gsc.dat", in.Data(), in.Size());
  GscRegionStars stars;
  switch (which % 3) {
    case 0: ReadGscCdRegion(path, which / 3, stars); break;
    case 1: ReadGscCacheRegion(path, stars); break;
    case 2: {
      GscRegionIndex index;
      if (!LoadGscRegionIndex(path, index)) break;
      EncodeGscRegionIndex(index);
      GscDatabase gsc;
      gsc.Enable(index, 1 + which % 32);
      struct Box {
        std::int32_t raMin, raMax, decMin, decMax;
        bool poleInside, wraps;
      };
      for (const Box& box : {Box{0, 65520, -32760, 32760, true, false}, Box{60000, 5000, 0, 10000, false, true}})
        for (int region = 0; region <= kGscRegionCount + 1; region += 7) gsc.GscRegionInView(region, box);
      break;
    }
  }
  if (stars.stars.size() != stars.details.size()) __builtin_trap();
  return 0;
}
