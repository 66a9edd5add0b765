// The configuration file: exactly the 7938 bytes of the settings record.
#pragma once

#include <string>
#include <string_view>

#include "app/settings_record.h"

namespace yot {

// Reads a configuration file into settings. The file is accepted when at least 7938
// bytes can be read and its first word is 0xC3B5; bytes beyond 7938 are ignored.
// On any failure returns false and leaves settings untouched.
bool ReadConfig(const std::string& path, SettingsRecord& settings);

// Writes the 7938 bytes of settings to path, atomically (see WriteFileAtomically).
// Returns false on any failure; the old file is then as it was.
bool WriteConfig(const std::string& path, const SettingsRecord& settings);

// Writes bytes to path so that the file is either the old one or the complete new
// one: a temporary file is written in the same directory, flushed and closed, then
// renamed over the target. The target may be a new file; an existing target that is
// not a regular file (a directory, a device) or is not writable by its owner is never
// replaced. A symbolic link is followed, so that the link stays and its file is
// replaced. An existing file's permissions carry over to the new one. On failure the
// temporary file is removed and false is returned.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// The path made absolute and normalised ("a/../b.cfg" in /home/u gives /home/u/b.cfg).
// Case is kept: paths are case-sensitive on this platform.
std::string FullPath(const std::string& path);

}  // namespace yot
