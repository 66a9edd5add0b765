#include "settings/location_table.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "settings/profile.h"

namespace yot {

namespace {

bool NameLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::vector<std::string> SortedLocationNames(const LocationTable& table) {
  std::vector<std::string> names;
  names.reserve(table.size());
  for (const LocationEntry& entry : table) names.push_back(entry.Name.Str());
  std::stable_sort(names.begin(), names.end(), NameLess);
  return names;
}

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
                                     const std::string& configDir) {
  if (WriteLocationFile(path, table)) return {true, path, false};
  if (configDir.empty()) return {false, path, false};
  const std::string fallback = WithTrailingSlash(configDir) + "location.yot";
  std::error_code ec;
  if (std::filesystem::equivalent(path, fallback, ec)) return {false, path, false};
  std::filesystem::create_directories(configDir, ec);
  if (WriteLocationFile(fallback, table)) return {true, fallback, true};
  return {false, path, false};
}

}  // namespace yot
