/*
 * Finds star records by zone and index and serves them in two ways. FetchSaoZone loads a whole
 * zone of positions into one of the memory slots, which SlotRecords then exposes; this needs Open
 * and then Enable. ReadSaoDetails and ReadSaoRecord read a single record straight from the files
 * and need only Open. Both ways take their file offsets from the zone table.
 */
#include "catalog/sao.h"

namespace yot {

namespace {

// The order must be that of the zones in the files, because a zone's offset is the sum of the
// counts before it. Entry 0 is zone 1.
constexpr SaoZone kZones[kSaoZoneCount] = {
    {0, 2, -15, 15, 3390},   {2, 4, -15, 15, 3463},   {4, 6, -15, 15, 4910},   {6, 8, -15, 15, 7836},
    {8, 10, -15, 15, 5206},  {10, 12, -15, 15, 3416}, {12, 14, -15, 15, 3148}, {14, 16, -15, 15, 3389},
    {16, 18, -15, 15, 4026}, {18, 20, -15, 15, 6238}, {20, 22, -15, 15, 5410}, {22, 24, -15, 15, 3673},
    {0, 3, 15, 45, 6283},    {3, 6, 15, 45, 6579},    {6, 9, 15, 45, 7634},    {9, 12, 15, 45, 4473},
    {12, 15, 15, 45, 4371},  {15, 18, 15, 45, 5741},  {18, 21, 15, 45, 11104}, {21, 24, 15, 45, 7546},
    {0, 4, 45, 75, 7389},    {4, 8, 45, 75, 5234},    {8, 12, 45, 75, 4087},   {12, 16, 45, 75, 3975},
    {16, 20, 45, 75, 6039},  {20, 24, 45, 75, 8762},  {0, 24, 75, 90, 7579},   {0, 3, -45, -15, 4942},
    {3, 6, -45, -15, 6692},  {6, 9, -45, -15, 11892}, {9, 12, -45, -15, 8447}, {12, 15, -45, -15, 7174},
    {15, 18, -45, -15, 8362}, {18, 21, -45, -15, 8825}, {21, 24, -45, -15, 5582}, {0, 4, -75, -45, 3035},
    {4, 8, -75, -45, 4465},  {8, 12, -75, -45, 7120}, {12, 16, -75, -45, 6866}, {16, 20, -75, -45, 6113},
    {20, 24, -75, -45, 3536}, {0, 24, -90, -75, 1702},
};

constexpr std::int32_t TotalOfZones() {
  std::int32_t n = 0;
  for (const auto& z : kZones) n += z.count;
  return n;
}
// A wrong count would shift the offset of every later zone, so the sum is checked when compiling.
static_assert(TotalOfZones() == 245654);

bool ReadRecordAt(std::FILE* f, std::int64_t recordNumber, std::size_t size, void* out) {
  if (!f || recordNumber < 0) return false;
  if (std::fseek(f, static_cast<long>(recordNumber * std::int64_t(size)), SEEK_SET) != 0) return false;
  return std::fread(out, size, 1, f) == 1;
}

}  // namespace

const SaoZone* SaoZoneInfo(int zone) {
  if (zone < 1 || zone > kSaoZoneCount) return nullptr;
  return &kZones[zone - 1];
}

// Zone 3 starts at 3390 + 3463 = 6853; zone 1 starts at 0.
std::int32_t SaoZoneFirstRecord(int zone) {
  std::int32_t first = 0;
  for (int k = 1; k < zone && k <= kSaoZoneCount; ++k) first += kZones[k - 1].count;
  return first;
}

std::int32_t SaoTotalRecords() { return TotalOfZones(); }

bool SaoDatabase::Open(const std::filesystem::path& dir) {
  positions_ = OpenForReading(dir / kSaoPositionFile);
  details_ = positions_ ? OpenForReading(dir / kSaoDetailFile) : nullptr;
  return PositionsOpen();
}

// Reserving the full slot size here means that loading a zone, at most 11892 records, needs no
// further allocation.
void SaoDatabase::Enable() {
  if (!positions_) return;
  for (Slot& s : slots_) {
    s.records.clear();
    s.records.reserve(kSaoSlotRecords);
    s.zone = 0;
  }
  nextSlot_ = 0;
  enabled_ = true;
}

void SaoDatabase::Close() {
  positions_.reset();
  details_.reset();
  enabled_ = false;
  for (Slot& s : slots_) {
    s.records = {};
    s.zone = 0;
  }
}

int SaoDatabase::FetchSaoZone(int zone) {
  const SaoZone* z = SaoZoneInfo(zone);
  if (!enabled_ || !z) return 0;
  for (int i = 0; i < kSaoSlotCount; ++i)
    if (slots_[i].zone == zone) return i + 1;
  // Slots are replaced in turn, however recently they were used. A span from SlotRecords therefore
  // holds its zone only until that slot comes round again.
  const int index = nextSlot_;
  nextSlot_ = (nextSlot_ + 1) % kSaoSlotCount;
  Slot& slot = slots_[index];
  // The slot counts as empty until the read succeeds, so a failure can't leave the old zone number
  // on overwritten records.
  slot.zone = 0;
  slot.records.resize(static_cast<std::size_t>(z->count));
  ++zoneReads_;
  const long offset = long(SaoZoneFirstRecord(zone)) * long(sizeof(StarPositionRecord));
  if (std::fseek(positions_.get(), offset, SEEK_SET) != 0 ||
      std::fread(slot.records.data(), sizeof(StarPositionRecord), slot.records.size(), positions_.get()) !=
          slot.records.size()) {
    slot.records.clear();
    enabled_ = false;  // the database stays off for the rest of the run
    return 0;
  }
  slot.zone = zone;
  return index + 1;
}

std::span<const StarPositionRecord> SaoDatabase::SlotRecords(int slot) const {
  if (slot < 1 || slot > kSaoSlotCount || slots_[slot - 1].zone == 0) return {};
  return slots_[slot - 1].records;
}

int SaoDatabase::SlotZone(int slot) const {
  if (slot < 1 || slot > kSaoSlotCount) return 0;
  return slots_[slot - 1].zone;
}

// index counts from 0 within the zone: zone 2, index 5 is record 3395. out is left unchanged on
// failure.
bool SaoDatabase::ReadSaoDetails(int zone, int index, SaoDetailRecord& out) {
  const SaoZone* z = SaoZoneInfo(zone);
  if (!z || index < 0 || index >= z->count) return false;
  SaoDetailRecord r;
  if (!ReadRecordAt(details_.get(), std::int64_t(SaoZoneFirstRecord(zone)) + index, sizeof r, &r)) return false;
  out = r;
  return true;
}

bool SaoDatabase::ReadSaoRecord(int zone, int index, StarPositionRecord& out) {
  const SaoZone* z = SaoZoneInfo(zone);
  if (!z || index < 0 || index >= z->count) return false;
  StarPositionRecord r;
  if (!ReadRecordAt(positions_.get(), std::int64_t(SaoZoneFirstRecord(zone)) + index, sizeof r, &r)) return false;
  out = r;
  return true;
}

}  // namespace yot
