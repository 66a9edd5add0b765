// Runs a sub-command in the modules: under the application object it needs, then ends
// the process. argv[1] is the sub-command's name.
#pragma once

#include "cli/commands.h"

namespace yot::cli {

[[noreturn]] void RunCommandAndExit(const Command& command, int argc, char** argv);

}  // namespace yot::cli
