/*
 * Runs one search or object-list command for the main window. It fills a services record with
 * pointers into the window's data and with callbacks for the busy cursor and the file choice, then
 * passes it to RunSearchCommand with a Qt dialog runner.
 */
#include "platform/qt/search_window_commands.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include "app/search_commands.h"
#include "platform/qt/client_area.h"
#include "platform/qt/dialogs/dialog_view.h"
#include "platform/qt/main_window.h"

namespace yot::qt {

bool RunSearchWindowCommand(MainWindow& window, int command) {
  const auto commands = SearchCommands();
  if (std::find(commands.begin(), commands.end(), command) == commands.end()) return false;
  DesktopData& data = window.Data();
  SearchCommandServices services;
  // Until the data files are loaded these three sources stay unset; the user's objects are handed
  // over regardless.
  if (data.filesLoaded) {
    services.sources.catalogues = &data.files.catalogues;
    services.sources.starDetails = &data.files.starDetails;
    services.sources.deepSkyDetails = &data.files.deepSkyDetails;
  }
  services.sources.userObjects = &data.userObjects;
  services.messages = &window.Messages();
  // Qt stacks override cursors, so each true must be followed by one false.
  services.busy = [](bool busy) {
    if (busy) QApplication::setOverrideCursor(BusyCursor());
    else QApplication::restoreOverrideCursor();
  };
  services.chooseObjectListFile = [&window]() -> std::string {
    if (window.chooseObjectListFile) return window.chooseObjectListFile().toStdString();
    // The dialog opens where the current list lies, else on the lists the program ships.
    const std::string current = window.Logic().Settings().ObjectListFile.Str();
    // YOTDir must end in a separator, because "examples" is appended directly.
    const QString dir = current.empty()
                            ? QString::fromStdString(window.Logic().Session().Paths().YOTDir) + QStringLiteral("examples")
                            : QFileInfo(QString::fromStdString(current)).absolutePath();
    const QString path = QFileDialog::getOpenFileName(&window, QStringLiteral("Select Object List File"), dir,
                                                      QStringLiteral("Object lists (*.obj)"));
    // Cancelling yields an empty string.
    return path.isEmpty() ? std::string() : QFileInfo(path).absoluteFilePath().toStdString();
  };
  QtDialogRunner runner(&window);
  return RunSearchCommand(command, window.Logic(), window, runner, services);
}

}  // namespace yot::qt
