// The whole program: the desktop program without a sub-command, a command-line tool with
// one. It lives in the GUI module, which the yot executable loads for everything but the
// commands that draw nothing (cli/launcher.cpp).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

#include "cli/command_runner.h"
#include "cli/commands.h"
#include "platform/qt/install_paths.h"

int RunDesktop(int argc, char** argv);  // platform/qt; weak fallback below

namespace {
void PrintUsage(QTextStream& out) {
  out << "Usage: yot [CONFIG-FILE]        start the desktop program\n"
         "       yot COMMAND [ARGS...]    run a command-line tool\n\nCommands:\n";
  for (const auto& c : yot::cli::AllCommands())
    out << "  " << QString(c.name).leftJustified(12) << c.summary << "\n";
  out << "\nRun 'yot COMMAND --help' for a command's options, 'yot --version' for the version.\n"
         "Data files: " << yot::cli::DefaultDataDir() << "\n";
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int YotMain(int argc, char** argv) {
  if (argc >= 2) {
    QString first = QString::fromLocal8Bit(argv[1]);
    if (first == "--help" || first == "-h" || first == "help") {
      QCoreApplication app(argc, argv);
      QTextStream out(stdout);
      PrintUsage(out);
      return 0;
    }
    if (first == "--version" || first == "-V") {
      QCoreApplication app(argc, argv);
      QTextStream(stdout) << yot::qt::ProgramTitleAndVersion() << "\n";
      return 0;
    }
    if (const auto* command = yot::cli::FindCommand(first)) yot::cli::RunCommandAndExit(*command, argc, argv);
  }
  return RunDesktop(argc, argv);
}
