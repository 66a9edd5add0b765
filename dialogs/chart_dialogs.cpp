#include "dialogs/chart_dialogs.h"

namespace yot {

// --- FIELDSIZE -------------------------------------------------------------------

FieldSizeDialog::FieldSizeDialog(const SettingsRecord& settings)
    : SettingsDialog("FIELDSIZE", "Field Size", settings, {YOT_FIELD_RANGE(FieldSize)}) {
  AddEdit(kFieldSizeEdit, "Field Size:");
  AddLabel(kRangeLabel, "(0.5 to 180 degrees)");
  ShowReal(kFieldSizeEdit, Work().FieldSize, 1);
}

OkResult FieldSizeDialog::DoOk() {
  const auto value = ReadNumberField(kFieldSizeEdit, NumberKind::Real, 0.5L, 180.0L);
  if (!value) return Refused(kFieldSizeEdit);
  Work().FieldSize = *value;
  return Accepted();
}

}  // namespace yot
