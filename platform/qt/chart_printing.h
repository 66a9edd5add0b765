// Printer Setup and Print Chart on the desktop: the printer made at start-up, Qt's
// printer dialog to choose and set it up, and the one-page print job of the chart.
#pragma once

#include <QPrinter>
#include <QString>

#include "chart/chart_renderer.h"
#include "settings/settings_record.h"

class QWidget;

namespace yot::qt {

class ChartPrinting {
public:
  ChartPrinting();

  QPrinter& Printer() { return printer_; }

  // The platform's dialog to choose the printer, its paper and orientation; the choice
  // is kept for the next Print Chart. True when it was confirmed.
  bool PrinterSetup(QWidget* parent);

  // Prints the current chart as one page, the job named "YOT Star Chart", on the printer
  // as set up, with a progress note while it prints. Returns false (after telling the
  // user why) when the printer failed or the job was cancelled.
  bool PrintChart(QWidget* parent, const SettingsRecord& settings, const ChartRenderer& screen,
                  const ChartSources& sources, ChartAstronomy& astronomy);
  // The same job without any window: false when the printer failed.
  bool PrintPageTo(const SettingsRecord& settings, const ChartRenderer& screen, const ChartSources& sources,
                   ChartAstronomy& astronomy);

private:
  QPrinter printer_;
};

}  // namespace yot::qt
