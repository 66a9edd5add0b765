#include "settings/config_file.h"

#include <cstdio>
#include <cstring>

namespace yot {

bool ReadConfig(const std::string& path, SettingsRecord& settings) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::uint8_t buffer[kSettingsRecordSize];
  std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
  bool readFailed = std::ferror(file) != 0;
  std::fclose(file);
  if (readFailed || got != sizeof buffer) return false;
  if (ReadU16(buffer) != kSettingsMagic) return false;
  std::memcpy(settings.Bytes(), buffer, sizeof buffer);
  return true;
}

bool WriteConfig(const std::string& path, const SettingsRecord& settings) {
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(settings.Bytes()), kSettingsRecordSize));
}

}  // namespace yot
