// The notes file and the pictures of an identified object, found by the object's name
// key (NameKey) in the notes folder and the two image folders.
//
// A key never leaves its folder: NameKey turns every path or pattern character into "-",
// and the folder is listed and compared name by name, so a designation holding "*", "["
// or ".." matches nothing extra. Notes and pictures filed under the shorter key of older
// versions (LegacyNameKey) are still found when none of the full key exists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yot {

// Most pictures offered for one object.
constexpr std::size_t kMaxImageFiles = 25;

// The notes file of an object: notesDir + key + ".txt", with key the NameKey of the
// designation, or the legacy key's file when only that one exists. notesDir is used as
// given (the caller makes it absolute). Empty when the designation has no key.
std::string NotesFilePath(const std::string& notesDir, std::string_view designation);

// The picture files of an object: in imageDir1, then imageDir2, the files named key or
// key + "." + anything (letters compared without case), first of the primary name, then of
// the secondary; files ending ".txt" are notes, not pictures. At most 25, each folder's in
// name order; the legacy key stands in for a name of which no file was found.
std::vector<std::string> FindImageFiles(const std::vector<std::string>& imageDirs, std::string_view primaryName,
                                        std::string_view secondaryName);

// What a new entry of the notes adds to the file: for a new file the heading lines
// "Object Name: ..." and "Other Name: ..." (each only when there is a name), then every
// time an empty line, the time stamp line and "NOTES:".
std::string NotesEntry(bool newFile, std::string_view primaryName, std::string_view secondaryName,
                       std::string_view timeStamp);

// Appends entry to the notes file, creating it (and its folder) when missing. The whole
// file is written anew atomically, so a failed write leaves the old notes as they were.
bool AppendNotes(const std::string& path, std::string_view entry);

}  // namespace yot
