#include "platform/qt/dialogs/dialog_commands.h"

#include "app/display_dialog_commands.h"
#include "platform/qt/dialogs/dialog_view.h"
#include "platform/qt/main_window.h"

namespace yot::qt {

bool RunDisplayDialog(MainWindow& window, int command) {
  QtDialogRunner runner(&window);
  DisplayDialogServices services;
  services.chartShowsGsc = window.Renderer().GscShown();
  return RunDisplayDialogCommand(command, window.Logic(), window, runner, services);
}

}  // namespace yot::qt
