/*
 * Maps menu commands to handlers that open a dialog and apply its result to the settings, the
 * session paths and the window state. RunTimePlaceCommand picks the handler. Those that change the
 * settings record take the undo snapshot first, so undo returns to the values from before the
 * dialog, then mark the change and refresh what depends on it. Handlers that move the instant, the
 * site or an orbit also raise recomputeInstant. ChartInstantOf reads that flag to choose between
 * the instant already held in the state and one worked out from the settings or the clock.
 */
#include "app/time_place_commands.h"

#include <algorithm>
#include <filesystem>

#include "app/commands.h"
#include "astro/calendar.h"
#include "astro/planets.h"
#include "astro/sun_moon.h"
#include "base/messages.h"
#include "catalog/user_objects.h"
#include "dialogs/centre_dialogs.h"
#include "dialogs/directory_dialog.h"
#include "dialogs/info_dialogs.h"
#include "dialogs/list_dialog.h"
#include "dialogs/location_dialog.h"
#include "dialogs/orbit_dialogs.h"
#include "dialogs/time_dialogs.h"
#include "settings/location_table.h"

namespace yot {

namespace {

// Holds the same commands as the switch in RunTimePlaceCommand; a command added to one must be
// added to the other, or the advertised list and what is carried out will differ.
constexpr int kCommands[] = {CmdGeographicLocation, CmdEnterLocalTime, CmdAnimationSpeed,
                             CmdEnterUniversalTime, CmdCentreOnRaDec,  CmdCentreOnAzAlt,
                             CmdTrailSettings,      CmdEnterTimeStep,  CmdDirectorySetup,
                             CmdJulianDate,         CmdSunMoonData,    CmdDefineOrbits};

std::string Msg(int id) { return std::string(Message(id)); }

void Warn(const TimePlaceServices& services, const std::vector<std::string>& lines) {
  if (services.messages)
    ShowMessage(*services.messages, JoinMessageLines(lines), Message(3), MessageStyle{});
}

const PlanetTheory& TheoryOf(const TimePlaceServices& services) {
  static const PlanetTheory kNoTheory;
  return services.theory ? *services.theory : kNoTheory;
}

// Rising and setting compute their own places; the chart's caches are told to compute
// the chart's places afresh (BodyRiseSet raises their stale flags).
struct Ephemeris {
  PlanetCache planets;
  SunMoonCache sunMoon;
  EphemerisContext Context(const SettingsRecord& s, const TimePlaceServices& services) {
    return EphemerisContext{s, TheoryOf(services), planets, sunMoon};
  }
};

// Also drops the request to record a trail point, so that a point asked for before the clearing is
// not left pending.
void ClearTrails(MainWindowLogic& logic, ShellHost& host) {
  host.ClearTrails();
  logic.State().recordTrailPoint = false;
}

// --- Time ------------------------------------------------------------------------

void EnterTime(MainWindowLogic& logic, ShellHost& host, DialogRunner& runner,
               const TimePlaceServices& services, bool universal) {
  SettingsRecord& s = logic.Settings();
  // The dialog opens on the time the chart is using: the entered one in manual mode, otherwise the
  // clock's.
  DateTime start = s.ManualTime ? s.ChartTime() : logic.LocalNow();
  // ChartTime and LocalNow are both local, so only the universal form of the command converts.
  if (universal) start = LocalToUniversal(start, s.TimeZone, s.DaylightSaving);
  // Declared before the dialog, which is given a pointer to the context, so that both outlive it.
  Ephemeris ephemeris;
  const EphemerisContext context = ephemeris.Context(s, services);
  EnterTimeDialog dialog(s, start, universal, &context, [&host] { return host.ClockNow(); });
  if (!runner.Run(dialog)) return;
  logic.TakeUndoSnapshot();
  ClearTrails(logic, host);
  // Without this, ChartInstantOf would go on taking the clock's time and ignore the one entered.
  s.ManualTime = true;
  DateTime local = dialog.Time();
  // The dialog's own Utc() decides here, not the command that opened it. The settings keep local
  // time, so a universal entry is converted back before it is stored.
  if (dialog.Utc()) local = UniversalToLocal(local, s.TimeZone, s.DaylightSaving);
  s.SetChartTime(local);
  logic.MarkChanged();
  logic.State().recomputeInstant = true;
  logic.UpdateMenu();
  logic.State().referenceTime = s.ChartTime();
  host.DrawChart(DrawReason::TimeStep);
}

// The step does not alter the chart instant, so the status is refreshed and no chart is drawn.
void EnterTimeStep(MainWindowLogic& logic, ShellHost& host, DialogRunner& runner) {
  TimeStepDialog dialog(logic.Settings());
  if (!runner.Run(dialog)) return;
  logic.TakeUndoSnapshot();
  dialog.Store(logic.Settings());
  host.RefreshStatus();
  logic.MarkChanged();
}

void AnimationSpeed(MainWindowLogic& logic, DialogRunner& runner) {
  AnimationSpeedDialog dialog(logic.Settings());
  if (!runner.Run(dialog)) return;
  logic.TakeUndoSnapshot();
  dialog.Store(logic.Settings());
  logic.MarkChanged();
}

void TrailSettings(MainWindowLogic& logic, ShellHost& host, DialogRunner& runner) {
  TrailSettingsDialog dialog(logic.Settings());
  if (!runner.Run(dialog)) return;
  SettingsRecord& s = logic.Settings();
  // The snapshot and the comparison of TrailTimeInUt both have to come before Store, which writes
  // the dialog's values over the old ones.
  logic.TakeUndoSnapshot();
  // The stamps of the points already recorded are in the other time.
  if (dialog.Work().TrailTimeInUt != s.TrailTimeInUt) ClearTrails(logic, host);
  dialog.Store(s);
  logic.MarkChanged();
  // A redraw is worthwhile only if date and time labels, trails or trail lines are showing.
  if (s.LabelOptions[LabelBodyDateTime] || s.TrailsOn || s.TrailLinesOn) logic.RedrawChart();
}

// --- Centring --------------------------------------------------------------------

void StoreCentre(MainWindowLogic& logic, const SettingsDialog& dialog) {
  // Common ending of both centring commands.
  logic.TakeUndoSnapshot();
  dialog.Store(logic.Settings());
  logic.MarkChanged();
  logic.State().centreMarker = true;
  logic.RedrawChart();
}

void CentreOnRaDec(MainWindowLogic& logic, DialogRunner& runner, const TimePlaceServices& services) {
  CentreRaDecDialog dialog(logic.Settings(), services.centreScope);
  // A position sent to the telescope ends the command with the chart's centre, the settings and
  // the undo state untouched.
  if (!runner.Run(dialog) || dialog.SentToScope()) return;
  StoreCentre(logic, dialog);
}

void CentreOnAzAlt(MainWindowLogic& logic, DialogRunner& runner) {
  // Azimuth and altitude correspond to a sky position only at a given instant, so the dialog gets
  // the one the next chart will use.
  CentreAzAltDialog dialog(logic.Settings(), ChartInstantOf(logic));
  if (!runner.Run(dialog)) return;
  StoreCentre(logic, dialog);
}

// --- The site and the paths -------------------------------------------------------

void GeographicLocation(MainWindowLogic& logic, ShellHost& host, DialogRunner& runner,
                        const TimePlaceServices& services) {
  ConfigSession& session = logic.Session();
  LocationTable table;
  if (!ReadLocationFile(session.Paths().LocationFile, table)) {
    Warn(services, {Msg(60), Msg(61), Msg(62)});
    return;
  }
  // A copy, so that the placeholder name shows in the dialog but does not reach the settings on
  // Cancel.
  SettingsRecord start = logic.Settings();
  if (!start.LocationSet) start.LocationName.AssignClean("Unknown");
  LocationDialog dialog(start, std::move(table));
  if (!runner.Run(dialog)) return;
  // The table is saved before the site is applied, and a failed save only warns: the chosen site
  // still takes effect for this run.
  if (dialog.SaveRequested()) {
    const LocationSaveResult saved =
        SaveLocationTable(session.Paths().LocationFile, dialog.Table(), session.Paths().CFGDir,
                          session.Paths().YOTDir);
    if (saved.moved) {
      // The program's own file is not the user's to change: the user's copy in the
      // configuration directory is the site file from now on, in this run and the next.
      session.Paths().LocationFile = saved.path;
      session.WriteProfileKey("LocationFile", saved.path);
    }
    if (!saved.ok) Warn(services, {Msg(60), Msg(54)});
  }
  SettingsRecord& s = logic.Settings();
  logic.TakeUndoSnapshot();
  s.LocationSet = true;
  dialog.Store(s);
  logic.MarkChanged();
  ClearTrails(logic, host);
  // A new site moves the horizon and every topocentric place.
  logic.State().recomputeInstant = true;
  logic.UpdateMenu();
  host.DrawChart(DrawReason::TimeStep);
}

void DirectorySetup(MainWindowLogic& logic, DialogRunner& runner,
                    const TimePlaceServices& services) {
  ConfigSession& session = logic.Session();
  DirectorySetupDialog dialog(session.Paths());
  if (!runner.Run(dialog)) return;
  logic.MarkChanged();
  ProfilePaths& paths = session.Paths();
  // The edits go to the session's paths, not to the settings record, hence no undo snapshot.
  // Everything below reads the new paths, so this copy comes first.
  dialog.CopyEditedTo(paths);
  if (services.userObjects) {
    // Zero means a bad line, whose number is added to the warning; a negative result has a warning
    // of its own.
    const int read = ReadUserObjects(paths.UserFile, *services.userObjects);
    if (read == 0) {
      Warn(services, {Msg(339) + std::to_string(BadUserObjectLine(*services.userObjects)), Msg(340)});
    } else if (read < 0) {
      Warn(services, {Msg(344)});
    }
    // Follows what the list holds after the read, whatever the result was.
    logic.State().userObjectsLoaded = !services.userObjects->empty();
  }
  logic.UpdateMenu();
  std::error_code ec;
  // With the error code argument, a path that cannot be examined gives false instead of throwing.
  logic.State().imageViewerAvailable = std::filesystem::is_regular_file(paths.ImageFile, ec);
  logic.RedrawChart();
}

// --- Orbits ------------------------------------------------------------------------

void DefineOrbits(MainWindowLogic& logic, ShellHost& host, DialogRunner& runner) {
  bool changed = false;
  for (;;) {
    std::vector<std::string> names;
    // The list is rebuilt on each pass, so a name just edited shows at once.
    for (int slot = 1; slot <= kOrbitSlots; ++slot) names.push_back(logic.Settings().Orbit(slot).Name.Str());
    ListDialog list("COMETASTEROID", "Select Comet/Asteroid", names, std::string());
    // The row chosen names the slot: of two slots of one name each can be edited.
    if (!runner.Run(list) || list.ChosenRow() < 0 || list.ChosenText().empty()) break;
    const int slot = list.ChosenRow() + 1;
    DefineOrbitDialog dialog(logic.Settings().Orbit(slot));
    // Cancel in the editor goes back to the list; only leaving the list ends the command.
    if (!runner.Run(dialog)) continue;
    SettingsRecord& s = logic.Settings();
    logic.TakeUndoSnapshot();
    OrbitElements& target = s.Orbit(slot);
    target = dialog.Slot();
    logic.MarkChanged();
    // The slot's place is computed afresh for the next chart.
    logic.State().recomputeInstant = true;
    // A blank name is replaced by message 246's text and the slot number, as in "... 3" for slot
    // 3. With an empty name the row could not be reopened, because empty chosen text ends the
    // loop.
    if (target.Name.Str().find_first_not_of(' ') == std::string::npos)
      target.Name.AssignClean(Msg(246) + " " + std::to_string(slot));
    // A disabled slot loses its trail, and a lock on it is released. Slots count from 1 but lock
    // objects from 10: slot 3 has trail body kBodyFirstOrbit + 2 and lock object 12.
    if (!target.Enabled) {
      host.ClearTrail(kBodyFirstOrbit + slot - 1);
      if (s.LockOnMode == 4 && s.LockOnObject == slot + 9) s.LockOnMode = 0;
    }
    logic.UpdateMenu();
    changed = true;
  }
  const SettingsRecord& s = logic.Settings();
  // One redraw serves all the edits, and none is made while comets and asteroids are not
  // displayed.
  if (changed && s.SolarSystemOn && s.CometsAsteroidsOn) logic.RedrawChart();
}

// --- Information ---------------------------------------------------------------------

void JulianDate(MainWindowLogic& logic, DialogRunner& runner) {
  // The texts are worked out once, before the dialog opens. Nothing is stored afterwards, so Run's
  // result is not needed.
  JulianDateDialog dialog(JulianDateSiderealTexts(ChartInstantOf(logic), logic.Settings().Longitude));
  runner.Run(dialog);
}

void SunMoonData(MainWindowLogic& logic, DialogRunner& runner, const TimePlaceServices& services) {
  Ephemeris ephemeris;
  const SettingsRecord& s = logic.Settings();
  SunMoonDialog dialog(SunMoonDataTexts(s, ephemeris.Context(s, services), services.moonAgeDegrees));
  runner.Run(dialog);
}

}  // namespace

// Leaves recomputeInstant raised and chartUt as it was. While the flag is up and the clock is
// followed, two calls can therefore give different instants.
DateTime ChartInstantOf(MainWindowLogic& logic) {
  if (!logic.State().recomputeInstant) return logic.State().chartUt;
  const SettingsRecord& s = logic.Settings();
  const DateTime local = s.ManualTime ? s.ChartTime() : logic.LocalNow();
  return LocalToUniversal(local, s.TimeZone, s.DaylightSaving);
}

std::span<const int> TimePlaceCommands() { return kCommands; }

// True means the command belongs here, not that anything changed: a cancelled dialog or an
// unreadable location file also returns true.
bool RunTimePlaceCommand(int command, MainWindowLogic& logic, ShellHost& host, DialogRunner& runner,
                         const TimePlaceServices& services) {
  switch (command) {
    case CmdEnterLocalTime: EnterTime(logic, host, runner, services, false); return true;
    case CmdEnterUniversalTime: EnterTime(logic, host, runner, services, true); return true;
    case CmdEnterTimeStep: EnterTimeStep(logic, host, runner); return true;
    case CmdAnimationSpeed: AnimationSpeed(logic, runner); return true;
    case CmdTrailSettings: TrailSettings(logic, host, runner); return true;
    case CmdCentreOnRaDec: CentreOnRaDec(logic, runner, services); return true;
    case CmdCentreOnAzAlt: CentreOnAzAlt(logic, runner); return true;
    case CmdGeographicLocation: GeographicLocation(logic, host, runner, services); return true;
    case CmdDirectorySetup: DirectorySetup(logic, runner, services); return true;
    case CmdDefineOrbits: DefineOrbits(logic, host, runner); return true;
    case CmdJulianDate: JulianDate(logic, runner); return true;
    case CmdSunMoonData: SunMoonData(logic, runner, services); return true;
    default: return false;
  }
}

}  // namespace yot
