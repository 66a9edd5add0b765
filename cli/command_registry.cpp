// The registry of sub-commands and the default data directory, shared by the yot
// executable and the GUI module.
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

QTextStream& Err() {
  static QTextStream err(stderr);
  return err;
}

void ExitAfterCommand(int status) {
  Err().flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace yot::cli

