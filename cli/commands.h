// Sub-commands of the yot executable. Each sub-command's source file registers
// itself with YOT_REGISTER_COMMAND, so that adding one touches no shared file.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace yot::cli {

// args holds the program name followed by the sub-command's own arguments
// ("yot ephemeris sun --utc ..." gives {"yot ephemeris", "sun", "--utc", ...}).
// Returns the exit status.
using CommandFunction = int (*)(const QStringList& args);

struct Command {
  const char* name;
  const char* summary;
  CommandFunction run;
  // Draws text or images or measures widgets: runs under a QApplication (offscreen
  // unless a platform is chosen) instead of a QCoreApplication.
  bool needsGui = false;
};

bool RegisterCommand(const Command& command);
const Command* FindCommand(const QString& name);
QList<Command> AllCommands();

// The default data directory: the installed data, or data/ of the source tree.
QString DefaultDataDir();

// The commands' error stream (standard error).
QTextStream& Err();

// Ends the process once a sub-command has returned: flushes the error stream and the C
// streams and leaves without running the destructors of the application object and of
// the libraries' statics, which take longer than the short commands themselves. Every
// file a command writes is complete and synced before it returns, and its other output
// streams are closed with it.
[[noreturn]] void ExitAfterCommand(int status);

}  // namespace yot::cli

#define YOT_CONCAT_INNER(a, b) a##b
#define YOT_CONCAT(a, b) YOT_CONCAT_INNER(a, b)
#define YOT_REGISTER_COMMAND(name, summary, fn) \
  static const bool YOT_CONCAT(yot_registered_, __LINE__) = ::yot::cli::RegisterCommand({name, summary, fn})
#define YOT_REGISTER_GUI_COMMAND(name, summary, fn) \
  static const bool YOT_CONCAT(yot_registered_, __LINE__) = ::yot::cli::RegisterCommand({name, summary, fn, true})
