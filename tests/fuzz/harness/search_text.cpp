// The database search's text, typed or read from an object list: searched through the
// bundled catalogues, with an explicit position ("#5.5,-16.7") as well.
#include <cstdint>
#include <string_view>

#include "catalog/search.h"
#include "chart_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  fuzz::ChartData& bundled = fuzz::BundledData();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (NormaliseSearchText(text).size() > kSearchTextLength) __builtin_trap();
  SearchSources sources;
  sources.catalogues = &bundled.files.catalogues;
  sources.starDetails = &bundled.files.starDetails;
  sources.deepSkyDetails = &bundled.files.deepSkyDetails;
  sources.userObjects = &bundled.userObjects;
  SearchObject(text, sources);
  return 0;
}
