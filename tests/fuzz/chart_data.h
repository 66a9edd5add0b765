// The bundled data files, loaded once for the harnesses that draw charts, and a chart
// drawn of a record on the recording surface.
#pragma once

#include <cstdint>

#include "app/data_files.h"
#include "astro/planets.h"
#include "catalog/gsc.h"
#include "catalog/user_objects.h"
#include "chart/chart_renderer.h"
#include "chart/geometry.h"
#include "chart/print_page.h"
#include "chart/recording_surface.h"
#include "chart/site_astronomy.h"

namespace yot::fuzz {

struct ChartData {
  DataFiles files;
  PlanetTheory theory;
  bool theoryLoaded = false;
  GscPaths gscPaths;
  std::vector<UserObject> userObjects;
};

inline ChartData& BundledData() {
  static ChartData* data = [] {
    auto* d = new ChartData;
    DataLoadOptions options;
    options.startFreeKb = 1 << 30;
    options.gscRamCacheRegions = 8;
    if (!LoadDataFiles(YOT_SOURCE_DATA_DIR, options, d->files).ok) __builtin_trap();
    d->theoryLoaded = LoadPlanetTheory(YOT_SOURCE_DATA_DIR "/", d->theory);
    d->userObjects.push_back(UserObject{});
    return d;
  }();
  return *data;
}

// Draws the chart of settings at its own instant in a window of the given size, as the
// desktop program and yot render draw it, and when asked prints it as yot print does.
inline void DrawChart(SettingsRecord& settings, ChartData& data, std::int32_t width, std::int32_t height,
                      const CatalogueData* catalogues = nullptr, bool printToo = false) {
  WindowLayout layout;
  layout.clientWidth = width;
  layout.clientHeight = height;
  layout.scrollBarWidth = layout.scrollBarHeight = 16;
  layout.statusLineHeight = 20;
  const PixelRect rect = GetChartRect(settings, layout);
  if (rect.Width() < 150 || rect.Height() < 150) return;
  ChartSources sources;
  sources.catalogues = catalogues != nullptr ? catalogues : &data.files.catalogues;
  sources.starDetails = &data.files.starDetails;
  sources.deepSkyDetails = &data.files.deepSkyDetails;
  sources.sao = &data.files.sao;
  sources.gsc = &data.files.gsc;
  sources.gscPaths = &data.gscPaths;
  sources.userObjects = &data.userObjects;
  sources.orbitDataLoaded = data.theoryLoaded;
  SiteAstronomy astronomy(settings, data.theoryLoaded ? &data.theory : nullptr);
  astronomy.SetInstant(ChartInstantUt(settings));
  RecordingSurface surface;
  ChartRenderer renderer;
  renderer.Draw(surface, settings, sources, astronomy, DrawReason::Full, rect);
  if (!printToo) return;
  // The same chart on paper: a Letter page at 150 dots per inch, printable everywhere.
  RecordingSurface page(20);
  page.SetPage(PageDevice{150, 150, 1275, 1650, 0, 0, 215.9L, 279.4L});
  PrintPage(page, settings, renderer, sources, astronomy);
}

}  // namespace yot::fuzz
