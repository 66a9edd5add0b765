/*
 * Finds the notes file and the pictures that belong to a designation, and adds entries to the
 * notes. Both searches reduce the designation to its NameKey and turn to the shorter legacy key
 * only when the full one finds nothing. For notes, NotesFilePath gives the path, NotesEntry
 * composes the text and AppendNotes writes it.
 */
#include "catalog/identify_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/file_io.h"
#include "base/messages.h"
#include "catalog/identify.h"

namespace yot {

namespace fs = std::filesystem;

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// A file of the key: the key itself, or the key followed by "." and an extension.
bool NameOfKey(std::string_view fileName, std::string_view key) {
  // For the key "M31", "m31.jpg" belongs but "M310.jpg" does not. An empty key would match names
  // that begin with a dot.
  if (key.empty() || fileName.size() < key.size() || !EqualNoCase(fileName.substr(0, key.size()), key)) return false;
  return fileName.size() == key.size() || fileName[key.size()] == '.';
}

// Keeps notes out of the pictures when both lie in one folder.
bool IsNotes(std::string_view fileName) {
  return fileName.size() >= 4 && EqualNoCase(fileName.substr(fileName.size() - 4), ".txt");
}

// The regular files of dir, in name order; nothing for a missing folder.
std::vector<fs::path> FilesOf(const std::string& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return files;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Separate from ec, so an entry whose type cannot be read is skipped without ending the loop.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) files.push_back(it->path());
  }
  // Directory order is unspecified; sorting keeps the picture order stable.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> ImagesOfKey(const std::vector<std::string>& dirs, std::string_view key) {
  std::vector<std::string> found;
  for (const std::string& dir : dirs)
    for (const fs::path& file : FilesOf(dir)) {
      const std::string name = file.filename().string();
      if (NameOfKey(name, key) && !IsNotes(name)) found.push_back(file.string());
    }
  return found;
}

}  // namespace

std::string NotesFilePath(const std::string& notesDir, std::string_view designation) {
  const std::string key = NameKey(designation);
  if (key.empty()) return {};
  const fs::path dir(notesDir);
  const fs::path full = dir / (key + ".txt");
  std::error_code ec;
  // An existing file under the full key wins, then a legacy one; if neither exists, the full path
  // is returned for a new file.
  if (!fs::exists(full, ec)) {
    const fs::path legacy = dir / (LegacyNameKey(designation) + ".txt");
    if (fs::is_regular_file(legacy, ec)) return legacy.string();
  }
  return full.string();
}

std::vector<std::string> FindImageFiles(const std::vector<std::string>& imageDirs, std::string_view primaryName,
                                        std::string_view secondaryName) {
  std::vector<std::string> files;
  for (std::string_view name : {primaryName, secondaryName}) {
    if (NameKey(name).empty()) continue;
    std::vector<std::string> found = ImagesOfKey(imageDirs, NameKey(name));
    // The legacy key is tried only if no folder holds a picture under the full key.
    if (found.empty() && LegacyNameKey(name) != NameKey(name)) found = ImagesOfKey(imageDirs, LegacyNameKey(name));
    for (std::string& f : found)
      if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(std::move(f));
  }
  // Cut after merging, so the primary name's pictures take precedence.
  if (files.size() > kMaxImageFiles) files.resize(kMaxImageFiles);
  return files;
}

std::string NotesEntry(bool newFile, std::string_view primaryName, std::string_view secondaryName,
                       std::string_view timeStamp) {
  std::string text;
  if (newFile) {
    if (!primaryName.empty()) text += std::string(Message(338)) + " " + std::string(primaryName) + "\n";
    if (!secondaryName.empty()) text += std::string(Message(150)) + " " + std::string(secondaryName) + "\n";
  }
  // A blank line sets each entry off from the text before it.
  text += "\n";
  text += std::string(timeStamp) + "\n";
  text += std::string(Message(192)) + ":\n";
  return text;
}

// Rewrites the whole file with the entry at its end. Any failure to read the old text returns
// before writing, since the write would otherwise replace the notes with the new entry alone.
bool AppendNotes(const std::string& path, std::string_view entry) {
  std::error_code ec;
  std::string text;
  if (fs::exists(path, ec)) {
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return false;
  } else {
    const fs::path dir = fs::path(path).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
  }
  text += entry;
  return WriteFileAtomically(path, text);
}

}  // namespace yot
