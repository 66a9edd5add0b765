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

  // Where Print Chart sends the page, in words for the user: "the file /home/u/x.pdf",
  // "the printer Laser", or what is missing when nothing is chosen.
  QString Destination() const;

  // The PDF file offered when the system has no printer: "YOT Star Chart.pdf" in the
  // user's documents folder.
  static QString DefaultOutputFile();

private:
  QPrinter printer_;
};

}  // namespace yot::qt
