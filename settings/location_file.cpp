/*
 * Reads and writes the table of sites as text, one site per line: latitude, longitude, time zone,
 * name. Reading is all or nothing, as one bad line rejects the file and leaves the caller's table
 * alone. Writing formats the whole table in memory first and then hands it over for one atomic
 * write.
 */
#include "settings/location_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>

#include "base/file_io.h"
#include "text/format.h"

namespace yot {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool ParseLine(std::string_view line, LocationEntry& entry) {
  std::size_t pos = 0;
  long double latitude = 0, longitude = 0, timeZone = 0;
  if (!ReadDecimalNumber(line, pos, latitude)) return false;
  // The number must end at a blank, so "12.5x" is refused instead of being read as 12.5.
  if (pos >= line.size() || !IsBlank(line[pos])) return false;
  if (!ReadDecimalNumber(line, pos, longitude)) return false;
  if (pos >= line.size() || !IsBlank(line[pos])) return false;
  if (!ReadDecimalNumber(line, pos, timeZone)) return false;
  if (std::fabs(latitude) > 90 || std::fabs(longitude) > 360 || std::fabs(timeZone) > 24)
    return false;
  entry.Latitude = latitude;
  entry.Longitude = longitude;
  entry.TimeZone = timeZone;
  // One separator character, then the name.
  std::string_view name = pos + 1 < line.size() ? line.substr(pos + 1) : std::string_view();
  // A line that ends after the time zone gives an empty name; a longer name is cut to 25
  // characters.
  entry.Name.AssignClean(name.substr(0, std::min<std::size_t>(name.size(), 25)));
  return true;
}

std::string Fixed(long double value, int decimals) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                              decimals);
  return std::string(buffer, result.ptr);
}

}  // namespace

bool ReadLocationFile(const std::string& path, LocationTable& table) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  LocationTable read;
  std::string line;
  // The size is tested first, so lines after a full table are neither read nor checked.
  while (read.size() < kMaxLocations && std::getline(file, line)) {
    // The file is opened in binary mode, so CR LF line ends leave a carriage return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    LocationEntry entry;
    if (!ParseLine(line, entry)) return false;
    read.push_back(entry);
  }
  if (file.bad()) return false;
  table = std::move(read);
  return true;
}

std::string FormatLocationLine(const LocationEntry& entry) {
  // The time zone has one decimal, or two for the zones of quarter hours (Nepal's -5.75),
  // which one decimal would move by three minutes at every save.
  const long double zone = entry.TimeZone.Value();
  // For example, 5.5 gives 55, a whole number, and is written "5.5"; -5.75 gives -57.5, which is
  // 0.5 from a whole number, and keeps two decimals. The tolerance absorbs the rounding of tenths
  // that binary cannot hold exactly.
  const bool tenths = std::fabs(zone * 10 - std::nearbyint(zone * 10)) < 1e-6L;
  return Fixed(entry.Latitude.Value(), 5) + " " + Fixed(entry.Longitude.Value(), 5) + " " +
         Fixed(zone, tenths ? 1 : 2) + " " + entry.Name.Str();
}

bool WriteLocationFile(const std::string& path, const LocationTable& table) {
  std::string text;
  std::size_t count = std::min(table.size(), kMaxLocations);
  for (std::size_t i = 0; i < count; ++i) text += FormatLocationLine(table[i]) + "\n";
  return WriteFileAtomically(path, text);
}

}  // namespace yot
