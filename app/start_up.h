// Start-up of the desktop program up to the main window: the checks of the machine, the
// configuration file, the data files in their order, the image viewer test and the
// planetary theory. A fatal condition shows its messages and stops the start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/config_session.h"
#include "app/data_files.h"
#include "astro/planets.h"
#include "chart/chart_renderer.h"
#include "text/message_box.h"

namespace yot {

// What start-up loaded for the run: the window draws from it.
struct DesktopData {
  DataFiles files;
  PlanetTheory theory;
  std::vector<UserObject> userObjects;
  bool filesLoaded = false;
  bool imageViewerAvailable = false;
};

// The machine as the start-up checks see it, and where the files are.
struct StartRequest {
  std::optional<std::string> configFile;  // the first command-line argument
  std::string dataDir;                    // YOTDir's default: the bundled data
  std::string configDir;                  // CFGDir's default: the user's configuration
  int screenHeight = 0;                   // pixels of the primary screen
  int systemVersion = 0;                  // major × 100 + minor of the running toolkit
  int lowestSystemVersion = 0;
  std::int64_t freeKb = -1;               // free memory; -1 when the system does not say
  std::function<std::int64_t()> freeKbNow;
};

constexpr int kLowestScreenHeight = 350;
constexpr std::int64_t kLowestFreeKb = 500;

// Runs start-up in order. Returns false after a fatal condition, whose messages were
// shown on `messages` (caption message 3, warning icon); warnings that let start-up go
// on are shown there too.
bool StartUp(const StartRequest& request, ConfigSession& session, DesktopData& data,
             MessageSink& messages);

}  // namespace yot
