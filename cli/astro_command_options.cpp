/*
 * Turns the options that two commands share into checked values and a filled settings record.
 * LoadCommandSettings stacks its sources so that a later one wins over an earlier: defaults,
 * configuration file, --set assignments, orbit file. The date and orbit parsers answer nullopt
 * without a message, and the settings loader hands back its message and exit status unprinted, so
 * the caller decides what to say.
 */
#include "cli/astro_command_options.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <string>
#include <vector>

#include "settings/config_file.h"
#include "settings/settings_defaults.h"
#include "settings/settings_fields.h"
#include "astro/orbits.h"
#include "cli/commands.h"
#include "cli/settings_warning.h"

namespace yot::cli {

namespace {
// The loaders take paths as byte strings, so the name is put into the encoding Qt uses for the
// local file system.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
}  // namespace

// The position in this list is the planet's number, so the order must not change.
const char* const kPlanetCommandNames[kPlanetCount] = {"mercury", "venus",  "mars",    "jupiter",
                                                       "saturn",  "uranus", "neptune", "pluto"};

std::optional<DateTime> ParseCommandDate(const QString& text, bool withTime) {
  static const QRegularExpression datePattern(QStringLiteral("^(-?\\d{1,4})-(\\d{2})-(\\d{2})$"));
  static const QRegularExpression instantPattern(
      QStringLiteral("^(-?\\d{1,4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})$"));
  const QRegularExpressionMatch m = (withTime ? instantPattern : datePattern).match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const int year = m.captured(1).toInt(), month = m.captured(2).toInt(), day = m.captured(3).toInt();
  const int hour = withTime ? m.captured(4).toInt() : 0, minute = withTime ? m.captured(5).toInt() : 0;
  // The month must be in 1..12 before it indexes the table of month lengths below.
  if (year < -4713 || year > 9999 || month < 1 || month > 12 || hour > 23 || minute > 59) return std::nullopt;
  // Julian calendar up to 1582, Gregorian after, as the Julian Day conversion reckons.
  const bool leap = year > 1582 ? (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
                                : ((year % 4) + 4) % 4 == 0;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February gains a day by the calendar of its year: 1900-02-29 is refused because 1900 is not
  // divisible by 400, while 1500-02-29 passes under the Julian rule.
  const int length = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day < 1 || day > length) return std::nullopt;
  if (year == 1582 && month == 10 && day > 4 && day < 15) return std::nullopt;  // the calendar reform
  return DateTime{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                  static_cast<std::int16_t>(day), static_cast<std::int16_t>(hour),
                  static_cast<std::int16_t>(minute)};
}

// The pattern is matched as lower case, so the caller lowers the name first. "orbit:07" gives 7,
// "orbit:0" fails the range check and "orbit:100" fails the pattern.
std::optional<int> ParseOrbitSlot(const QString& lowerName) {
  static const QRegularExpression orbit(QStringLiteral("^orbit:(\\d{1,2})$"));
  const QRegularExpressionMatch m = orbit.match(lowerName);
  if (!m.hasMatch()) return std::nullopt;
  const int slot = m.captured(1).toInt();
  if (slot < 1 || slot > kOrbitSlots) return std::nullopt;
  return slot;
}

void PrintCommandHelp(const QCommandLineParser& parser, const QString& command) {
  const QString help = parser.helpText();
  const qsizetype usageEnd = help.indexOf(QLatin1Char('\n'));
  // Qt puts the executable's name in the usage line; the text from the first " [" onwards is kept
  // and the command's name goes in front of it. Without a bracket only the name is shown.
  const qsizetype options = help.left(usageEnd).indexOf(QStringLiteral(" ["));
  QTextStream(stdout) << "Usage: " << command
                      << (options >= 0 ? help.mid(options, usageEnd - options) : QString())
                      << help.mid(usageEnd) << (help.endsWith(QLatin1Char('\n')) ? "" : "\n");
}

SettingsLoad LoadCommandSettings(const QCommandLineParser& parser, const AstroOptions& options,
                                 SettingsRecord& settings, const QString& command) {
  // Whatever the caller's record held is dropped, so the result depends on the command line alone.
  settings = SettingsRecord{};
  SetDefaults(settings);
  if (parser.isSet(options.Config)) {
    const QString path = parser.value(options.Config);
    std::vector<std::string> reset;
    if (!ReadConfig(LocalPath(path), settings, &reset))
      return {false, QStringLiteral("%1: not a readable configuration file").arg(path), 1};
    ReportResetSettings(command, path, reset);
  }
  std::vector<std::string> assignments;
  for (const QString& a : parser.values(options.Set)) assignments.push_back(a.toStdString());
  std::string error;
  // A bad assignment is a usage error with status 2; a file that cannot be used gives 1.
  if (!ApplySettings(settings, assignments, error)) return {false, QString::fromStdString(error), 2};
  if (parser.isSet(options.Orbits)) {
    const QString path = parser.value(options.Orbits);
    const OrbitFileResult loaded = LoadOrbitFile(LocalPath(path), settings);
    // Orbit 0 means that no single orbit is to blame; another number names the malformed one.
    if (!loaded.Ok) {
      return {false,
              loaded.Orbit == 0 ? QStringLiteral("%1: cannot be read or holds no orbit").arg(path)
                                : QStringLiteral("%1: orbit %2 is malformed").arg(path).arg(loaded.Orbit),
              1};
    }
  }
  return {true, {}, 0};
}

QString CommandDataDir(const QCommandLineParser& parser, const AstroOptions& options) {
  return parser.isSet(options.DataDir) ? parser.value(options.DataDir) : DefaultDataDir();
}

void LoadCommandTheory(const QString& dataDir, PlanetTheory& theory) {
  LoadPlanetTheory(LocalPath(dataDir), theory);
}

}  // namespace yot::cli
