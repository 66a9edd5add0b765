/*
 * Edits a private copy of the profile's paths through one table that ties each edit field to a
 * member of ProfilePaths. The constructor, DoOk and CopyEditedTo all loop over that table, so a
 * path added there is shown, read and copied back together. The caller's paths change only when
 * CopyEditedTo is called, which belongs after an accepted OK.
 */
#include "dialogs/directory_dialog.h"

namespace yot {

namespace {

struct PathField {
  int id;
  const char* caption;
  std::string ProfilePaths::*value;
};
constexpr PathField kFields[] = {
    {DirectorySetupDialog::kImageFile, "The full path of the program used to display images:", &ProfilePaths::ImageFile},
    {DirectorySetupDialog::kImageDir1, "The first image directory:", &ProfilePaths::ImageDir1},
    {DirectorySetupDialog::kImageDir2, "The second image directory:", &ProfilePaths::ImageDir2},
    {DirectorySetupDialog::kLocationFile, "The geographic location file:", &ProfilePaths::LocationFile},
    {DirectorySetupDialog::kUserFile, "The user object file:", &ProfilePaths::UserFile},
    {DirectorySetupDialog::kNotesDir, "The observing notes directory:", &ProfilePaths::NotesDir},
    {DirectorySetupDialog::kEditor, "The text editor program:", &ProfilePaths::Editor},
};

}  // namespace

DirectorySetupDialog::DirectorySetupDialog(const ProfilePaths& paths)
    : DialogModel("DIRECTORYSETUP", "Directory/File Setup"), paths_(paths) {
  // A path holds as many characters as the profile keeps, so that a deep home folder
  // survives the dialog whole.
  for (const PathField& f : kFields) {
    // Id 0 may repeat, as lookups skip it.
    AddLabel(0, f.caption);
    AddEdit(f.id, {}, {}, kProfileValueLength);
    // The edit must exist by now, since SetText throws for an unknown id.
    ShowText(f.id, paths_.*f.value);
  }
}

void DirectorySetupDialog::CopyEditedTo(ProfilePaths& paths) const {
  for (const PathField& f : kFields) paths.*f.value = paths_.*f.value;
}

OkResult DirectorySetupDialog::DoOk() {
  // Text is taken at full length, without the 255-character cut of number fields.
  for (const PathField& f : kFields) paths_.*f.value = CleanPathSetting(Text(f.id));
  return Accepted();
}

}  // namespace yot
