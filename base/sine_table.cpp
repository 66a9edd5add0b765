#include "base/sine_table.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "base/file_io.h"

namespace yot {

SineTable SineTable::Generate() {
  SineTable table;
  const long double pi = std::numbers::pi_v<long double>;
  for (int i = 0; i < kEntries; ++i) {
    // The order of the operations is part of the table: every step rounds in extended
    // precision, and a different order could move an entry that lies near a half.
    long double angle = static_cast<long double>(i) / 2730;
    angle = angle * 15;
    angle = angle * pi;
    angle = angle / 180;
    const long double value = std::sin(angle) * static_cast<long double>(kScale);
    table.entries_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::nearbyintl(value));
  }
  return table;
}

SineTable SineTable::FromBytes(const FileBytes& bytes) {
  SineTable table;
  for (int i = 0; i < kEntries; ++i) table.entries_[static_cast<std::size_t>(i)] = ReadI16(&bytes[2 * static_cast<std::size_t>(i)]);
  return table;
}

SineTable::FileBytes SineTable::ToBytes() const {
  FileBytes bytes{};
  for (int i = 0; i < kEntries; ++i)
    WriteU16(&bytes[2 * static_cast<std::size_t>(i)], static_cast<std::uint16_t>(entries_[static_cast<std::size_t>(i)]));
  return bytes;
}

namespace {

// Entry i as Generate makes it, by the same steps.
std::int16_t ExtendedEntry(int i) {
  const long double pi = std::numbers::pi_v<long double>;
  long double angle = static_cast<long double>(i) / 2730;
  angle = angle * 15;
  angle = angle * pi;
  angle = angle / 180;
  return static_cast<std::int16_t>(std::nearbyintl(std::sin(angle) * static_cast<long double>(SineTable::kScale)));
}

// The table of Generate at a tenth of its cost: each entry is rounded from the sine in
// double precision, which lies within 1e-11 of the extended value, so the rounding is the
// same unless the value is within a hair of a half, where the extended steps decide.
SineTable GenerateQuickly() {
  SineTable::FileBytes bytes{};
  const double step = std::numbers::pi / 180 * 15 / 2730;
  for (int i = 0; i < SineTable::kEntries; ++i) {
    const double value = std::sin(i * step) * SineTable::kScale;
    const double fraction = value - std::floor(value);
    const std::int16_t entry = std::fabs(fraction - 0.5) < 1e-6 ? ExtendedEntry(i) : static_cast<std::int16_t>(std::lround(value));
    WriteU16(&bytes[2 * static_cast<std::size_t>(i)], static_cast<std::uint16_t>(entry));
  }
  return SineTable::FromBytes(bytes);
}

}  // namespace

const SineTable& StandardSineTable() {
  static const SineTable table = GenerateQuickly();
  return table;
}

bool WriteSineTable(const std::string& path, const SineTable& table) {
  const SineTable::FileBytes bytes = table.ToBytes();
  return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

SineTableLoad LoadOrCreateSineTable(const std::string& path) {
  SineTableLoad load;
  load.path = path;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    // Only a file that is certainly absent is made; one that cannot be examined fails.
    if (ec && ec != std::errc::no_such_file_or_directory) {
      load.status = SineTableStatus::ReadFailed;
      return load;
    }
    load.table = SineTable::Generate();
    load.status = WriteSineTable(path, load.table) ? SineTableStatus::Created : SineTableStatus::WriteFailed;
    return load;
  }
  load.status = SineTableStatus::ReadFailed;
  if (!std::filesystem::is_regular_file(status)) return load;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return load;
  SineTable::FileBytes bytes{};
  const bool whole = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::fclose(file);
  if (!whole) return load;
  load.table = SineTable::FromBytes(bytes);
  load.status = SineTableStatus::Read;
  return load;
}

}  // namespace yot
