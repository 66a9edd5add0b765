// The data files read at start-up, in their fixed order, with the record counts the
// loaders require, the memory checks of the optional star databases and the messages
// a failure shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/messages.h"
#include "base/sine_table.h"
#include "catalog/catalog_files.h"
#include "catalog/gsc.h"
#include "catalog/sao.h"

namespace yot {

// The steps of the loading order, numbered as they run.
enum class DataFileStep {
  None = 0,
  BrightStars = 1,     // "YBSC1.YOT", required: messages 11, 12
  StarDetails = 2,     // "YBSC2.YOT", kept open, optional
  DeepSkyDetails = 3,  // "DEEPSKY2.YOT", kept open, optional
  Sao = 4,             // "SAO1.YOT", "SAO2.YOT", optional, memory check
  Gsc = 5,             // "REGIONS.YOT", optional, memory check
  DeepSky = 6,         // "DEEPSKY1.YOT", required: messages 15, 16
  Messier = 7,         // "MESSIER.YOT", required: messages 15, 16
  SineTable = 8,       // "MATH.YOT", required: messages 17, 18
  Figures = 9,         // "CONS.YOT", required: messages 19, 20
  Boundaries = 10,     // "BOUNDS.YOT", required: messages 21, 20
  Labels = 11,         // "LABELS.YOT", required: messages 22, 20
  DsNames = 12,        // "DSNAMES.YOT", never fails
};

constexpr std::int64_t kSaoFreeKbNeeded = 684;
// Free memory the catalogue cache needs: N × 95 + 584 KB for N region slots.
constexpr std::int64_t GscFreeKbNeeded(int slots) { return std::int64_t(slots) * kGscSlotKb + kGscBaseFreeKb; }

// An optional database that was left out, and why.
struct LeftOutDatabase {
  enum class Reason { NotPresent, LowMemory };
  DataFileStep step = DataFileStep::None;
  Reason reason = Reason::NotPresent;
  // Messages 13 and 14 when the user is told (low memory); 0 when nothing is shown.
  int firstMessage = 0;
  int secondMessage = 0;
  std::int64_t freeKb = 0;
  std::int64_t neededKb = 0;
};

struct DataLoadResult {
  // False: a required file failed; its two messages are shown and the program ends.
  bool ok = false;
  DataFileStep failedStep = DataFileStep::None;
  std::string failedFile;
  int firstMessage = 0;
  int secondMessage = 0;
  // Optional databases left out, in loading order; those with messages are shown as
  // warnings while start-up goes on.
  std::vector<LeftOutDatabase> leftOut;
};

// The two messages of a failure (or of a left-out database) on two lines, as the box shows them.
inline std::string DataLoadMessageText(int firstMessage, int secondMessage) {
  return std::string(Message(firstMessage)) + "\r\n" + std::string(Message(secondMessage));
}

// Everything the loading order fills, kept for the run.
struct DataFiles {
  CatalogueData catalogues;
  StarDetailsFile starDetails;
  DeepSkyDetailsFile deepSkyDetails;
  SaoDatabase sao;
  GscDatabase gsc;
  SineTable sine;
};

struct DataLoadOptions {
  // Free memory in KB measured at start (the SAO check uses it).
  std::int64_t startFreeKb = 0;
  // Free memory in KB now, measured again for the catalogue-cache check; when not set
  // the start figure is used.
  std::function<std::int64_t()> freeKbNow;
  int gscRamCacheRegions = 1;  // GscRamCacheRegions
};

// Opens and reads the data files of `yotDir` in the loading order. Stops at the first
// required file that fails and says which, with its message numbers.
DataLoadResult LoadDataFiles(const std::filesystem::path& yotDir, const DataLoadOptions& options, DataFiles& out);

// The "MemAvailable" figure of /proc/meminfo text in KB; −1 when it is not there.
std::int64_t ParseMemAvailableKb(std::string_view meminfo);
// The same read from /proc/meminfo; −1 when it cannot be read.
std::int64_t ReadMemAvailableKb();
// A free-memory reading for the memory checks: a system that does not report its free
// memory (a negative reading) is taken to have enough.
std::int64_t FreeKbOrPlenty(std::int64_t kb);

}  // namespace yot
