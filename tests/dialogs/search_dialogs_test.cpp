// The database search dialog, the object-list dialog and the search commands of the
// Center menu, driven through a scripted dialog runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "app/commands.h"
#include "app/search_commands.h"
#include "app/shell_test_support.h"
#include "catalog/object_list.h"
#include "dialogs/list_dialog.h"
#include "dialogs/search_dialogs.h"

namespace yot {
namespace {

namespace fs = std::filesystem;

// Drives the search dialogs and the commands behind them without a screen. The first tests press
// the dialogs' buttons directly; the later ones run whole commands through RunSearchCommand, with
// a ScriptedRunner playing the user and a recording sink catching the messages. A database search
// or a pick from a list leaves a pending centre, which the next timer tick applies, while a
// constellation and the Next and Previous steps move the chart at once. The catalogues are loaded
// once and shared by the tests, so nothing here may change them.
TEST(DatabaseSearchDialog, KeypadPrefixesAndTheFieldLimit) {
  DatabaseSearchDialog d("M31", false);
  EXPECT_EQ(d.Text(kSearchField), "M31");
  d.Press(kSearchDigit0 + 4);
  EXPECT_EQ(d.Text(kSearchField), "M314");
  // Each press removes one character: M314, M31, M3.
  d.Press(kSearchBackspace);
  d.Press(kSearchBackspace);
  EXPECT_EQ(d.Text(kSearchField), "M3");
  d.Press(kSearchPrefixFirst + 1);  // "NGC" replaces the field
  EXPECT_EQ(d.Text(kSearchField), "NGC");
  d.Press(kSearchPrefixFirst + 5);
  EXPECT_EQ(d.Text(kSearchField), "SAO");
  // The prefix takes 3 of the 15 characters, so 12 digits just fit and no beep is due.
  for (int i = 0; i < 12; ++i) d.Press(kSearchDigit0 + 1);
  EXPECT_EQ(d.Text(kSearchField), "SAO111111111111") << "15 characters";
  EXPECT_EQ(d.Beeps(), 0);
  // The sixteenth character is dropped again, with a beep.
  d.Press(kSearchDigit0 + 1);
  EXPECT_EQ(d.Text(kSearchField), "SAO111111111111") << "cut back to 15";
  EXPECT_EQ(d.Beeps(), 1);
  d.SetText(kSearchField, "");
  d.Press(kSearchBackspace);
  // Beeps() counts over the dialog's whole life, so this is the second one.
  EXPECT_EQ(d.Beeps(), 2) << "nothing to remove";

  // Typed text may be longer than a button leaves it; Search returns it.
  d.SetText(kSearchField, "Andromeda Galaxy and more text beyond thirty");
  ASSERT_TRUE(d.Ok());
  EXPECT_EQ(d.Result().size(), kSearchFieldLength);
  // Center Scope only with a telescope.
  EXPECT_FALSE(d.Enabled(kSearchCentreScope));
  d.Press(kSearchCentreScope);
  // The accepted Ok() above does not count as ending the dialog, and a press on the disabled
  // button does nothing, so the dialog is still open.
  EXPECT_FALSE(d.EndedWithOk());
  DatabaseSearchDialog scope("M 42", true);
  scope.Press(kSearchCentreScope);
  EXPECT_TRUE(scope.EndedWithOk());
  // The text starts with a single backslash, escaped in the literal; it tells the caller that the
  // telescope should move as well.
  EXPECT_EQ(scope.Result(), "\\M 42");
}

TEST(ObjectListDialog, SelectionLabelAndResult) {
  const std::vector<std::string> lines{"M 31   ; Andromeda", "NGC 869", "Betelgeuse"};
  // Positions count from 1, and 0 means that the list has not been stepped into yet; the rows of
  // the list box count from 0.
  ObjectListDialog first(lines, 0, "/home/u/Lists/Autumn.obj", false);
  EXPECT_EQ(first.Selection(kObjectListBox), 0) << "before the first: the first";
  EXPECT_EQ(first.Text(kObjectListLabel), "\"/home/u/Lists/Autumn.obj\"");
  ObjectListDialog third(lines, 3, "x.obj", true);
  // Position 3 is row 2.
  EXPECT_EQ(third.Selection(kObjectListBox), 2);
  ASSERT_TRUE(third.Ok());
  EXPECT_EQ(third.Result(), "Betelgeuse");
  EXPECT_EQ(third.ChosenPosition(), 3);
  third.Select(kObjectListBox, 1);
  third.Press(kObjectListCentreScope);
  EXPECT_TRUE(third.EndedWithOk());
  // The backslash goes in front of the entry just as in the database search.
  EXPECT_EQ(third.Result(), "\\NGC 869");
  ObjectListDialog empty({}, 0, "", false);
  EXPECT_EQ(empty.Text(kObjectListLabel), "Empty Object List!");
  // OK on an empty list is accepted, and position 0 says that nothing was chosen.
  ASSERT_TRUE(empty.Ok());
  EXPECT_EQ(empty.Result(), "");
  EXPECT_EQ(empty.ChosenPosition(), 0);
}

// A runner that lets the test play the user.
class ScriptedRunner : public DialogRunner {
public:
  // A test sets this to act on the dialog and return whether it ended with OK; without a script
  // every dialog counts as cancelled.
  std::function<bool(DialogModel&)> script;
  std::vector<std::string> shown;
  bool Run(DialogModel& d) override {
    // The resource name is noted before the script runs, so cancelled dialogs are in the list too.
    shown.push_back(d.Resource());
    return script ? script(d) : false;
  }
};

struct Catalogues {
  CatalogueData data;
  StarDetailsFile starDetails;
  DeepSkyDetailsFile deepSkyDetails;
  Catalogues() {
    const fs::path dir = YOT_SOURCE_DATA_DIR;
    EXPECT_TRUE(LoadBrightStars(dir, data.stars));
    EXPECT_TRUE(LoadDeepSky(dir, data.deepSky));
    EXPECT_TRUE(LoadMessier(dir, data.messier));
    EXPECT_TRUE(LoadLabels(dir, data.labels));
    data.dsNames = LoadDsNames(dir);
    EXPECT_TRUE(starDetails.Open(dir / kStarDetailFile));
    EXPECT_TRUE(deepSkyDetails.Open(dir / kDeepSkyDetailFile));
  }
};

Catalogues& Shipped() {
  // Built on the first call and kept until the program ends, so the data is read once. A load that
  // fails is reported in the test that happens to call first.
  static Catalogues c;
  return c;
}

// Gives each test its own shell, messages, runner and temporary directory over the shared
// catalogues. The services hold pointers to members, so the fixture must stay where it was built.
struct SearchFixture : test::ShellFixture {
  RecordingMessageSink messages;
  ScriptedRunner runner;
  SearchCommandServices services;
  fs::path dir;
  SearchFixture() {
    // The fourth source is left out; these tests look things up only in the catalogues and the two
    // detail files.
    services.sources = SearchSources{&Shipped().data, &Shipped().starDetails, &Shipped().deepSkyDetails, nullptr};
    services.messages = &messages;
    std::random_device random;
    dir = fs::temp_directory_path() / ("yot-search-" + std::to_string(random()));
    fs::create_directories(dir);
  }
  ~SearchFixture() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // ASSERT leaves only this helper when it fails, so the calling test goes on to its next check.
  void Run(int command) { ASSERT_TRUE(RunSearchCommand(command, logic, host, runner, services)); }
  // The state holds hours and degrees while the catalogue places are SkyPoints, so both are turned
  // into the same type and can be compared exactly.
  SkyPoint Pending() const {
    return SkyPoint{SkyRa::FromHours(logic.State().pendingRaHours), SkyDec::FromDegrees(logic.State().pendingDecDegrees)};
  }
  // The settings hold the centre in the chart's own units, which SkyRa and SkyDec take as they
  // are.
  SkyPoint Centre() { return SkyPoint{SkyRa(Settings().CentreRa.Get()), SkyDec(Settings().CentreDec.Get())}; }
  // Messier numbers start at 1, the table at 0: M 42 is element 41.
  SkyPoint Messier(int m) const { return Shipped().data.messier[std::size_t(m - 1)].Point(); }
  // A list file with the given text, chosen as the object list.
  void UseList(const std::string& text) {
    const fs::path path = dir / "Deep Sky" / "Winter.obj";
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // command reads it.
    std::ofstream(path) << text;
    Settings().ObjectListFile = path.string();
  }
};

TEST(SearchCommands, DatabaseSearchSetsThePendingCentreAndRemembersTheText) {
  SearchFixture f;
  f.Settings().LastSearchText = "M31";
  f.runner.script = [](DialogModel& d) {
    EXPECT_EQ(d.Text(kSearchField), "M31") << "opens on the last text";
    d.SetText(kSearchField, "m 42 ; Orion");
    return bool(d.Ok());
  };
  f.Run(CmdDatabaseSearch);
  EXPECT_EQ(f.runner.shown, std::vector<std::string>{"DATABASESEARCH"});
  // The text is remembered in capitals and without blanks, with the remark still in it; the search
  // itself takes only the part before the semicolon.
  EXPECT_EQ(f.Settings().LastSearchText.Str(), "M42;ORION");
  // The command does not move the chart itself; it only leaves the place for the timer.
  ASSERT_TRUE(f.logic.State().pendingCentre);
  EXPECT_EQ(f.Pending(), f.Messier(42));
  EXPECT_TRUE(f.logic.State().undoAvailable);
  EXPECT_TRUE(f.messages.shown().empty());
  // The next tick centres there.
  f.logic.TimerTick();
  EXPECT_EQ(f.Centre(), f.Messier(42));

  // Nothing found: the message, no centre.
  f.logic.State().pendingCentre = false;
  f.runner.script = [](DialogModel& d) {
    d.SetText(kSearchField, "Nothing Like It");
    return bool(d.Ok());
  };
  f.Run(CmdDatabaseSearch);
  ASSERT_EQ(f.messages.shown().size(), 1u);
  EXPECT_EQ(f.messages.shown()[0].text, "Database search was unsuccessful.");
  EXPECT_EQ(f.messages.shown()[0].caption, "Database Search");
  EXPECT_EQ(f.messages.shown()[0].style.icon, MessageIcon::Information);
  EXPECT_FALSE(f.logic.State().pendingCentre);

  // Center Scope also moves the telescope to the new centre.
  f.host.telescope = true;
  f.runner.script = [](DialogModel& d) {
    d.SetText(kSearchField, "M 1");
    d.Press(kSearchCentreScope);
    // The button ends the dialog by itself, so the script reports that instead of calling Ok().
    return d.EndedWithOk();
  };
  f.Run(CmdDatabaseSearch);
  EXPECT_EQ(f.Settings().LastSearchText.Str(), "M1") << "without the backslash";
  EXPECT_EQ(f.Pending(), f.Messier(1));
  EXPECT_EQ(f.host.commands, std::vector<int>{CmdMoveTelescope});
  // Cancel changes nothing.
  f.logic.State().pendingCentre = false;
  // Without a script the runner answers Cancel.
  f.runner.script = nullptr;
  f.Run(CmdDatabaseSearch);
  EXPECT_FALSE(f.logic.State().pendingCentre);
}

TEST(SearchCommands, TheFourCenterLists) {
  SearchFixture f;
  const auto choose = [&f](const std::string& entry) {
    // The entry is captured by value because the script runs after choose has returned and its
    // argument is gone.
    f.runner.script = [entry](DialogModel& d) {
      const std::vector<std::string>& items = d.Find(kListBox)->items;
      const auto it = std::find(items.begin(), items.end(), entry);
      EXPECT_NE(it, items.end()) << entry;
      d.Select(kListBox, int(it - items.begin()));
      return bool(d.Ok());
    };
  };
  const auto label = [](const std::string& text) {
    for (const LabelRecord& l : Shipped().data.labels)
      if (l.Text.Str() == text) return l.Point();
    return SkyPoint{};
  };

  choose("Orion");
  f.Run(CmdOnConstellation);
  EXPECT_EQ(f.Centre(), label("Orion")) << "at once";
  EXPECT_FALSE(f.logic.State().pendingCentre);
  // A constellation redraws the chart in the command itself instead of waiting for the tick.
  EXPECT_EQ(f.host.draws.back(), DrawReason::Full);

  choose("M42");
  f.Run(CmdOnMessier);
  EXPECT_EQ(f.Pending(), f.Messier(42));

  choose("Betelgeuse");
  f.Run(CmdOnBrightStar);
  EXPECT_EQ(f.Pending(), Shipped().data.stars[2060].Point()) << "the star's own place";
  // The script from the last choose is still in place, so the second run picks Betelgeuse again,
  // now without the file that leads from the name to the star.
  f.services.sources.starDetails = nullptr;
  f.Run(CmdOnBrightStar);
  EXPECT_EQ(f.Pending(), label("Betelgeuse")) << "without the details, the label's";

  ASSERT_FALSE(Shipped().data.dsNames.empty());
  const DsNameEntry& named = Shipped().data.dsNames.front();
  choose(named.Name.Str());
  f.logic.State().pendingCentre = false;
  f.Run(CmdOnNamedDeepSky);
  // The first name in the shipped list may or may not lead to an object, so the flag is compared
  // with what a direct search finds.
  EXPECT_EQ(f.logic.State().pendingCentre, SearchObject(named.Designation.Str(), f.services.sources).found);
  EXPECT_EQ(f.runner.shown, (std::vector<std::string>{"CENTERONCONSTELLATION", "CENTERONMESSIEROBJECT",
                                                      "CENTERONBRIGHTSTAR", "CENTERONBRIGHTSTAR",
                                                      "CENTERONNAMEDDS"}));
  // The lists report nothing when the search fails or nothing is chosen.
  f.runner.script = nullptr;
  f.Run(CmdOnMessier);
  EXPECT_TRUE(f.messages.shown().empty());
}

TEST(SearchCommands, NextAndPreviousStepThroughTheListAndWrap) {
  SearchFixture f;
  // Three entries: the remark line and the blank line are passed over, and the words after a
  // semicolon are not searched for.
  f.UseList("; winter showpieces\nM 42 ; Orion Nebula\n\nM 1\nBetelgeuse\n");
  f.Run(CmdObjectListNext);
  EXPECT_EQ(f.Centre(), f.Messier(42)) << "centred at once";
  EXPECT_TRUE(f.logic.State().centreMarker);
  EXPECT_EQ(f.logic.State().objectListPosition, 1);
  f.Run(CmdObjectListNext);
  // From the first entry over M 1 to Betelgeuse, the third and last.
  f.Run(CmdObjectListNext);
  EXPECT_EQ(f.Centre(), Shipped().data.stars[2060].Point());
  f.Run(CmdObjectListNext);
  EXPECT_EQ(f.Centre(), f.Messier(42)) << "after the last, the first";
  f.Run(CmdObjectListPrevious);
  EXPECT_EQ(f.Centre(), Shipped().data.stars[2060].Point()) << "before the first, the last";
  // The position follows the wrap backwards, from 1 to 3.
  EXPECT_EQ(f.logic.State().objectListPosition, 3);
  EXPECT_EQ(f.host.beeps, 0);

  // A line that finds nothing: the message, the chart stays.
  f.UseList("No Such Object\n");
  const SkyPoint before = f.Centre();
  f.Run(CmdObjectListNext);
  // Unlike the Center lists, stepping reports a failed search with a message; a beep is kept for
  // having no entry to step to.
  EXPECT_EQ(f.messages.shown().size(), 1u);
  EXPECT_EQ(f.Centre(), before);
  // Only comments, or no file at all: a beep.
  f.UseList("; nothing\n;here\n");
  f.Run(CmdObjectListNext);
  EXPECT_EQ(f.host.beeps, 1);
  f.Settings().ObjectListFile = "";
  f.Run(CmdObjectListPrevious);
  EXPECT_EQ(f.host.beeps, 2);
}

TEST(SearchCommands, ObjectFromListAndChoosingTheFile) {
  SearchFixture f;
  const fs::path chosen = f.dir / "My Lists" / "Spring Galaxies.OBJ";
  fs::create_directories(chosen.parent_path());
  std::ofstream(chosen) << "M 51\nM 101 ; Pinwheel\n";
  // A position left from another list; choosing a new one must set it back to 0.
  f.logic.State().objectListPosition = 5;
  f.services.chooseObjectListFile = [&] { return chosen.string(); };
  f.Run(CmdObjectList272);
  EXPECT_EQ(f.Settings().ObjectListFile.Str(), chosen.string()) << "case and blanks kept";
  EXPECT_EQ(f.logic.State().objectListPosition, 0);
  EXPECT_TRUE(f.Changed());
  EXPECT_TRUE(f.logic.State().undoAvailable);

  f.runner.script = [&](DialogModel& d) {
    EXPECT_EQ(d.Resource(), "OBJECTLIST");
    EXPECT_EQ(d.Find(kObjectListBox)->items, (std::vector<std::string>{"M 51", "M 101 ; Pinwheel"}));
    // Position 0 opens on the first row.
    EXPECT_EQ(d.Selection(kObjectListBox), 0);
    EXPECT_EQ(d.Text(kObjectListLabel), "\"" + chosen.string() + "\"");
    d.Select(kObjectListBox, 1);
    return bool(d.Ok());
  };
  f.Run(CmdObjectList273);
  EXPECT_EQ(f.Pending(), f.Messier(101));
  // Row 1 of the box is position 2 of the list.
  EXPECT_EQ(f.logic.State().objectListPosition, 2);
  EXPECT_EQ(f.Settings().LastSearchText.Str(), "") << "the list leaves the last search text alone";
  // The list has two entries and position 2 is the last, so Next goes round to M 51.
  f.Run(CmdObjectListNext);
  EXPECT_EQ(f.Centre(), f.Messier(51)) << "Next goes on from the entry chosen";

  // A path too long for the setting is refused, not cut.
  f.services.chooseObjectListFile = [&] { return (f.dir / std::string(300, 'x')).string(); };
  // The 300 letters alone overfill the setting. The file chosen before stays, since a path cut
  // short would name another file.
  f.Run(CmdObjectList272);
  EXPECT_EQ(f.Settings().ObjectListFile.Str(), chosen.string());
  EXPECT_EQ(f.host.beeps, 1);
}

}  // namespace
}  // namespace yot
