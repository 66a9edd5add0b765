// The time, place, centring, path and orbit commands end to end on scripted dialogs:
// what OK stores and what the command does after it; Cancel changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "app/commands.h"
#include "app/time_control.h"
#include "app/time_place_commands.h"
#include "catalog/user_objects.h"
#include "dialogs/centre_dialogs.h"
#include "dialogs/list_dialog.h"
#include "dialogs/location_dialog.h"
#include "dialogs/orbit_dialogs.h"
#include "dialogs/time_dialogs.h"
#include "tests/app/shell_test_support.h"

namespace yot {
namespace {

// Plays the user: each dialog shown gets the next step of the script (edit, then OK or
// Cancel); dialogs beyond the script are cancelled.
class ScriptedRunner : public DialogRunner {
public:
  // One scripted answer. An empty edit leaves the dialog as it opened, and ok = false plays Cancel
  // after the edit has been made.
  struct Step {
    std::function<void(DialogModel&)> edit;
    bool ok = true;
  };
  std::vector<Step> steps;
  // Resource names in the order of showing. The length doubles as the position in the script, so
  // clearing it would replay the steps from the first.
  std::vector<std::string> shown;
  bool Run(DialogModel& dialog) override {
    // Taken before the push, so the first dialog gets step 0. Dialogs beyond the script are still
    // recorded.
    const std::size_t i = shown.size();
    shown.push_back(dialog.Resource());
    if (i >= steps.size()) return false;
    if (steps[i].edit) steps[i].edit(dialog);
    // The edit may press a button that ends the dialog by itself; confirming again would then run
    // the OK handling on a closed dialog.
    if (dialog.EndedWithOk()) return true;
    // Ok() is reached only when the step asks for it, and input the dialog rejects comes back to
    // the command as a Cancel.
    return steps[i].ok && dialog.Ok().accepted;
  }
};

// A directory under the system's temporary path that lives as long as the object. The random
// suffix keeps test processes running side by side out of each other's files.
class Scratch {
public:
  Scratch() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("yot-timeplace-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~Scratch() {
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

struct Fixture : test::ShellFixture {
  Scratch scratch;
  ScriptedRunner runner;
  RecordingMessageSink sink;
  std::vector<UserObject> userObjects;
  TimePlaceServices services;
  Fixture() {
    // The services hold plain pointers into this fixture, so it has to stay where it was built: a
    // copy would still report to the first one's sink and object list.
    services.messages = &sink;
    services.userObjects = &userObjects;
    // Only named here, not created. The trailing slash lets a file name be appended directly.
    session.Paths().CFGDir = scratch.File("config") + "/";
    session.Paths().LocationFile = scratch.File("location.yot");
    // The temporary stream is closed at the end of this statement, so the two sites are on disk
    // before a command reads them. Longitude and zone count positive to the west: Halifax has 63.6
    // and 4, Wellington -174.8 and -12.
    std::ofstream(session.Paths().LocationFile) << "44.60000 63.60000 4.0 Canada:Halifax NS\n"
                                                   "-41.28664 -174.77557 -12.0 New Zealand:Wellington\n";
  }
  bool Run(int command) { return RunTimePlaceCommand(command, logic, host, runner, services); }
  // Steps pile up over the whole test and are used in order, so each script must be queued before
  // the run that shows its dialogs.
  void Script(std::function<void(DialogModel&)> edit, bool ok = true) { runner.steps.push_back({std::move(edit), ok}); }
};

TEST(TimePlaceCommands, CancelChangesNothingByteForByte) {
  for (int command : TimePlaceCommands()) {
    // A new fixture per command, so that a change made by one cannot hide in the starting state of
    // the next. Its empty script cancels whatever is shown.
    Fixture f;
    const SettingsRecord before = f.Settings();
    const ProfilePaths paths = f.session.Paths();
    ASSERT_TRUE(f.Run(command)) << command;
    EXPECT_FALSE(f.runner.shown.empty()) << command;
    // Comparing the raw bytes covers the whole record, including fields this test does not know by
    // name.
    EXPECT_EQ(std::memcmp(&before, &f.Settings(), sizeof before), 0) << command;
    EXPECT_FALSE(f.Changed()) << command;
    EXPECT_FALSE(f.logic.State().undoAvailable) << command;
    EXPECT_TRUE(f.host.draws.empty()) << command;
    EXPECT_EQ(f.session.Paths().LocationFile, paths.LocationFile) << command;
  }
  Fixture f;
  // The return value tells whether the command belongs to this group; field size does not, so it
  // is refused.
  EXPECT_FALSE(f.Run(CmdFieldSize));
}

TEST(TimePlaceCommands, EnterLocalTimeFixesTheChartTimeAndChecksItsMenuItem) {
  Fixture f;
  f.Settings().ManualTime = false;  // following the clock: the dialog opens on now
  // The setting was written directly, past the command code, so the check marks must be brought up
  // to date by hand.
  f.logic.UpdateMenu();
  EXPECT_TRUE(f.host.menu[CmdUseSystemTime].checked);
  f.Script([](DialogModel& d) {
    EXPECT_EQ(d.Text(EnterTimeDialog::kYear), "2000") << "the clock of the fake host";
    d.SetText(EnterTimeDialog::kYear, "2026");
    d.SetText(EnterTimeDialog::kMonth, "12");
    d.SetText(EnterTimeDialog::kDay, "25");
    d.SetText(EnterTimeDialog::kHour, "10");
    d.SetText(EnterTimeDialog::kMinute, "15");
    // The hour field holds 10, and the PM button turns it into 22 in the stored time.
    d.Toggle(EnterTimeDialog::kPm, true);
  });
  ASSERT_TRUE(f.Run(CmdEnterLocalTime));
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{2026, 12, 25, 22, 15}));
  EXPECT_TRUE(f.Settings().ManualTime);
  EXPECT_EQ(f.logic.State().referenceTime, f.Settings().ChartTime());
  EXPECT_TRUE(f.logic.State().undoAvailable);
  EXPECT_TRUE(f.Changed());
  // One clearing and one redraw are expected for the whole entry, not one for each changed field.
  EXPECT_EQ(f.host.trailsCleared, 1);
  EXPECT_EQ(f.host.draws, std::vector<DrawReason>{DrawReason::TimeStep});
  EXPECT_TRUE(f.host.menu[CmdEnterLocalTime].checked);
  EXPECT_FALSE(f.host.menu[CmdUseSystemTime].checked);
  // The chart instant follows: zone 4, so 02:15 UT the next day.
  EXPECT_EQ(f.logic.State().chartUt, (DateTime{2026, 12, 26, 2, 15}));
}

TEST(TimePlaceCommands, EnterUniversalTimeShowsAndTakesUniversalTime) {
  Fixture f;  // 1999-01-01 21:00 local, zone 4: 1999-01-02 01:00 UT
  f.Script([](DialogModel& d) {
    EXPECT_EQ(d.Text(EnterTimeDialog::kDay), "2");
    EXPECT_EQ(d.Text(EnterTimeDialog::kHour), "1");
    EXPECT_TRUE(d.Checked(EnterTimeDialog::kUtc));
    // Only the hour changes: 2 January 03:00 UT less the 4 hours of the zone is 1 January 23:00,
    // which is what the settings keep, since they hold local time.
    d.SetText(EnterTimeDialog::kHour, "3");
  });
  ASSERT_TRUE(f.Run(CmdEnterUniversalTime));
  EXPECT_EQ(f.Settings().ChartTime(), (DateTime{1999, 1, 1, 23, 0}));
}

TEST(TimePlaceCommands, TimeStepSpeedAndTrails) {
  Fixture f;
  f.Script([](DialogModel& d) {
    d.SetText(TimeStepDialog::kCount, "2.5");
    // Unit buttons have consecutive ids; the one after kMinutes is stored as unit 2.
    d.Toggle(TimeStepDialog::kMinutes + 1, true);
  });
  ASSERT_TRUE(f.Run(CmdEnterTimeStep));
  EXPECT_EQ(f.Settings().TimeStepUnit, 2);
  // A new step length does not move the chart time, so the status display is refreshed and nothing
  // is drawn.
  EXPECT_EQ(f.host.statusRefreshed, 1);
  EXPECT_TRUE(f.host.draws.empty());

  f.Script([](DialogModel& d) { d.SetText(AnimationSpeedDialog::kDelay, "3"); });
  ASSERT_TRUE(f.Run(CmdAnimationSpeed));
  EXPECT_EQ(f.Settings().AnimationDelay, 3);

  // Trails: a change of the time kind clears them; a redraw only when they are shown.
  f.Script([](DialogModel& d) { d.Toggle(TrailSettingsDialog::kInUt, true); });
  ASSERT_TRUE(f.Run(CmdTrailSettings));
  EXPECT_TRUE(f.Settings().TrailTimeInUt);
  EXPECT_EQ(f.host.trailsCleared, 1);
  EXPECT_TRUE(f.host.draws.empty());
  // Set directly to reach the other branch: with trails visible, the next change has to redraw.
  f.Settings().TrailsOn = true;
  f.Script([](DialogModel& d) { d.SetText(TrailSettingsDialog::kCount, "20"); });
  ASSERT_TRUE(f.Run(CmdTrailSettings));
  EXPECT_EQ(f.Settings().TrailCount, 20);
  // Still 1 from the run before: a new number of trail points leaves the collected trails alone.
  EXPECT_EQ(f.host.trailsCleared, 1);
  EXPECT_EQ(f.host.draws, std::vector<DrawReason>{DrawReason::Full});
}

TEST(TimePlaceCommands, EveryTableStepShownInTheTimeStepDialogHasTheTablesLength) {
  for (int index = 0; index < kTimeStepTableSize; ++index) {
    const std::optional<EnteredStep> shown = TableStepAsEntered(index);
    ASSERT_TRUE(shown) << index;
    SettingsRecord entered{};
    // Starting from defaults gives the fields TimeStepDays may read, other than the two set below,
    // ordinary values.
    SetDefaults(entered);
    entered.TimeStepUnit = static_cast<Byte>(shown->unit);
    entered.TimeStepCount = shown->count;
    // The tolerance is in days: 1e-9 day is about 0.09 ms, so only rounding of the count is let
    // through.
    EXPECT_NEAR(static_cast<double>(TimeStepDays(entered)), static_cast<double>(TableStepDays(index)), 1e-9) << index;
  }
  // The table size is the first index past the end and must give an empty result instead of a
  // step.
  EXPECT_FALSE(TableStepAsEntered(kTimeStepTableSize));
}

TEST(TimePlaceCommands, CentringStoresTheCentreWithTheMarkerOrLeavesItForTheScope) {
  Fixture f;
  f.Script([](DialogModel& d) {
    // Ids 3 and 4 take hours and minutes of right ascension, 6 and 7 degrees and minutes of
    // declination.
    d.SetText(3, "10");
    d.SetText(4, "30");
    d.SetText(6, "-5");
    d.SetText(7, "0");
  });
  ASSERT_TRUE(f.Run(CmdCentreOnRaDec));
  // The centre is stored in whole units, 2730 to the hour and 364 to the degree: 10.5 h gives
  // 28665, and -5 degrees gives -1820.
  EXPECT_EQ(f.Settings().CentreRa, 28665);
  EXPECT_EQ(f.Settings().CentreDec, -1820);
  EXPECT_TRUE(f.logic.State().centreMarker);
  EXPECT_TRUE(f.Changed());
  EXPECT_EQ(f.host.draws, std::vector<DrawReason>{DrawReason::Full});

  // No right ascension is negative, so -1 remaining here would show that the callback was not
  // called.
  long double sent = -1;
  f.services.centreScope = [&sent](long double ra, long double) { sent = ra; };
  f.Script([](DialogModel& d) {
    // Only the hours are typed. The dialog opens on the current centre of 10 h 30 m, so the
    // minutes stay 30 and the scope receives 2.5 h.
    d.SetText(3, "2");
    d.Press(CentreRaDecDialog::kCentreScope);
  });
  ASSERT_TRUE(f.Run(CmdCentreOnRaDec));
  EXPECT_NEAR(sent, 2.5L, 0.001L);
  EXPECT_EQ(f.Settings().CentreRa, 28665) << "the chart centre stays";

  f.Script([](DialogModel& d) {
    // Here field 3 is the azimuth and field 6 the altitude. The resulting place depends on time
    // and site, so the test asks only that the centre has moved.
    d.SetText(3, "90");
    d.SetText(6, "0");
    d.SetText(7, "0");
  });
  ASSERT_TRUE(f.Run(CmdCentreOnAzAlt));
  EXPECT_NE(f.Settings().CentreRa, 28665);
}

TEST(TimePlaceCommands, GeographicLocationAppliesTheSiteAndSaveWritesTheTable) {
  Fixture f;
  f.Settings().LocationSet = false;
  f.Script([](DialogModel& d) {
    EXPECT_EQ(d.Text(LocationDialog::kName), "Unknown") << "no site chosen yet";
    const Control* list = d.Find(LocationDialog::kList);
    // The row is looked up by name, so the test does not depend on the order in which the dialog
    // lists the sites.
    d.Select(LocationDialog::kList, static_cast<int>(std::find(list->items.begin(), list->items.end(),
                                                               "New Zealand:Wellington") - list->items.begin()));
    d.Press(LocationDialog::kAdd);  // a second Wellington, kept only by Save
  });
  ASSERT_TRUE(f.Run(CmdGeographicLocation));
  EXPECT_TRUE(f.Settings().LocationSet);
  EXPECT_EQ(f.Settings().LocationName.Str(), "New Zealand:Wellington");
  EXPECT_EQ(static_cast<long double>(f.Settings().TimeZone), -12);
  EXPECT_EQ(f.host.draws, std::vector<DrawReason>{DrawReason::TimeStep});
  EXPECT_EQ(f.host.trailsCleared, 1);
  LocationTable table;
  ASSERT_TRUE(ReadLocationFile(f.session.Paths().LocationFile, table));
  // Two rows, as the fixture wrote them: the added row lived only in the dialog's copy of the
  // table.
  EXPECT_EQ(table.size(), 2u) << "closed with OK: the table is not written";

  // The table is read from the file again, so the earlier addition is gone and one Add gives 2 + 1
  // = 3 rows.
  f.Script([](DialogModel& d) {
    d.Press(LocationDialog::kAdd);
    d.Press(LocationDialog::kSave);
  });
  ASSERT_TRUE(f.Run(CmdGeographicLocation));
  ASSERT_TRUE(ReadLocationFile(f.session.Paths().LocationFile, table));
  EXPECT_EQ(table.size(), 3u);
}

TEST(TimePlaceCommands, AnInstalledSiteFileIsSavedToTheUsersDirectory) {
  Fixture f;
  const std::string installed = f.session.Paths().LocationFile;
  // Read-only permission plays the part of a site file installed where the user may not write.
  std::filesystem::permissions(installed, std::filesystem::perms::owner_read);
  f.Script([](DialogModel& d) {
    d.SetText(LocationDialog::kName, "Home");
    d.Press(LocationDialog::kAdd);
    d.Press(LocationDialog::kSave);
  });
  ASSERT_TRUE(f.Run(CmdGeographicLocation));
  const std::string moved = f.scratch.File("config") + "/location.yot";
  EXPECT_EQ(f.session.Paths().LocationFile, moved);
  EXPECT_EQ(f.profile.Read("LocationFile"), moved) << "kept for the next start at once";
  LocationTable table;
  // The fixture did not create the config directory, so reading the table back also shows that the
  // directory was made during the run.
  ASSERT_TRUE(ReadLocationFile(moved, table));
  EXPECT_EQ(table.back().Name.Str(), "Home");
  EXPECT_TRUE(f.sink.shown().empty());
  // Write permission is given back so that the scratch directory can be removed where a read-only
  // file resists deletion.
  std::filesystem::permissions(installed, std::filesystem::perms::owner_all);
}

TEST(TimePlaceCommands, AMissingSiteFileIsReportedAndNothingChanges) {
  Fixture f;
  f.session.Paths().LocationFile = f.scratch.File("none.yot");
  ASSERT_TRUE(f.Run(CmdGeographicLocation));
  // The file is checked before the dialog is built, so the user gets the message and no empty
  // list.
  EXPECT_TRUE(f.runner.shown.empty());
  ASSERT_EQ(f.sink.shown().size(), 1u);
  EXPECT_EQ(f.sink.shown()[0].text,
            "The geographic location file could not\r\nbe found or is incompatible!\r\nMenu selection is not available.");
}

TEST(TimePlaceCommands, DirectorySetupStoresThePathsAndReadsTheUserObjectsAgain) {
  Fixture f;
  const std::string cfgDir = f.session.Paths().CFGDir;
  f.Script([&f](DialogModel& d) {
    // Distinct values, so two fields stored in each other's path would show. The user objects
    // field is overwritten afterwards and must come after this loop.
    for (int id = 3; id <= 9; ++id) d.SetText(id, "/Field " + std::to_string(id));
    // This file is never created, so reading the objects fails. The paths are stored and the chart
    // is redrawn all the same, with one warning.
    d.SetText(7, f.scratch.File("My Objects.txt"));
  });
  ASSERT_TRUE(f.Run(CmdDirectorySetup));
  const ProfilePaths& p = f.session.Paths();
  EXPECT_EQ(p.UserFile, f.scratch.File("My Objects.txt"));
  // field, value: each of the seven reaches its own path
  const std::pair<const std::string*, const char*> kStored[] = {
      {&p.ImageFile, "/Field 3"}, {&p.ImageDir1, "/Field 4"},    {&p.ImageDir2, "/Field 5"},
      {&p.LocationFile, "/Field 6"}, {&p.NotesDir, "/Field 8"}, {&p.Editor, "/Field 9"}};
  for (const auto& [stored, value] : kStored) EXPECT_EQ(*stored, value);
  EXPECT_EQ(p.CFGDir, cfgDir) << "the dialog edits only its seven";
  EXPECT_TRUE(f.Changed());
  ASSERT_EQ(f.sink.shown().size(), 1u);
  EXPECT_EQ(f.sink.shown()[0].text, "Warning: User objects file not found!");
  EXPECT_EQ(f.host.draws, std::vector<DrawReason>{DrawReason::Full});
}

TEST(TimePlaceCommands, DefineOrbitsEditsTheChosenRowUntilTheListIsLeft) {
  Fixture f;
  // Two slots with the same name: an edit that looked up its slot by name instead of by row would
  // change slot 3.
  f.Settings().Orbit(3).Name = "Twin";
  f.Settings().Orbit(4).Name = "Twin";
  f.Settings().Orbit(4).Enabled = true;
  // The chart is locked on object 13, the number that belongs to orbit slot 4. Disabling that
  // orbit must clear its slot and release the lock.
  f.Settings().LockOnMode = 4;
  f.Settings().LockOnObject = 13;
  // The second "Twin" (slot 4): disabled and given a blank name.
  f.Script([](DialogModel& d) { d.Select(kListBox, 3); });
  f.Script([](DialogModel& d) {
    d.Toggle(DefineOrbitDialog::kEnabled, false);
    d.SetText(DefineOrbitDialog::kName, "   ");
  });
  // Then slot 1, cancelled; then the list is left.
  f.Script([](DialogModel& d) { d.Select(kListBox, 0); });
  f.Script([](DialogModel& d) { d.SetText(DefineOrbitDialog::kName, "never stored"); }, false);
  ASSERT_TRUE(f.Run(CmdDefineOrbits));
  // The list returns after each edit, whether confirmed or cancelled. The fifth dialog has no step
  // in the script, so it is cancelled, and that ends the command.
  EXPECT_EQ(f.runner.shown, (std::vector<std::string>{"COMETASTEROID", "DEFINEORBIT", "COMETASTEROID",
                                                      "DEFINEORBIT", "COMETASTEROID"}));
  EXPECT_EQ(f.Settings().Orbit(3).Name.Str(), "Twin");
  EXPECT_EQ(f.Settings().Orbit(4).Name.Str(), "Comet/Asteroid 4");
  EXPECT_FALSE(f.Settings().Orbit(4).Enabled);
  EXPECT_EQ(f.Settings().Orbit(1).Name.Str(), "Comet/Asteroid 1");
  EXPECT_EQ(f.host.slotsCleared, std::vector<int>{13});
  EXPECT_EQ(f.Settings().LockOnMode, 0);
  EXPECT_TRUE(f.Changed());
  EXPECT_TRUE(f.host.draws.empty()) << "comets and asteroids are not shown";

  // The same command with comets and asteroids shown: now a confirmed edit has to redraw the
  // chart, once.
  Fixture g;
  g.Settings().CometsAsteroidsOn = true;
  g.Script([](DialogModel& d) { d.Select(kListBox, 0); });
  g.Script([](DialogModel& d) { d.SetText(DefineOrbitDialog::kNode, "10"); });
  ASSERT_TRUE(g.Run(CmdDefineOrbits));
  EXPECT_EQ(static_cast<long double>(g.Settings().Orbit(1).Node), 10);
  EXPECT_EQ(g.host.draws, std::vector<DrawReason>{DrawReason::Full});
}

}  // namespace
}  // namespace yot
