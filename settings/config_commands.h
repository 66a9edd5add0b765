// The core of two commands on the settings outside the configuration file's own
// commands: Directory/File Setup (239) and Geographic Location (109). The dialogs and
// the window's follow-up (user objects, menu, trails, redraw) are the caller's.
#pragma once

#include <string>
#include <vector>

#include "settings/config_session.h"
#include "settings/location_file.h"

namespace yot {

// The seven paths of the Directory/File Setup dialog, in the dialog's order.
struct DirectorySetup {
  std::string ImageFile;
  std::string ImageDir1;
  std::string NotesDir;
  std::string LocationFile;
  std::string ImageDir2;
  std::string UserFile;
  std::string Editor;
};

DirectorySetup CurrentDirectorySetup(const ProfilePaths& paths);

// OK of Directory/File Setup: each value is stored without its leading and trailing
// blanks (case and inner blanks kept, see CleanPathSetting), and SettingsChanged is set,
// so that the next save writes the paths to the profile. The caller then reads the user
// objects file again, brings the menu in line, tests the image viewer and redraws.
void ApplyDirectorySetup(ConfigSession& session, const DirectorySetup& setup);

// OK of the Hubble GSC Settings command: its two paths, stored the same way.
void ApplyGscPaths(ConfigSession& session, const std::string& cacheDir, const std::string& cdDir);

// The site fields the Geographic Location dialog edits: the 99 bytes from offset 3.
struct SiteSettings {
  Float48 Latitude;
  Float48 Longitude;
  Float48 TimeZone;
  CountedString<80> LocationName;
};
static_assert(sizeof(SiteSettings) == 99);

struct GeographicLocationStart {
  bool ok = false;
  std::vector<int> messages;  // 60, 61, 62 when the location file cannot be read
  LocationTable table;        // the dialog's table
  SiteSettings site;          // the dialog's working copy
};

// Geographic Location: reads the location file (LocationFile). When that fails nothing
// else happens. Otherwise, when LocationSet is 0, LocationName becomes "Unknown", and
// the table and a copy of the site fields are returned for the dialog.
GeographicLocationStart BeginGeographicLocation(ConfigSession& session);

// OK of the dialog: when the dialog changed the table (changedTable not null) the
// location file is written (a failure is not reported: the edited site still applies);
// LocationSet := 1, the edited site is copied into the record, SettingsChanged := true.
// Returns false only when the table was to be written and could not be. The caller then
// clears the trails, marks the chart instant and the site-dependent positions for
// recomputing, brings the menu in line and redraws with DrawReason TimeStep.
bool FinishGeographicLocation(ConfigSession& session, const SiteSettings& edited,
                              const LocationTable* changedTable);

}  // namespace yot
