// The drawing module: yot render and yot print draw charts to files without the window.
// It holds the chart and the drawing surface on Qt Gui, Widgets (the window's measures)
// and Svg, and none of the network, serial-port and printer libraries that the desktop
// module loads, so that a drawing command starts sooner.
#include <QString>

#include <cstdio>

#include "cli/command_runner.h"
#include "cli/commands.h"

extern "C" __attribute__((visibility("default"))) int YotDrawMain(int argc, char** argv) {
  const yot::cli::Command* command = argc >= 2 ? yot::cli::FindCommand(QString::fromLocal8Bit(argv[1])) : nullptr;
  if (command == nullptr) {
    std::fprintf(stderr, "yot: the drawing module has no command %s\n", argc >= 2 ? argv[1] : "");
    return 2;
  }
  yot::cli::RunCommandAndExit(*command, argc, argv);
}
