/*
 * Gives a sub-command its application object and arguments, then ends the process with the status
 * it returns.
 */
#include "cli/command_runner.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

namespace yot::cli {

void RunCommandAndExit(const Command& command, int argc, char** argv) {
  // Set before the QApplication is constructed, which picks its platform then; a platform the user
  // chose stays.
  if (command.needsGui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> app =
      command.needsGui ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
  QStringList args;
  args << QStringLiteral("yot ") + QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  ExitAfterCommand(command.run(args));
}

}  // namespace yot::cli
