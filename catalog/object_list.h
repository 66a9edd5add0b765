// Object-list files: a text file of designations, one a line, stepped through with Next
// and Previous. A line is read up to 255 characters and normalised as the search
// normalises its text (NormaliseSearchText); a line that is empty after that, or that
// begins with ";", is a comment. The others are the list, numbered from 1.
//
//   ObjectListEntry e = ReadObjectListEntry(path, position + 1);   // Next
//   if (e.found) { position = e.position; SearchObject(e.text, sources); }
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yot {

// Longest line kept; the rest of a longer line is skipped.
constexpr std::size_t kObjectListLineLength = 255;

struct ObjectListLine {
  std::string line;  // as in the file (trailing blanks and the line end removed)
  std::string text;  // normalised, what the search is given
};

// Every list line of the file, in order; nothing when the path is empty or the file
// cannot be opened.
std::vector<ObjectListLine> ReadObjectList(const std::string& path);

struct ObjectListEntry {
  bool found = false;  // false: no file, an unreadable file, or a list without lines
  std::string text;    // normalised
  int position = 0;    // the entry's number, 1-based
};

// Entry `position` (1-based) of the list, reading the file from its start. A position
// past the end wraps: 0 gives the last entry, anything else the first.
ObjectListEntry ReadObjectListEntry(const std::string& path, int position);

}  // namespace yot
