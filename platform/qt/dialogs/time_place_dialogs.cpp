#include "platform/qt/dialogs/time_place_dialogs.h"

#include "app/commands.h"
#include "app/time_place_commands.h"
#include "platform/qt/dialogs/dialog_view.h"
#include "platform/qt/main_window.h"

namespace yot::qt {

bool RunTimePlaceDialog(MainWindow& window, int command) {
  QtDialogRunner runner(&window);
  TimePlaceServices services;
  DesktopData& data = window.Data();
  services.theory = &data.theory;
  services.messages = &window.Messages();
  services.userObjects = &data.userObjects;
  if (command == CmdSunMoonData) services.moonAgeDegrees = window.Astronomy().Moon().MoonAge;
  // "Center Scope" stays disabled until the telescope's centring is built: this is the
  // one place that hands it the telescope (services.centreScope).
  return RunTimePlaceCommand(command, window.Logic(), window, runner, services);
}

}  // namespace yot::qt
