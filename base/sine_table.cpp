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

const SineTable& StandardSineTable() {
  static const SineTable table = SineTable::Generate();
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
