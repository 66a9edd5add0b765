/*
 * Gathers what a chart is drawn from into one ChartInputs. LoadChartInputs reads the settings
 * first, because they steer the loading of the data files, then the profile's paths and user
 * objects, then the theory, and last builds the astronomy object and gives it its instant.
 * Unusable settings or a failed data load end the run with a status, while left-out databases, a
 * bad user object line or a missing theory let it go on. Sources then lends pointers into the same
 * ChartInputs to the renderer.
 */
#include "cli/chart_inputs.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QScrollBar>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/astro_command_options.h"
#include "astro/calendar.h"
#include "base/messages.h"
#include "cli/commands.h"
#include "cli/settings_warning.h"
#include "platform/qt/profile_qt.h"
#include "settings/config_file.h"
#include "settings/profile.h"
#include "settings/settings_defaults.h"
#include "settings/settings_fields.h"

namespace yot::cli {

namespace {

// The Guide Star Catalog's directories of the profile: the region cache, the program's
// own catalogue CD and the directory that stands for the catalogue CD drive.
GscPaths GscPathsOf(const ProfilePaths& paths) {
  GscPaths gsc;
  gsc.cacheDir = paths.GSCCacheDir;
  gsc.ownCdDir = paths.GSCYOTCDDir;
  gsc.cdRoot = paths.GSCCDPath;
  return gsc;
}

// The text of the numbered messages of a start-up failure, one a line.
QString MessagesText(int first, int second) {
  // The message bytes are read as Latin-1, and their CR LF line ends become plain newlines for the
  // terminal.
  return QString::fromLatin1(DataLoadMessageText(first, second).c_str()).replace(QStringLiteral("\r\n"), "\n");
}

}  // namespace

// The loaders below look these options up by name, so the names must agree. The help option that
// ParseChartCommand asks for is not among them; the caller adds it.
void AddChartInputOptions(QCommandLineParser& parser) {
  parser.addOption({QStringLiteral("config"), QStringLiteral("Configuration file (default: the defaults)."),
                    QStringLiteral("FILE")});
  parser.addOption({QStringLiteral("set"), QStringLiteral("Change a setting (repeatable)."),
                    QStringLiteral("Name=Value")});
  parser.addOption({QStringLiteral("data-dir"), QStringLiteral("Data directory."), QStringLiteral("DIR")});
  parser.addOption({QStringLiteral("profile"),
                    QStringLiteral("Profile of paths (default: the desktop program's, %1); read, never written.")
                        .arg(qt::DefaultProfilePath()),
                    QStringLiteral("FILE.ini")});
}

int ParseChartCommand(QCommandLineParser& parser, const QStringList& args, const QString& command) {
  // parse is used instead of process, which would print its own error and end the process itself.
  if (!parser.parse(args)) {
    Err() << command << ": " << parser.errorText() << "\n";
    return 2;
  }
  if (parser.isSet(QStringLiteral("help"))) {
    PrintCommandHelp(parser, command);
    return 0;
  }
  // Tested after --help, so that a stray argument does not hide the help.
  if (!parser.positionalArguments().isEmpty()) {
    Err() << command << ": unexpected argument " << parser.positionalArguments().first() << "\n";
    return 2;
  }
  return -1;
}

// The pointers lead into this object, so it must stay in place and outlive the sources made from
// it.
ChartSources ChartInputs::Sources() {
  ChartSources sources;
  sources.catalogues = &files.catalogues;
  sources.starDetails = &files.starDetails;
  sources.deepSkyDetails = &files.deepSkyDetails;
  sources.sao = &files.sao;
  sources.gsc = &files.gsc;
  sources.gscPaths = &gscPaths;
  sources.userObjects = &userObjects;
  // Both the load's result and the theory's own flag must be true before orbit data counts as
  // loaded.
  sources.orbitDataLoaded = theoryLoaded && theory.TheoryAvailable;
  return sources;
}

// Changes are applied one at a time in command-line order, so a later --set of the same field
// wins. After a failure the record keeps the changes made before it, and the caller should not use
// it.
int LoadChartSettings(const QCommandLineParser& parser, const QString& command, SettingsRecord& settings) {
  SetDefaults(settings);
  if (parser.isSet(QStringLiteral("config"))) {
    const std::string path = parser.value(QStringLiteral("config")).toLocal8Bit().toStdString();
    std::vector<std::string> reset;
    if (!ReadConfig(path, settings, &reset)) {
      Err() << command << ": cannot read the configuration file " << QString::fromStdString(path) << "\n";
      return 1;
    }
    ReportResetSettings(command, parser.value(QStringLiteral("config")), reset);
  }
  for (const QString& a : parser.values(QStringLiteral("set"))) {
    std::string error;
    if (!ApplySetting(settings, a.toLatin1().toStdString(), error)) {
      Err() << command << ": " << QString::fromStdString(error) << "\n";
      return 2;
    }
  }
  return 0;
}

int LoadChartInputs(const QCommandLineParser& parser, const QString& command, ChartInputs& in) {
  // Any status but 0 ends the loading here, with the reason already printed.
  if (const int status = LoadChartSettings(parser, command, in.settings)) return status;
  SettingsRecord& settings = in.settings;

  // The data files, in the program's start-up order and with its messages.
  in.dataDir = parser.isSet(QStringLiteral("data-dir")) ? parser.value(QStringLiteral("data-dir")) : DefaultDataDir();
  const std::filesystem::path dir = in.dataDir.toLocal8Bit().toStdString();
  DataLoadOptions options;
  // The free memory is read before the data files take their share of it.
  options.startFreeKb = FreeKbOrPlenty(ReadMemAvailableKb());
  options.gscRamCacheRegions = settings.GscRamCacheRegions;
  const DataLoadResult load = LoadDataFiles(dir, options, in.files);
  // This failure is fatal; the databases left out below only cost a warning, or nothing when their
  // first message number is 0.
  if (!load.ok) {
    Err() << MessagesText(load.firstMessage, load.secondMessage) << "\n";
    return 1;
  }
  for (const LeftOutDatabase& left : load.leftOut)
    if (left.firstMessage != 0) Err() << MessagesText(left.firstMessage, left.secondMessage) << "\n";
  // The Guide Star Catalog's directories come from the profile, as in the desktop program.
  qt::QtProfile userProfile(parser.isSet(QStringLiteral("profile")) ? parser.value(QStringLiteral("profile"))
                                                                   : qt::DefaultProfilePath());
  // The wrapper stands between the path reader and the user's profile, which this command must not
  // alter.
  ReadOnlyProfile profile(userProfile);
  const ProfilePaths profilePaths =
      ReadProfilePaths(profile, in.dataDir.toStdString(), qt::UserConfigDir().toStdString());
  in.gscPaths = GscPathsOf(profilePaths);
  // The user objects file of the profile, with the start-up's warning for a bad line.
  if (ReadUserObjects(profilePaths.UserFile, in.userObjects) == 0)
    Err() << QString::fromLatin1(Message(339).data(), qsizetype(Message(339).size()))
          << BadUserObjectLine(in.userObjects) << "\n"
          << QString::fromLatin1(Message(340).data(), qsizetype(Message(340).size())) << "\n";

  in.theoryLoaded = LoadPlanetTheory((in.dataDir + QLatin1Char('/')).toLocal8Bit().toStdString(), in.theory);
  // Without a theory the astronomy object gets a null pointer and the command carries on. It must
  // exist before SetChartInstant, which uses it unchecked.
  in.astronomy = std::make_unique<SiteAstronomy>(settings, in.theoryLoaded ? &in.theory : nullptr);
  SetChartInstant(in);
  return 0;
}

void SetChartInstant(ChartInputs& in) {
  SettingsRecord& settings = in.settings;
  // The chart instant: the configuration's, or the PC clock as the program takes it.
  if (!settings.ManualTime) {
    DateTime clock = ClockDateTime();
    // Chart time is kept as local time, so a clock that runs in UTC is converted before it is
    // stored.
    if (settings.PcClockIsUtc) clock = UniversalToLocal(clock, settings.TimeZone, settings.DaylightSaving);
    settings.SetChartTime(clock);
  }
  // Both paths meet here: the stored local time, manual or from the clock, goes back to universal
  // time for the astronomy.
  in.astronomy->SetInstant(LocalToUniversal(settings.ChartTime(), settings.TimeZone, settings.DaylightSaving));
}

PixelRect ClientChartRect(const SettingsRecord& settings, int width, int height) {
  WindowLayout layout;
  layout.clientWidth = width;
  layout.clientHeight = height;
  // A scroll bar is a widget, so a QApplication must exist by now. It is never shown; only its
  // preferred width is read, and that serves for both bars.
  const QScrollBar probe(Qt::Vertical);
  layout.scrollBarWidth = layout.scrollBarHeight = probe.sizeHint().width();
  // The status line is the general font's height plus 6 pixels, so a font 15 pixels high gives 21.
  layout.statusLineHeight = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height() + 6;
  return GetChartRect(settings, layout);
}

}  // namespace yot::cli
