// Where the sections of each dialog sit; a dialog without a row here stacks its group
// boxes one under the other.
#include <string_view>

#include "platform/qt/dialogs/dialog_view.h"

namespace yot::qt {

namespace {

const std::vector<DialogLayout>& Layouts() {
  static const std::vector<DialogLayout> layouts = {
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
