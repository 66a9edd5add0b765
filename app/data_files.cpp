/*
 * Fills one DataFiles step by step and reports the outcome in a DataLoadResult. A failed required
 * file ends the sequence at once, leaving in the output what earlier steps loaded. The two
 * optional star databases instead add an entry to leftOut, and loading goes on. The functions at
 * the end turn /proc/meminfo text into KB figures of the kind those memory checks compare.
 */
#include "app/data_files.h"

#include <fstream>
#include <sstream>


namespace yot {

namespace {

// Works on a copy of the result, so the leftOut entries gathered before the failure are returned
// with it.
DataLoadResult Failed(DataLoadResult result, DataFileStep step, const char* file, int first, int second) {
  result.ok = false;
  result.failedStep = step;
  result.failedFile = file;
  result.firstMessage = first;
  result.secondMessage = second;
  return result;
}

}  // namespace

DataLoadResult LoadDataFiles(const std::filesystem::path& yotDir, const DataLoadOptions& options, DataFiles& out) {
  DataLoadResult result;
  CatalogueData& cat = out.catalogues;

  if (!LoadBrightStars(yotDir, cat.stars)) return Failed(result, DataFileStep::BrightStars, kBrightStarFile, 11, 12);

  // The results of both Open calls are not examined: a missing detail file leaves no entry in
  // leftOut.
  out.starDetails.Open(yotDir / kStarDetailFile);
  out.deepSkyDetails.Open(yotDir / kDeepSkyDetailFile);

  if (out.sao.Open(yotDir)) {
    // Opening comes first to tell an absent database from one short of memory. With 683 KB free it
    // is closed again, with 684 it is enabled.
    if (options.startFreeKb < kSaoFreeKbNeeded) {
      out.sao.Close();
      result.leftOut.push_back({DataFileStep::Sao, LeftOutDatabase::Reason::LowMemory, 13, 14, options.startFreeKb,
                                kSaoFreeKbNeeded});
    } else {
      out.sao.Enable();
    }
  } else {
    result.leftOut.push_back({DataFileStep::Sao, LeftOutDatabase::Reason::NotPresent, 0, 0, 0, 0});
  }

  GscRegionIndex index;
  if (LoadGscRegionIndex(yotDir / kGscIndexFile, index)) {
    // A cache of no slots could hold nothing; one slot is the least that works.
    const int slots = std::max(1, options.gscRamCacheRegions);
    // Measured at this point rather than at start, so memory taken by the steps above counts.
    const std::int64_t freeKb = options.freeKbNow ? options.freeKbNow() : options.startFreeKb;
    if (freeKb < GscFreeKbNeeded(slots)) {
      result.leftOut.push_back({DataFileStep::Gsc, LeftOutDatabase::Reason::LowMemory, 13, 14, freeKb,
                                GscFreeKbNeeded(slots)});
    } else {
      out.gsc.Enable(std::move(index), slots);
    }
  } else {
    result.leftOut.push_back({DataFileStep::Gsc, LeftOutDatabase::Reason::NotPresent, 0, 0, 0, 0});
  }

  if (!LoadDeepSky(yotDir, cat.deepSky)) return Failed(result, DataFileStep::DeepSky, kDeepSkyFile, 15, 16);
  if (!LoadMessier(yotDir, cat.messier)) return Failed(result, DataFileStep::Messier, kMessierFile, 15, 16);
  SineTableLoad sine = LoadOrCreateSineTable((yotDir / "MATH.YOT").string());
  if (!sine.ok()) return Failed(result, DataFileStep::SineTable, "MATH.YOT", 17, 18);
  out.sine = sine.table;
  if (!LoadFigures(yotDir, cat.figures)) return Failed(result, DataFileStep::Figures, kFigureFile, 19, 20);
  if (!LoadBoundaries(yotDir, cat.boundaries))
    return Failed(result, DataFileStep::Boundaries, kBoundaryFile, 21, 20);
  if (!LoadLabels(yotDir, cat.labels)) return Failed(result, DataFileStep::Labels, kLabelFile, 22, 20);
  cat.dsNames = LoadDsNames(yotDir);

  result.ok = true;
  return result;
}

std::int64_t ParseMemAvailableKb(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  std::size_t pos = 0;
  while (pos < meminfo.size()) {
    std::size_t end = meminfo.find('\n', pos);
    std::string_view line = meminfo.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? meminfo.size() : end + 1;
    // A match at the start of the line is needed; the key further along does not count.
    if (line.substr(0, kKey.size()) != kKey) continue;
    std::int64_t value = 0;
    bool any = false;
    // Blanks before the digits are skipped and the first one after them ends the number: "  2048
    // kB" gives 2048, "2048kB" gives -1.
    for (char c : line.substr(kKey.size())) {
      if (c == ' ' || c == '\t') {
        if (any) break;
        continue;
      }
      if (c < '0' || c > '9') return -1;
      value = value * 10 + (c - '0');
      any = true;
      // Checked after each digit, so the next multiplication by ten still fits in 64 bits.
      if (value > (std::int64_t(1) << 50)) return -1;
    }
    return any ? value : -1;
  }
  return -1;
}

std::int64_t FreeKbOrPlenty(std::int64_t kb) {
  constexpr std::int64_t kPlenty = std::int64_t(1) << 40;
  return kb < 0 ? kPlenty : kb;
}

std::int64_t ReadMemAvailableKb() {
  std::ifstream in("/proc/meminfo");
  if (!in) return -1;
  std::ostringstream text;
  text << in.rdbuf();
  return ParseMemAvailableKb(text.str());
}

}  // namespace yot
