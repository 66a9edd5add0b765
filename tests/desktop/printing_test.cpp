// Printer Setup and Print Chart in the window: the chart printed as one page named
// "YOT Star Chart" on the printer set up (a PDF file here), the screen's plotted objects
// left as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "app/commands.h"
#include "app/data_files.h"
#include "platform/qt/main_window.h"
#include "settings/profile.h"
#include "text/message_box.h"

namespace yot::qt {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_desktop";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

DesktopData& Data() {
  static DesktopData* data = [] {
    auto* d = new DesktopData;
    DataLoadOptions options;
    options.startFreeKb = 1 << 30;
    d->filesLoaded = LoadDataFiles(YOT_SOURCE_DATA_DIR "/", options, d->files).ok;
    LoadPlanetTheory(YOT_SOURCE_DATA_DIR "/", d->theory);
    return d;
  }();
  return *data;
}

struct PrintingDesktop {
  QTemporaryDir dir;
  MemoryProfile profile;
  ConfigSession session{profile};
  RecordingMessageSink sink{MessageButton::No};
  std::unique_ptr<MainWindow> window;

  PrintingDesktop() {
    App();
    session.Start(YOT_SOURCE_DATA_DIR "/", (dir.path() + "/").toStdString(), std::nullopt);
    window = std::make_unique<MainWindow>(session, Data());
    window->SetMessageSink(&sink);
    window->clock = [] { return DateTime{2000, 6, 15, 12, 0}; };
    window->resize(900, 700);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
  }
  ~PrintingDesktop() {
    session.SetSettingsChanged(false);
    window->close();
  }
};

TEST(DesktopPrinting, PrintChartWritesOnePageAndLeavesTheScreenChart) {
  PrintingDesktop d;
  ASSERT_NE(d.window->Action(CmdPrintChart), nullptr);
  ASSERT_NE(d.window->Action(CmdPrinterSetup), nullptr);
  const std::vector<PlottedObject> before(d.window->Renderer().Plotted().Entries().begin(),
                                          d.window->Renderer().Plotted().Entries().end());
  ASSERT_FALSE(before.empty());
  QPrinter& printer = d.window->Printing().Printer();
  const QString pdf = d.dir.filePath("printed.pdf");
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  d.window->Command(CmdPrintChart);
  QApplication::processEvents();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
  EXPECT_EQ(printer.docName(), QStringLiteral("YOT Star Chart"));
  const std::vector<PlottedObject> after(d.window->Renderer().Plotted().Entries().begin(),
                                         d.window->Renderer().Plotted().Entries().end());
  EXPECT_EQ(after, before);
  if (!QStandardPaths::findExecutable("pdfinfo").isEmpty()) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression("Pages:\\s+1\\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains("YOT Star Chart")) << text.toStdString();
  }
}

TEST(DesktopPrinting, AFileThatCannotBeWrittenIsAFailure) {
  PrintingDesktop d;
  QPrinter& printer = d.window->Printing().Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(d.dir.filePath("no such folder/printed.pdf"));
  EXPECT_FALSE(d.window->Printing().PrintPageTo(d.session.Settings(), d.window->Renderer(), ChartSources{},
                                                 d.window->Astronomy()));
  EXPECT_FALSE(QFile::exists(printer.outputFileName()));
}

TEST(DesktopPrinting, PrinterSetupIsTheToolkitsDialogWithoutAPageRange) {
  PrintingDesktop d;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QPrintDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      seen = true;
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Printer Setup"));
      EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
      dialog->reject();
    }
  });
  d.window->Command(CmdPrinterSetup);
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace yot::qt
