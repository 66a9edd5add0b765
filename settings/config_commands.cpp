/*
 * Carries settings between the session and the dialogs that edit them. A dialog works on a copy,
 * and its values reach the session only through the apply or finish function. Paths are cleaned
 * one by one, while the site fields travel as a single block of bytes. The configuration file is
 * not written here.
 */
#include "settings/config_commands.h"

#include <cstddef>
#include <cstring>

namespace yot {

DirectorySetup CurrentDirectorySetup(const ProfilePaths& p) {
  return DirectorySetup{p.ImageFile, p.ImageDir1, p.NotesDir, p.LocationFile,
                        p.ImageDir2, p.UserFile,  p.Editor};
}

void ApplyDirectorySetup(ConfigSession& session, const DirectorySetup& setup) {
  // The values are not upper-cased nor squeezed of their blanks: on a case-sensitive
  // file system that would name another file, so only the outer blanks go.
  ProfilePaths& p = session.Paths();
  p.ImageFile = CleanPathSetting(setup.ImageFile);
  p.ImageDir1 = CleanPathSetting(setup.ImageDir1);
  p.NotesDir = CleanPathSetting(setup.NotesDir);
  p.LocationFile = CleanPathSetting(setup.LocationFile);
  p.ImageDir2 = CleanPathSetting(setup.ImageDir2);
  p.UserFile = CleanPathSetting(setup.UserFile);
  p.Editor = CleanPathSetting(setup.Editor);
  session.SetSettingsChanged(true);
}

void ApplyGscPaths(ConfigSession& session, const std::string& cacheDir, const std::string& cdDir) {
  session.Paths().GSCCacheDir = CleanPathSetting(cacheDir);
  session.Paths().GSCYOTCDDir = CleanPathSetting(cdDir);
}

namespace {
// The site is copied as raw bytes, so SiteSettings must keep the order and packing the record has
// from Latitude on. The assertion fails the build when the two sizes drift apart, since ChartMode
// would no longer follow the block directly.
constexpr std::size_t kSiteOffset = offsetof(SettingsRecord, Latitude);
static_assert(offsetof(SettingsRecord, ChartMode) == kSiteOffset + sizeof(SiteSettings));
}  // namespace

GeographicLocationStart BeginGeographicLocation(ConfigSession& session) {
  GeographicLocationStart start;
  if (!ReadLocationFile(session.Paths().LocationFile, start.table)) {
    start.messages = {60, 61, 62};
    start.table.clear();
    return start;
  }
  SettingsRecord& s = session.Settings();
  // Set in the record before the copy is taken, so that the dialog's copy carries the name too.
  if (!s.LocationSet) s.LocationName.AssignClean("Unknown");
  std::memcpy(&start.site, s.Bytes() + kSiteOffset, sizeof(SiteSettings));
  start.ok = true;
  return start;
}

bool FinishGeographicLocation(ConfigSession& session, const SiteSettings& edited,
                              const LocationTable* changedTable) {
  bool written = true;
  if (changedTable != nullptr)
    written = WriteLocationFile(session.Paths().LocationFile, *changedTable);
  SettingsRecord& s = session.Settings();
  // LocationSet is not part of the copied block, so it needs its own assignment.
  s.LocationSet = true;
  std::memcpy(s.Bytes() + kSiteOffset, &edited, sizeof(SiteSettings));
  session.SetSettingsChanged(true);
  return written;
}

}  // namespace yot
