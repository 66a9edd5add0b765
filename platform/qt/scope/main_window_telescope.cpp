// The main window's telescope jobs of timer 1.
#include "platform/qt/main_window.h"
#include "platform/qt/scope/telescope_ui.h"

namespace yot::qt {

bool MainWindow::TelescopeEnabled() { return telescope_ && telescope_->Unit().Enabled(); }

void MainWindow::PollTelescope() {
  if (telescope_) telescope_->Tick();
}

}  // namespace yot::qt
