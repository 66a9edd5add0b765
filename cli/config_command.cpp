// yot config: make, show and change configuration files from the command line.
//
//   yot config defaults FILE            write a file holding the built-in defaults
//   yot config show FILE | --defaults   every field, one Name=Value a line, in record order
//   yot config set FILE Name=Value...   change fields and save (all or nothing)
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <string>
#include <vector>

#include "settings/config_file.h"
#include "base/messages.h"
#include "settings/settings_defaults.h"
#include "settings/settings_fields.h"
#include "cli/commands.h"
#include "cli/settings_warning.h"
#include "text/ansi.h"

namespace yot::cli {

namespace {

// The record's texts are in the Windows ANSI code page; the terminal speaks UTF-8.
QString Text(std::string_view ansi) { return QString::fromStdString(AnsiToUtf8(ansi)); }

// The text in the code page; false with the first character the code page cannot hold.
bool ToAnsi(const QString& text, std::string& ansi, QString& refused) {
  // A round trip through the code page shows whether anything was lost: the text fits only if it
  // comes back unchanged.
  const std::string utf8 = text.toStdString();
  ansi = Utf8ToAnsi(utf8);
  if (AnsiToUtf8(ansi) == utf8) return true;
  // The search goes by whole code points, so that a character outside the basic plane, two units
  // in a QString, is tested and reported as one.
  for (char32_t u : text.toUcs4()) {
    const QString one = QString::fromUcs4(&u, 1);
    const std::string bytes = one.toStdString();
    if (AnsiToUtf8(Utf8ToAnsi(bytes)) != bytes) {
      refused = one;
      break;
    }
  }
  return false;
}

// The help text with the sub-command's own name in its usage line.
QString HelpText(const QCommandLineParser& parser, const QString& command) {
  // Qt's first line names the executable alone. It is rebuilt with the full command name, followed
  // by the old line from its first " [" on, and the remaining help is appended as it was.
  QString help = parser.helpText();
  int usageEnd = help.indexOf(QLatin1Char('\n'));
  QString usage = help.left(usageEnd);
  int options = usage.indexOf(QStringLiteral(" ["));
  return QStringLiteral("Usage: ") + command + (options >= 0 ? usage.mid(options) : QString()) +
         help.mid(usageEnd);
}

// Parses args; returns -1 to go on, otherwise the exit status (help shown, or an error).
int Parse(QCommandLineParser& parser, const QStringList& args, const QString& command) {
  // parse leaves errors and help to this function, whereas process would handle them itself and
  // end the program.
  if (!parser.parse(args)) {
    QTextStream(stderr) << command << ": " << parser.errorText() << "\n";
    return 2;
  }
  // Each caller must have added the help option before it calls this.
  if (parser.isSet(QStringLiteral("help"))) {
    QTextStream(stdout) << HelpText(parser, command);
    return 0;
  }
  return -1;
}

// Gives the path as bytes in the encoding Qt uses for file names, which the configuration reader
// and writer take.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Serves show and set alike when ReadConfig fails. The two message texts pass through Text because
// they are stored in the code page.
void ReportRejectedFile(const QString& command, const QString& path) {
  QTextStream(stderr) << command << ": " << path << ":\n"
                      << Text(Message(9)) << "\n" << Text(Message(10)) << "\n";
}

// The counterpart for a failed WriteConfig, used by defaults and set.
void ReportUnsavedFile(const QString& command, const QString& path) {
  QTextStream(stderr) << command << ": " << path << ":\n"
                      << Text(Message(53)) << "\n" << Text(Message(54)) << "\n";
}

int RunDefaults(const QStringList& args) {
  const QString command = QStringLiteral("yot config defaults");
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Writes a configuration file holding the built-in defaults."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the file to write"));
  // Status 0 also ends the command, since it means the help was shown; only −1 goes on.
  if (int status = Parse(parser, args, command); status >= 0) return status;
  if (parser.positionalArguments().size() != 1) {
    QTextStream(stderr) << command << ": one FILE expected; see --help\n";
    return 2;
  }
  const QString path = parser.positionalArguments().first();
  if (!WriteConfig(LocalPath(path), DefaultSettings())) {
    ReportUnsavedFile(command, path);
    return 1;
  }
  return 0;
}

// Takes its record either from the built-in defaults or from one file, never from both, and prints
// it the same way in either case.
int RunShow(const QStringList& args) {
  const QString command = QStringLiteral("yot config show");
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Prints every field of a configuration file, one Name=Value a line, in record order.\n"
      "Arrays are shown as Name[i] from 0, orbit slots as OrbitTable[n].Field (n = 1..50),\n"
      "fonts as ScreenFonts[k].Field and PrinterFonts[k].Field (k from 1)."));
  parser.addHelpOption();
  QCommandLineOption defaults(QStringLiteral("defaults"),
                              QStringLiteral("Show the built-in defaults instead of a file."));
  parser.addOption(defaults);
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the file to show"));
  if (int status = Parse(parser, args, command); status >= 0) return status;

  const QStringList files = parser.positionalArguments();
  SettingsRecord settings{};
  if (parser.isSet(defaults)) {
    // A FILE beside --defaults is refused instead of ignored, so that nobody takes the defaults
    // for the file's contents.
    if (!files.isEmpty()) {
      QTextStream(stderr) << command << ": --defaults takes no FILE\n";
      return 2;
    }
    settings = DefaultSettings();
  } else {
    if (files.size() != 1) {
      QTextStream(stderr) << command << ": one FILE or --defaults expected; see --help\n";
      return 2;
    }
    std::vector<std::string> reset;
    if (!ReadConfig(LocalPath(files.first()), settings, &reset)) {
      ReportRejectedFile(command, files.first());
      return 1;
    }
    // Tells which fields do not show what the file held, because they were reset to their defaults
    // on reading.
    ReportResetSettings(command, files.first(), reset);
  }
  QTextStream out(stdout);
  // Each line is converted from the code page, since the values may hold accented letters.
  for (const std::string& line : ShowSettings(settings)) out << Text(line) << "\n";
  return 0;
}

// Works on a copy in memory: read the file, convert every assignment, apply them together, and
// write once at the end. Each failure before the write returns early, which leaves the file as it
// was.
int RunSet(const QStringList& args) {
  const QString command = QStringLiteral("yot config set");
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Changes fields of a configuration file and saves it; on any error nothing is saved.\n"
      "  Name=Value              a field (Latitude=-33.9, LocationName=Chile:La Silla)\n"
      "  Name[i]=Value           an array element, i from 0 (ChartDateTime[0]=1992)\n"
      "  Name=v1,v2,...          a whole array of numbers or flags (ChartDateTime=1992,12,20,0,0)\n"
      "  OrbitTable[n].Field=V   a field of orbit slot n = 1..50\n"
      "  ScreenFonts[k].Field=V  a field of a font entry, k from 1 (also PrinterFonts)\n"
      "Flags take 0 or 1, numbers are decimal, texts are taken as given.\n"
      "'yot config show --defaults' lists every name."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the file to change"));
  parser.addPositionalArgument(QStringLiteral("Name=Value"), QStringLiteral("the changes"),
                               QStringLiteral("Name=Value..."));
  if (int status = Parse(parser, args, command); status >= 0) return status;
  const QStringList positional = parser.positionalArguments();
  // Counts FILE and at least one change, so a call with the file alone is a usage error and not an
  // empty save.
  if (positional.size() < 2) {
    QTextStream(stderr) << command << ": FILE and at least one Name=Value expected; see --help\n";
    return 2;
  }
  const QString path = positional.first();
  SettingsRecord settings{};
  std::vector<std::string> reset;
  if (!ReadConfig(LocalPath(path), settings, &reset)) {
    ReportRejectedFile(command, path);
    return 1;
  }
  // These defaults are now part of the record, so a successful save writes them to the file along
  // with the requested changes.
  ReportResetSettings(command, path, reset);
  std::vector<std::string> assignments;
  // The first positional argument is the file; the changes start after it.
  for (const QString& assignment : positional.mid(1)) {
    std::string bytes;
    QString refused;
    // The record's texts are in the code page, so a character it lacks is refused here and not
    // stored as something else. The message names the field by the part before the first "=", as
    // LocationName in "LocationName=Chile:La Silla".
    if (!ToAnsi(assignment, bytes, refused)) {
      QTextStream(stderr) << command << ": " << assignment.section(QLatin1Char('='), 0, 0)
                          << ": the character '" << refused
                          << "' cannot be stored (Windows-1252 texts only)\n";
      return 1;
    }
    assignments.push_back(bytes);
  }
  std::string error;
  // The record may be partly changed when this fails, which does no harm because it is dropped
  // without being written. The status is 1, while 2 stands for a command line of the wrong shape.
  if (!ApplySettings(settings, assignments, error)) {
    QTextStream(stderr) << command << ": " << Text(error) << "; " << path << " not changed\n";
    return 1;
  }
  if (!WriteConfig(LocalPath(path), settings)) {
    ReportUnsavedFile(command, path);
    return 1;
  }
  return 0;
}

// Picks the action and passes the rest on in the form a command expects, with the program name
// first.
int RunConfig(const QStringList& args) {
  const QString action = args.size() > 1 ? args.at(1) : QString();
  // The action is joined to the program name, because the parser skips the first entry: {"yot
  // config", "set", "a.cfg", "Latitude=10"} becomes {"yot config set", "a.cfg", "Latitude=10"}.
  QStringList rest = {args.value(0) + QLatin1Char(' ') + action};
  rest += args.mid(2);
  // Actions are matched before the help words, so "set --help" reaches the help of set itself.
  if (action == QLatin1String("defaults")) return RunDefaults(rest);
  if (action == QLatin1String("show")) return RunShow(rest);
  if (action == QLatin1String("set")) return RunSet(rest);

  const QString usage = QStringLiteral(
      "Usage: yot config ACTION [ARGS...]\n"
      "Makes, shows and changes configuration files (*.cfg).\n\n"
      "Actions:\n"
      "  defaults FILE            write a file holding the built-in defaults\n"
      "  show FILE | --defaults   print every field as Name=Value, in record order\n"
      "  set FILE Name=Value...   change fields and save\n\n"
      "Run 'yot config ACTION --help' for an action's options.\n");
  // Help that was asked for goes to standard output with status 0; the same text after a missing
  // or unknown action goes to standard error with status 2.
  if (action == QLatin1String("--help") || action == QLatin1String("-h") ||
      action == QLatin1String("help")) {
    QTextStream(stdout) << usage;
    return 0;
  }
  QTextStream err(stderr);
  // With no action at all there is nothing to name, so the usage stands alone.
  if (!action.isEmpty()) err << "yot config: unknown action '" << action << "'\n";
  err << usage;
  return 2;
}

}  // namespace

// Registers the command during static initialisation. The registry is a static inside a function,
// created on first use, so the order in which source files are initialised does not matter.
YOT_REGISTER_COMMAND("config", "make, show and change configuration files", RunConfig);

}  // namespace yot::cli
