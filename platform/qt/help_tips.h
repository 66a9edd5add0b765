// Help for a user who is learning the program: a tooltip and a status tip on every menu
// item and toolbar button (the command's text with its key), the Help menu's user guide
// and chart legend, dialog and message box titles that are never cut, and the program's
// name and icon as the desktop knows them.
#pragma once

#include <QPoint>
#include <QString>

class QDialog;

namespace yot {
struct ToolbarButton;
}

namespace yot::qt {

class MainWindow;

// The desktop's name for the program: its desktop entry and icon.
inline constexpr const char* kDesktopId = "org.yotasphere.Yotasphere";

// Tells the desktop which entry and icon the program's windows belong to.
void SetDesktopIdentity();

// Adds the tips to the window's menus and toolbar and the guide and legend to its Help
// menu; called once the menus are built.
void InstallHelpAndTips(MainWindow& window);

// The tip of a command: its menu text without the mnemonic and the key column, and its
// key in brackets ("Zoom In Full (Shift+Z)"). Empty for a number that is no command.
QString CommandTip(int command);

// The tip of a toolbar button: what a left click does and, where there is one, what a
// right click does, each with its key.
QString ToolbarTip(const ToolbarButton& button, MainWindow& window);

// The tip of the toolbar band right of the last button: the status box switch.
QString StatusBoxSwitchTip(MainWindow& window);

// For a look at the window without a user at it: shows the user guide ("guide") or the
// chart legend ("legend"), and the tooltip of a client-area point when it is not
// (-1, -1).
void ShowHelpForLook(MainWindow& window, const QString& help, QPoint tooltip);

// The width a dialog needs so that its title bar shows the whole title: the title in the
// title bar's font and room for the window's buttons.
int TitleBarWidth(const QString& title);

}  // namespace yot::qt
