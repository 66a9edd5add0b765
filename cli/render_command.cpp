// yot render: the chart the desktop program would draw for a configuration, saved as a
// PNG, for scripts and finder charts.
//
//   yot render [--config FILE] [--set Name=Value]... [--size WxH] [--data-dir DIR]
//              [--profile FILE.ini] -o FILE.png [--plotted FILE|-]
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScrollBar>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/config_file.h"
#include "app/data_files.h"
#include "base/messages.h"
#include "settings/profile.h"
#include "settings/settings_defaults.h"
#include "settings/settings_fields.h"
#include "base/sine_table.h"
#include "astro/calendar.h"
#include "astro/planets.h"
#include "catalog/gsc.h"
#include "catalog/user_objects.h"
#include "chart/chart_renderer.h"
#include "chart/site_astronomy.h"
#include "cli/commands.h"
#include "cli/settings_warning.h"
#include "platform/qt/output_file.h"
#include "platform/qt/profile_qt.h"
#include "platform/qt/qt_surface.h"

namespace yot::cli {

namespace {

QTextStream& Err() {
  static QTextStream err(stderr);
  return err;
}

constexpr int kLargestSide = 20000;

// Reads "WxH"; false with the reason when it is not two whole numbers or a side lies
// outside 1..20000 pixels.
bool ParseSize(const QString& text, int& width, int& height, QString& why) {
  const QStringList parts = text.toLower().split(QLatin1Char('x'));
  bool okW = false, okH = false;
  if (parts.size() == 2) {
    width = parts[0].toInt(&okW);
    height = parts[1].toInt(&okH);
  }
  if (!okW || !okH) {
    why = QStringLiteral("--size must be WxH, for example 1024x768");
    return false;
  }
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
    why = QStringLiteral("--size %1: width and height must be 1 to %2 pixels").arg(text).arg(kLargestSide);
    return false;
  }
  return true;
}

// The user's profile as the desktop program reads it, with every write left out: drawing
// a picture of a chart changes none of the user's files.
class ReadOnlyProfile : public Profile {
public:
  explicit ReadOnlyProfile(Profile& profile) : profile_(profile) {}
  std::optional<std::string> Read(std::string_view key) override { return profile_.Read(key); }
  void Write(std::string_view, std::string_view) override {}

private:
  Profile& profile_;
};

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
  return QString::fromLatin1(DataLoadMessageText(first, second).c_str()).replace(QStringLiteral("\r\n"), "\n");
}

int RunRender(const QStringList& args) {
  const QString command = args.value(0);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Draws the chart of a configuration and saves it as PNG."));
  parser.addHelpOption();
  parser.addOption({QStringLiteral("config"), QStringLiteral("Configuration file (default: the defaults)."),
                    QStringLiteral("FILE")});
  parser.addOption({QStringLiteral("set"), QStringLiteral("Change a setting (repeatable)."),
                    QStringLiteral("Name=Value")});
  parser.addOption({QStringLiteral("size"), QStringLiteral("Client area, default 1024x768."), QStringLiteral("WxH"),
                    QStringLiteral("1024x768")});
  parser.addOption({QStringLiteral("data-dir"), QStringLiteral("Data directory."), QStringLiteral("DIR")});
  parser.addOption({QStringLiteral("profile"),
                    QStringLiteral("Profile of paths (default: the desktop program's, %1); read, never written.")
                        .arg(qt::DefaultProfilePath()),
                    QStringLiteral("FILE.ini")});
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("PNG file to write."),
                    QStringLiteral("FILE")});
  parser.addOption({QStringLiteral("plotted"), QStringLiteral("Write the plotted objects ('-': standard output)."),
                    QStringLiteral("FILE")});
  if (!parser.parse(args)) {
    Err() << command << ": " << parser.errorText() << "\n";
    return 2;
  }
  if (parser.isSet(QStringLiteral("help"))) {
    // The usage line names the sub-command, not the program file.
    QString help = parser.helpText();
    const int lineEnd = help.indexOf(QLatin1Char('\n'));
    const int options = help.left(lineEnd).indexOf(QStringLiteral(" ["));
    help = QStringLiteral("Usage: ") + command + (options >= 0 ? help.mid(options, lineEnd - options) : QString()) +
           help.mid(lineEnd);
    QTextStream(stdout) << help;
    return 0;
  }
  if (!parser.positionalArguments().isEmpty()) {
    Err() << command << ": unexpected argument " << parser.positionalArguments().first() << "\n";
    return 2;
  }
  const QString output = parser.value(QStringLiteral("output"));
  if (output.isEmpty()) {
    Err() << command << ": -o FILE.png is required\n";
    return 2;
  }
  int width = 0, height = 0;
  QString sizeError;
  if (!ParseSize(parser.value(QStringLiteral("size")), width, height, sizeError)) {
    Err() << command << ": " << sizeError << "\n";
    return 2;
  }

  SettingsRecord settings{};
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
  std::vector<std::string> assignments;
  for (const QString& a : parser.values(QStringLiteral("set"))) assignments.push_back(a.toLatin1().toStdString());
  for (const std::string& a : assignments) {
    std::string error;
    if (!ApplySetting(settings, a, error)) {
      Err() << command << ": " << QString::fromStdString(error) << "\n";
      return 2;
    }
  }

  // The data files, in the program's start-up order and with its messages.
  const QString dataDir = parser.isSet(QStringLiteral("data-dir")) ? parser.value(QStringLiteral("data-dir"))
                                                                   : DefaultDataDir();
  const std::filesystem::path dir = dataDir.toLocal8Bit().toStdString();
  DataLoadOptions options;
  options.startFreeKb = FreeKbOrPlenty(ReadMemAvailableKb());
  options.gscRamCacheRegions = settings.GscRamCacheRegions;
  DataFiles files;
  const DataLoadResult load = LoadDataFiles(dir, options, files);
  if (!load.ok) {
    Err() << MessagesText(load.firstMessage, load.secondMessage) << "\n";
    return 1;
  }
  for (const LeftOutDatabase& left : load.leftOut)
    if (left.firstMessage != 0) Err() << MessagesText(left.firstMessage, left.secondMessage) << "\n";
  // The Guide Star Catalog's directories come from the profile, as in the desktop program.
  qt::QtProfile userProfile(parser.isSet(QStringLiteral("profile")) ? parser.value(QStringLiteral("profile"))
                                                                   : qt::DefaultProfilePath());
  ReadOnlyProfile profile(userProfile);
  const ProfilePaths profilePaths =
      ReadProfilePaths(profile, dataDir.toStdString(), qt::UserConfigDir().toStdString());
  const GscPaths gscPaths = GscPathsOf(profilePaths);
  // The user objects file of the profile, with the start-up's warning for a bad line.
  std::vector<UserObject> userObjects;
  if (ReadUserObjects(profilePaths.UserFile, userObjects) == 0)
    Err() << QString::fromLatin1(Message(339).data(), qsizetype(Message(339).size()))
          << BadUserObjectLine(userObjects) << "\n"
          << QString::fromLatin1(Message(340).data(), qsizetype(Message(340).size())) << "\n";

  PlanetTheory theory;
  const bool theoryLoaded = LoadPlanetTheory((dataDir + QLatin1Char('/')).toLocal8Bit().toStdString(), theory);

  // The chart instant: the configuration's, or the PC clock as the program takes it.
  if (!settings.ManualTime) {
    DateTime clock = ClockDateTime();
    if (settings.PcClockIsUtc) clock = UniversalToLocal(clock, settings.TimeZone, settings.DaylightSaving);
    settings.SetChartTime(clock);
  }
  SiteAstronomy astronomy(settings, theoryLoaded ? &theory : nullptr);
  astronomy.SetInstant(LocalToUniversal(settings.ChartTime(), settings.TimeZone, settings.DaylightSaving));

  // The window's bands, measured as the window measures them.
  WindowLayout layout;
  layout.clientWidth = width;
  layout.clientHeight = height;
  const QScrollBar probe(Qt::Vertical);
  layout.scrollBarWidth = layout.scrollBarHeight = probe.sizeHint().width();
  layout.statusLineHeight = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height() + 6;
  const PixelRect chartRect = GetChartRect(settings, layout);
  if (chartRect.Width() < 150 || chartRect.Height() < 150) {
    // The window's bands can take more than a small window has: no side is below 0.
    Err() << command << ": the chart area " << std::max(0, int(chartRect.Width())) << "x"
          << std::max(0, int(chartRect.Height())) << " is smaller than 150 x 150 pixels; nothing is drawn\n";
    return 1;
  }

  ChartSources sources;
  sources.catalogues = &files.catalogues;
  sources.starDetails = &files.starDetails;
  sources.deepSkyDetails = &files.deepSkyDetails;
  sources.sao = &files.sao;
  sources.gsc = &files.gsc;
  sources.gscPaths = &gscPaths;
  sources.userObjects = &userObjects;
  sources.orbitDataLoaded = theoryLoaded && theory.TheoryAvailable;

  ChartRenderer renderer;
  QImage image(width + 1, height + 1, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    qt::QtSurface surface(&image);
    surface.SetGreekFace(settings.ScreenFonts[1]);
    surface.SetClipRect(chartRect);
    renderer.Draw(surface, settings, sources, astronomy, DrawReason::Full, chartRect);
  }
  const QImage chart = image.copy(chartRect.left, chartRect.top, chartRect.Width(), chartRect.Height());
  if (!qt::SaveImageFile(chart, output, "PNG")) {
    Err() << command << ": cannot write " << output << "\n";
    return 1;
  }

  if (parser.isSet(QStringLiteral("plotted"))) {
    QString lines;
    QTextStream text(&lines);
    for (const PlottedObject& p : renderer.Plotted().Entries())
      text << p.x << ' ' << p.y << ' ' << p.kind << ' ' << p.index << ' ' << p.extra << '\n';
    text.flush();
    const QString target = parser.value(QStringLiteral("plotted"));
    if (target == QLatin1String("-")) {
      QTextStream(stdout) << lines;
    } else {
      if (!qt::WriteOutputFile(target, lines.toLatin1())) {
        Err() << command << ": cannot write " << target << "\n";
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace

YOT_REGISTER_GUI_COMMAND("render", "draw the chart of a configuration as a PNG image", RunRender);

}  // namespace yot::cli
