// The window's side of the time, place, centring, path, orbit and information dialog
// commands: they run through RunTimePlaceCommand (app/time_place_commands.h) with the
// dialogs shown as Qt views over the window.
#pragma once

namespace yot::qt {

class MainWindow;

// Carries out one of those commands; false when the command is not one.
bool RunTimePlaceDialog(MainWindow& window, int command);

}  // namespace yot::qt
