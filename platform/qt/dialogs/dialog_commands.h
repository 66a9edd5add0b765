// The window's side of the chart display dialog commands: they run through
// RunDisplayDialogCommand (app/display_dialog_commands.h) with the dialogs shown as
// Qt views over the window.
#pragma once

namespace yot::qt {

class MainWindow;

// Carries out a display dialog command; false when the command is not one.
bool RunDisplayDialog(MainWindow& window, int command);

}  // namespace yot::qt
