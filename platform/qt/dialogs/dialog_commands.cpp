/*
 * Collects from the main window what a display dialog command may need and passes it to
 * RunDisplayDialogCommand, whose answer becomes the result.
 */
#include "platform/qt/dialogs/dialog_commands.h"

#include "app/display_dialog_commands.h"
#include "catalog/gsc.h"
#include "platform/qt/dialogs/dialog_view.h"
#include "platform/qt/main_window.h"

namespace yot::qt {

bool RunDisplayDialog(MainWindow& window, int command) {
  QtDialogRunner runner(&window);
  DisplayDialogServices services;
  services.chartShowsGsc = window.Renderer().GscShown();
  DesktopData& data = window.Data();
  // The catalogue is offered only once the files and its index are loaded.
  if (data.filesLoaded && data.files.gsc.Index().Loaded()) services.gsc = &data.files.gsc;
  services.gscPaths = &window.ChartGscPaths();
  return RunDisplayDialogCommand(command, window.Logic(), window, runner, services);
}

}  // namespace yot::qt
