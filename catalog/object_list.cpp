/*
 * Reads a list file into normalised lines and picks one by number. No list is kept between calls,
 * so each step reads the file again and follows changes made to it.
 */
#include "catalog/object_list.h"

#include <filesystem>
#include <fstream>

#include "catalog/search.h"
#include "text/format.h"

namespace yot {

std::vector<ObjectListLine> ReadObjectList(const std::string& path) {
  std::vector<ObjectListLine> lines;
  if (path.empty()) return lines;
  std::error_code ec;
  // On some platforms a directory opens as a stream without an error, so it is turned away first.
  if (std::filesystem::is_directory(path, ec)) return lines;
  std::ifstream file(path, std::ios::binary);
  if (!file) return lines;
  std::string line;
  while (std::getline(file, line)) {
    if (line.size() > kObjectListLineLength) line.resize(kObjectListLineLength);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    // A comment is a line whose squeezed form begins with ";" (blanks before it count for
    // nothing) or is empty.
    const std::string squeezed = SqueezeUpper(line);
    if (squeezed.empty() || squeezed.front() == ';') continue;
    lines.push_back(ObjectListLine{line, NormaliseSearchText(line)});
  }
  return lines;
}

ObjectListEntry ReadObjectListEntry(const std::string& path, int position) {
  const std::vector<ObjectListLine> lines = ReadObjectList(path);
  if (lines.empty()) return {};
  const int count = int(lines.size());
  if (position >= 1 && position <= count) return {true, lines[std::size_t(position - 1)].text, position};
  // With 3 lines, position 0 gives entry 3, and 4 or -1 gives entry 1; the entry's real number is
  // returned for the next step.
  if (position == 0) return {true, lines.back().text, count};
  return {true, lines.front().text, 1};
}

}  // namespace yot
