// The commands that open the chart display dialogs: each runs its dialog on a working
// copy and, on OK, takes the undo snapshot, stores the copy and does what the command
// does after it (SettingsChanged, rebuilt pens, cleared trails, a redraw). Cancel leaves
// everything as it was. The dialog is shown through a DialogRunner, so that the whole
// command runs in a test without a window.
#pragma once

#include <span>

#include "app/main_window_logic.h"
#include "dialogs/dialog.h"

namespace yot {

class GscDatabase;
struct GscPaths;

// What the commands need besides the window logic.
struct DisplayDialogServices {
  bool chartShowsGsc = false;       // the last chart showed Guide Star Catalog stars
  GscDatabase* gsc = nullptr;       // null: no catalogue
  GscPaths* gscPaths = nullptr;     // the chart's region paths; Hubble GSC Settings sets them
};

// The command numbers RunDisplayDialogCommand carries out.
std::span<const int> DisplayDialogCommands();

// Carries out one of DisplayDialogCommands(); false for any other command.
bool RunDisplayDialogCommand(int command, MainWindowLogic& logic, ShellHost& host, DialogRunner& runner,
                             const DisplayDialogServices& services);

}  // namespace yot
