#include "app/display_dialog_commands.h"

#include <algorithm>

#include "app/commands.h"
#include "dialogs/chart_dialogs.h"

namespace yot {

namespace {

constexpr int kCommands[] = {CmdFieldSize};

void FieldSize(MainWindowLogic& logic, DialogRunner& runner) {
  FieldSizeDialog dialog(logic.Settings());
  if (!runner.Run(dialog)) return;
  // A zoom: undo covers it, but it is not a change worth saving.
  logic.TakeUndoSnapshot();
  dialog.Store(logic.Settings());
  logic.RedrawChart();
}

}  // namespace

std::span<const int> DisplayDialogCommands() { return kCommands; }

bool RunDisplayDialogCommand(int command, MainWindowLogic& logic, ShellHost& /*host*/, DialogRunner& runner,
                             const DisplayDialogServices& /*services*/) {
  switch (command) {
    case CmdFieldSize: FieldSize(logic, runner); return true;
    default: return false;
  }
}

}  // namespace yot
