// What the start-up checks ask of the machine: the screen and the running Qt version.
// (Free memory is ReadMemAvailableKb of app/data_files.h.)
#pragma once


namespace yot::qt {

// Height of the primary screen in pixels; 0 when there is no screen.
int PrimaryScreenHeight();
int PrimaryScreenWidth();
// The running Qt version as major × 100 + minor (6.4 gives 604).
int RunningQtVersion();
// The lowest version the program runs on.
constexpr int kLowestQtVersion = 602;

}  // namespace yot::qt
