// The planetary theory files PINDEX.YOT and PTERMS.YOT: the input is the index (its
// first two bytes give its length, little-endian) followed by the terms. A theory that
// loads is summed for every record and gives every planet's place.
#include <cstdint>
#include <filesystem>

#include "astro/apparent.h"
#include "astro/planets.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  fuzz::Input in(data, size);
  const std::size_t indexBytes = std::min<std::size_t>(in.Take<std::uint16_t>(), in.Size());
  fuzz::InputFile("PINDEX.YOT", in.Data(), indexBytes);
  fuzz::InputFile("PTERMS.YOT", in.Data() + indexBytes, in.Size() - indexBytes);
  PlanetTheory theory;
  if (!LoadPlanetTheory(fuzz::ScratchFolder().string() + "/", theory)) return 0;
  for (int record = 0; record < kTheoryRecords; ++record)
    for (long double T : {-10.0L, 0.0L, 0.25L, 10.0L}) SeriesPosition(theory, record, T);
  ApparentSwitches switches;
  switches.HighAccuracy = true;
  switches.NutationOn = switches.AberrationOn = true;
  PlanetCache cache;
  for (int planet = 0; planet < kPlanetCount; ++planet)
    PlanetPlace(planet, DateTime{1999, 1, 1, 21, 0}, 44.6L, 63.6L, switches, theory, cache);
  return 0;
}
