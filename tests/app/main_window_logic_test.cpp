// The chart field commands, Undo, the menu state, the mouse, the toolbar, the scroll
// bars and the centring rules of the main window, without the window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "app/commands.h"
#include "shell_test_support.h"

namespace yot {
namespace {

using test::ShellFixture;

// Comparing raw bytes covers the whole record, so a setting added later is included without being
// listed here.
bool SameRecord(const SettingsRecord& a, const SettingsRecord& b) {
  return std::memcmp(a.Bytes(), b.Bytes(), kSettingsRecordSize) == 0;
}

// --- Zoom and Undo ----------------------------------------------------------------

struct ZoomCase {
  int command;
  long double fieldBefore;
  long double fieldAfter;
};
// Page Up doubles the field (35 to 70) and Page Down halves it (35 to 17.5). The last two rows
// start at the limits, 180 and 0.5, and stay there; they pass through the same checks as the
// others, so a zoom that changes nothing still takes a snapshot and redraws.
const ZoomCase kZoom[] = {
    {CmdZoomInFull, 35, 0.5L}, {CmdZoom15, 35, 15},      {CmdZoom45, 35, 45},
    {CmdZoom90, 35, 90},       {CmdZoomOutFull, 35, 180}, {CmdPageUp, 35, 70},
    {CmdPageDown, 35, 17.5L},  {CmdPageUp, 180, 180},    {CmdPageDown, 0.5L, 0.5L},
};

TEST(FieldCommands, ZoomSetsTheFieldTakesUndoAndLeavesTheFileUnchanged) {
  for (const ZoomCase& c : kZoom) {
    ShellFixture f;
    f.Settings().FieldSize = c.fieldBefore;
    ASSERT_TRUE(f.logic.Execute(c.command));
    EXPECT_NEAR(static_cast<long double>(f.Settings().FieldSize), c.fieldAfter, 1e-9L) << c.command;
    EXPECT_TRUE(f.logic.State().undoAvailable);
    EXPECT_FALSE(f.Changed()) << "zooming does not mark the settings changed";
    ASSERT_EQ(f.host.draws.size(), 1u);
    EXPECT_EQ(f.host.draws[0], DrawReason::Full);
  }
}

TEST(Undo, WithoutSnapshotOnlyBeeps) {
  ShellFixture f;
  // Copied before the command, because the live record is the one that Undo would overwrite.
  const SettingsRecord before = f.Settings();
  f.logic.Execute(CmdUndo);
  EXPECT_EQ(f.host.beeps, 1);
  EXPECT_TRUE(f.host.draws.empty());
  EXPECT_TRUE(SameRecord(before, f.Settings()));
  EXPECT_FALSE(f.host.menu[CmdUndo].enabled);
}

// Undo exchanges the settings with the snapshot instead of only restoring them. The first call
// brings back field 90 without the flip and keeps the flipped record; the second exchanges them
// again.
TEST(Undo, SwapsSoThatASecondUndoRedoes) {
  ShellFixture f;
  const SettingsRecord original = f.Settings();
  f.logic.Execute(CmdZoom90);
  f.logic.Execute(CmdFlipHorizontal);  // the snapshot now holds field 90, no flip
  const SettingsRecord changed = f.Settings();
  EXPECT_TRUE(f.host.menu[CmdUndo].enabled);

  f.logic.Execute(CmdUndo);
  EXPECT_FALSE(f.Settings().FlipHorizontal);
  EXPECT_NEAR(static_cast<long double>(f.Settings().FieldSize), 90, 1e-9L);
  f.logic.Execute(CmdUndo);
  EXPECT_TRUE(SameRecord(changed, f.Settings()));
  // There is one level only: the flip replaced the snapshot taken by the zoom, so the field from
  // before the zoom can no longer be reached.
  EXPECT_FALSE(SameRecord(original, f.Settings()));
  EXPECT_TRUE(f.logic.State().undoAvailable);
  // The count runs over the whole test: the zoom, the flip and both undos together.
  EXPECT_EQ(f.host.staleMarks, 2);
}

TEST(Undo, ReopensTheStatusBoxWhenItsKindOrTheToolbarDiffers) {
  ShellFixture f;
  f.logic.Execute(CmdLargeStatusBox);
  // Opening the large box already counts as a reopening, so the checks below are relative to this
  // number.
  const int reopenedByCommand = f.host.statusReopened;
  f.logic.Execute(CmdUndo);  // back to no box
  EXPECT_EQ(f.Settings().StatusBoxKind, 0);
  EXPECT_EQ(f.host.statusReopened, reopenedByCommand + 1);
  // The zoom also replaces the snapshot, which after the last undo still held the large box.
  // Without this step the next undo would bring that box back and reopen it.
  f.logic.Execute(CmdZoom15);
  f.logic.Execute(CmdUndo);  // only the field differs
  EXPECT_EQ(f.host.statusReopened, reopenedByCommand + 1);

  // Toolbar On moves a shown box below or above the band; a box the user closed stays
  // closed even though its kind is still set.
  f.logic.Execute(CmdLargeStatusBox);
  // A new starting count is needed, since showing the large box again has raised it.
  const int shown = f.host.statusReopened;
  f.logic.Execute(CmdToolbarOn);
  EXPECT_EQ(f.host.statusReopened, shown + 1);
  // Set by hand in place of the user closing the box; `StatusBoxKind` stays at 2, so only this
  // flag can keep the box from reopening.
  f.logic.State().statusBoxOpen = false;
  f.logic.Execute(CmdToolbarOn);
  EXPECT_EQ(f.host.statusReopened, shown + 1);
}

// --- Display switches -------------------------------------------------------------

struct SwitchCase {
  int command;
  // A pointer to member lets one loop set, run and check any of the switches through
  // `f.Settings().*c.flag`.
  Flag SettingsRecord::*flag;
  bool clearsTrailsWhenOff;
};
const SwitchCase kSwitches[] = {
    {CmdStars, &SettingsRecord::StarsOn, false},       {CmdDeepSky, &SettingsRecord::DeepSkyOn, false},
    {CmdSolarSystem, &SettingsRecord::SolarSystemOn, true}, {CmdGrid, &SettingsRecord::GridOn, false},
    {CmdLines, &SettingsRecord::LinesOn, false},       {CmdLabels, &SettingsRecord::LabelsOn, false},
    {CmdFlipHorizontal, &SettingsRecord::FlipHorizontal, false},
    {CmdFlipVertical, &SettingsRecord::FlipVertical, false},
    {CmdUseFonts, &SettingsRecord::UseScreenFonts, false},
    {CmdUserObjects, &SettingsRecord::UserObjectsOn, false},
};

TEST(DisplaySwitches, InvertMarkChangedFollowTheMenuAndUndo) {
  for (const SwitchCase& c : kSwitches) {
    ShellFixture f;
    // Starting from on makes each command switch off, the direction in which the solar system has
    // to drop its trails.
    f.Settings().*c.flag = true;
    f.logic.Execute(c.command);
    EXPECT_FALSE(f.Settings().*c.flag) << c.command;
    EXPECT_TRUE(f.Changed()) << c.command;
    EXPECT_FALSE(f.host.menu[c.command].checked) << c.command;
    // Draws and cleared trails are counted before Undo runs, because Undo may add its own.
    EXPECT_EQ(f.host.draws.size(), 1u) << c.command;
    EXPECT_EQ(f.host.trailsCleared, c.clearsTrailsWhenOff ? 1 : 0) << c.command;
    f.logic.Execute(CmdUndo);
    EXPECT_TRUE(f.Settings().*c.flag) << c.command;
  }
}

TEST(DisplaySwitches, SunMoonAndCometsClearTheirTrailsAndRedrawOnlyWithTheSolarSystem) {
  ShellFixture f;
  f.Settings().SolarSystemOn = false;
  f.logic.Execute(CmdSunOn);
  f.logic.Execute(CmdMoonOn);
  // With the solar system hidden there is nothing to redraw, yet the trail slots of both bodies
  // are cleared, in the order of the commands.
  EXPECT_TRUE(f.host.draws.empty());
  EXPECT_EQ(f.host.slotsCleared, (std::vector<int>{kBodySun, kBodyMoon}));

  ShellFixture g;
  g.Settings().CometsAsteroidsOn = true;
  // Mode 4 locks on the body numbered by `LockOnObject`. Numbers from 10 upward are orbits, so 12
  // is the third of them.
  g.Settings().LockOnMode = 4;
  g.Settings().LockOnObject = 12;  // orbit slot 3
  g.logic.Execute(CmdCometsAsteroids);
  // The 50 orbit slots follow the first ten bodies, which gives 10 to 59; the trails of the
  // planets, Sun and Moon are left alone.
  EXPECT_EQ(g.host.slotsCleared.size(), 50u);
  EXPECT_EQ(g.host.slotsCleared.front(), 10);
  EXPECT_EQ(g.host.slotsCleared.back(), 59);
  EXPECT_EQ(g.Settings().LockOnMode, 0) << "a lock on an orbit ends with its display";
  EXPECT_EQ(g.host.draws.size(), 1u);
}

TEST(ChartMode, StarAtlasAndLocalHorizonSetTheScrollModeAndRedrawOnlyOnAChange) {
  ShellFixture f;  // defaults: Local Horizon
  f.logic.Execute(CmdStarAtlas);
  EXPECT_EQ(f.Settings().ChartMode, 0);
  EXPECT_TRUE(f.Settings().ScrollBarsRaDec);
  EXPECT_EQ(f.host.captions, 1);
  EXPECT_EQ(f.host.draws.size(), 1u);
  EXPECT_TRUE(f.host.menu[CmdStarAtlas].checked);
  EXPECT_FALSE(f.host.menu[CmdLocalHorizon].checked);
  // Choosing the mode already in use must not draw again, so the count stays at 1.
  f.logic.Execute(CmdStarAtlas);
  EXPECT_EQ(f.host.draws.size(), 1u);
  f.logic.Execute(CmdLocalHorizon);
  EXPECT_EQ(f.Settings().ChartMode, 1);
  EXPECT_FALSE(f.Settings().ScrollBarsRaDec);
}

TEST(DrawingMode, IsRefusedWhileAnimatingOrWithTheTelescope) {
  // Each pass sets exactly one of the two reasons, running animation or connected telescope, so
  // each is shown to be enough for a refusal.
  for (bool animating : {true, false}) {
    ShellFixture f;
    f.Settings().ContinuousDrawing = false;
    f.Settings().AnimationRunning = animating;
    f.host.telescope = !animating;
    f.logic.Execute(CmdContinuousDrawing);
    EXPECT_EQ(f.host.beeps, 1);
    EXPECT_FALSE(f.Settings().ContinuousDrawing);
    // A refused command must not take a snapshot, or the next Undo would swap in an identical
    // record and the previous undo step would be lost.
    EXPECT_FALSE(f.logic.State().undoAvailable);
  }
  ShellFixture f;
  f.Settings().ContinuousDrawing = false;
  f.logic.Execute(CmdContinuousDrawing);
  EXPECT_TRUE(f.Settings().ContinuousDrawing);
  // The host is told false for continuous drawing and true for fast update. The list keeps
  // growing, so the later check expects both values in order.
  EXPECT_EQ(f.host.bitmapChanges, std::vector<bool>{false});
  f.logic.Execute(CmdFastUpdate);
  EXPECT_EQ(f.host.bitmapChanges, (std::vector<bool>{false, true}));
}

TEST(StatusCommands, BoxKindsToggleAndLayoutCommands) {
  ShellFixture f;
  f.logic.Execute(CmdSmallStatusBox);
  EXPECT_EQ(f.Settings().StatusBoxKind, 1);
  EXPECT_TRUE(f.host.menu[CmdSmallStatusBox].checked);
  // The number of draws so far is kept so that repeating the same command can be shown to add
  // none.
  const int draws = int(f.host.draws.size());
  f.logic.Execute(CmdSmallStatusBox);  // already small: nothing
  EXPECT_EQ(int(f.host.draws.size()), draws);
  f.logic.Execute(CmdToggleStatusBox);  // a box is shown: none
  EXPECT_EQ(f.Settings().StatusBoxKind, 0);
  // The toggle does not remember the kind it closed: the box was small (1) before, and it comes
  // back large (2).
  f.logic.Execute(CmdToggleStatusBox);  // none shown: large
  EXPECT_EQ(f.Settings().StatusBoxKind, 2);

  ShellFixture g;
  g.logic.Execute(CmdScrollBarsOn);
  EXPECT_TRUE(g.Settings().ScrollBarsOn);
  EXPECT_TRUE(g.Changed());
  EXPECT_FALSE(g.logic.State().undoAvailable) << "Scroll Bars On takes no undo snapshot";
  EXPECT_EQ(g.host.layouts, 1);
}

// --- Menu state -------------------------------------------------------------------

struct MenuCase {
  const char* what;
  // Changes the settings or the state directly, without a command, so the menu is not updated
  // until the test asks for it.
  std::function<void(ShellFixture&)> setUp;
  int id;
  bool checked;
  bool enabled;
};
// Unavailable and unchecked are separate matters. Without the theory, High Accuracy loses its
// check mark although its setting is on, while Nutation keeps its mark and is only greyed; User
// Objects likewise stays checked but greyed when there are none. A lock on object 3 checks the
// item three after Mercury and clears the one for RA/Dec.
const MenuCase kMenu[] = {
    {"planet lock", [](ShellFixture& f) { f.Settings().LockOnMode = 4; f.Settings().LockOnObject = 3; },
     CmdLockOnMercury + 3, true, true},
    {"planet lock clears RA/Dec", [](ShellFixture& f) { f.Settings().LockOnMode = 4; f.Settings().LockOnObject = 3; },
     CmdLockOnRaDec, false, true},
    {"orbit lock", [](ShellFixture& f) { f.Settings().LockOnMode = 4; f.Settings().LockOnObject = 10; },
     CmdLockOnCometAsteroid, true, true},
    {"no theory", [](ShellFixture& f) { f.logic.State().theoryAvailable = false; f.Settings().HighAccuracy = true; },
     CmdHighAccuracy, false, false},
    {"no theory greys nutation", [](ShellFixture& f) { f.logic.State().theoryAvailable = false; f.Settings().NutationOn = true; },
     CmdNutation, true, false},
    {"theory, low accuracy", [](ShellFixture& f) { f.Settings().HighAccuracy = false; },
     CmdAberration, false, false},
    {"theory, high accuracy", [](ShellFixture& f) { f.Settings().HighAccuracy = true; },
     CmdHighAccuracy, true, true},
    {"high accuracy enables light time", [](ShellFixture& f) { f.Settings().HighAccuracy = true; },
     CmdLightTime, true, true},
    {"running greys Start", [](ShellFixture& f) { f.Settings().AnimationRunning = true; },
     CmdStart, false, false},
    {"running enables Stop", [](ShellFixture& f) { f.Settings().AnimationRunning = true; },
     CmdStop, false, true},
    {"stopped greys Stop", [](ShellFixture&) {}, CmdStop, false, false},
    {"no user objects", [](ShellFixture& f) { f.Settings().UserObjectsOn = true; },
     CmdUserObjects, true, false},
    {"following the clock", [](ShellFixture& f) { f.Settings().ManualTime = false; },
     CmdUseSystemTime, true, true},
    {"no second deep-sky file", [](ShellFixture&) {}, CmdOnNamedDeepSky, false, false},
    {"large box", [](ShellFixture& f) { f.Settings().StatusBoxKind = 2; }, CmdLargeStatusBox, true, true},
};

TEST(MenuState, FollowsTheSettings) {
  for (const MenuCase& c : kMenu) {
    ShellFixture f;
    c.setUp(f);
    f.logic.UpdateMenu();
    // Looked up with `count` first, because indexing the map with a missing id would add an empty
    // item and hide that the update never wrote it.
    ASSERT_TRUE(f.host.menu.count(c.id)) << c.what;
    EXPECT_EQ(f.host.menu[c.id].checked, c.checked) << c.what;
    EXPECT_EQ(f.host.menu[c.id].enabled, c.enabled) << c.what;
  }
}

// Items whose text the menu update writes from the message table: without the theory,
// the Guide Star Catalog, the second deep-sky file and user objects, each shows exactly
// the text of the command table (a wrong message number shows another text).
TEST(MenuState, TextsFromTheMessageTableAreTheItemsOwn) {
  ShellFixture f;
  f.logic.State().theoryAvailable = false;
  f.logic.UpdateMenu();
  // These items must have received a text. The loop below skips empty ones, so without this list
  // an item that was never written would go unnoticed.
  const int kRenamed[] = {CmdUndo,           CmdStart,        CmdStop,         CmdUseSystemTime,
                          CmdCentreCometAsteroid, CmdLockOnCometAsteroid, CmdDefineOrbits,
                          CmdLoadOrbits,     CmdSaveOrbits,   CmdCometsAsteroids, CmdHighAccuracy,
                          CmdNutation,       CmdAberration,   CmdLightTime,    CmdUserObjects,
                          CmdGscSettings,    CmdReadGscRegions, CmdOnNamedDeepSky};
  for (int id : kRenamed) {
    ASSERT_TRUE(f.host.menu.count(id)) << id;
    EXPECT_FALSE(f.host.menu[id].text.empty()) << id;
  }
  // Goes over the whole menu, so an item given a text without being listed above is compared as
  // well.
  for (const auto& [id, item] : f.host.menu) {
    if (item.text.empty()) continue;
    // An assertion and not an expectation, since the next line dereferences the result.
    ASSERT_NE(FindCommandInfo(id), nullptr) << id;
    EXPECT_EQ(item.text, FindCommandInfo(id)->text) << id;
  }
  // With their data absent these items are greyed too; the correct text alone would not show that.
  for (int id : {CmdCentreCometAsteroid, CmdDefineOrbits, CmdLoadOrbits, CmdSaveOrbits,
                 CmdCometsAsteroids, CmdHighAccuracy, CmdGscSettings, CmdReadGscRegions,
                 CmdOnNamedDeepSky, CmdUserObjects})
    EXPECT_FALSE(f.host.menu[id].enabled) << id;
}

TEST(MenuState, ExactlyOneLockOnItemIsChecked) {
  for (int mode = 0; mode <= 4; ++mode) {
    ShellFixture f;
    f.Settings().LockOnMode = std::uint8_t(mode);
    // The object stays at 7 in every mode, so modes 0 to 3 also show that a leftover object number
    // does not check a planet's item.
    f.Settings().LockOnObject = 7;
    f.logic.UpdateMenu();
    int checked = 0;
    // The ids from RA/Dec to Pluto have to be consecutive for this loop. The comet and asteroid
    // item is added separately below it.
    for (int id = CmdLockOnRaDec; id <= CmdLockOnPluto; ++id) checked += f.host.menu[id].checked;
    checked += f.host.menu[CmdLockOnCometAsteroid].checked;
    EXPECT_EQ(checked, 1) << mode;
  }
}

TEST(Commands, TheShellCarriesOutExactlyItsListedCommands) {
  const auto& ids = ShellCommandIds();
  const std::set<int> listed(ids.begin(), ids.end());
  for (const CommandInfo& info : CommandTable()) {
    ShellFixture f;
    // Works in both directions: a listed command must be carried out, and one that is not listed
    // must be refused so that another handler can take it.
    EXPECT_EQ(f.logic.Execute(info.id), listed.count(info.id) == 1) << info.id;
  }
  // The loop over the table cannot notice a listed id that the table lacks, so the list is checked
  // against the table as well.
  for (int id : ids) EXPECT_NE(FindCommandInfo(id), nullptr) << id;
}

// --- Centring ---------------------------------------------------------------------

TEST(Centring, HorizonPointsAreTruncatedTowardZero) {
  // The fake host maps az/alt to ra = az/15 + 0.00123 h, dec = alt - 0.0015°.
  for (int command = CmdNorth; command <= CmdZenith; ++command) {
    ShellFixture f;
    f.logic.Execute(command);
    // The eight compass commands are consecutive, 45 degrees apart from north; the zenith follows
    // them. The third, for example, gives azimuth 90, which is 6 hours on the fake host.
    const long double az = command == CmdZenith ? 0 : (command - CmdNorth) * 45.0L;
    const long double alt = command == CmdZenith ? 90 : 0;
    // The centre is kept in whole units, 2730 to the hour and 364 to the degree. The ends of the
    // scale still fit 16 bits: 24 h is 65520 unsigned, and 90 degrees is 32760 signed. Here
    // 6.00123 h becomes 16383.36 and is stored as 16383.
    EXPECT_EQ(f.Settings().CentreRa, std::uint16_t(std::trunc((az / 15 + 0.00123L) * 2730))) << command;
    EXPECT_EQ(f.Settings().CentreDec, std::int16_t(std::trunc((alt - 0.0015L) * 364))) << command;
    EXPECT_TRUE(f.logic.State().undoAvailable);
    EXPECT_FALSE(f.Changed()) << "centring commands leave SettingsChanged alone";
  }
  // Only declination at the horizon tells truncating from rounding. In right ascension the
  // fraction is 0.36 for each direction, and at the zenith 32759.454 gives 32759 either way.
  ShellFixture f;
  f.logic.Execute(CmdNorth);
  EXPECT_EQ(f.Settings().CentreDec, 0) << "-0.546 units cut toward zero, not rounded to -1";
}

TEST(Centring, OnABodyRoundsAndMarksTheCentre) {
  ShellFixture f;
  f.logic.Execute(CmdCentreVenus);  // fake: ra 1.5 h, dec -1
  // 1.5 h times 2730 is exactly 4095, and -1 degree is -364.
  EXPECT_EQ(f.Settings().CentreRa, 4095);
  EXPECT_EQ(f.Settings().CentreDec, -364);
  EXPECT_TRUE(f.logic.State().centreMarker);
  f.logic.Execute(CmdCentreSun);
  EXPECT_EQ(f.Settings().CentreRa, std::uint16_t(std::nearbyint(9.5L * 2730)));
}

// --- Mouse ------------------------------------------------------------------------

struct DragCase {
  PixelPoint from, to;
  bool zooms;
};
// Both sides of the box have to be large enough: 6 x 5 is still a click although 6 x 6 zooms. The
// last row has its end point above and left of its start, so neither the size nor the centre may
// depend on the direction of the drag.
const DragCase kLeftDrags[] = {
    {{100, 100}, {104, 104}, false},  // 4 x 4: a click
    {{100, 100}, {106, 106}, true},   // 6 x 6: a zoom box
    {{100, 100}, {106, 105}, false},  // 6 x 5: a click
    {{200, 300}, {140, 220}, true},   // dragged up and left
};

TEST(Mouse, LeftDragZoomsToTheBoxOrClicks) {
  for (const DragCase& c : kLeftDrags) {
    ShellFixture f;
    f.logic.MouseDown(MouseButton::Left, c.from);
    f.logic.MouseMove(c.to);
    // The rectangle appears during any left drag, even one that ends as a click, because the
    // choice is made only when the button is released.
    EXPECT_EQ(f.logic.CurrentDragShape(), DragShape::Rectangle);
    f.logic.MouseUp(MouseButton::Left, c.to);
    EXPECT_EQ(f.logic.CurrentDragShape(), DragShape::None);
    if (c.zooms) {
      const int dx = std::abs(c.from.x - c.to.x), dy = std::abs(c.from.y - c.to.y);
      // For the drag from 200,300 to 140,220 the box is 60 x 80 and its centre is 170,260. The
      // fake host reads that as 1.70 h and 26 degrees, stored as 4641 and 9464.
      const int cx = std::min(c.from.x, c.to.x) + dx / 2, cy = std::min(c.from.y, c.to.y) + dy / 2;
      // The field shrinks with the height of the box against the 400 pixels of the chart; the
      // width does not count. A height of 80 turns 35 into 7.
      EXPECT_NEAR(static_cast<long double>(f.Settings().FieldSize), 35.0L * dy / 400, 1e-9L);
      EXPECT_EQ(f.Settings().CentreRa, std::uint16_t(std::nearbyint(cx / 100.0L * 2730)));
      EXPECT_EQ(f.Settings().CentreDec, std::int16_t(std::nearbyint(cy / 10.0L * 364)));
      EXPECT_EQ(f.host.beeps, 0);
    } else {
      EXPECT_EQ(f.host.beeps, 1) << "a click on empty sky beeps";
      EXPECT_NEAR(static_cast<long double>(f.Settings().FieldSize), 35, 1e-9L);
    }
  }
}

TEST(Mouse, AClickCollectsThePlottedObjectsWithinReach) {
  ShellFixture f;
  // Filled by hand in place of a drawing. The point 103,97 is 3 pixels away both ways and is
  // found; 104,100 and 100,96 are each 4 away in one direction and are not.
  auto& plotted = f.logic.State().plotted;
  plotted = {{100, 100, 0x2000, 1, 0}, {103, 97, 0x2000, 2, 0}, {104, 100, 0x2000, 3, 0},
             {100, 96, 0x2000, 4, 0}};
  // Sixty objects on one pixel all lie within reach, ten more than the identification accepts.
  for (int i = 0; i < 60; ++i) plotted.push_back({300, 300, 0x2000, std::int16_t(100 + i), 0});
  f.logic.MouseDown(MouseButton::Left, {100, 100});
  f.logic.MouseUp(MouseButton::Left, {100, 100});
  ASSERT_EQ(f.host.identified.size(), 1u);
  ASSERT_EQ(f.host.identified[0].size(), 2u) << "closer than 4 pixels in both x and y";
  EXPECT_EQ(f.host.identified[0][0].index, 1);
  EXPECT_EQ(f.host.identified[0][1].index, 2);

  f.logic.MouseDown(MouseButton::Left, {300, 300});
  f.logic.MouseUp(MouseButton::Left, {300, 300});
  EXPECT_EQ(f.host.identified.back().size(), 50u) << "at most 50 entries";
  // Nothing lies near this point, but a window is open from the click before. It is closed without
  // a beep, whereas a click on empty sky with no window open beeps.
  f.logic.MouseDown(MouseButton::Left, {500, 200});
  f.logic.MouseUp(MouseButton::Left, {500, 200});
  EXPECT_FALSE(f.logic.State().identificationOpen) << "an empty click closes the window";
  EXPECT_EQ(f.host.beeps, 0);
}

TEST(Mouse, RightDragMeasuresOrRecentres) {
  ShellFixture f;
  f.logic.MouseDown(MouseButton::Right, {100, 100});
  // Four pixels are enough for a measurement, which leaves the chart as it is; the three pixels of
  // the next drag count as a click and recentre.
  f.logic.MouseUp(MouseButton::Right, {104, 100});
  EXPECT_EQ(f.host.separations, 1);
  EXPECT_TRUE(f.host.draws.empty());

  f.logic.MouseDown(MouseButton::Right, {200, 150});
  f.logic.MouseUp(MouseButton::Right, {203, 150});
  EXPECT_EQ(f.host.separations, 1);
  // The new centre is where the button was released: x 203 gives 2.03 h, or 5542 units, while the
  // press at 200 would give 5460.
  EXPECT_EQ(f.Settings().CentreRa, std::uint16_t(std::nearbyint(2.03L * 2730)));
  EXPECT_NEAR(static_cast<long double>(f.Settings().FieldSize), 35, 1e-9L);

  ShellFixture locked;
  locked.Settings().AnimationRunning = true;
  // While the animation runs with a lock, recentring by hand is refused with a beep.
  locked.Settings().LockOnMode = 2;
  locked.logic.MouseDown(MouseButton::Right, {200, 150});
  locked.logic.MouseUp(MouseButton::Right, {200, 150});
  EXPECT_EQ(locked.host.beeps, 1);
  EXPECT_TRUE(locked.host.draws.empty());
}

TEST(Mouse, ADragBlocksTheOtherButtonAndNeedsADrawnChart) {
  ShellFixture f;
  f.logic.MouseDown(MouseButton::Left, {100, 100});
  // The left drag is still open, so this press is ignored, and the release that follows must not
  // end the drag or recentre the chart.
  f.logic.MouseDown(MouseButton::Right, {150, 150});
  f.logic.MouseUp(MouseButton::Right, {150, 150});
  EXPECT_TRUE(f.host.draws.empty());
  EXPECT_TRUE(f.logic.State().dragging);
  f.logic.MouseMove({700, 500});
  // The chart is 600 pixels wide, so 599 is its last column, and 426 is its last row.
  EXPECT_EQ(f.logic.State().dragEnd, (PixelPoint{599, 426})) << "clamped inside the chart";

  ShellFixture small;
  small.logic.State().chartDrawn = false;
  small.logic.MouseDown(MouseButton::Left, {100, 100});
  EXPECT_FALSE(small.logic.State().dragging);
  // All mouse actions wait for a chart of at least 150 x 150 pixels: the toolbar too.
  small.logic.MouseDown(MouseButton::Left, {10, 10});
  // With a drawn chart these two clicks would run Page Up and Status Line On, so an empty list
  // shows that they were held back.
  small.logic.MouseDown(MouseButton::Right, {600, 10});
  EXPECT_TRUE(small.host.commands.empty());
}

TEST(Mouse, CursorsFollowTheBandsAndTheDrag) {
  ShellFixture f;
  EXPECT_EQ(f.logic.CursorAt({50, 10}), CursorKind::Arrow);
  // Row 31 lies below the toolbar buttons, which end at row 25, but still shows the arrow; the
  // cross appears only further into the chart.
  EXPECT_EQ(f.logic.CursorAt({50, 31}), CursorKind::Arrow);
  EXPECT_EQ(f.logic.CursorAt({50, 200}), CursorKind::WhiteCross);
  EXPECT_EQ(f.logic.CursorAt({50, 430}), CursorKind::Arrow);
  f.logic.MouseDown(MouseButton::Left, {100, 100});
  // Near the start of the drag the cursor shows that a release would be a click. The reach is the
  // same as for finding objects: less than 4 pixels both ways.
  EXPECT_EQ(f.logic.CursorAt({103, 97}), CursorKind::Target);
  EXPECT_EQ(f.logic.CursorAt({104, 100}), CursorKind::WhiteCross);
}

// --- Toolbar and status line clicks -----------------------------------------------

struct ToolbarCase {
  int x, y;
  MouseButton button;
  bool animating;
  int command;  // 0: none
};
// The first button covers x 5 to 28, and rows 1 to 25 respond: one pixel further, at x 29 or in
// rows 0 and 26, nothing happens. The button at 490 starts or stops depending on the animation.
// The bare band at 600 has a command for each mouse button, while a right click on some buttons
// has none.
const ToolbarCase kToolbar[] = {
    {5, 10, MouseButton::Left, false, CmdPageUp},       {28, 25, MouseButton::Left, false, CmdPageUp},
    {29, 10, MouseButton::Left, false, 0},              {40, 1, MouseButton::Left, false, CmdPageDown},
    {40, 0, MouseButton::Left, false, 0},               {40, 26, MouseButton::Left, false, 0},
    {100, 10, MouseButton::Right, false, CmdMagnitudeLimits},
    {170, 10, MouseButton::Right, false, 0},            {280, 10, MouseButton::Right, false, CmdEnterUniversalTime},
    {390, 10, MouseButton::Right, false, CmdEnterTimeStep},
    {490, 10, MouseButton::Left, false, CmdStart},      {490, 10, MouseButton::Left, true, CmdStop},
    {530, 10, MouseButton::Right, false, 0},            {600, 10, MouseButton::Left, false, CmdSmallStatusBox},
    {600, 10, MouseButton::Right, false, CmdStatusLineOn},
};

TEST(Toolbar, ClicksRunTheButtonsCommands) {
  for (const ToolbarCase& c : kToolbar) {
    ShellFixture f;
    f.host.logic = nullptr;  // record the commands only
    f.Settings().AnimationRunning = c.animating;
    f.logic.MouseDown(c.button, {c.x, c.y});
    if (c.command == 0) {
      EXPECT_TRUE(f.host.commands.empty()) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(f.host.commands, std::vector<int>{c.command}) << c.x << "," << c.y;
    }
    // The press was handled by the toolbar, so it must not also begin a drag that waits for a
    // release.
    EXPECT_FALSE(f.logic.State().dragging);
  }
}

TEST(Toolbar, BitmapsShowTheSwitchAndTheRedTwins) {
  ShellFixture f;
  // Buttons are picked by position, so changing the order of the toolbar breaks these checks even
  // when each bitmap is right.
  const ToolbarButton& stars = ToolbarButtons()[3];
  f.Settings().StarsOn = true;
  // A trailing 2 marks the switched-on picture.
  EXPECT_EQ(f.logic.ToolbarBitmap(stars), "STARS2");
  f.Settings().StarsOn = false;
  EXPECT_EQ(f.logic.ToolbarBitmap(stars), "STARS");
  f.Settings().ColourScheme = 2;
  EXPECT_EQ(f.logic.ToolbarBitmap(ToolbarButtons()[10]), "TIMER");
  f.Settings().ColourScheme = 4;
  f.Settings().AnimationRunning = true;
  // Both marks combine: 2 for the running animation, then R for the red colour scheme. Scheme 2
  // above still uses the plain name.
  EXPECT_EQ(f.logic.ToolbarBitmap(ToolbarButtons()[18]), "ANIM2R");
  EXPECT_EQ(ToolbarButtons().size(), 20u);
}

TEST(StatusLine, ClicksOnItemsRunTheirCommands) {
  ShellFixture f;
  f.host.logic = nullptr;
  StatusLineLayout& line = f.logic.State().statusLine;
  line.shown = true;
  line.top = 430;
  line.bottom = 450;
  // An item that is not shown has -1 for both edges and must never be hit. Neighbouring items
  // share an edge, as at 80 and 200.
  line.left = {0, 80, -1, 200, -1, -1, -1, 300, 360};
  line.right = {80, 200, -1, 300, -1, -1, -1, 360, 380};
  // A left click at 500, to the right of the last item, opens the same dialog as the item at 370.
  const std::pair<int, int> clicks[] = {{10, CmdGeographicLocation}, {150, CmdEnterLocalTime},
                                        {250, CmdCentreOnRaDec},     {330, CmdMagnitudeLimits},
                                        {370, CmdStatusLineDialog},  {500, CmdStatusLineDialog}};
  for (const auto& [x, command] : clicks) {
    f.host.commands.clear();
    f.logic.MouseDown(MouseButton::Left, {x, 440});
    EXPECT_EQ(f.host.commands, std::vector<int>{command}) << x;
  }
  f.host.commands.clear();
  f.logic.MouseDown(MouseButton::Right, {370, 440});
  EXPECT_TRUE(f.host.commands.empty()) << "a right click on an item does nothing";
  // One pixel beyond the last right edge, 380, is empty line, where a right click does have a
  // command.
  f.logic.MouseDown(MouseButton::Right, {381, 440});
  EXPECT_EQ(f.host.commands, std::vector<int>{CmdToolbarOn});
}

// --- Scroll bars ------------------------------------------------------------------

TEST(ScrollBars, RaDecModeMapsThumbsToTheCentre) {
  ShellFixture f;
  f.Settings().ScrollBarsRaDec = true;
  // Right ascension grows to the left, so the thumb counts backwards in tenths of an hour from
  // 239: position 0 is 23.9 h and position 239 is 0 h.
  f.logic.Scroll(ScrollBarId::Horizontal, ScrollThumbPosition, 0);
  EXPECT_EQ(f.Settings().CentreRa, std::uint16_t(std::nearbyint(23.9L * 2730)));
  EXPECT_TRUE(f.logic.State().undoAvailable);
  // The number passed is the position after the move, so no line or page step is added to it here.
  f.logic.Scroll(ScrollBarId::Horizontal, ScrollLineDown, 239);
  EXPECT_EQ(f.Settings().CentreRa, 0);
  // The horizontal scroll has set this flag; it is cleared so that the check below can show
  // whether the vertical bar sets it.
  f.logic.State().undoAvailable = false;
  f.logic.Scroll(ScrollBarId::Vertical, ScrollPageUp, -90);
  // The vertical thumb has the opposite sign to the declination: -90 is the top, 90 degrees north,
  // or 32760 units.
  EXPECT_EQ(f.Settings().CentreDec, 32760);
  EXPECT_FALSE(f.logic.State().undoAvailable) << "the vertical bar takes no snapshot";
  EXPECT_EQ(f.host.draws.size(), 3u);

  f.logic.Scroll(ScrollBarId::Vertical, ScrollThumbTrack, 10);
  EXPECT_EQ(f.Settings().CentreDec, -3640);
  EXPECT_EQ(f.host.draws.size(), 3u) << "dragging the thumb only previews";
  EXPECT_EQ(f.host.statusRefreshed, 1);
  // If this code moved the chart, position 20 would give -7280.
  f.logic.Scroll(ScrollBarId::Vertical, 8, 20);  // not a moving code
  EXPECT_EQ(f.Settings().CentreDec, -3640);
}

TEST(ScrollBars, AzAltModeCentresOnTheHorizonDirectionTruncated) {
  ShellFixture f;
  f.Settings().ScrollBarsRaDec = false;
  // A horizontal scroll brings only the azimuth, so the altitude comes from the stored vertical
  // thumb, again with its sign reversed.
  f.logic.State().verticalThumb = -30;
  // Each step is 1.5 degrees, 240 steps for the full circle, so 60 means azimuth 90.
  f.logic.Scroll(ScrollBarId::Horizontal, ScrollPageDown, 60);  // azimuth 90, altitude 30
  EXPECT_EQ(f.Settings().CentreRa, std::uint16_t(std::trunc((6 + 0.00123L) * 2730)));
  EXPECT_EQ(f.Settings().CentreDec, std::int16_t(std::trunc((30 - 0.0015L) * 364)));
  f.logic.Scroll(ScrollBarId::Vertical, ScrollThumbTrack, -45);
  // Tracking the thumb updates the altitude itself, here -45 turned into 45.
  EXPECT_NEAR(static_cast<long double>(f.Settings().CentreAlt), 45, 1e-9L);
}

TEST(ScrollBars, ThumbsFollowTheCentre) {
  ShellFixture f;
  f.Settings().ScrollBarsRaDec = true;
  f.Settings().CentreRa = 15015;  // 5.5 h
  f.Settings().CentreDec = -20 * 364;
  // 15015 units divided by 2730 are 5.5 h, or 55 tenths, which puts the thumb at 184.
  EXPECT_EQ(f.logic.HorizontalThumb(), 239 - 55);
  EXPECT_EQ(f.logic.VerticalThumb(), 20);
  f.Settings().ScrollBarsRaDec = false;
  f.Settings().CentreAz = 271.0L;
  f.Settings().CentreAlt = 12.4L;
  // 271 divided by 1.5 is 180.67, rounded to 181; the altitude of 12.4 is rounded to 12 and
  // changes its sign.
  EXPECT_EQ(f.logic.HorizontalThumb(), 181);
  EXPECT_EQ(f.logic.VerticalThumb(), -12);
}

}  // namespace
}  // namespace yot
