/*
 * Edits the table of sites in the caller's memory and decides which file a save goes to. Adding,
 * finding and deleting touch no file, so changes last only once SaveLocationTable has written
 * them. Sorting ignores case, while finding and deleting compare the stored text exactly, so a
 * name must be passed back just as the sorted list gave it.
 */
#include "settings/location_table.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "settings/profile.h"

namespace yot {

namespace {

// Names that differ only in case compare equal, and the stable sort then keeps their table order.
// The casts matter because tolower is undefined for a negative char, which any byte above 127 is
// where char is signed.
bool NameLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// Whether path names a file inside folder (after resolving "..", links and a trailing
// slash); false when either cannot be resolved or folder is empty.
bool LiesIn(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  // weakly_canonical resolves the part of the path that exists, so a file not yet written can be
  // tested too.
  std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  const std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
  if (ec) return false;
  // A trailing slash leaves an empty last component; dropping it makes base end in the folder's
  // own name.
  if (!base.has_filename()) base = base.parent_path();
  const std::filesystem::path relative = file.lexically_relative(base);
  // Against "/data", "/data/sub/x" gives "sub/x" and is inside, while "/home/x" gives "../home/x"
  // and is outside. An empty result means that no relative path exists.
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::vector<std::string> SortedLocationNames(const LocationTable& table) {
  std::vector<std::string> names;
  names.reserve(table.size());
  for (const LocationEntry& entry : table) names.push_back(entry.Name.Str());
  std::stable_sort(names.begin(), names.end(), NameLess);
  return names;
}

// Searching from the end makes the newest of several equal names win. The pointer leads into the
// vector, so adding or deleting sites may leave it dangling.
const LocationEntry* FindLastLocation(const LocationTable& table, std::string_view name) {
  for (auto it = table.rbegin(); it != table.rend(); ++it)
    if (it->Name.Str() == name) return &*it;
  return nullptr;
}

bool AddLocation(LocationTable& table, long double latitudeDegrees, long double longitudeDegrees,
                 long double timeZoneHours, std::string_view name) {
  if (table.size() >= kMaxLocations) return false;
  LocationEntry entry;
  entry.Latitude = latitudeDegrees;
  entry.Longitude = longitudeDegrees;
  entry.TimeZone = timeZoneHours;
  entry.Name.AssignClean(name.substr(0, std::min(name.size(), kLocationNameLength)));
  table.push_back(entry);
  return true;
}

std::size_t DeleteLocations(LocationTable& table, std::string_view name) {
  const std::size_t before = table.size();
  std::erase_if(table, [name](const LocationEntry& e) { return e.Name.Str() == name; });
  return before - table.size();
}

LocationSaveResult SaveLocationTable(const std::string& path, const LocationTable& table,
                                     const std::string& configDir, const std::string& programDir) {
  const std::string fallback = configDir.empty() ? std::string() : WithTrailingSlash(configDir) + "location.yot";
  // A fallback that itself lies in the program folder would gain nothing, so the requested path is
  // then tried as usual.
  const bool programFile = !fallback.empty() && LiesIn(path, programDir) && !LiesIn(fallback, programDir);
  if (!programFile && WriteLocationFile(path, table)) return {true, path, false};
  if (fallback.empty()) return {false, path, false};
  std::error_code ec;
  // When both names lead to one file, a second attempt would only repeat the first. An error here,
  // such as a missing file, counts as different.
  if (std::filesystem::equivalent(path, fallback, ec)) return {false, path, false};
  // The error is not looked at: without the directory the next write fails and reports it.
  std::filesystem::create_directories(configDir, ec);
  if (WriteLocationFile(fallback, table)) return {true, fallback, true};
  return {false, path, false};
}

}  // namespace yot
