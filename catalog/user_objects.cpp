/*
 * Loads a text table of the user's own sky objects into memory, one entry for each line. The file
 * is read in one go up to a size cap and cut into lines, and each line is parsed into a place, a
 * magnitude byte and a short name. Reading stops at the first line that fails, so the size of the
 * vector tells the caller which line that was.
 */
#include "catalog/user_objects.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "text/format.h"

namespace yot {

namespace {

// A whole number as the type field: digits with an optional sign, nothing after them
// but a blank.
bool ReadWholeNumber(std::string_view line, std::size_t& pos, long double& value) {
  std::size_t at = pos;
  if (!ReadDecimalNumber(line, at, value) || value != std::trunc(value)) return false;
  const std::string_view text = line.substr(pos, at - pos);
  // The spelling counts as well as the value: "3.0" and "3e0" are whole numbers but are refused.
  // pos moves only on success.
  if (text.find_first_of(".eE") != std::string_view::npos) return false;
  pos = at;
  return true;
}

bool ParseUserObject(std::string_view line, UserObject& object) {
  std::size_t pos = 0;
  long double type = 0, raHours = 0, raMinutes = 0, decDegrees = 0, decMinutes = 0, magnitude = 0;
  if (!ReadWholeNumber(line, pos, type)) return false;
  for (long double* value : {&raHours, &raMinutes, &decDegrees, &decMinutes, &magnitude}) {
    // A blank or tab must stand before each further number, so a line that ends early fails here.
    if (pos >= line.size() || (line[pos] != ' ' && line[pos] != '\t')) return false;
    if (!ReadDecimalNumber(line, pos, *value)) return false;
  }
  if (type < 0 || type > 8) return false;
  const long double ra = raHours + raMinutes / 60;
  // Only the sum is checked, so "1 90" is taken as 2.5 h. The negated test also refuses a NaN.
  if (!(ra >= 0 && ra < 24)) return false;
  // The sizes are added first and the sign is put on afterwards: "-5 30" gives -5.5, not -4.5.
  long double dec = std::fabs(decDegrees) + std::fabs(decMinutes / 60);
  if (decDegrees < 0 || decMinutes < 0) dec = -dec;  // −0 degrees is not negative
  if (!(dec >= -90 && dec <= 90)) return false;
  if (!(magnitude >= -2 && magnitude <= 20)) return false;

  object.type = static_cast<std::uint8_t>(type);
  object.point = SkyPoint{SkyRa::FromHours(ra), SkyDec::FromDegrees(dec)};
  // The range -2..20 maps to 0..220, which fits the byte; 6.5 becomes 85.
  object.magnitude = static_cast<std::uint8_t>(std::lround((magnitude + 2) * 10));
  // One separator character, then the name.
  const std::string_view name = pos + 1 < line.size() ? line.substr(pos + 1, 20) : std::string_view();
  object.name.AssignClean(name.substr(0, 15));
  return true;
}

}  // namespace

int ReadUserObjects(const std::string& path, std::vector<UserObject>& objects) {
  objects.clear();
  std::error_code ec;
  std::ifstream file(path, std::ios::binary);
  if (!file || std::filesystem::is_directory(path, ec)) return -1;
  // 4000 lines of any sensible length fit in 4 MB; a longer file is read that far, and
  // the line cut there is bad.
  constexpr std::size_t kMaxBytes = std::size_t(4) << 20;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // One byte more than needed is asked for, so a count above kMaxBytes shows that the file goes
  // on.
  std::string text(ec ? kMaxBytes + 1 : std::min<std::uintmax_t>(size, kMaxBytes) + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Meeting the end of the file sets eof and fail but not bad, so a short read passes.
  if (file.bad()) return 0;
  text.resize(static_cast<std::size_t>(file.gcount()));
  const bool cut = text.size() > kMaxBytes;

  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      if (cut) return 0;
      end = text.size();
    }
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    UserObject object;
    if (objects.size() >= kMaxUserObjects || !ParseUserObject(line, object)) return 0;
    objects.push_back(object);
    start = end + 1;
  }
  return static_cast<int>(objects.size());
}

}  // namespace yot
