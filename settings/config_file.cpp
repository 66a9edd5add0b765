#include "settings/config_file.h"

#include <cstdio>
#include <cstring>

#include "settings/settings_fields.h"

namespace yot {

bool ReadConfig(const std::string& path, SettingsRecord& settings,
                std::vector<std::string>* resetFields) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::uint8_t buffer[kSettingsRecordSize];
  std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
  bool readFailed = std::ferror(file) != 0;
  std::fclose(file);
  if (readFailed || got != sizeof buffer) return false;
  if (ReadU16(buffer) != kSettingsMagic) return false;
  // The record is checked before anyone reads it: a value no dialog would store (a time
  // zone of 1e30, an encoder of 0 counts per turn) would otherwise reach the calendar,
  // the chart and the telescope code as it is.
  SettingsRecord loaded{};
  std::memcpy(loaded.Bytes(), buffer, sizeof buffer);
  std::vector<std::string> reset = ResetInvalidSettings(loaded);
  settings = loaded;
  if (resetFields != nullptr) *resetFields = std::move(reset);
  return true;
}

bool WriteConfig(const std::string& path, const SettingsRecord& settings) {
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(settings.Bytes()), kSettingsRecordSize));
}

}  // namespace yot
