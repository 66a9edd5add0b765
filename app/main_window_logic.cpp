// Chart field commands, Undo, the mouse, the scroll bars, the toolbar and the menu state.
#include "app/main_window_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/commands.h"
#include "base/messages.h"

namespace yot {

namespace {

// Field sizes in degrees. ClampField holds results to these ends, which are also the sizes the
// full zoom commands set.
constexpr long double kMinField = 0.5L;
constexpr long double kMaxField = 180.0L;
constexpr int kIdentifyReach = 4;    // pixels: an object is under the click when closer
constexpr int kIdentifyMaximum = 50;

long double ClampField(long double field) { return std::clamp(field, kMinField, kMaxField); }

// Round to nearest, ties to even, as the record arithmetic does.
long double RoundEven(long double v) { return std::nearbyint(v); }

std::string MessageText(int id) { return std::string(Message(id)); }

}  // namespace

// Both edges belong to a button, so x 28 hits the first one and x 54 falls in the gap between the
// second and third. A null second bitmap means the button has no "on" picture, and a final 0 means
// a right click does nothing.
const std::vector<ToolbarButton>& ToolbarButtons() {
  static const std::vector<ToolbarButton> buttons = {
      {5, 28, "ZOUT", nullptr, CmdPageUp, 0},
      {30, 53, "ZIN", nullptr, CmdPageDown, 0},
      {55, 78, "UNDO", nullptr, CmdUndo, 0},
      {90, 113, "STARS", "STARS2", CmdStars, CmdMagnitudeLimits},
      {115, 138, "DEEP", "DEEP2", CmdDeepSky, CmdDeepSkyDialog},
      {140, 163, "SOLAR", "SOLAR2", CmdSolarSystem, CmdPlanetsDialog},
      {165, 188, "GRID", "GRID2", CmdGrid, 0},
      {190, 213, "LINES", "LINES2", CmdLines, CmdLinesPoints},
      {215, 238, "LABELS", "LABELS2", CmdLabels, CmdLabelsDialog},
      {250, 273, "LOCATION", nullptr, CmdGeographicLocation, 0},
      {275, 298, "TIME", nullptr, CmdEnterLocalTime, CmdEnterUniversalTime},
      {300, 323, "FIELD", nullptr, CmdFieldSize, 0},
      {325, 348, "MAG", nullptr, CmdMagnitudeLimits, 0},
      {350, 373, "SEARCH", nullptr, CmdDatabaseSearch, 0},
      {385, 408, "UP_ARROW", nullptr, CmdIncreaseStep, CmdEnterTimeStep},
      {410, 433, "DN_ARROW", nullptr, CmdDecreaseStep, CmdEnterTimeStep},
      {435, 458, "MINUS", nullptr, CmdReverseOneStep, 0},
      {460, 483, "PLUS", nullptr, CmdForwardOneStep, 0},
      {485, 508, "ANIM", "ANIM2", CmdStart, 0},
      {520, 543, "SCOPE", "SCOPE2", CmdEnableTelescope, CmdTrackTelescope},
  };
  return buttons;
}

const std::vector<int>& ShellCommandIds() {
  // Built once, at the first call. The final sort is needed because the runs are appended after
  // single commands with higher numbers.
  static const std::vector<int> ids = [] {
    std::vector<int> v = {
        CmdUseSystemTime, CmdZoomInFull, CmdZoomOutFull, CmdForward, CmdReverse, CmdStart,
        CmdStop, CmdFastUpdate, CmdContinuousDrawing, CmdAmPm, Cmd24Hour, CmdDaylightSavings,
        CmdCentreMercury, CmdUndo, CmdZenith, CmdCentreSun, CmdCentreMoon, CmdSunOn, CmdMoonOn,
        CmdForwardOneStep, CmdReverseOneStep, CmdIncreaseStep, CmdDecreaseStep,
        CmdPrecessToDisplay, CmdHighAccuracy, CmdNutation, CmdAberration, CmdLightTime,
        CmdParallax, CmdTrailsOn, CmdZoom90, CmdRefraction, CmdScrollModeRaDec,
        CmdScrollModeAzAlt, CmdHistoryRaDec, CmdHistoryAzAlt, CmdStars, CmdDeepSky,
        CmdSolarSystem, CmdGrid, CmdLines, CmdLabels, CmdZoom15, CmdZoom45, CmdFlipHorizontal,
        CmdFlipVertical, CmdSetTimeToSystem, CmdPageUp, CmdPageDown, CmdDrawGscNow,
        CmdPcClockIsUtc, CmdStarAtlas, CmdLocalHorizon, CmdUseFonts, CmdCometsAsteroids,
        CmdToolbarOn, CmdNoStatusBox, CmdSmallStatusBox, CmdLargeStatusBox, CmdToggleStatusBox,
        CmdScrollBarsOn, CmdTrailLinesOn, CmdClearTrails, CmdStatusLineOn, CmdUserObjects,
        CmdRestoreDateTime};
    // These runs rely on consecutive command numbers. Mercury stands in the list above because its
    // centring command is 146, apart from the 161 to 167 of Venus to Pluto.
    for (int id = CmdNorth; id <= CmdNorthWest; ++id) v.push_back(id);
    for (int id = CmdCentreVenus; id <= CmdCentrePluto; ++id) v.push_back(id);
    for (int id = CmdLockOnRaDec; id <= CmdLockOnPluto; ++id) v.push_back(id);
    std::sort(v.begin(), v.end());
    return v;
  }();
  return ids;
}

bool MainWindowLogic::RedScheme() const {
  return Settings().ColourScheme == 2 || Settings().ColourScheme == 4;
}

// Builds the name from the current state: with the stars on and colour scheme 2, the STARS button
// gives "STARS2" and then "STARS2R". The state comes from the settings except for the telescope,
// which the host is asked about.
std::string MainWindowLogic::ToolbarBitmap(const ToolbarButton& button) const {
  const SettingsRecord& s = Settings();
  bool on = false;
  switch (button.leftCommand) {
    case CmdStars: on = s.StarsOn; break;
    case CmdDeepSky: on = s.DeepSkyOn; break;
    case CmdSolarSystem: on = s.SolarSystemOn; break;
    case CmdGrid: on = s.GridOn; break;
    case CmdLines: on = s.LinesOn; break;
    case CmdLabels: on = s.LabelsOn; break;
    case CmdStart: on = s.AnimationRunning; break;
    case CmdEnableTelescope: on = host_.TelescopeEnabled(); break;
    default: break;
  }
  // A button without an "on" bitmap keeps its plain one whatever its state.
  std::string name = (on && button.bitmapOn) ? button.bitmapOn : button.bitmap;
  if (RedScheme()) name += "R";
  return name;
}

// --- Undo and the menu ------------------------------------------------------------

void MainWindowLogic::TakeUndoSnapshot() {
  // There is one level of undo: a new snapshot overwrites the last. Callers must therefore take it
  // before they change the record, and after any check that may refuse the command.
  state_.undoSnapshot = Settings();
  state_.undoAvailable = true;
  UpdateMenu();
}

// Brings the window state in line with a record exchanged as a whole. The snapshot belongs to the
// former record, so it is withdrawn, and the trails go too. The menu update and the redraw are not
// done here.
void MainWindowLogic::SettingsReplaced() {
  state_.undoAvailable = false;
  state_.recomputeInstant = true;
  state_.referenceTime = Settings().ChartTime();
  state_.objectListPosition = 0;
  ClearTrailsAndFlag();
}

void MainWindowLogic::Undo() {
  if (!state_.undoAvailable) {
    host_.Beep();
    return;
  }
  // A full copy, kept so that the window work below can be limited to the switches that really
  // differ.
  const SettingsRecord before = Settings();
  // The swap puts the undone record into the snapshot and leaves undo available, so a second Undo
  // restores it.
  std::swap(Settings(), state_.undoSnapshot);
  const SettingsRecord& now = Settings();
  // The record changed, so a later close must offer to save it.
  MarkChanged();
  UpdateMenu();
  state_.recomputeInstant = true;
  // Drawing objects and toolbar pictures depend on several settings, so they are renewed without
  // comparing the two records.
  host_.MarkDrawingObjectsStale();
  host_.RepaintToolbar();
  if (before.ToolbarOn != now.ToolbarOn || before.ScrollBarsOn != now.ScrollBarsOn ||
      before.StatusLineOn != now.StatusLineOn)
    host_.LayOutWindow();
  if (before.StatusBoxKind != now.StatusBoxKind || before.ToolbarOn != now.ToolbarOn)
    host_.ReopenStatusBox();
  // The off-screen bitmap is used exactly when continuous drawing is off, the same rule the
  // drawing commands follow.
  if (before.ContinuousDrawing != now.ContinuousDrawing)
    host_.UseOffscreenBitmap(!now.ContinuousDrawing);
  if (before.ChartMode != now.ChartMode) host_.RebuildCaption();
  RedrawChart();
}

// Derives the whole list from the settings and the window state and changes nothing. Items made by
// add carry a check mark state; those made by addPlain do not.
std::vector<MenuItemState> MainWindowLogic::MenuStates() const {
  const SettingsRecord& s = Settings();
  std::vector<MenuItemState> items;
  auto add = [&items](int id, bool checked, bool enabled = true, std::string text = {}) {
    items.push_back({id, true, checked, enabled, std::move(text)});
  };
  auto addPlain = [&items](int id, bool enabled, std::string text) {
    items.push_back({id, false, false, enabled, std::move(text)});
  };
  const bool running = s.AnimationRunning;
  const bool theory = state_.theoryAvailable;

  addPlain(CmdUndo, state_.undoAvailable, MessageText(242));
  // Start and Stop are enabled in turn, so one of the two can be chosen at a time.
  addPlain(CmdStart, !running, MessageText(243));
  addPlain(CmdStop, running, MessageText(244));
  // The check mark is the inverse of ManualTime, and the item is disabled while the animation
  // runs.
  add(CmdUseSystemTime, !s.ManualTime, !running, MessageText(245));
  add(CmdEnterLocalTime, s.ManualTime);
  add(Cmd24Hour, s.Use24Hour);
  add(CmdAmPm, !s.Use24Hour);
  add(CmdDaylightSavings, s.DaylightSaving);
  add(CmdPcClockIsUtc, s.PcClockIsUtc);
  add(CmdForward, !s.ReverseTime);
  add(CmdReverse, s.ReverseTime);
  add(CmdFastUpdate, !s.ContinuousDrawing);
  add(CmdContinuousDrawing, s.ContinuousDrawing);
  add(CmdStarAtlas, s.ChartMode == 0);
  add(CmdLocalHorizon, s.ChartMode == 1);
  add(CmdSunOn, s.SunOn);
  add(CmdMoonOn, s.MoonOn);
  add(CmdTrailsOn, s.TrailsOn);
  add(CmdTrailLinesOn, s.TrailLinesOn);

  // Without the planetary theory, comets and asteroids cannot be placed.
  std::string cometText = theory ? std::string() : MessageText(246) + "...";
  addPlain(CmdCentreCometAsteroid, theory, cometText);
  addPlain(CmdDefineOrbits, theory, theory ? "" : MessageText(281));
  addPlain(CmdLoadOrbits, theory, theory ? "" : MessageText(282));
  addPlain(CmdSaveOrbits, theory, theory ? "" : MessageText(283));
  add(CmdCometsAsteroids, s.CometsAsteroidsOn, theory, theory ? "" : MessageText(331));

  int lockChecked = 0;
  switch (s.LockOnMode) {
    case 0: lockChecked = CmdLockOnRaDec; break;
    case 1: lockChecked = CmdLockOnAzAlt; break;
    case 2: lockChecked = CmdLockOnSun; break;
    case 3: lockChecked = CmdLockOnMoon; break;
    case 4:
      // Objects 0 to 7 are added to the Mercury command, so object 3 checks 184. Objects 10 to 59
      // share the one comet and asteroid item. Values 8 and 9 check nothing.
      if (s.LockOnObject <= 7) lockChecked = CmdLockOnMercury + s.LockOnObject;
      else if (s.LockOnObject >= 10 && s.LockOnObject <= 59) lockChecked = CmdLockOnCometAsteroid;
      break;
    default: break;
  }
  // Comparing each number with the single chosen one leaves at most one lock item checked. With
  // lockChecked at 0 none is.
  for (int id = CmdLockOnRaDec; id <= CmdLockOnPluto; ++id) add(id, id == lockChecked);
  add(CmdLockOnCometAsteroid, lockChecked == CmdLockOnCometAsteroid, theory, cometText);

  // The stored choice is left alone when the theory is missing; it merely shows as off. Nutation,
  // aberration and light time keep their own check marks but can be changed only while this is
  // true.
  const bool highAccuracy = theory && s.HighAccuracy;
  add(CmdHighAccuracy, highAccuracy, theory, theory ? "" : MessageText(250));
  add(CmdNutation, s.NutationOn, highAccuracy, MessageText(247));
  add(CmdAberration, s.AberrationOn, highAccuracy, MessageText(248));
  add(CmdLightTime, s.LightTimeOn, highAccuracy, MessageText(249));
  add(CmdParallax, s.ParallaxOn);
  add(CmdPrecessToDisplay, s.PrecessToDisplay);
  add(CmdRefraction, s.RefractionOn);

  add(CmdHistoryRaDec, s.HistoryRaDec);
  add(CmdHistoryAzAlt, !s.HistoryRaDec);
  add(CmdScrollModeRaDec, s.ScrollBarsRaDec);
  add(CmdScrollModeAzAlt, !s.ScrollBarsRaDec);
  add(CmdUseFonts, s.UseScreenFonts);
  add(CmdFlipHorizontal, s.FlipHorizontal);
  add(CmdFlipVertical, s.FlipVertical);
  add(CmdStars, s.StarsOn);
  add(CmdDeepSky, s.DeepSkyOn);
  add(CmdSolarSystem, s.SolarSystemOn);
  add(CmdGrid, s.GridOn);
  add(CmdLines, s.LinesOn);
  add(CmdLabels, s.LabelsOn);
  // The check mark shows the stored switch even when no user objects are loaded; the item is then
  // disabled.
  add(CmdUserObjects, s.UserObjectsOn, state_.userObjectsLoaded, MessageText(342));
  addPlain(CmdGscSettings, state_.gscAvailable, state_.gscAvailable ? "" : MessageText(294));
  addPlain(CmdReadGscRegions, state_.gscAvailable, state_.gscAvailable ? "" : MessageText(319));
  addPlain(CmdOnNamedDeepSky, state_.deepSky2Open, state_.deepSky2Open ? "" : MessageText(357));
  add(CmdToolbarOn, s.ToolbarOn);
  add(CmdScrollBarsOn, s.ScrollBarsOn);
  add(CmdStatusLineOn, s.StatusLineOn);
  add(CmdNoStatusBox, s.StatusBoxKind == 0);
  add(CmdSmallStatusBox, s.StatusBoxKind == 1);
  add(CmdLargeStatusBox, s.StatusBoxKind == 2);
  return items;
}

// Sends the complete list, not differences. A command that changes a setting shown in the menu has
// to call this after the change.
void MainWindowLogic::UpdateMenu() { host_.ApplyMenu(MenuStates()); }

// --- Centring ---------------------------------------------------------------------

void MainWindowLogic::SetCentre(long double raHours, long double decDegrees, bool truncate) {
  // Converts hours and degrees into the whole units the record stores.
  long double ra = raHours * SkyRa::kPerHour;
  long double dec = decDegrees * SkyDec::kPerDegree;
  // The two callers that convert from the horizon truncate and the others round: 100.6 units
  // become 100 or 101. A tie goes to the even number, so 2.5 becomes 2.
  ra = truncate ? std::trunc(ra) : RoundEven(ra);
  dec = truncate ? std::trunc(dec) : RoundEven(dec);
  // The remainder keeps the sign of its left operand, so a negative right ascension needs one turn
  // added: -10 becomes the full turn less 10. A value rounded up to exactly one turn becomes 0.
  long long raUnits = static_cast<long long>(ra) % SkyRa::kFullTurn;
  if (raUnits < 0) raUnits += SkyRa::kFullTurn;
  // Declination does not wrap. A value beyond a pole is held at the pole, which also keeps the
  // narrowing cast below in range.
  long long decUnits = std::clamp<long long>(static_cast<long long>(dec), -SkyDec::kPole, SkyDec::kPole);
  Settings().CentreRa = static_cast<std::uint16_t>(raUnits);
  Settings().CentreDec = static_cast<std::int16_t>(decUnits);
}

// The pixel is converted while the record still holds the field of the drawn chart. If it has no
// place in the sky the centre stays, but the new field is still stored and drawn. The caller takes
// the undo snapshot.
void MainWindowLogic::CentreOnPixel(PixelPoint pixel, long double fieldDegrees) {
  long double raHours = 0, decDegrees = 0;
  if (host_.PixelToSky(pixel, raHours, decDegrees)) SetCentre(raHours, decDegrees, false);
  Settings().FieldSize = ClampField(fieldDegrees);
  RedrawChart();
}

// When the host cannot convert the direction the old centre stays and the chart is redrawn all the
// same. The undo snapshot is the caller's task.
void MainWindowLogic::CentreOnAzAlt(long double azimuthDegrees, long double altitudeDegrees) {
  long double raHours = 0, decDegrees = 0;
  if (host_.HorizonToSky(azimuthDegrees, altitudeDegrees, raHours, decDegrees))
    SetCentre(raHours, decDegrees, true);
  RedrawChart();
}

// The marker is requested only when the body's place was found; otherwise the chart is redrawn
// about the old centre.
void MainWindowLogic::CentreOnBody(int body) {
  long double raHours = 0, decDegrees = 0;
  if (host_.BodyPlaceOf(body, raHours, decDegrees)) {
    SetCentre(raHours, decDegrees, false);
    state_.centreMarker = true;
  }
  RedrawChart();
}

// Slots count from 1, and the result keeps them in ascending order; it is empty when none is
// enabled.
std::vector<int> MainWindowLogic::EnabledOrbitSlots() const {
  std::vector<int> enabled;
  for (int slot = 1; slot <= kOrbitSlots; ++slot)
    if (Settings().Orbit(slot).Enabled) enabled.push_back(slot);
  return enabled;
}

void MainWindowLogic::CentreOnOrbit(int slot) {
  TakeUndoSnapshot();
  // Orbit slots follow the other bodies in the numbering: slot 1 is body 10. LockOnObject counts
  // them the same way.
  CentreOnBody(9 + slot);
}

// --- Field commands ---------------------------------------------------------------

void MainWindowLogic::SetField(long double fieldDegrees) {
  // The field can be undone, but a zoom does not mark the settings as changed.
  TakeUndoSnapshot();
  Settings().FieldSize = ClampField(fieldDegrees);
  RedrawChart();
}

void MainWindowLogic::MultiplyField(long double factor) {
  SetField(static_cast<long double>(Settings().FieldSize) * factor);
}

// The flag is a reference into the live record, so the snapshot has to come before the flip or
// Undo would bring back the new value.
void MainWindowLogic::ToggleDisplaySwitch(Flag& flag, bool clearsTrails) {
  TakeUndoSnapshot();
  flag = !flag;
  // Trails go only when the switch turns off; turning it on leaves them as they are.
  if (clearsTrails && !flag) ClearTrailsAndFlag();
  UpdateMenu();
  MarkChanged();
  host_.RepaintToolbar();
  RedrawChart();
}

void MainWindowLogic::ClearTrailsAndFlag() {
  host_.ClearTrails();
  // Reset together with the trails, so that a pending request to record a point does not outlast
  // them.
  state_.recordTrailPoint = false;
}

void MainWindowLogic::SetStatusBox(int kind) {
  SettingsRecord& s = Settings();
  // Choosing the kind already stored does nothing and spares the undo snapshot. Kind 0 passes
  // regardless, so that a close request reaches the host.
  if (kind != 0 && s.StatusBoxKind == kind) return;
  TakeUndoSnapshot();
  s.StatusBoxKind = static_cast<std::uint8_t>(kind);
  MarkChanged();
  UpdateMenu();
  if (kind == 0) {
    host_.CloseStatusBox();
  } else {
    host_.ReopenStatusBox();
    RedrawChart();
  }
}

// The time commands are tried only when the field commands do not know the number.
bool MainWindowLogic::Execute(int command) {
  return ExecuteFieldCommand(command) || ExecuteTimeCommand(command);
}

// The result says whether the command belongs here, not whether it changed anything: one refused
// with a beep still returns true, which keeps it from being passed on.
bool MainWindowLogic::ExecuteFieldCommand(int command) {
  SettingsRecord& s = Settings();
  switch (command) {
    case CmdUndo: Undo(); return true;
    case CmdZoomInFull: SetField(0.5L); return true;
    case CmdZoom15: SetField(15); return true;
    case CmdZoom45: SetField(45); return true;
    case CmdZoom90: SetField(90); return true;
    case CmdZoomOutFull: SetField(180); return true;
    case CmdPageUp: MultiplyField(2); return true;
    case CmdPageDown: MultiplyField(0.5L); return true;

    case CmdStars: ToggleDisplaySwitch(s.StarsOn, false); return true;
    case CmdDeepSky: ToggleDisplaySwitch(s.DeepSkyOn, false); return true;
    // The one display switch that clears the trails when turned off.
    case CmdSolarSystem: ToggleDisplaySwitch(s.SolarSystemOn, true); return true;
    case CmdGrid: ToggleDisplaySwitch(s.GridOn, false); return true;
    case CmdLines: ToggleDisplaySwitch(s.LinesOn, false); return true;
    case CmdLabels: ToggleDisplaySwitch(s.LabelsOn, false); return true;

    case CmdUserObjects:
      TakeUndoSnapshot();
      // Written out instead of using ToggleDisplaySwitch, which also repaints the toolbar; no
      // button shows this switch.
      s.UserObjectsOn = !s.UserObjectsOn;
      UpdateMenu();
      MarkChanged();
      RedrawChart();
      return true;
    case CmdSunOn:
    case CmdMoonOn:
    case CmdCometsAsteroids: {
      TakeUndoSnapshot();
      if (command == CmdSunOn) {
        s.SunOn = !s.SunOn;
        if (!s.SunOn) host_.ClearTrail(kBodySun);
      } else if (command == CmdMoonOn) {
        s.MoonOn = !s.MoonOn;
        if (!s.MoonOn) host_.ClearTrail(kBodyMoon);
      } else {
        s.CometsAsteroidsOn = !s.CometsAsteroidsOn;
        if (!s.CometsAsteroidsOn) {
          // Clears the trail of every orbit slot, whether or not the slot is enabled.
          for (int body = kBodyFirstOrbit; body < kBodyFirstOrbit + kOrbitSlots; ++body) host_.ClearTrail(body);
          // A lock on a comet or asteroid would follow a hidden object, so it falls back to mode
          // 0, the right ascension and declination lock. A lock on a planet, objects 0 to 7,
          // stays.
          if (s.LockOnMode == 4 && s.LockOnObject >= 10) s.LockOnMode = 0;
        }
      }
      UpdateMenu();
      MarkChanged();
      // With the solar system switched off these bodies are not drawn, so the redraw can be
      // skipped.
      if (s.SolarSystemOn) RedrawChart();
      return true;
    }
    case CmdFlipHorizontal:
    case CmdFlipVertical:
    case CmdUseFonts: {
      TakeUndoSnapshot();
      // Bound by reference, so the flip below changes the record itself and not a copy.
      Flag& flag = command == CmdFlipHorizontal ? s.FlipHorizontal
                   : command == CmdFlipVertical ? s.FlipVertical
                                                : s.UseScreenFonts;
      flag = !flag;
      // Fonts are among the drawing objects, so changing their source calls for new ones; a flip
      // does not.
      if (command == CmdUseFonts) host_.MarkDrawingObjectsStale();
      UpdateMenu();
      MarkChanged();
      RedrawChart();
      return true;
    }

    case CmdStarAtlas:
    case CmdLocalHorizon: {
      const std::uint8_t mode = command == CmdStarAtlas ? 0 : 1;
      TakeUndoSnapshot();
      // Runs even when the chart is already in this mode, so choosing the mode again brings the
      // scroll bars back to its own coordinates: right ascension and declination for the atlas,
      // azimuth and altitude for the horizon.
      s.ScrollBarsRaDec = mode == 0;
      MarkChanged();
      // The caption and the chart depend on the mode, so choosing the current one again skips
      // both.
      if (s.ChartMode != mode) {
        s.ChartMode = mode;
        host_.RebuildCaption();
        RedrawChart();
      }
      UpdateMenu();
      return true;
    }
    case CmdFastUpdate:
    case CmdContinuousDrawing:
      // The drawing method must not change while an animation runs or the telescope is enabled.
      // The refusal comes before the snapshot, so it does not cost the user the last undo.
      if (s.AnimationRunning || host_.TelescopeEnabled()) {
        host_.Beep();
        return true;
      }
      TakeUndoSnapshot();
      s.ContinuousDrawing = command == CmdContinuousDrawing;
      UpdateMenu();
      MarkChanged();
      host_.UseOffscreenBitmap(!s.ContinuousDrawing);
      RedrawChart();
      return true;

    case CmdScrollModeRaDec:
    case CmdScrollModeAzAlt:
      TakeUndoSnapshot();
      s.ScrollBarsRaDec = command == CmdScrollModeRaDec;
      MarkChanged();
      // The thumbs stand for other coordinates after the switch, so their positions have to be set
      // anew; the chart itself does not change.
      host_.ResetScrollThumbs();
      UpdateMenu();
      return true;
    case CmdScrollBarsOn:
      s.ScrollBarsOn = !s.ScrollBarsOn;
      UpdateMenu();
      MarkChanged();
      host_.LayOutWindow();
      RedrawChart();
      return true;
    case CmdToolbarOn:
      TakeUndoSnapshot();
      s.ToolbarOn = !s.ToolbarOn;
      MarkChanged();
      UpdateMenu();
      host_.LayOutWindow();
      // The host lays out the window first, so the band has its place before its buttons are
      // painted.
      if (s.ToolbarOn) host_.RepaintToolbar();
      // The box moves with the band: reopened when one is shown.
      if (state_.statusBoxOpen) host_.ReopenStatusBox();
      RedrawChart();
      return true;
    case CmdStatusLineOn:
      TakeUndoSnapshot();
      s.StatusLineOn = !s.StatusLineOn;
      MarkChanged();
      UpdateMenu();
      host_.LayOutWindow();
      RedrawChart();
      return true;
    case CmdNoStatusBox: SetStatusBox(0); return true;
    case CmdSmallStatusBox: SetStatusBox(1); return true;
    case CmdLargeStatusBox: SetStatusBox(2); return true;
    case CmdToggleStatusBox: SetStatusBox(state_.statusBoxOpen ? 0 : 2); return true;

    case CmdDrawGscNow:
      // Guide Star Catalog stars on demand, for a field small enough to hold them.
      if (state_.gscAvailable && s.StarsOn && s.FieldSize <= 5 && s.GscEnabled && s.GscOnDemand) {
        state_.gscOnDemand = true;
        RedrawChart();
      } else {
        host_.Beep();
      }
      return true;
    case CmdZenith:
      TakeUndoSnapshot();
      // At altitude 90 the azimuth makes no difference, so 0 serves.
      CentreOnAzAlt(0, 90);
      return true;
    case CmdCentreSun:
      TakeUndoSnapshot();
      CentreOnBody(kBodySun);
      return true;
    case CmdCentreMoon:
      TakeUndoSnapshot();
      CentreOnBody(kBodyMoon);
      return true;
    case CmdCentreMercury:
      TakeUndoSnapshot();
      // Planets are numbered from Mercury at 0; the run below continues with Venus at 1.
      CentreOnBody(0);
      return true;
    default: break;
  }
  if (command >= CmdNorth && command <= CmdNorthWest) {
    TakeUndoSnapshot();
    // Steps of 45 degrees along the horizon: command 153 is two past North and gives azimuth 90,
    // and North West gives 315.
    CentreOnAzAlt((command - CmdNorth) * 45.0L, 0);
    return true;
  }
  if (command >= CmdCentreVenus && command <= CmdCentrePluto) {
    TakeUndoSnapshot();
    CentreOnBody(command - CmdCentreVenus + 1);
    return true;
  }
  return false;
}

// --- Mouse ------------------------------------------------------------------------

bool MainWindowLogic::InChartRect(PixelPoint p) const {
  // The right and bottom edges count as inside here, while ClampToChart stops one pixel short of
  // them.
  const PixelRect& r = state_.chartRect;
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

PixelPoint MainWindowLogic::ClampToChart(PixelPoint p) const {
  const PixelRect& r = state_.chartRect;
  // The inner maximum keeps the upper bound from falling below the lower one in an empty
  // rectangle, where std::clamp would be undefined. With left and right both 0, x becomes 0.
  return {std::clamp(p.x, r.left, std::max(r.left, r.right - 1)),
          std::clamp(p.y, r.top, std::max(r.top, r.bottom - 1))};
}

// True means the band took the click, even if it hit a gap or an edge. MouseDown then starts no
// drag.
bool MainWindowLogic::ToolbarClick(MouseButton button, PixelPoint p) {
  const SettingsRecord& s = Settings();
  if (!s.ToolbarOn || p.y >= kToolbarHeight) return false;
  if (p.y < 1 || p.y > 25) return true;  // the band's edges do nothing
  if (p.x >= kToolbarStatusBoxLeft) {
    // Each left click moves one step through no box, small box, large box and back to none. Any
    // other button toggles the status line.
    if (button == MouseButton::Left) {
      host_.RunCommand(s.StatusBoxKind == 0   ? CmdSmallStatusBox
                       : s.StatusBoxKind == 1 ? CmdLargeStatusBox
                                              : CmdNoStatusBox);
    } else {
      host_.RunCommand(CmdStatusLineOn);
    }
    return true;
  }
  for (const ToolbarButton& b : ToolbarButtons()) {
    if (p.x < b.left || p.x > b.right) continue;
    if (button == MouseButton::Left) {
      int command = b.leftCommand;
      // One button serves both commands, so the running state decides which of them is sent.
      if (command == CmdStart && s.AnimationRunning) command = CmdStop;
      host_.RunCommand(command);
    } else if (b.rightCommand != 0) {
      // Tracking needs an enabled telescope. Without one the click is used up silently.
      if (b.rightCommand == CmdTrackTelescope && !host_.TelescopeEnabled()) break;
      host_.RunCommand(b.rightCommand);
    }
    break;
  }
  return true;
}

bool MainWindowLogic::StatusLineClick(MouseButton button, PixelPoint p) {
  const StatusLineLayout& line = state_.statusLine;
  if (!Settings().StatusLineOn || !line.shown || p.y < line.top || p.y >= line.bottom)
    return false;
  if (button == MouseButton::Left) {
    static constexpr int kItemCommands[8] = {CmdGeographicLocation, CmdEnterLocalTime,
                                             CmdEnterUniversalTime, CmdCentreOnRaDec,
                                             CmdCentreOnAzAlt,      CmdFieldSize,
                                             CmdEnterTimeStep,      CmdMagnitudeLimits};
    for (int i = 0; i < 8; ++i) {
      // A negative left edge excludes an item from the test. A left click that hits none of the
      // eight items opens the status line dialog.
      if (line.left[i] >= 0 && p.x >= line.left[i] && p.x <= line.right[i]) {
        host_.RunCommand(kItemCommands[i]);
        return true;
      }
    }
    host_.RunCommand(CmdStatusLineDialog);
  } else {
    // Starting at -1 makes the whole line count as free space when no item has a right edge of 0
    // or more.
    int lastRight = -1;
    for (int r : line.right) lastRight = std::max(lastRight, r);
    if (p.x > lastRight) host_.RunCommand(CmdToolbarOn);
  }
  return true;
}

void MainWindowLogic::MouseDown(MouseButton button, PixelPoint p) {
  // One button's drag blocks the other; without a drawn chart every press is ignored,
  // the toolbar's and the status line's too.
  if (state_.dragging || !state_.chartDrawn) return;
  // The bands are tried before the chart, so a press they take cannot begin a drag.
  if (ToolbarClick(button, p) || StatusLineClick(button, p)) return;
  if (!InChartRect(p)) return;
  state_.dragging = true;
  state_.dragButton = button;
  state_.dragStart = p;
  state_.dragEnd = p;
  // Stays false until the mouse moves, so a plain click draws no drag shape.
  state_.dragDrawn = false;
}

void MainWindowLogic::MouseMove(PixelPoint p) {
  if (!state_.dragging) return;
  // The clamped end is for the shape on screen; MouseUp works with the position it is given.
  state_.dragEnd = ClampToChart(p);
  state_.dragDrawn = true;
}

DragShape MainWindowLogic::CurrentDragShape() const {
  if (!state_.dragging || !state_.dragDrawn) return DragShape::None;
  return state_.dragButton == MouseButton::Left ? DragShape::Rectangle : DragShape::Line;
}

std::vector<PlottedObject> MainWindowLogic::ObjectsNear(PixelPoint p) const {
  std::vector<PlottedObject> found;
  for (const PlottedObject& o : state_.plotted) {
    // The comparison is strict, so an object up to 3 pixels away in both directions is found and
    // one 4 pixels away is not. When more than 50 qualify, the first 50 in plotting order are
    // returned.
    if (std::abs(o.x - p.x) < kIdentifyReach && std::abs(o.y - p.y) < kIdentifyReach) {
      found.push_back(o);
      if (static_cast<int>(found.size()) == kIdentifyMaximum) break;
    }
  }
  return found;
}

void MainWindowLogic::MouseUp(MouseButton button, PixelPoint p) {
  // Releasing the button that did not start the drag leaves the drag running.
  if (!state_.dragging || state_.dragButton != button) return;
  // Ended before the work below, so that a redraw caused by it already finds no drag shape.
  state_.dragging = false;
  state_.dragDrawn = false;
  const PixelPoint start = state_.dragStart;
  const int dx = std::abs(start.x - p.x);
  const int dy = std::abs(start.y - p.y);
  SettingsRecord& s = Settings();

  if (button == MouseButton::Left) {
    // Both sides must exceed 5 pixels. Anything thinner is treated as a click that identifies
    // objects.
    if (dx > 5 && dy > 5) {
      PixelPoint centre{std::min(start.x, p.x) + dx / 2, std::min(start.y, p.y) + dy / 2};
      // At least 1, which avoids a division by zero when the chart rectangle has no height.
      const int height = std::max(1, state_.chartRect.Height());
      // The height of the box alone sets the new field: 100 pixels of a 400 pixel chart showing 60
      // degrees give 15. The width affects only the centre.
      const long double field = static_cast<long double>(s.FieldSize) * dy / height;
      TakeUndoSnapshot();
      CentreOnPixel(centre, ClampField(field));
      return;
    }
    std::vector<PlottedObject> objects = ObjectsNear(p);
    // Stored even when nothing was found, so a miss empties the last result.
    state_.lastIdentified = objects;
    if (!objects.empty()) {
      if (state_.identificationOpen) host_.CloseIdentification();
      host_.OpenIdentification(objects);
    } else if (state_.identificationOpen) {
      host_.CloseIdentification();
    } else {
      host_.Beep();
    }
    return;
  }

  // More than 3 pixels in either direction makes this a measurement instead of a click. If it ends
  // outside the chart, the next check drops it without recentring.
  if ((dx > 3 || dy > 3) && InChartRect(start) && InChartRect(p)) {
    host_.ShowSeparation(start, p);
    return;
  }
  if (!InChartRect(p)) return;
  // Modes 0 and 1 lock on coordinates, and the higher ones follow a body. While an animation
  // follows a body, a new centre is refused and the undo snapshot stays as it was.
  if (!s.AnimationRunning || s.LockOnMode <= 1) {
    TakeUndoSnapshot();
    CentreOnPixel(p, s.FieldSize);
  } else {
    host_.Beep();
  }
}

CursorKind MainWindowLogic::CursorAt(PixelPoint p) const {
  if ((Settings().ToolbarOn && p.y < 32) || p.y >= state_.chartRect.bottom)
    return CursorKind::Arrow;
  // The target shows while a drag is still within 3 pixels of its start, the distance within which
  // a right button release recentres the chart instead of measuring.
  if (state_.dragging && std::abs(p.x - state_.dragStart.x) <= 3 &&
      std::abs(p.y - state_.dragStart.y) <= 3)
    return CursorKind::Target;
  return CursorKind::WhiteCross;
}

// --- Scroll bars ------------------------------------------------------------------

int MainWindowLogic::HorizontalThumb() const {
  // Right ascension runs against the bar, in tenths of an hour: 27300 / 2730 * 10 is 100, so the
  // thumb stands 100 below the maximum. Azimuth runs with it at 1.5 degrees a step, so 90 degrees
  // gives 60.
  const SettingsRecord& s = Settings();
  long double v = s.ScrollBarsRaDec
                      ? kHorizontalScrollMax - RoundEven(s.CentreRa / 2730.0L * 10)
                      : RoundEven(static_cast<long double>(s.CentreAz) / 1.5L);
  return std::clamp(static_cast<int>(v), 0, kHorizontalScrollMax);
}

int MainWindowLogic::VerticalThumb() const {
  // Up is negative on the bar, hence the signs: a stored declination of 3640 gives -10, and an
  // altitude of 45 degrees gives -45.
  const SettingsRecord& s = Settings();
  long double v = s.ScrollBarsRaDec ? -RoundEven(s.CentreDec / 364.0L)
                                    : -RoundEven(static_cast<long double>(s.CentreAlt));
  return std::clamp(static_cast<int>(v), kVerticalScrollMin, kVerticalScrollMax);
}

void MainWindowLogic::Scroll(ScrollBarId bar, int code, int position) {
  // Codes outside the range from line up to thumb track carry no move and are ignored, before the
  // stored thumb is touched.
  if (code < ScrollLineUp || code > ScrollThumbTrack) return;
  SettingsRecord& s = Settings();
  (bar == ScrollBarId::Horizontal ? state_.horizontalThumb : state_.verticalThumb) = position;
  // While the thumb is being dragged the centre values and the status display follow; the chart is
  // redrawn only for the other codes.
  const bool preview = code == ScrollThumbTrack;
  if (s.ScrollBarsRaDec) {
    if (bar == ScrollBarId::Horizontal) {
      if (!preview) TakeUndoSnapshot();
      // The reverse of HorizontalThumb: a position 100 below the maximum gives 10 * 2730, or
      // 27300. Changing the scale in one place requires the same change in the other.
      s.CentreRa = static_cast<std::uint16_t>(
          RoundEven((kHorizontalScrollMax - position) / 10.0L * 2730));
    } else {
      // The reverse of VerticalThumb: position -10 gives 3640.
      s.CentreDec = static_cast<std::int16_t>(RoundEven(-position * 364.0L));
    }
  } else if (preview) {
    // During the drag only the azimuth or altitude is updated; right ascension and declination
    // wait for the final move.
    if (bar == ScrollBarId::Horizontal) s.CentreAz = position * 1.5L;
    else s.CentreAlt = static_cast<long double>(-position);
  } else {
    TakeUndoSnapshot();
    long double raHours = 0, decDegrees = 0;
    // The conversion needs both coordinates though one bar moved, so it reads the two stored
    // thumbs, one of them set at the top of this method. If it fails the old centre stays.
    if (host_.HorizonToSky(state_.horizontalThumb * 1.5L, -state_.verticalThumb, raHours, decDegrees))
      SetCentre(raHours, decDegrees, true);
  }
  if (preview) host_.RefreshStatus();
  else RedrawChart();
}

}  // namespace yot
