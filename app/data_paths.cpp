/*
 * Tests the stored data directory for the needed catalogue files and falls back on the bundled one
 * when that alone has them. The directory is settled first, because the paths below it are rebased
 * from its old value; the site file fallback runs last and sees the rebased path.
 */
#include "app/data_paths.h"

#include <filesystem>
#include <system_error>

#include "catalog/catalog_files.h"
#include "settings/profile.h"

namespace yot {

namespace {

constexpr const char* kRequiredFiles[] = {kBrightStarFile, kDeepSkyFile, kMessierFile,
                                          kFigureFile,     kBoundaryFile, kLabelFile};
constexpr std::string_view kSiteFileName = "location.yot";

bool IsFile(const std::string& path) {
  // With an error code the test gives false for an unreadable path instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The same directory written two ways ("/a/b" and "/a/b/", or through "..") is one.
bool SameDirectory(std::string_view a, std::string_view b) {
  // Compares text without touching the disk, so a symbolic link to the bundled directory counts as
  // a different one.
  const auto normal = [](std::string_view d) {
    return std::filesystem::path(WithTrailingSlash(d)).lexically_normal().string();
  };
  return normal(a) == normal(b);
}

}  // namespace

bool HoldsDataSet(std::string_view dir) {
  if (dir.empty()) return false;
  const std::string base = WithTrailingSlash(dir);
  for (const char* name : kRequiredFiles)
    if (!IsFile(base + name)) return false;
  return true;
}

std::vector<CorrectedPath> CorrectStaleDataPaths(ConfigSession& session, std::string_view bundledDir) {
  std::vector<CorrectedPath> corrected;
  ProfilePaths& paths = session.Paths();
  // The value is a reference into the session's paths, so its old text is recorded before it is
  // overwritten.
  auto set = [&](std::string_view key, std::string& value, std::string newValue) {
    corrected.push_back({std::string(key), value, newValue});
    value = std::move(newValue);
    session.WriteProfileKey(key, value);
  };

  const std::string bundled = WithTrailingSlash(bundledDir);
  // Copied before YOTDir is replaced, since follow still needs the old prefix.
  const std::string oldYot = WithTrailingSlash(paths.YOTDir);
  if (!bundled.empty() && !SameDirectory(oldYot, bundled) && !HoldsDataSet(oldYot) && HoldsDataSet(bundled)) {
    set("YOTDir", paths.YOTDir, bundled);
    // The paths that were made under the old data directory follow it when the new one
    // holds what they name.
    auto follow = [&](std::string_view key, std::string& value) {
      // The slash at the end of the prefix keeps "/old/data2/x" from matching "/old/data/".
      if (oldYot.empty() || value.compare(0, oldYot.size(), oldYot) != 0 || Exists(value)) return;
      const std::string moved = bundled + value.substr(oldYot.size());
      if (Exists(moved)) set(key, value, moved);
    };
    follow("LocationFile", paths.LocationFile);
    follow("ImageDir1", paths.ImageDir1);
  }
  const std::string bundledSites = bundled + std::string(kSiteFileName);
  if (!bundled.empty() && !IsFile(paths.LocationFile) && IsFile(bundledSites) && paths.LocationFile != bundledSites)
    set("LocationFile", paths.LocationFile, bundledSites);
  return corrected;
}

}  // namespace yot
