// "DIRECTORYSETUP": seven paths and program names of the profile, each in a text field
// without checks: 3 ImageFile, 4 ImageDir1, 5 ImageDir2, 6 LocationFile, 7 UserFile,
// 8 NotesDir, 9 Editor.
#pragma once

#include "dialogs/dialog.h"
#include "settings/profile.h"

namespace yot {

class DirectorySetupDialog : public DialogModel {
public:
  static constexpr int kImageFile = 3, kImageDir1 = 4, kImageDir2 = 5, kLocationFile = 6;
  static constexpr int kUserFile = 7, kNotesDir = 8, kEditor = 9;

  explicit DirectorySetupDialog(const ProfilePaths& paths);
  // After OK: the paths as entered, blanks at either end removed. Case and inner blanks
  // are kept, since on this file system they are part of the name.
  const ProfilePaths& Paths() const { return paths_; }
  // Copies the seven values the dialog edits into paths, leaving the others as they are.
  void CopyEditedTo(ProfilePaths& paths) const;

protected:
  OkResult DoOk() override;

private:
  ProfilePaths paths_;
};

}  // namespace yot
