// Whole-file writes and path normalisation shared by every file the program writes.
#pragma once

#include <string>
#include <string_view>

namespace yot {

// Writes bytes to path so that the file is either the old one or the complete new
// one, even across a power cut: a temporary file is written in the same directory,
// synced to the disk and closed, then renamed over the target, and the directory is
// synced after the rename. The target may be a new file; an existing target that is
// not a regular file (a directory, a device) or is not writable by its owner is never
// replaced. A symbolic link is followed, so that the link stays and its file is
// replaced. An existing file's permissions carry over to the new one. On failure the
// temporary file is removed and false is returned.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// The path made absolute and normalised ("a/../b.cfg" in /home/u gives /home/u/b.cfg).
// Case is kept: paths are case-sensitive on this platform.
std::string FullPath(const std::string& path);

}  // namespace yot
