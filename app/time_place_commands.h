// The commands that open the time, place, centring, path, orbit and information dialogs:
// Geographic Location (109), Enter Local and Universal Time (110, 141), Animation Speed
// (129), On RA/Dec (191), On Az/Alt (198), Trail Settings (211), Enter Time Step (227),
// Directory/File Setup (239), Julian Date/Sidereal Time (240), Sun and Moon Data (242)
// and Define Orbits (300). Each runs its dialog on a working copy through a DialogRunner
// and, on OK, does what the command does after it; Cancel leaves everything as it was.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "app/main_window_logic.h"
#include "dialogs/dialog.h"
#include "text/message_box.h"

namespace yot {

struct PlanetTheory;
struct UserObject;

// What the commands need besides the window logic.
struct TimePlaceServices {
  const PlanetTheory* theory = nullptr;  // null: no theory loaded (low-accuracy places)
  // The Moon's age (degrees) of the last chart, for the phase of Sun and Moon Data.
  long double moonAgeDegrees = 0;
  MessageSink* messages = nullptr;       // where warnings go; null: not shown
  // The user objects the chart draws, read again after Directory/File Setup; null: not
  // read again.
  std::vector<UserObject>* userObjects = nullptr;
  // "Center Scope" of On RA/Dec: sends a position (RA hours, Dec degrees, J2000.0) to the
  // telescope. Empty while the telescope interface is off: the button is then disabled.
  std::function<void(long double raHours, long double decDegrees)> centreScope;
};

// The command numbers RunTimePlaceCommand carries out.
std::span<const int> TimePlaceCommands();

// Carries out one of TimePlaceCommands(); false for any other command.
bool RunTimePlaceCommand(int command, MainWindowLogic& logic, ShellHost& host, DialogRunner& runner,
                         const TimePlaceServices& services);

// The chart instant in Universal Time as the next chart will take it.
DateTime ChartInstantOf(MainWindowLogic& logic);

}  // namespace yot
