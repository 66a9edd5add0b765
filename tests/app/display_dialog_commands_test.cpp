// The display dialog commands end to end on a scripted dialog: what OK stores and what
// the command does after it; Cancel changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/commands.h"
#include "app/display_dialog_commands.h"
#include "dialogs/chart_dialogs.h"
#include "tests/app/shell_test_support.h"

namespace yot {
namespace {

// A runner that lets a test play the user: fill the dialog, then OK or Cancel.
class ScriptedRunner : public DialogRunner {
public:
  std::function<void(DialogModel&)> edit;
  bool pressOk = true;
  std::string shown;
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
  bool Run(int command) { return RunDisplayDialogCommand(command, logic, host, runner, services); }
};

TEST(DisplayDialogCommands, CancelChangesNothingByteForByte) {
  for (int command : DisplayDialogCommands()) {
    DialogCommandFixture f;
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
  f.runner.edit = [](DialogModel& d) { static_cast<FieldSizeDialog&>(d).SetText(3, "12.5"); };
  ASSERT_TRUE(f.Run(CmdFieldSize));
  EXPECT_EQ(f.runner.shown, "FIELDSIZE");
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
  ASSERT_TRUE(f.Run(CmdFieldSize));
  EXPECT_EQ(static_cast<long double>(f.Settings().FieldSize), 45);
  EXPECT_TRUE(f.host.draws.empty());
}

TEST(DisplayDialogCommands, OtherCommandsAreNotTheirs) {
  DialogCommandFixture f;
  EXPECT_FALSE(f.Run(CmdZoom15));
}

}  // namespace
}  // namespace yot
