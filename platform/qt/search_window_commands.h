// The window's side of the search commands: they run through RunSearchCommand
// (app/search_commands.h) with the dialogs shown as Qt views over the window.
#pragma once

namespace yot::qt {

class MainWindow;

// Carries out a search or object-list command; false when the command is not one.
bool RunSearchWindowCommand(MainWindow& window, int command);

}  // namespace yot::qt
