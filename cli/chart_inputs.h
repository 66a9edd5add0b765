// What `yot render` and `yot print` draw a chart from: a configuration with changed
// settings, the data files, the profile's paths and user objects, the planetary theory
// and the chart instant, loaded as the desktop program loads them.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QTextStream>

#include <memory>
#include <vector>

#include "app/data_files.h"
#include "astro/planets.h"
#include "catalog/gsc.h"
#include "catalog/user_objects.h"
#include "chart/chart_renderer.h"
#include "chart/site_astronomy.h"
#include "settings/settings_record.h"

namespace yot::cli {

// --config, --set, --data-dir and --profile.
void AddChartInputOptions(QCommandLineParser& parser);
// Parses a drawing command's line. A parse error or an argument the command does not take
// is reported and gives status 2, --help prints the usage and gives 0; -1 when the command
// goes on.
int ParseChartCommand(QCommandLineParser& parser, const QStringList& args, const QString& command);

struct ChartInputs {
  SettingsRecord settings{};
  QString dataDir;
  DataFiles files;
  GscPaths gscPaths;
  std::vector<UserObject> userObjects;
  PlanetTheory theory;
  bool theoryLoaded = false;
  std::unique_ptr<SiteAstronomy> astronomy;

  ChartSources Sources();
};

// Reads the settings (with the --set changes applied) alone; returns 0 or the exit status
// after telling why on stderr.
int LoadChartSettings(const QCommandLineParser& parser, const QString& command, SettingsRecord& settings);
// Loads everything; returns 0 or the exit status after telling why on stderr.
int LoadChartInputs(const QCommandLineParser& parser, const QString& command, ChartInputs& inputs);
// Sets the chart instant from the settings (the configuration's, or the PC clock).
void SetChartInstant(ChartInputs& inputs);

// The chart rectangle of a window's client area of the given size, with the window's
// bands measured as the window measures them.
PixelRect ClientChartRect(const SettingsRecord& settings, int width, int height);

}  // namespace yot::cli
