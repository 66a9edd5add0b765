// Catalogue records: the input, repeated to the file's length, stands for one of the
// catalogue files (the first byte chooses which); a file that loads replaces the
// bundled one and a chart centred where the input says is drawn over it, with labels,
// so that every field of the records reaches the code that trusts it.
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog_files.h"
#include "chart_data.h"
#include "fuzz_support.h"
#include "settings/settings_defaults.h"

namespace {

// The input repeated to bytes characters.
std::vector<std::uint8_t> Tiled(const std::uint8_t* data, std::size_t size, std::size_t bytes) {
  std::vector<std::uint8_t> out(bytes);
  for (std::size_t i = 0; i < bytes; ++i) out[i] = data[i % size];
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  fuzz::ChartData& bundled = fuzz::BundledData();
  fuzz::Input in(data, size);
  const std::uint8_t which = in.Take<std::uint8_t>() % 6;
  const std::uint16_t ra = in.Take<std::uint16_t>();
  const std::int16_t dec = in.Take<std::int16_t>();
  const std::uint8_t field = in.Take<std::uint8_t>();
  if (in.Size() == 0) return 0;
  const std::filesystem::path dir = fuzz::ScratchFolder();
  CatalogueData catalogues = bundled.files.catalogues;
  auto file = [&](const char* name, std::size_t bytes) {
    const std::vector<std::uint8_t> tiled = Tiled(in.Data(), in.Size(), bytes);
    fuzz::InputFile(name, tiled.data(), tiled.size());
  };
  bool loaded = false;
  switch (which) {
    case 0: file(kBrightStarFile, kBrightStarCount * sizeof(StarPositionRecord)); loaded = LoadBrightStars(dir, catalogues.stars); break;
    case 1: file(kDeepSkyFile, kDeepSkyCount * sizeof(DeepSkyPositionRecord)); loaded = LoadDeepSky(dir, catalogues.deepSky); break;
    case 2: file(kMessierFile, kMessierCount * sizeof(MessierRecord)); loaded = LoadMessier(dir, catalogues.messier); break;
    case 3: file(kFigureFile, kFigurePointCount * sizeof(FigurePointRecord)); loaded = LoadFigures(dir, catalogues.figures); break;
    case 4: file(kBoundaryFile, kBoundarySegmentCount * sizeof(BoundarySegmentRecord)); loaded = LoadBoundaries(dir, catalogues.boundaries); break;
    case 5: file(kLabelFile, kLabelCount * sizeof(LabelRecord)); loaded = LoadLabels(dir, catalogues.labels); break;
  }
  if (!loaded) __builtin_trap();
  SettingsRecord settings{};
  SetDefaults(settings);
  settings.ChartMode = 0;
  settings.CentreRa = ra % 65520;
  settings.CentreDec = static_cast<std::int16_t>(dec % 32761);
  settings.FieldSize = 0.5L + field % 180;
  settings.GridOn = settings.ShowBoundaries = 1;
  for (int o = 0; o < 26; ++o) settings.LabelOptions[o] = 1;
  settings.LabelOptions[1] = 0;  // one of the two choices of a radio group
  settings.StarLabelMagLimit = 16.0L;
  settings.DeepSkyLabelMagLimit = 20.0L;
  settings.ShowUnknownMagnitudes = 1;
  fuzz::DrawChart(settings, bundled, 800, 600, &catalogues);
  return 0;
}
