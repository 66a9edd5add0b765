// The quarter-wave sine table of the chart geometry and its file "MATH.YOT".
//
// Entry i (0..16380) is sin(i/182 degree) × 32760, rounded; entry 16380 (90°) is 32760.
// The angle step, 1/182 degree, is also 1/2730 hour, the unit of SkyRa, so that a right
// ascension is directly a TableAngle. The file holds exactly the 32762 bytes of the
// entries, little-endian in index order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/types.h"

namespace yot {

class SineTable {
public:
  static constexpr int kEntries = 16381;
  static constexpr std::int32_t kScale = 32760;
  static constexpr std::size_t kFileBytes = 2 * kEntries;  // 32762
  using Entries = std::array<std::int16_t, kEntries>;
  using FileBytes = std::array<std::uint8_t, kFileBytes>;

  // The program's own table: for i = 0..16380, round(sin(((i / 2730) × 15) × π / 180) ×
  // 32760) in extended precision, in exactly that order, rounded to nearest with ties to
  // even. Every installation computes the same bytes.
  static SineTable Generate();
  static SineTable FromBytes(const FileBytes& bytes);

  FileBytes ToBytes() const;
  std::int16_t Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  const Entries& entries() const { return entries_; }
  bool operator==(const SineTable&) const = default;

private:
  Entries entries_{};
};

// Sine and cosine of a table angle (1/182 degree, any value: reduced into one turn),
// scaled by 32760. Inline: the chart takes several for every object it projects.
inline std::int32_t TableSin(const SineTable& table, TableAngle angle) {
  std::int32_t c = angle.units % TableAngle::kFullTurn;
  if (c < 0) c += TableAngle::kFullTurn;
  if (c <= 16380) return table.Entry(c);
  if (c <= 32760) return table.Entry(32760 - c);
  if (c <= 49140) return -table.Entry(c - 32760);
  return -table.Entry(65520 - c);
}
inline std::int32_t TableCos(const SineTable& table, TableAngle angle) {
  // Reduced first, so that a + 16380 cannot overflow.
  std::int32_t c = angle.units % TableAngle::kFullTurn;
  return TableSin(table, TableAngle(c + 16380));
}

// The generated table, made once for the run; the same values as every "MATH.YOT" the
// program wrote.
const SineTable& StandardSineTable();

// ---------------------------------------------------------------------------
// "MATH.YOT".

enum class SineTableStatus : std::uint8_t {
  Read,       // the file was read
  Created,    // the file was absent: the table was generated and the file written
  ReadFailed, // the file exists but could not be read whole (short, empty, unreadable)
  WriteFailed // the file was absent and could not be created
};

struct SineTableLoad {
  SineTableStatus status = SineTableStatus::ReadFailed;
  SineTable table;  // valid when ok()
  std::string path;
  bool ok() const { return status == SineTableStatus::Read || status == SineTableStatus::Created; }
};

// Reads the table from path. When no file is there, generates the table and writes it
// atomically. A file that exists is never regenerated: when it is shorter than 32762
// bytes (also when empty) or cannot be read, the load fails. Bytes past 32762 are ignored.
SineTableLoad LoadOrCreateSineTable(const std::string& path);

// Writes the table to path atomically; false on any failure, the old file then as it was.
bool WriteSineTable(const std::string& path, const SineTable& table);

}  // namespace yot
