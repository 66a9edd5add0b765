#include "app/display_dialog_commands.h"

#include <algorithm>

#include "app/commands.h"
#include "catalog/gsc.h"
#include "dialogs/chart_dialogs.h"
#include "dialogs/gsc_dialogs.h"
#include "settings/config_commands.h"

namespace yot {

namespace {

constexpr int kCommands[] = {CmdMagnitudeLimits, CmdDeepSkyDialog, CmdLabelsDialog,  CmdPlanetsDialog,
                             CmdFieldSize,       CmdSetSkyColours, CmdChartSetup,    CmdSetFieldOfView,
                             CmdGscSettings,     CmdReadGscRegions, CmdLinesPoints};

// The common end of a dialog on settings: undo snapshot, the edited bytes back, the
// menu in line and, unless said otherwise, SettingsChanged.
void StoreDialog(MainWindowLogic& logic, const SettingsDialog& dialog, bool markChanged = true) {
  logic.TakeUndoSnapshot();
  dialog.Store(logic.Settings());
  logic.UpdateMenu();
  if (markChanged) logic.MarkChanged();
}

// Runs a dialog on the settings; true when it ended with OK and was stored.
template <typename Dialog, typename... Args>
bool RunAndStore(MainWindowLogic& logic, DialogRunner& runner, bool markChanged, Args&&... args) {
  Dialog dialog(logic.Settings(), std::forward<Args>(args)...);
  if (!runner.Run(dialog)) return false;
  StoreDialog(logic, dialog, markChanged);
  return true;
}

void Planets(MainWindowLogic& logic, ShellHost& host, DialogRunner& runner) {
  if (!RunAndStore<PlanetsDialog>(logic, runner, true)) return;
  // A planet no longer shown leaves no trail behind.
  for (int planet = 0; planet < 8; ++planet)
    if (!logic.Settings().PlanetShown[planet]) host.ClearTrail(planet);
  if (logic.Settings().SolarSystemOn) logic.RedrawChart();
}

void GscSettings(MainWindowLogic& logic, DialogRunner& runner, const DisplayDialogServices& services) {
  ConfigSession& session = logic.Session();
  GscSettingsDialog dialog(logic.Settings(), session.Paths().GSCCacheDir, session.Paths().GSCYOTCDDir);
  if (!runner.Run(dialog)) return;
  StoreDialog(logic, dialog);
  // Paths keep their case and inner blanks: on this file system they name other folders.
  ApplyGscPaths(session, dialog.CachePath(), dialog.CdPath());
  if (services.gscPaths) {
    services.gscPaths->cacheDir = session.Paths().GSCCacheDir;
    services.gscPaths->ownCdDir = session.Paths().GSCYOTCDDir;
  }
  // The memory cache follows its new size at once (its slots were sized for the old one).
  if (services.gsc && services.gsc->Enabled()) services.gsc->ResizeCache(logic.Settings().GscRamCacheRegions);
  logic.RedrawChart();
}

void ReadGsc(MainWindowLogic& logic, DialogRunner& runner, const DisplayDialogServices& services) {
  if (!services.gsc || !services.gscPaths) return;
  ReadGscDialog dialog(*services.gsc, logic.Settings(), *services.gscPaths);
  if (runner.Run(dialog)) logic.RedrawChart();
}

}  // namespace

std::span<const int> DisplayDialogCommands() { return kCommands; }

bool RunDisplayDialogCommand(int command, MainWindowLogic& logic, ShellHost& host, DialogRunner& runner,
                             const DisplayDialogServices& services) {
  const SettingsRecord& s = logic.Settings();
  switch (command) {
    case CmdFieldSize:
      // A zoom: undo covers it, but it is not a change worth saving.
      if (RunAndStore<FieldSizeDialog>(logic, runner, false)) logic.RedrawChart();
      return true;
    case CmdDeepSkyDialog:
      if (RunAndStore<DeepSkyDialog>(logic, runner, true) && s.DeepSkyOn) logic.RedrawChart();
      return true;
    case CmdLinesPoints:
      if (RunAndStore<LinesPointsDialog>(logic, runner, true)) logic.RedrawChart();
      return true;
    case CmdLabelsDialog:
      if (RunAndStore<LabelsDialog>(logic, runner, true) && s.LabelsOn) logic.RedrawChart();
      return true;
    case CmdPlanetsDialog: Planets(logic, host, runner); return true;
    case CmdMagnitudeLimits:
      if (RunAndStore<MagnitudeLimitsDialog>(logic, runner, true, services.chartShowsGsc)) logic.RedrawChart();
      return true;
    case CmdSetSkyColours:
      if (RunAndStore<SetColoursDialog>(logic, runner, true)) {
        host.MarkDrawingObjectsStale();  // the pens are made from the colours
        host.RepaintToolbar();           // a red scheme has red buttons
        logic.RedrawChart();
      }
      return true;
    case CmdSetFieldOfView:
      if (RunAndStore<FieldsOfViewDialog>(logic, runner, true)) logic.RedrawChart();
      return true;
    case CmdChartSetup:
      // Settings of the printed chart: the screen chart stays as it is.
      RunAndStore<ChartSetupDialog>(logic, runner, true);
      return true;
    case CmdGscSettings: GscSettings(logic, runner, services); return true;
    case CmdReadGscRegions: ReadGsc(logic, runner, services); return true;
    default: return false;
  }
}

}  // namespace yot
