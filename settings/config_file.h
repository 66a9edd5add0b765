// The configuration file: exactly the 7938 bytes of the settings record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "settings/settings_record.h"

namespace yot {

// Reads a configuration file into settings. The file is accepted when at least 7938
// bytes can be read and its first word is 0xC3B5; bytes beyond 7938 are ignored.
// On any failure returns false and leaves settings untouched. A file that is read is
// checked (ResetInvalidSettings): the names of the fields set back to their defaults go
// to resetFields, for the caller to tell the user.
bool ReadConfig(const std::string& path, SettingsRecord& settings,
                std::vector<std::string>* resetFields = nullptr);

// Writes the 7938 bytes of settings to path, atomically (see WriteFileAtomically).
// Returns false on any failure; the old file is then as it was.
bool WriteConfig(const std::string& path, const SettingsRecord& settings);

}  // namespace yot
