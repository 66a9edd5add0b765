// The main window's behaviour without the window: the run-time state the shell owns,
// the chart field commands, Undo, the mouse and scroll-bar rules, the menu state, the
// toolbar layout, and (time_control.cpp) the time commands and the timer tick.
// The window answers through ShellHost; everything here runs in a test without Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/config_session.h"
#include "settings/settings_record.h"
#include "catalog/identify.h"
#include "chart/chart_types.h"
#include "astro/riseset.h"  // the body numbers of CentreOnBody and the trails
#include "chart/drawing_surface.h"

namespace yot {

enum class MouseButton { Left, Right };
enum class CursorKind { Arrow, WhiteCross, Target };
enum class ScrollBarId { Horizontal, Vertical };

// Scroll codes of a scroll bar event.
enum ScrollCode : int {
  ScrollLineUp = 0,
  ScrollLineDown = 1,
  ScrollPageUp = 2,
  ScrollPageDown = 3,
  ScrollThumbPosition = 4,  // thumb released
  ScrollThumbTrack = 5,     // thumb being dragged: preview only
};
constexpr int kHorizontalScrollMax = 239;
constexpr int kVerticalScrollMin = -90;
constexpr int kVerticalScrollMax = 90;
constexpr int kScrollPageStep = 10;

// The shape drawn with the inverting pen while a mouse button is dragged.
enum class DragShape { None, Rectangle, Line };

// What a menu item shows. Items the rules say nothing about keep their table text,
// enabled and unchecked.
struct MenuItemState {
  int id = 0;
  bool checkable = true;  // false: an item that is only greyed or renamed
  bool checked = false;
  bool enabled = true;
  std::string text;  // empty: the command table's text
};

// One button of the toolbar band.
struct ToolbarButton {
  int left;              // x span, both ends included
  int right;
  const char* bitmap;    // off (or only) bitmap
  const char* bitmapOn;  // bitmap while the switch is on; nullptr when there is none
  int leftCommand;
  int rightCommand;      // 0: none
};
constexpr int kToolbarHeight = 27;
constexpr int kToolbarButtonWidth = 24;
constexpr int kToolbarStatusBoxLeft = 544;  // from here right: the status box switch

// Every command MainWindowLogic::Execute carries out, in number order.
const std::vector<int>& ShellCommandIds();

// The twenty buttons in x order.
const std::vector<ToolbarButton>& ToolbarButtons();

// Status line columns as the last paint laid them out: left and right pixel column of
// each of the nine items, -1 when the item is not shown.
struct StatusLineLayout {
  bool shown = false;
  int top = 0;
  int bottom = 0;  // first row below the strip
  std::array<int, 9> left{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::array<int, 9> right{-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// What the window does for the logic.
class ShellHost {
public:
  virtual ~ShellHost() = default;
  virtual void Beep() = 0;
  // A chart draw. The host takes a new chart instant first when the state asks for it
  // (TakeChartInstant) and refreshes the status displays and thumbs afterwards.
  virtual void DrawChart(DrawReason reason) = 0;
  virtual void ApplyMenu(const std::vector<MenuItemState>& items) = 0;
  virtual void RepaintToolbar() = 0;
  virtual void RebuildCaption() = 0;
  // The toolbar, the scroll bars or the status line came or went: lay the window out.
  virtual void LayOutWindow() = 0;
  // Close the status box and open the kind StatusBoxKind names (none for 0).
  virtual void ReopenStatusBox() = 0;
  virtual void CloseStatusBox() = 0;
  // The status line and box texts changed (time step, time format, centre preview).
  virtual void RefreshStatus() = 0;
  virtual void ResetScrollThumbs() = 0;
  // Fast Update draws through the off-screen bitmap, Continuous Drawing without it.
  virtual void UseOffscreenBitmap(bool on) = 0;
  virtual void MarkDrawingObjectsStale() = 0;
  // The trail store: all slots, or one slot (0..7 planets, 8 Moon, 9 Sun, 10..59 orbits).
  virtual void ClearTrails() = 0;
  virtual void ClearTrail(int slot) = 0;
  // The identification window on the objects under a click.
  virtual void OpenIdentification(const std::vector<PlottedObject>& objects) = 0;
  virtual void CloseIdentification() = 0;
  // The angular separation of two chart pixels (both inside the chart).
  virtual void ShowSeparation(PixelPoint a, PixelPoint b) = 0;
  // The PC clock, seconds dropped.
  virtual DateTime ClockNow() = 0;
  virtual std::int64_t FreeMemoryKb() = 0;
  virtual void ShowLowMemoryWarning() = 0;
  virtual bool TelescopeEnabled() = 0;
  virtual void PollTelescope() = 0;
  // Issues a command as a menu item would (toolbar and status line clicks).
  virtual void RunCommand(int command) = 0;
  // Astronomy of the chart instant: the sky position under a horizon direction, the
  // chart pixel turned into the sky, a body's apparent place (0..7 planets, 8 Moon,
  // 9 Sun). Each answers false when it cannot.
  virtual bool HorizonToSky(long double azimuthDegrees, long double altitudeDegrees,
                            long double& raHours, long double& decDegrees) = 0;
  virtual bool PixelToSky(PixelPoint pixel, long double& raHours, long double& decDegrees) = 0;
  virtual bool BodyPlaceOf(int body, long double& raHours, long double& decDegrees) = 0;
  virtual bool SkyToHorizon(long double raHours, long double decDegrees,
                            long double& azimuthDegrees, long double& altitudeDegrees) = 0;
};

// The run-time state of the main window (not saved). The settings record itself, the
// configuration file name and SettingsChanged belong to the ConfigSession.
struct ShellState {
  SettingsRecord undoSnapshot{};
  bool undoAvailable = false;

  bool recomputeInstant = true;   // the next full draw takes a new chart instant
  bool recordTrailPoint = false;  // the next draw appends trail points
  bool centreMarker = false;      // the next chart marks its centre
  bool pendingCentre = false;     // set by searches, carried out at the next tick
  Float48 pendingRaHours;
  Float48 pendingDecDegrees;

  bool identificationOpen = false;
  SelectedObject selectedObject;  // the object the Identify window shows
  int objectListPosition = 0;     // the object-list entry shown last, 0: none yet
  bool chartDrawn = false;        // the last chart was at least 150 x 150 pixels
  bool theoryAvailable = false;
  bool userObjectsLoaded = false;
  bool gscAvailable = false;
  bool gscOnDemand = false;       // the next draw plots Guide Star Catalog stars
  bool deepSky2Open = false;
  bool imageViewerAvailable = false;
  bool statusBoxOpen = false;
  bool statusBoxClosedByUser = false;
  bool minimised = false;

  DateTime chartUt{};             // the chart instant in Universal Time
  DateTime referenceTime{};       // Restore Date/Time returns here
  DateTime lastTickClock{};
  int tickCounter = 0;
  bool lowMemoryArmed = true;

  PixelRect chartRect{};
  int horizontalThumb = 0;        // scroll bar positions
  int verticalThumb = 0;
  StatusLineLayout statusLine;

  // Mouse drags.
  MouseButton dragButton = MouseButton::Left;
  bool dragging = false;
  PixelPoint dragStart{};
  PixelPoint dragEnd{};
  bool dragDrawn = false;         // a shape is on the screen and needs erasing
  std::vector<PlottedObject> plotted;  // what the last chart drew, for identification
  std::vector<PlottedObject> lastIdentified;
};

class MainWindowLogic {
public:
  MainWindowLogic(ShellHost& host, ConfigSession& session) : host_(host), session_(session) {}

  ShellState& State() { return state_; }
  const ShellState& State() const { return state_; }
  SettingsRecord& Settings() { return session_.Settings(); }
  const SettingsRecord& Settings() const { return session_.Settings(); }
  ConfigSession& Session() { return session_; }
  void MarkChanged() { session_.SetSettingsChanged(true); }
  // After Open, Revert or Restore Defaults: no undo, a new chart instant.
  void SettingsReplaced();

  // Carries out a command of the shell; false when the command is not the shell's
  // (a dialog, a file command) and the window must handle it.
  bool Execute(int command);

  void TakeUndoSnapshot();
  void Undo();
  void UpdateMenu();
  std::vector<MenuItemState> MenuStates() const;
  void RedrawChart() { host_.DrawChart(DrawReason::Full); }
  void CentreOnPixel(PixelPoint pixel, long double fieldDegrees);
  void CentreOnAzAlt(long double azimuthDegrees, long double altitudeDegrees);
  void CentreOnBody(int body);
  // The orbit slots 1..50 that are enabled, in slot order, for the Comet/Asteroid lists.
  std::vector<int> EnabledOrbitSlots() const;
  // Comet/Asteroid (301) and Lock On Comet/Asteroid (302) once a slot was chosen.
  void CentreOnOrbit(int slot);
  void LockOnOrbit(int slot);
  // Centre on a right ascension and declination: rounded, or cut toward zero.
  void SetCentre(long double raHours, long double decDegrees, bool truncate);

  // Mouse on the client area; Toolbar and status line clicks issue their commands.
  void MouseDown(MouseButton button, PixelPoint point);
  void MouseMove(PixelPoint point);
  void MouseUp(MouseButton button, PixelPoint point);
  CursorKind CursorAt(PixelPoint point) const;
  DragShape CurrentDragShape() const;
  // The objects of the last chart within reach of a click, at most 50.
  std::vector<PlottedObject> ObjectsNear(PixelPoint point) const;

  // A scroll bar event.
  void Scroll(ScrollBarId bar, int code, int position);
  // Thumb positions for the centre (RA/Dec mode, or Az/Alt from CentreAz/CentreAlt).
  int HorizontalThumb() const;
  int VerticalThumb() const;

  // Toolbar bitmap name of a button for the current state, red twin included.
  std::string ToolbarBitmap(const ToolbarButton& button) const;
  bool RedScheme() const;

  // Time (time_control.cpp).
  // Takes the chart instant: from the PC clock when ManualTime is 0, then the chart UT.
  void TakeChartInstant();
  // Keeps the chart on what it is locked on before a draw at a new instant: a time step
  // re-centres on the locked body or horizon direction, a clock tick on the horizon
  // direction only.
  void KeepLock(DrawReason reason);
  // One tick of timer 1; returns the next period in milliseconds.
  int TimerTick();
  // The PC clock as local time (converted from UT when PcClockIsUtc).
  DateTime LocalNow();

private:
  bool ExecuteFieldCommand(int command);
  bool ExecuteTimeCommand(int command);
  void ToggleDisplaySwitch(Flag& flag, bool clearsTrails);
  void SetField(long double fieldDegrees);
  void MultiplyField(long double factor);
  void SetStatusBox(int kind);
  void SingleStep(bool forward);
  void SetLockOn(int mode, int object);
  void ToggleCalculationSwitch(Flag& flag);
  void ClearTrailsAndFlag();
  bool ToolbarClick(MouseButton button, PixelPoint point);
  bool StatusLineClick(MouseButton button, PixelPoint point);
  bool InChartRect(PixelPoint point) const;
  PixelPoint ClampToChart(PixelPoint point) const;

  ShellHost& host_;
  ConfigSession& session_;
  ShellState state_;
};

}  // namespace yot
