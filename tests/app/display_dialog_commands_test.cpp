// The display dialog commands end to end on a scripted dialog: what OK stores and what
// the command does after it; Cancel changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/commands.h"
#include "app/display_dialog_commands.h"
#include "catalog/gsc.h"
#include "dialogs/chart_dialogs.h"
#include "dialogs/gsc_dialogs.h"
#include "tests/app/shell_test_support.h"

namespace yot {
namespace {

// A runner that lets a test play the user: fill the dialog, then OK or Cancel.
class ScriptedRunner : public DialogRunner {
public:
  // Left empty, the dialog is answered exactly as the command filled it in.
  std::function<void(DialogModel&)> edit;
  bool pressOk = true;
  std::string shown;
  // The resource name is recorded and `edit` is run before the answer is chosen, so even a
  // cancelled dialog can be named and may have been edited. `Ok()` is tried once: a refused entry
  // returns false, which the command cannot tell from Cancel.
  bool Run(DialogModel& dialog) override {
    shown = dialog.Resource();
    if (edit) edit(dialog);
    if (!pressOk) return false;
    return dialog.Ok().accepted;
  }
};

struct DialogCommandFixture : test::ShellFixture {
  ScriptedRunner runner;
  DisplayDialogServices services;
  // The result says whether the command belongs to the display dialogs, not whether the user
  // accepted: a cancelled dialog returns true as well.
  bool Run(int command) { return RunDisplayDialogCommand(command, logic, host, runner, services); }
};

// A new fixture for each command keeps the draws and the undo state of one from hiding or faking
// those of the next.
TEST(DisplayDialogCommands, CancelChangesNothingByteForByte) {
  for (int command : DisplayDialogCommands()) {
    DialogCommandFixture f;
    // This has to be a copy: `Settings()` gives access to the live record, and a reference would
    // compare that record with itself.
    const SettingsRecord before = f.Settings();
    f.runner.pressOk = false;
    ASSERT_TRUE(f.Run(command)) << command;
    EXPECT_EQ(std::memcmp(&before, &f.Settings(), sizeof before), 0) << command;
    EXPECT_FALSE(f.Changed()) << command;
    EXPECT_FALSE(f.logic.State().undoAvailable) << command;
    EXPECT_TRUE(f.host.draws.empty()) << command;
  }
}

TEST(DisplayDialogCommands, FieldSizeTakesTheUndoSnapshotAndRedrawsButIsNoSavedChange) {
  DialogCommandFixture f;
  f.Settings().FieldSize = 45;
  // The cast is unchecked and holds only because `CmdFieldSize` opens this dialog type; running
  // another command with this `edit` would be undefined behaviour.
  f.runner.edit = [](DialogModel& d) { static_cast<FieldSizeDialog&>(d).SetText(3, "12.5"); };
  ASSERT_TRUE(f.Run(CmdFieldSize));
  EXPECT_EQ(f.runner.shown, "FIELDSIZE");
  // Both 12.5 and 45 have exact binary values, so the stored field can be compared without a
  // tolerance.
  EXPECT_EQ(static_cast<long double>(f.Settings().FieldSize), 12.5L);
  EXPECT_TRUE(f.logic.State().undoAvailable);
  EXPECT_EQ(static_cast<long double>(f.logic.State().undoSnapshot.FieldSize), 45);
  EXPECT_FALSE(f.Changed());
  EXPECT_EQ(f.host.draws, std::vector<DrawReason>{DrawReason::Full});
}

TEST(DisplayDialogCommands, ARefusedEntryNeverReachesTheSettings) {
  DialogCommandFixture f;
  f.Settings().FieldSize = 45;
  f.runner.edit = [](DialogModel& d) { static_cast<FieldSizeDialog&>(d).SetText(3, "0.49"); };
  // The command is still reported as handled, although `Ok()` turned 0.49 down; the starting 45
  // shows that nothing was stored.
  ASSERT_TRUE(f.Run(CmdFieldSize));
  EXPECT_EQ(static_cast<long double>(f.Settings().FieldSize), 45);
  EXPECT_TRUE(f.host.draws.empty());
}

// What each command does after OK: SettingsChanged, a redraw (some only while their
// layer is on), rebuilt pens.
TEST(DisplayDialogCommands, AfterOkEachCommandDoesItsOwnSteps) {
  struct Case {
    int command;
    const char* resource;
    bool layerOn;  // the switch the redraw depends on, where there is one
    bool redraws;
    int staleMarks;
  };
  // The deep-sky, label and planet rows come in pairs, redrawing only with the layer on. Most
  // other rows run with all three layers off and must redraw anyway. Chart setup runs with them
  // on, so its missing redraw cannot be blamed on a hidden layer.
  const Case cases[] = {
      {CmdDeepSkyDialog, "DEEPSKY", true, true, 0},       {CmdDeepSkyDialog, "DEEPSKY", false, false, 0},
      {CmdLabelsDialog, "LABELS", true, true, 0},         {CmdLabelsDialog, "LABELS", false, false, 0},
      {CmdPlanetsDialog, "PLANETS", true, true, 0},       {CmdPlanetsDialog, "PLANETS", false, false, 0},
      {CmdLinesPoints, "LINESPOINTS", false, true, 0},    {CmdMagnitudeLimits, "OBJECTMAGNITUDELIMIT", false, true, 0},
      {CmdSetSkyColours, "SETCOLORS", false, true, 1},    {CmdSetFieldOfView, "SETFOV", false, true, 0},
      {CmdChartSetup, "CHARTSETUP", true, false, 0},      {CmdGscSettings, "HGSC", false, true, 0},
  };
  for (const Case& c : cases) {
    DialogCommandFixture f;
    f.Settings().DeepSkyOn = c.layerOn;
    f.Settings().LabelsOn = c.layerOn;
    f.Settings().SolarSystemOn = c.layerOn;
    // Taken after the three switches are set: the command's undo snapshot has to match the record
    // as it stood just before the dialog opened.
    const SettingsRecord before = f.Settings();
    ASSERT_TRUE(f.Run(c.command));
    EXPECT_EQ(f.runner.shown, c.resource);
    // No `edit` is set here, so OK alone marks the settings as changed, even when no value
    // differs.
    EXPECT_TRUE(f.Changed()) << c.resource;
    EXPECT_TRUE(f.logic.State().undoAvailable) << c.resource;
    EXPECT_EQ(std::memcmp(&f.logic.State().undoSnapshot, &before, sizeof before), 0) << c.resource;
    EXPECT_EQ(f.host.draws.size(), c.redraws ? 1u : 0u) << c.resource << " " << c.layerOn;
    EXPECT_EQ(f.host.staleMarks, c.staleMarks) << c.resource;
  }
}

TEST(DisplayDialogCommands, PlanetsSwitchedOffLoseTheirTrails) {
  DialogCommandFixture f;
  // All eight start shown, so the two boxes cleared below are real changes from on to off.
  for (int i = 0; i < 8; ++i) f.Settings().PlanetShown[i] = true;
  f.runner.edit = [](DialogModel& d) {
    d.SetChecked(PlanetsDialog::kFirstShown + 2, false);  // Mars
    d.SetChecked(PlanetsDialog::kFirstShown + 7, false);  // Pluto
  };
  ASSERT_TRUE(f.Run(CmdPlanetsDialog));
  // The trail slot equals the offset from `kFirstShown`: offsets 2 and 7 clear slots 2 and 7, and
  // the six planets still shown keep theirs.
  EXPECT_EQ(f.host.slotsCleared, (std::vector<int>{2, 7}));
}

TEST(DisplayDialogCommands, MagnitudeLimitsEditTheCatalogueLimitWhenTheChartShowedItsStars) {
  DialogCommandFixture f;
  f.services.chartShowsGsc = true;
  f.Settings().GscMagLimit = 14.0L;
  // The bar counts in tenths of a magnitude, so position 158 means 15.8.
  f.runner.edit = [](DialogModel& d) { d.Scroll(MagnitudeLimitsDialog::kStarBar, ScrollAction::ThumbPosition, 158); };
  ASSERT_TRUE(f.Run(CmdMagnitudeLimits));
  // 15.8 has no exact binary value, so the expected number goes through the same rounding as the
  // stored one before the exact comparison.
  EXPECT_EQ(static_cast<long double>(f.Settings().GscMagLimit), RoundToFloat48(15.8L));
}

TEST(DisplayDialogCommands, GscSettingsStoreThePathsAndResizeTheCache) {
  DialogCommandFixture f;
  GscRegionIndex index;
  index.zoneCode.assign(kGscRegionCount, 0);
  index.raLow.assign(kGscRegionCount, 0);
  index.raHigh.assign(kGscRegionCount, 0);
  index.decLow.assign(kGscRegionCount, 0);
  index.decHigh.assign(kGscRegionCount, 0);
  GscDatabase gsc;
  gsc.Enable(index, 4);
  GscPaths paths;
  // The services hold plain pointers to these locals, which therefore have to outlive the call to
  // `Run`.
  f.services.gsc = &gsc;
  f.services.gscPaths = &paths;
  f.runner.edit = [](DialogModel& d) {
    d.SetText(GscSettingsDialog::kCacheSizeEdit, "12");
    d.SetText(GscSettingsDialog::kCachePathEdit, "  /home/me/Star Cache/ ");
  };
  ASSERT_TRUE(f.Run(CmdGscSettings));
  // Enabled with 4 slots above, the open catalogue takes the new size at once, without being
  // enabled again.
  EXPECT_EQ(gsc.SlotCount(), 12);
  EXPECT_EQ(f.session.Paths().GSCCacheDir, "/home/me/Star Cache/") << "outer blanks go, case and inner blanks stay";
  EXPECT_EQ(paths.cacheDir, "/home/me/Star Cache/") << "the chart reads from the new folder";
}

TEST(DisplayDialogCommands, OtherCommandsAreNotTheirs) {
  DialogCommandFixture f;
  // Zooming needs no dialog, so the command is not claimed, and the runner is not needed.
  EXPECT_FALSE(f.Run(CmdZoom15));
}

}  // namespace
}  // namespace yot
