// The Guide Star Catalog database: the region index "REGIONS.YOT", the region files
// of the catalogue's CD (ASCII-table records of 45 bytes), the program's own region
// files (CD or disk cache, same format) and the memory cache of regions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/messages.h"
#include "settings/settings_record.h"
#include "catalog/records.h"
#include "catalog/sao.h"

namespace yot {

inline constexpr const char* kGscIndexFile = "REGIONS.YOT";
constexpr int kGscRegionCount = 9537;
constexpr std::size_t kGscIndexBytes = 85833;  // 9537 codes + 4 × 9537 words
constexpr int kGscMaxStarsPerRegion = 5000;
constexpr std::size_t kGscCacheHeaderBytes = 201;
constexpr std::size_t kGscCdRecordBytes = 45;
constexpr int kGscCdRowCountRecord = 71;  // the header card with the number of rows
constexpr int kGscCdFirstRowRecord = 192;
constexpr int kGscSlotKb = 95;            // 55000 + 40000 bytes per memory slot
constexpr int kGscBaseFreeKb = 584;

// Zone directory of a zone code 0..23 ("N8230" .. "S8230"); empty outside.
std::string_view GscZoneDirectory(int code);

// The region index, loaded whole.
struct GscRegionIndex {
  std::vector<std::uint8_t> zoneCode;  // 9537, element n − 1 is region n
  std::vector<std::uint16_t> raLow, raHigh;
  std::vector<std::int16_t> decLow, decHigh;
  bool Loaded() const { return zoneCode.size() == kGscRegionCount; }
};
[[nodiscard]] bool LoadGscRegionIndex(const std::filesystem::path& path, GscRegionIndex& out);
// The 85,833 bytes of the index file for an index (the gsc-index builder writes them).
std::vector<std::uint8_t> EncodeGscRegionIndex(const GscRegionIndex& index);

// Where the regions come from. The program's own paths end in a directory; the
// catalogue CD's root stands for the drive letter `GscCdDrive` ("<root>/GSC/N8230/0017.GSC").
struct GscPaths {
  std::filesystem::path cacheDir;  // GSCCacheDir
  std::filesystem::path ownCdDir;  // GSCYOTCDDir
  std::filesystem::path cdRoot;    // GSCCDPath: the directory that stands for the CD drive
};

// File names of region n (1..9537) in zone code c.
std::filesystem::path GscCdFile(const std::filesystem::path& cdRoot, int zoneCode, int region);
std::filesystem::path GscCacheFile(const std::filesystem::path& dir, int zoneCode, int region);

// One region as read from a catalogue CD file (45-byte records), or why not.
enum class GscReadStatus { Ok, NotFound, OpenError, BadFile };
struct GscRegionStars {
  std::vector<GscStarRecord> stars;
  std::vector<GscDetailRecord> details;
};
// Parses a catalogue CD region file: rows of class 0, the first row of each star
// number, at most 5000 stars, magnitude byte ≤ codeLimit.
GscReadStatus ReadGscCdRegion(const std::filesystem::path& file, int codeLimit, GscRegionStars& out);
// Reads a cache file (201-byte header, stars, details).
GscReadStatus ReadGscCacheRegion(const std::filesystem::path& file, GscRegionStars& out);
// Writes a cache file atomically; an incomplete file is removed. Creates the zone
// directory when it is missing.
[[nodiscard]] bool WriteGscCacheRegion(const std::filesystem::path& file, const GscRegionStars& region);

// The magnitude-byte limit for a chart limit: round((max(limit, 10) + 2) × 10).
int GscCodeLimit(long double magLimit);

struct GscStarDetailsResult {
  bool found = false;
  long double raHours = 0;
  long double decDegrees = 0;
  long double magnitude = 0;
  GscDetailRecord detail;
};

// Fields of a range of the Read GSC Regions dialog that can be refused.
enum class GscRangeField { None, RaFrom, RaTo, DecFrom, DecTo };
GscRangeField CheckGscRange(long double raFromHours, long double raToHours, long double decFromDegrees,
                            long double decToDegrees);
enum class GscSource { OwnCd, CatalogueCd };

// "Reading Region: 17" (message 320) or "Purging Region: 17" (message 321).
inline std::string GscProgressText(bool reading, int region) {
  return std::string(Message(reading ? 320 : 321)) + ": " + std::to_string(region);
}

class GscDatabase {
public:
  // Takes the loaded index and sets up `slots` memory slots (GscRamCacheRegions).
  void Enable(GscRegionIndex index, int slots);
  bool Enabled() const { return index_.Loaded() && !slots_.empty(); }
  // Follows a new RAM cache size (GscRamCacheRegions) while the program runs: the slots
  // are allocated again for the new count and start empty, so that the round-robin
  // counter never points past what is allocated.
  void ResizeCache(int slots);
  const GscRegionIndex& Index() const { return index_; }
  int SlotCount() const { return static_cast<int>(slots_.size()); }

  template <typename Box>
  bool GscRegionInView(int region, const Box& box) const {
    if (region < 1 || region > kGscRegionCount || !index_.Loaded()) return false;
    const std::size_t n = static_cast<std::size_t>(region - 1);
    return RangeInView(index_.raLow[n], index_.raHigh[n], index_.decLow[n], index_.decHigh[n], box);
  }

  // > 0: stars available in LastSlot(); 0: region not available; −1: error, stop.
  // May switch GscUseOwnCd or GscUseStsciCd off in `settings` after an open error
  // other than "not found".
  int FetchGscRegion(int region, long double magLimit, SettingsRecord& settings, const GscPaths& paths);
  int LastSlot() const { return lastSlot_; }  // 1..N
  std::span<const GscStarRecord> SlotStars(int slot) const;
  std::span<const GscDetailRecord> SlotDetails(int slot) const;

  GscStarDetailsResult GscStarDetails(int region, int starNumber, SettingsRecord& settings,
                                      const GscPaths& paths);

  // The range operations of the Read GSC Regions dialog. `progress` is told each region
  // number before it is read or purged (the dialog shows GscProgressText). Reading
  // writes every region of the range to the disk cache, those already held in memory
  // too, and returns false when the range is refused (CheckGscRange) or a fetch reported an
  // error (−1) and the operation stopped; the three source settings are restored.
  bool ReadGscRegions(long double raFromHours, long double raToHours, long double decFromDegrees,
                      long double decToDegrees, GscSource source, SettingsRecord& settings,
                      const GscPaths& paths, const std::function<void(int)>& progress);
  void PurgeGscRegions(long double raFromHours, long double raToHours, long double decFromDegrees,
                       long double decToDegrees, const GscPaths& paths, const std::function<void(int)>& progress);

  // File opens so far (a cached region touches none).
  int FileOpens() const { return fileOpens_; }

private:
  // Empty slots for `slots` regions, each with room for a full region; the ring starts again.
  void AllocateSlots(int slots);
  struct Slot {
    GscRegionStars data;
    int region = 0;
  };
  bool RegionOverlaps(int region, long double raFromHours, long double raToHours, long double decFromDegrees,
                      long double decToDegrees) const;
  GscRegionIndex index_;
  std::vector<Slot> slots_;
  int nextSlot_ = 0;
  int lastSlot_ = 0;
  int fileOpens_ = 0;
};

}  // namespace yot
