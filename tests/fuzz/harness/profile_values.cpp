// The profile's values: one a line, given to the keys in order, then read as the start
// reads them and cleaned as the setup dialogs store them.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "settings/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  const char* const keys[] = {"CFGDir",     "YOTDir",   "ImageFile",   "ImageDir1",   "ImageDir2", "LocationFile",
                              "NotesDir",   "GSCCacheDir", "GSCYOTCDDir", "UserFile", "Editor",    "GSCCDPath"};
  std::string_view text(reinterpret_cast<const char*>(data), size);
  MemoryProfile profile;
  for (const char* key : keys) {
    const std::size_t end = text.find('\n');
    const std::string_view value = text.substr(0, end);
    if (!(value.size() == 1 && value[0] == '-')) profile.Write(key, value);  // "-": the key is absent
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  const ProfilePaths paths = ReadProfilePaths(profile, "/usr/share/yotasphere/", "/home/user/.config/yotasphere/");
  WriteSavedProfilePaths(profile, paths);
  CleanPathSetting(text);
  for (std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(99), std::size_t(255)}) CutUtf8(text, cut);
  WithTrailingSlash(text);
  return 0;
}
