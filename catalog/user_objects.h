// The user objects file: the user's own objects, one a line, as
//   type  RA-hours RA-minutes  Dec-degrees Dec-minutes  magnitude  name
// read into a table of at most 4000 entries that the chart draws and the search finds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"

namespace yot {

inline constexpr std::size_t kMaxUserObjects = 4000;

// One entry: type 0..8 (0 a star, 1..6 the deep-sky classes, 7 a disc, 8 a cross), the
// J2000 place, the magnitude byte round((magnitude + 2) × 10) and the name (15 characters).
struct UserObject {
  std::uint8_t type = 0;
  SkyPoint point;
  std::uint8_t magnitude = 0;
  CountedString<15> name;
};

// Reads the file at path into objects, entry n from line n.
// Returns −1 when the file cannot be opened (objects is emptied), 0 at the first bad line
// (objects keeps the good lines before it; a file without lines also gives 0), otherwise
// the number of entries. A line is bad when a value cannot be read, when it is line 4001
// or later, or when the type is not 0..8, the right ascension not 0 ≤ h + m/60 < 24, the
// declination beyond ±90° or the magnitude outside −2..20. The declination is negative
// when its degrees or its minutes are (so 0° 30′ south is written "0 -30"). The name is
// what follows the magnitude and one separator character, at most 20 characters, of
// which 15 are kept.
int ReadUserObjects(const std::string& path, std::vector<UserObject>& objects);

// The line on which a reader that returned 0 stopped: the good lines plus one.
inline std::size_t BadUserObjectLine(const std::vector<UserObject>& objects) { return objects.size() + 1; }

}  // namespace yot
