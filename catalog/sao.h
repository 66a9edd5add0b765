// The SAO star database: "SAO1.YOT" (positions) and "SAO2.YOT" (numbers and spectral
// types), 42 zones of declination and right ascension, read zone by zone into four
// round-robin memory slots.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "catalog/catalog_files.h"
#include "catalog/records.h"

namespace yot {

inline constexpr const char* kSaoPositionFile = "SAO1.YOT";
inline constexpr const char* kSaoDetailFile = "SAO2.YOT";

constexpr int kSaoZoneCount = 42;
constexpr int kSaoSlotCount = 4;
constexpr std::size_t kSaoSlotBytes = 60005;  // room for 12001 records
constexpr std::size_t kSaoSlotRecords = kSaoSlotBytes / sizeof(StarPositionRecord);
constexpr int kSaoMinimumFreeKb = 684;

// One zone of the built-in table: bounds in whole hours and whole degrees.
struct SaoZone {
  int raFromHours;
  int raToHours;
  int decFromDegrees;
  int decToDegrees;
  int count;
};
// Zone k (1..42); nothing outside.
const SaoZone* SaoZoneInfo(int zone);
// Record number in the files of the first star of zone k: the sum of the counts before it.
std::int32_t SaoZoneFirstRecord(int zone);
std::int32_t SaoTotalRecords();  // 245,654

// The box test shared by the SAO zones and the catalogue regions: the range
// raLow..raHigh (SkyRa units, raHigh may be 65520), decLow..decHigh against the
// visible box. With a pole inside the view only the declinations must overlap;
// otherwise both ranges must, a wrapping box passing any range that reaches either part.
template <typename Box>
bool RangeInView(std::int32_t raLow, std::int32_t raHigh, std::int32_t decLow, std::int32_t decHigh,
                 const Box& box) {
  auto units = [](auto v) -> std::int32_t {
    if constexpr (requires { v.units; }) return static_cast<std::int32_t>(v.units);
    else return static_cast<std::int32_t>(v);
  };
  const std::int32_t raMin = units(box.raMin), raMax = units(box.raMax);
  const std::int32_t decMin = units(box.decMin), decMax = units(box.decMax);
  if (decHigh < decMin || decLow > decMax) return false;
  if (box.poleInside) return true;
  if (box.wraps) return raHigh >= raMin || raLow <= raMax;
  return raHigh >= raMin && raLow <= raMax;
}

template <typename Box>
bool SaoZoneInView(int zone, const Box& box) {
  const SaoZone* z = SaoZoneInfo(zone);
  if (!z) return false;
  return RangeInView(z->raFromHours * SkyRa::kPerHour, z->raToHours * SkyRa::kPerHour,
                     z->decFromDegrees * SkyDec::kPerDegree, z->decToDegrees * SkyDec::kPerDegree, box);
}

class SaoDatabase {
public:
  // Opens "SAO1.YOT" and "SAO2.YOT" in dir. Returns whether the position file opened;
  // the details are available when the second one opened too.
  bool Open(const std::filesystem::path& dir);
  // Allocates the four zone slots and enables the database (the memory check is the caller's).
  void Enable();
  void Close();

  bool PositionsOpen() const { return positions_ != nullptr; }
  bool Enabled() const { return enabled_; }
  bool DetailsAvailable() const { return details_ != nullptr; }

  // Slot 1..4 holding the zone's records, reading them when the zone is not cached;
  // 0 when disabled, for a zone outside 1..42, or after a read error (which disables
  // the database for the rest of the run).
  int FetchSaoZone(int zone);
  // The records of a slot filled by FetchSaoZone; empty for an empty slot.
  std::span<const StarPositionRecord> SlotRecords(int slot) const;
  int SlotZone(int slot) const;

  [[nodiscard]] bool ReadSaoDetails(int zone, int index, SaoDetailRecord& out);
  [[nodiscard]] bool ReadSaoRecord(int zone, int index, StarPositionRecord& out);

  int ZoneReads() const { return zoneReads_; }

private:
  struct Slot {
    std::vector<StarPositionRecord> records;
    int zone = 0;
  };
  FileHandle positions_;
  FileHandle details_;
  bool enabled_ = false;
  std::array<Slot, kSaoSlotCount> slots_{};
  int nextSlot_ = 0;  // index of the slot to replace next, 0..3
  int zoneReads_ = 0;
};

}  // namespace yot
