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
  // "Center Scope" is enabled only while a telescope interface is on. The window does
  // not own the telescope unit yet; once it does, this is the one place to hand it over:
  //   if (unit.Enabled())
  //     services.centreScope = [&unit](long double ra, long double dec) { unit.MoveTo({ra, dec}); };
  // (TelescopeUnit::MoveTo slews an LX200, showing its error, and otherwise sets the
  // centring target with both axes active.)
  return RunTimePlaceCommand(command, window.Logic(), window, runner, services);
}

}  // namespace yot::qt
