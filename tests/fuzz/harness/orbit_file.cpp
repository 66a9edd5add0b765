// An orbit file: loaded into the orbit table, written back as text, and the place of
// every loaded orbit computed as the chart and the ephemeris compute it.
#include <cstdint>

#include "astro/apparent.h"
#include "astro/orbits.h"
#include "astro/planets.h"
#include "fuzz_support.h"
#include "settings/settings_defaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  SettingsRecord settings{};
  SetDefaults(settings);
  const OrbitFileResult loaded = LoadOrbitFile(fuzz::InputFile("comets.orb", data, size), settings);
  const int slots = loaded.Ok ? kOrbitSlots : loaded.Orbit - 1;
  PlanetTheory lowAccuracy;  // no theory: the low-precision Sun serves
  for (int slot = 1; slot <= slots; ++slot) {
    OrbitFileText(settings.Orbit(slot));
    for (const DateTime& ut : {DateTime{1999, 1, 1, 21, 0}, DateTime{-4000, 6, 1, 0, 0}, DateTime{9999, 12, 31, 23, 59}})
      OrbitPlace(settings, slot, ut, SwitchesOf(settings), lowAccuracy);
  }
  return 0;
}
