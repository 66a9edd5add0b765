// An object's designation as the key of its notes file and its pictures: whatever the
// designation (a catalogue's, a user object's), the files named stay in their folders.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "catalog/identify.h"
#include "catalog/identify_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  namespace fs = std::filesystem;
  const std::string_view designation(reinterpret_cast<const char*>(data), size);
  const fs::path notesDir = fuzz::ScratchFolder() / "notes";
  const fs::path imagesDir = fuzz::ScratchFolder() / "images";
  static const bool made = [&] {
    fs::create_directories(notesDir);
    fs::create_directories(imagesDir);
    for (const char* name : {"M31.jpg", "M31.txt", "NGC7000.png", "a"}) fuzz::InputFile(std::string("images/") + name, data, 0);
    return true;
  }();
  (void)made;
  for (const std::string& key : {NameKey(designation), LegacyNameKey(designation)})
    if (key.find('/') != std::string::npos || key == "." || key == "..") __builtin_trap();
  const std::string notes = NotesFilePath(notesDir.string(), designation);
  if (!notes.empty() && fs::path(notes).parent_path() != notesDir) __builtin_trap();
  for (const std::string& image : FindImageFiles({imagesDir.string()}, designation, designation))
    if (fs::path(image).parent_path() != imagesDir) __builtin_trap();
  NotesEntry(true, designation, designation, "12/25/2026 11:20");
  return 0;
}
