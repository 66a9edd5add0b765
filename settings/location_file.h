// The geographic location file: a text file of observing sites, one a line.
//
//   <latitude> <longitude> <time zone> <one separator character><name, at most 25 characters>
//
// in the units and signs of Latitude, Longitude and TimeZone (north positive, west
// positive, hours added to local standard time to give UT), e.g.
//   44.60000 63.60000 4.0 Canada:Halifax NS
#pragma once

#include <string>
#include <vector>

#include "base/types.h"

namespace yot {

struct LocationEntry {
  Float48 Latitude;
  Float48 Longitude;
  Float48 TimeZone;
  CountedString<25> Name;
};

constexpr std::size_t kMaxLocations = 500;

// Up to kMaxLocations entries in file order; the entry count is its size.
using LocationTable = std::vector<LocationEntry>;

// Reads at most 500 sites; further lines are not read. Blank lines are skipped. A name
// longer than 25 characters is cut, the rest of its line ignored. Returns false, leaving
// table as it was, when the file cannot be opened or read, or a line does not start with
// three numbers (a latitude beyond ±90, a longitude beyond ±360 or a time zone beyond ±24
// hours counts as unreadable).
bool ReadLocationFile(const std::string& path, LocationTable& table);

// Writes every entry (the first 500): latitude and longitude with 5 decimals, the time
// zone with 1 decimal, no leading blanks, single blanks between, then the name and a line
// end (LF; CR LF is accepted on reading). Written atomically; false on any failure, the old file then as it was.
bool WriteLocationFile(const std::string& path, const LocationTable& table);

// One line of the file as written, without the line end.
std::string FormatLocationLine(const LocationEntry& entry);

}  // namespace yot
