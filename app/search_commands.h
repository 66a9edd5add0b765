// The commands that find objects and centre the chart on them: Database Search, the four
// Center lists (constellations, bright stars, Messier objects, named deep-sky objects),
// and the object-list file (choose it, pick from it, step through it). The dialogs are
// shown through a DialogRunner, so every command runs in a test without a window.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "app/main_window_logic.h"
#include "catalog/search.h"
#include "dialogs/dialog.h"
#include "text/message_box.h"

namespace yot {

struct SearchCommandServices {
  SearchSources sources;
  MessageSink* messages = nullptr;  // message 65 when nothing is found
  // The file chooser of Select Object List File ("*.obj"); empty when cancelled.
  std::function<std::string()> chooseObjectListFile;
  // Shown while a search runs (the busy cursor); may be empty.
  std::function<void(bool busy)> busy;
};

// The command numbers RunSearchCommand carries out.
std::span<const int> SearchCommands();

// Carries out one of SearchCommands(); false for any other command.
bool RunSearchCommand(int command, MainWindowLogic& logic, ShellHost& host, DialogRunner& runner,
                      const SearchCommandServices& services);

// SearchObject, and the box of message 65 "Database search was unsuccessful." (caption
// message 66, information icon) when nothing is found.
SearchResult SearchOrWarn(std::string_view text, const SearchCommandServices& services);

}  // namespace yot
