// Where the sections of each dialog sit; a dialog without a row here stacks its group
// boxes one under the other.
#include <string_view>

#include "platform/qt/dialogs/dialog_view.h"

namespace yot::qt {

namespace {

const std::vector<DialogLayout>& Layouts() {
  static const std::vector<DialogLayout> layouts = {
      // The keypad in rows of four beside the catalogue prefixes.
      {"DATABASESEARCH", {{"", 0, 0, 1, 2, 1}, {"Keypad", 1, 0, 1, 1, 4}, {"Catalogue", 1, 1, 1, 1, 2}}},
  };
  return layouts;
}

}  // namespace

const DialogLayout* FindDialogLayout(std::string_view resource) {
  for (const DialogLayout& layout : Layouts())
    if (resource == layout.resource) return &layout;
  return nullptr;
}

}  // namespace yot::qt
