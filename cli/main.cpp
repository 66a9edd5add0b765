// Entry point: the desktop program without a sub-command, a command-line tool with one.
#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <vector>

#include "cli/commands.h"
#include "platform/qt/install_paths.h"

namespace yot::cli {

namespace {
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}
}  // namespace

bool RegisterCommand(const Command& command) {
  Registry().push_back(command);
  return true;
}

const Command* FindCommand(const QString& name) {
  for (const Command& c : Registry())
    if (name == QLatin1String(c.name)) return &c;
  return nullptr;
}

QList<Command> AllCommands() {
  QList<Command> list(Registry().begin(), Registry().end());
  std::sort(list.begin(), list.end(),
            [](const Command& a, const Command& b) { return qstrcmp(a.name, b.name) < 0; });
  return list;
}

QString DefaultDataDir() { return qt::BundledDataDir(); }

}  // namespace yot::cli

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

int main(int argc, char** argv) {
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
    if (const auto* command = yot::cli::FindCommand(first)) {
      if (command->needsGui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
      std::unique_ptr<QCoreApplication> app = command->needsGui
                                                  ? std::make_unique<QApplication>(argc, argv)
                                                  : std::make_unique<QCoreApplication>(argc, argv);
      QStringList args;
      args << QStringLiteral("yot ") + first;
      for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
      return command->run(args);
    }
  }
  return RunDesktop(argc, argv);
}
