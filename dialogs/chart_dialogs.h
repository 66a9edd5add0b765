// The dialogs that decide what the chart shows, each a model over its working copy:
// field size, deep-sky options, lines and points, labels, planets, magnitude limits,
// sky colours, telescope fields of view and the printed chart's setup.
#pragma once

#include "dialogs/settings_dialog.h"

namespace yot {

// "FIELDSIZE": edit 3 holds FieldSize with one decimal, 0.5 to 180 degrees.
class FieldSizeDialog : public SettingsDialog {
public:
  static constexpr int kFieldSizeEdit = 3;
  static constexpr int kRangeLabel = 5;
  explicit FieldSizeDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;
};

}  // namespace yot
