#include "platform/qt/dialogs/time_place_dialogs.h"

#include "app/commands.h"
#include "app/time_place_commands.h"
#include "platform/qt/dialogs/dialog_view.h"
#include "platform/qt/main_window.h"
#include "platform/qt/scope/telescope_ui.h"

namespace yot::qt {

bool RunTimePlaceDialog(MainWindow& window, int command) {
  QtDialogRunner runner(&window);
  TimePlaceServices services;
  DesktopData& data = window.Data();
  services.theory = &data.theory;
  services.messages = &window.Messages();
  services.userObjects = &data.userObjects;
  if (command == CmdSunMoonData) services.moonAgeDegrees = window.Astronomy().Moon().MoonAge;
  // "Center Scope" is enabled only while a telescope interface is on: it slews an LX200
  // (showing its error) or sets the centring target with both axes active.
  if (TelescopeUi* scope = window.Telescope(); scope && scope->Unit().Enabled())
    services.centreScope = [scope](long double ra, long double dec) { scope->Unit().MoveTo({ra, dec}); };
  return RunTimePlaceCommand(command, window.Logic(), window, runner, services);
}

}  // namespace yot::qt
