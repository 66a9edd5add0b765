#include "platform/qt/chart_printing.h"

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>

#include "base/messages.h"
#include "chart/print_page.h"
#include "platform/qt/output_file.h"
#include "platform/qt/page_surface.h"
#include "platform/qt/qt_message_box.h"

namespace yot::qt {

ChartPrinting::ChartPrinting() : printer_(QPrinter::HighResolution) {
  printer_.setDocName(FromAnsi(Message(55)));
  printer_.setCreator(QStringLiteral("YOT"));
  printer_.setFromTo(1, 1);
  // Without a printer on the system the toolkit prints to a PDF file: offer one in the
  // user's documents rather than a bare folder.
  if (printer_.outputFormat() == QPrinter::PdfFormat && QFileInfo(printer_.outputFileName()).fileName().isEmpty())
    printer_.setOutputFileName(DefaultOutputFile());
}

QString ChartPrinting::DefaultOutputFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
      .filePath(FromAnsi(Message(55)) + QStringLiteral(".pdf"));
}

QString ChartPrinting::Destination() const {
  if (printer_.outputFormat() == QPrinter::PdfFormat) {
    if (printer_.outputFileName().isEmpty()) return QStringLiteral("a PDF file (none is chosen)");
    return QStringLiteral("the file %1").arg(QDir::toNativeSeparators(printer_.outputFileName()));
  }
  if (printer_.printerName().isEmpty()) return QStringLiteral("a printer (none is chosen)");
  return QStringLiteral("the printer %1").arg(printer_.printerName());
}

bool ChartPrinting::PrinterSetup(QWidget* parent) {
  QPrintDialog dialog(&printer_, parent);
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  // The chart is one page: no range, no selection to print.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  // Confirming the setup keeps the choice; printing is Print Chart's.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  return dialog.exec() == QDialog::Accepted;
}

namespace {

bool DrawPage(QPagedPaintDevice& device, const SettingsRecord& settings, const ChartRenderer& screen,
              const ChartSources& sources, ChartAstronomy& astronomy) {
  PageSurface surface(&device);
  if (!surface.Painter().isActive()) return false;
  surface.SetGreekFace(settings.PrinterFonts[1]);
  return PrintPage(surface, settings, screen, sources, astronomy).ok;
}

}  // namespace

bool ChartPrinting::PrintPageTo(const SettingsRecord& settings, const ChartRenderer& screen,
                                const ChartSources& sources, ChartAstronomy& astronomy) {
  printer_.setDocName(FromAnsi(Message(55)));
  printer_.setPrintRange(QPrinter::AllPages);
  if (printer_.outputFormat() == QPrinter::PdfFormat) {
    // A PDF file is written as every file of the program is: whole, or not at all. The
    // printer itself never begins a page here: a begin that fails leaves the toolkit's
    // printer "active" for good, and no later choice in Printer Setup would reach it.
    const QString file = printer_.outputFileName();
    if (file.isEmpty()) return false;
    // The documents folder offered at start-up may not exist yet on a new account.
    if (QFileInfo(file).absolutePath() == QFileInfo(DefaultOutputFile()).absolutePath())
      QDir().mkpath(QFileInfo(file).absolutePath());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool laidOut = false;
    {
      QPdfWriter writer(&buffer);
      writer.setTitle(printer_.docName());
      writer.setCreator(printer_.creator());
      writer.setResolution(printer_.resolution());
      writer.setPageLayout(printer_.pageLayout());
      laidOut = DrawPage(writer, settings, screen, sources, astronomy);
    }
    return laidOut && WriteOutputFile(file, buffer.data());
  }
  // The same holds for a printer that is gone or was never chosen: ask it only when it is there.
  if (printer_.printerName().isEmpty() || !printer_.isValid()) return false;
  const bool laidOut = DrawPage(printer_, settings, screen, sources, astronomy);
  return laidOut && printer_.printerState() != QPrinter::Error && printer_.printerState() != QPrinter::Aborted;
}

bool ChartPrinting::PrintChart(QWidget* parent, const SettingsRecord& settings, const ChartRenderer& screen,
                               const ChartSources& sources, ChartAstronomy& astronomy) {
  QProgressDialog progress(QStringLiteral("Printing %1 to %2...").arg(FromAnsi(Message(55)), Destination()),
                           QString(), 0, 0, parent);
  progress.setWindowTitle(FromAnsi(Message(55)));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  progress.show();
  QApplication::processEvents();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = PrintPageTo(settings, screen, sources, astronomy);
  QApplication::restoreOverrideCursor();
  progress.close();
  if (!ok)
    QMessageBox::warning(parent, FromAnsi(Message(55)),
                         QStringLiteral("The chart could not be printed to %1. Choose a printer or a file "
                                        "in File > Printer Setup, and print again.")
                             .arg(Destination()));
  return ok;
}

}  // namespace yot::qt
