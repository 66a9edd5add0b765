#include "settings/profile.h"

namespace yot {

std::optional<std::string> MemoryProfile::Read(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryProfile::Write(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

std::string CutUtf8(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  std::size_t end = maxBytes;
  // Back off over continuation bytes (10xxxxxx) to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

namespace {

std::string_view TrimBlanks(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// One key: its value or the default, as it fits the buffer, written straight back.
std::string ReadAndWriteBack(Profile& profile, std::string_view key, std::string_view fallback) {
  std::optional<std::string> stored = profile.Read(key);
  std::string value = CutUtf8(TrimBlanks(stored ? std::string_view(*stored) : fallback),
                              kProfileValueLength);
  profile.Write(key, value);
  return value;
}

}  // namespace

std::string WithTrailingSlash(std::string_view dir) {
  std::string s(dir);
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

std::string CleanPathSetting(std::string_view value) {
  return CutUtf8(TrimBlanks(value), kProfileValueLength);
}

ProfilePaths ReadProfilePaths(Profile& profile, std::string_view dataDir,
                              std::string_view configDir) {
  ProfilePaths p;
  p.CFGDir = ReadAndWriteBack(profile, "CFGDir", WithTrailingSlash(configDir));
  p.YOTDir = ReadAndWriteBack(profile, "YOTDir", WithTrailingSlash(dataDir));
  // The other defaults are built on the two directories as they were read, so that a
  // user who moved CFGDir finds the notes and caches under it. A stored directory
  // without its final "/" still works as a base.
  const std::string cfg = WithTrailingSlash(p.CFGDir);
  const std::string yot = WithTrailingSlash(p.YOTDir);
  p.ImageFile = ReadAndWriteBack(profile, "ImageFile", kDefaultImageViewer);
  p.ImageDir1 = ReadAndWriteBack(profile, "ImageDir1", yot + "images/");
  p.ImageDir2 = ReadAndWriteBack(profile, "ImageDir2", cfg + "images/");
  p.LocationFile = ReadAndWriteBack(profile, "LocationFile", yot + "location.yot");
  p.NotesDir = ReadAndWriteBack(profile, "NotesDir", cfg + "notes/");
  p.GSCCacheDir = ReadAndWriteBack(profile, "GSCCacheDir", cfg + "gsc/");
  p.GSCYOTCDDir = ReadAndWriteBack(profile, "GSCYOTCDDir", cfg + "gsc/");
  p.UserFile = ReadAndWriteBack(profile, "UserFile", "See User's Manual");
  p.Editor = ReadAndWriteBack(profile, "Editor", kDefaultEditor);
  p.GSCCDPath = ReadAndWriteBack(profile, "GSCCDPath", "");
  profile.Flush();
  return p;
}

bool WriteSavedProfilePaths(Profile& profile, const ProfilePaths& p) {
  profile.Write("ImageFile", p.ImageFile);
  profile.Write("ImageDir1", p.ImageDir1);
  profile.Write("ImageDir2", p.ImageDir2);
  profile.Write("LocationFile", p.LocationFile);
  profile.Write("NotesDir", p.NotesDir);
  profile.Write("GSCCacheDir", p.GSCCacheDir);
  profile.Write("GSCYOTCDDir", p.GSCYOTCDDir);
  profile.Write("UserFile", p.UserFile);
  profile.Write("Editor", p.Editor);
  profile.Write("GSCCDPath", p.GSCCDPath);
  return profile.Flush();
}

}  // namespace yot
