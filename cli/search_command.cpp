// yot search: the database search of the program on the command line, printed as
// Name=Value lines.
//
//   yot search TEXT [--config FILE] [--data-dir DIR] [--profile FILE.ini]
//
// Name is the text as the search compares it, Ra (hours) and Dec (degrees) the J2000.0
// place found. Nothing found: exit status 1 with the program's message on stderr.
#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>
#include <filesystem>

#include "app/data_files.h"
#include "base/messages.h"
#include "catalog/search.h"
#include "catalog/user_objects.h"
#include "cli/astro_command_options.h"
#include "cli/commands.h"
#include "platform/qt/profile_qt.h"
#include "settings/config_file.h"
#include "settings/profile.h"
#include "settings/settings_defaults.h"

namespace yot::cli {

namespace {

const QString kCommand = QStringLiteral("yot search");

int Fail(const QString& message, int status) {
  Err() << kCommand << ": " << message << "\n";
  return status;
}

// Latin-1 turns each byte into the character of the same number, and passing the length means that
// the view needs no terminating zero.
QString Ansi(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

QString Number(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%#.12Lg", value);
  return QString::fromLatin1(text);
}

// Goes from the command line to the data files, then the user objects, then the search. Status 2
// marks a wrong command line, 1 a file that could not be read or a search without result.
int RunSearch(const QStringList& args) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Searches the catalogues as Center > On Database Search does and prints Name (the text as\n"
      "compared), Ra (hours) and Dec (degrees), J2000.0, as Name=Value lines. TEXT is a Messier,\n"
      "NGC or IC designation, HR, HD or SAO number, Bayer (BALPAND) or Flamsteed (F21AND)\n"
      "designation, star name, label, user object (U3 or its name) or \"#ra,dec\"."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("TEXT"), QStringLiteral("what to search for"));
  const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("configuration file"),
                                  QStringLiteral("FILE"));
  const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                   QStringLiteral("data directory (default: the bundled data)"),
                                   QStringLiteral("DIR"));
  const QCommandLineOption profileOption(
      QStringLiteral("profile"),
      QStringLiteral("profile of paths whose UserFile names the user objects (default: the desktop "
                     "program's, %1); read, never written")
          .arg(qt::DefaultProfilePath()),
      QStringLiteral("FILE.ini"));
  parser.addOptions({config, dataDir, profileOption});
  if (!parser.parse(args)) return Fail(parser.errorText(), 2);
  // Comes before the count of arguments, so that --help needs no TEXT, and before the data files
  // are loaded.
  if (parser.isSet(QStringLiteral("help"))) {
    PrintCommandHelp(parser, kCommand);
    return 0;
  }
  const QStringList positional = parser.positionalArguments();
  // A designation with a space must be quoted in the shell: NGC 224 without quotes arrives as two
  // arguments and is refused. A "#ra,dec" position needs quotes too, since a shell takes a leading
  // # for a comment.
  if (positional.size() != 1) return Fail(QStringLiteral("one TEXT expected; see --help"), 2);

  if (parser.isSet(config)) {
    SettingsRecord settings{};
    SetDefaults(settings);
    const std::string path = parser.value(config).toLocal8Bit().toStdString();
    if (!ReadConfig(path, settings))
      return Fail(QStringLiteral("cannot read the configuration file %1").arg(parser.value(config)), 1);
  }

  // The same directory serves the catalogues here and ReadProfilePaths below, so --data-dir
  // affects both.
  const QString dir = parser.isSet(dataDir) ? parser.value(dataDir) : DefaultDataDir();
  DataLoadOptions options;
  options.startFreeKb = FreeKbOrPlenty(ReadMemAvailableKb());
  DataFiles files;
  const DataLoadResult load = LoadDataFiles(dir.toLocal8Bit().toStdString(), options, files);
  if (!load.ok) {
    // The message texts have Windows line ends, which are turned into plain newlines for the
    // terminal.
    Err() << Ansi(DataLoadMessageText(load.firstMessage, load.secondMessage)).replace(QStringLiteral("\r\n"), "\n")
          << "\n";
    return 1;
  }

  // Without --profile the desktop program's own profile is used, so U3 means the same object here
  // as there. The read-only wrapper is what goes to ReadProfilePaths, never userProfile itself.
  qt::QtProfile userProfile(parser.isSet(profileOption) ? parser.value(profileOption) : qt::DefaultProfilePath());
  ReadOnlyProfile profile(userProfile);
  const ProfilePaths paths = ReadProfilePaths(profile, dir.toStdString(), qt::UserConfigDir().toStdString());
  std::vector<UserObject> userObjects;
  ReadUserObjects(paths.UserFile, userObjects);  // the good lines before a bad one count

  // Holds pointers into files and userObjects, so both must stay alive and in place until the
  // search has returned.
  const SearchSources sources{&files.catalogues, &files.starDetails, &files.deepSkyDetails, &userObjects};
  // The command line is UTF-8; the catalogues are in the ANSI code page.
  const std::string text = positional.first().toLatin1().toStdString();
  const SearchResult result = SearchObject(text, sources);
  // Returns before anything goes to standard output, so a script sees either the three lines or
  // none.
  if (!result.found) {
    Err() << Ansi(Message(65)) << "\n";
    return 1;
  }
  // Name is normalised from the same converted text that was searched, not from the argument as
  // typed.
  QTextStream out(stdout);
  out << "Name=" << Ansi(NormaliseSearchText(text)) << "\n";
  out << "Ra=" << Number(result.RaHours()) << "\n";
  out << "Dec=" << Number(result.DecDegrees()) << "\n";
  return 0;
}

}  // namespace

// The handler receives the command's arguments and returns the exit status.
YOT_REGISTER_COMMAND("search", "find an object by designation, name or position, as the database search does",
                     RunSearch);

}  // namespace yot::cli
