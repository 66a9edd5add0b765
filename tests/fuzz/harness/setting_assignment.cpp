// The settings' Name=Value parser of every --set and of yot config set: an assignment is
// taken or refused whole, and a taken value reads back through the same name.
#include <cstdint>
#include <string_view>

#include "settings/settings_defaults.h"
#include "settings/settings_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SettingsRecord settings{};
  SetDefaults(settings);
  const SettingsRecord before = settings;
  std::string error;
  const bool taken = ApplySetting(settings, text, error);
  if (!taken && std::memcmp(settings.Bytes(), before.Bytes(), kSettingsRecordSize) != 0) __builtin_trap();
  const std::string_view name = text.substr(0, text.find('='));
  std::string value;
  SettingValue(settings, name, value, error);
  return 0;
}
