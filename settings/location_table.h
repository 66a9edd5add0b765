// What the Geographic Location command does with the table of sites while its dialog is
// open: the list it shows, choosing, adding and deleting sites, and saving the table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/location_file.h"

namespace yot {

// A site name holds at most 25 characters in the table and the file.
constexpr std::size_t kLocationNameLength = 25;

// The names of the table, sorted as the list box shows them: letters compared without
// regard to case, equal names in table order.
std::vector<std::string> SortedLocationNames(const LocationTable& table);

// The last entry whose name is exactly name; nullptr when there is none.
const LocationEntry* FindLastLocation(const LocationTable& table, std::string_view name);

// Appends a site with its name cut to 25 characters; false, the table as it was, when
// it already holds 500 entries. The stored name is what the list must show, so that the
// entry can be chosen and deleted by it.
bool AddLocation(LocationTable& table, long double latitudeDegrees, long double longitudeDegrees,
                 long double timeZoneHours, std::string_view name);

// Removes every entry whose name is exactly name, the others keeping their order;
// returns how many went.
std::size_t DeleteLocations(LocationTable& table, std::string_view name);

// Where a saved table went.
struct LocationSaveResult {
  bool ok = false;
  std::string path;    // the file written (the one asked for, or the fallback)
  bool moved = false;  // written to the fallback because the file asked for could not be
};

// Writes the table to path. When path lies in the program's own data folder (read-only
// once installed, replaced by every update) or cannot be written, the table goes to
// "location.yot" in the user's configuration directory instead, so that the user's sites
// are neither lost nor written among the program's files; the caller then points
// LocationFile there. ok is false only when neither could be written.
LocationSaveResult SaveLocationTable(const std::string& path, const LocationTable& table,
                                     const std::string& configDir, const std::string& programDir = {});

}  // namespace yot
