// Start-up loading of the data files and the deep-sky detail reader.
#include <benchmark/benchmark.h>

#include "app/data_files.h"

namespace yot {
namespace {

const std::filesystem::path kData = YOT_SOURCE_DATA_DIR;

void BM_LoadStartupFiles(benchmark::State& state) {
  DataLoadOptions options;
  options.startFreeKb = 1 << 20;
  for (auto _ : state) {
    DataFiles files;
    DataLoadResult result = LoadDataFiles(kData, options, files);
    if (!result.ok) state.SkipWithError("the shipped data did not load");
    benchmark::DoNotOptimize(files.catalogues.stars.data());
  }
}
BENCHMARK(BM_LoadStartupFiles)->Unit(benchmark::kMillisecond);

// The search's scan: every deep-sky detail record once, through the block cache.
void BM_ReadAllDeepSkyDetails(benchmark::State& state) {
  DeepSkyDetailsFile file;
  if (!file.Open(kData / kDeepSkyDetailFile)) state.SkipWithError("no DEEPSKY2.YOT");
  DeepSkyDetailRecord record;
  for (auto _ : state) {
    for (int i = 0; i < int(kDeepSkyCount); ++i) {
      if (!file.ReadDeepSkyDetails(i, record)) state.SkipWithError("record not read");
      benchmark::DoNotOptimize(record);
    }
  }
  state.SetItemsProcessed(state.iterations() * kDeepSkyCount);
}
BENCHMARK(BM_ReadAllDeepSkyDetails)->Unit(benchmark::kMillisecond);

void BM_FetchSaoZone(benchmark::State& state) {
  SaoDatabase sao;
  if (!sao.Open(kData)) state.SkipWithError("no SAO1.YOT");
  sao.Enable();
  int zone = 0;
  for (auto _ : state) {
    // Five zones in turn never hit the four slots: every fetch is a read.
    benchmark::DoNotOptimize(sao.FetchSaoZone(26 + zone));
    zone = (zone + 1) % 5;
  }
}
BENCHMARK(BM_FetchSaoZone)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace yot
