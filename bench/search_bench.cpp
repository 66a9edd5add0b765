// The database search at its slowest: a text that no catalogue holds, so that the
// Messier records, the labels, every bright-star detail record (three star rules) and
// every deep-sky detail record are scanned.
#include <benchmark/benchmark.h>

#include "app/data_files.h"
#include "catalog/search.h"

namespace yot {
namespace {

const std::filesystem::path kData = YOT_SOURCE_DATA_DIR;

void BM_SearchFindingNothing(benchmark::State& state) {
  DataLoadOptions options;
  options.startFreeKb = 1 << 20;
  DataFiles files;
  if (!LoadDataFiles(kData, options, files).ok) state.SkipWithError("the shipped data did not load");
  const std::vector<UserObject> users(4000);
  const SearchSources sources{&files.catalogues, &files.starDetails, &files.deepSkyDetails, &users};
  for (auto _ : state) {
    // "B" + letter + constellation runs the Bayer rule and the proper names as well.
    const SearchResult r = SearchObject("BXYZABC", sources);
    if (r.found) state.SkipWithError("the text was found");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_SearchFindingNothing)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace yot
