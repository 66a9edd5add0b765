// What yot ephemeris and yot riseset share: the date on the command line, the body
// names, and the settings, orbit table and theory that --config, --set, --orbits and
// --data-dir give.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <optional>

#include "settings/settings_record.h"
#include "base/types.h"
#include "astro/planets.h"

namespace yot::cli {

// "YYYY-MM-DD", or with withTime "YYYY-MM-DD HH:MM" (a T may stand for the blank), for
// the years −4713..9999; the day is checked against its month in the calendar the
// Julian Day conversion reckons, and the ten days dropped in 1582 do not exist.
std::optional<DateTime> ParseCommandDate(const QString& text, bool withTime);

// The planets' names on the command line, in planet order (0 mercury .. 7 pluto).
extern const char* const kPlanetCommandNames[kPlanetCount];

// "orbit:N" with N = 1..50 gives N; anything else nothing.
std::optional<int> ParseOrbitSlot(const QString& lowerName);

// The options of both commands beyond their own date option.
struct AstroOptions {
  QCommandLineOption Config{QStringLiteral("config"),
                            QStringLiteral("configuration file (default: built-in defaults)"),
                            QStringLiteral("FILE")};
  QCommandLineOption Set{QStringLiteral("set"), QStringLiteral("change a setting (repeatable)"),
                         QStringLiteral("Name=Value")};
  QCommandLineOption DataDir{QStringLiteral("data-dir"),
                             QStringLiteral("directory of the theory files (default: bundled data)"),
                             QStringLiteral("DIR")};
  QCommandLineOption Orbits{QStringLiteral("orbits"),
                            QStringLiteral("orbit file to load into the orbit table"),
                            QStringLiteral("FILE.orb")};
};

// Prints the parser's help with the command's own name in the usage line.
void PrintCommandHelp(const QCommandLineParser& parser, const QString& command);

// The defaults, then the configuration file, the --set assignments and the orbit file;
// on failure the one-line message and the exit status. Fields of the file reset to their
// defaults are reported on stderr under the command's name.
struct SettingsLoad {
  bool Ok = false;
  QString Error;
  int Status = 0;
};
SettingsLoad LoadCommandSettings(const QCommandLineParser& parser, const AstroOptions& options,
                                 SettingsRecord& settings, const QString& command);

// The theory files of --data-dir (default: the bundled data). A failed load leaves the
// theory unavailable, and the low-accuracy methods serve, as in the program.
QString CommandDataDir(const QCommandLineParser& parser, const AstroOptions& options);
void LoadCommandTheory(const QString& dataDir, PlanetTheory& theory);

}  // namespace yot::cli
