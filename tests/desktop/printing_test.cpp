// Printer Setup and Print Chart in the window: the chart printed as one page named
// "YOT Star Chart" on the printer set up (a PDF file here), the screen's plotted objects
// left as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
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
#include "desktop_fixture.h"

namespace yot::qt {
namespace {

using desktop_test::App;
using desktop_test::Data;

// Drives chart printing through a live MainWindow and checks the outcome in the PDF on disk, the
// window's QPrinter and the warnings shown. A test builds the window on a temporary folder,
// usually points the printer at a PDF path, directly or through the setup dialog, and then prints
// by command or by calling PrintPageTo. A modal dialog keeps the command from returning, so
// whatever answers it is put on a timer beforehand and runs inside the dialog's own event loop.
// Tests change the same QPrinter that the commands use, so a setting made there governs the next
// print.
struct PrintingDesktop {
  // Members are destroyed in reverse order: the window goes first, then the sink and session it
  // was given, and the folder last.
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
    // A fixed time, set before the window is shown, keeps the chart independent of when the test
    // runs.
    window->clock = [] { return DateTime{2000, 6, 15, 12, 0}; };
    window->resize(900, 700);
    window->show();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and cannot
    // be used in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
  }
  ~PrintingDesktop() {
    // close() delivers its event at once, so the flag must be cleared first for the window to find
    // no changed settings.
    session.SetSettingsChanged(false);
    window->close();
  }
};

// A new account: HOME in a fresh folder (without a Documents folder) while the window is
// made, and restored afterwards.
struct FreshHome {
  QTemporaryDir dir;
  // Member initializers run before the constructor body, so these hold the values from before the
  // change.
  QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
  FreshHome() {
    qputenv("HOME", dir.path().toLocal8Bit());
    // An inherited XDG_CONFIG_HOME would take precedence over the .config folder under the new
    // HOME, so it is redirected too.
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/.config").toLocal8Bit());
  }
  ~FreshHome() {
    qputenv("HOME", home);
    // qgetenv gives an empty array for an unset variable, so an empty value is put back as unset.
    if (config.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", config);
  }
};

// The texts of the warnings shown while run() runs, each closed as the user would.
template <typename Run>
QStringList WarningsDuring(Run run) {
  QStringList texts;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        // The text is taken before the box is accepted. Accepting hides the box, so the next tick
        // does not record it twice, and two boxes in a row give two entries.
        texts << box->text();
        box->accept();
      }
  });
  poll.start(20);
  run();
  return texts;
}

// Printer Setup as the user works it: "Print to File (PDF)" chosen, the file name typed,
// OK pressed.
void ChooseFileInPrinterSetup(MainWindow& window, const QString& file) {
  bool applied = false;
  // The zero timer waits for the next event loop, which is the one the dialog runs inside Command
  // below.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QPrintDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      // These are object names inside Qt's own print dialog, not names given by this program.
      auto* printers = dialog->findChild<QComboBox*>("printers");
      auto* name = dialog->findChild<QLineEdit*>("filename");
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      if (!printers || !name || !buttons || !buttons->button(QDialogButtonBox::Ok)) {
        // Without closing the dialog here, Command would not return. applied stays false, and the
        // assertion at the end reports it.
        dialog->reject();
        return;
      }
      printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
      name->setText(file);
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
      applied = true;
    }
  });
  window.Command(CmdPrinterSetup);
  // ASSERT leaves only this helper; the calling test goes on to its next line.
  ASSERT_TRUE(applied) << "the printer dialog's file choice was not found";
}

// A file that is missing, unreadable or shorter than five bytes gives false.
bool IsPdf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

TEST(DesktopPrinting, WithoutASystemPrinterTheFirstPrintChartWritesAPdfInTheDocumentsFolder) {
  // With a real printer present the default would not be the PDF file, and the command could print
  // on paper.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  // Declared before the window so that HOME is already changed when the window is made and is
  // restored only after it is gone.
  FreshHome home;
  PrintingDesktop d;
  const QString expected = QDir(home.dir.path()).filePath("Documents/YOT Star Chart.pdf");
  EXPECT_EQ(d.window->Printing().Printer().outputFileName().toStdString(), expected.toStdString());
  const QStringList warnings = WarningsDuring([&] { d.window->Command(CmdPrintChart); });
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
  // The fresh HOME starts without Documents, so a PDF there also shows that the folder was
  // created.
  EXPECT_TRUE(IsPdf(expected));
}

TEST(DesktopPrinting, TheFileChosenInPrinterSetupReceivesTheChartEvenAfterAFailedPrint) {
  PrintingDesktop d;
  QPrinter& printer = d.window->Printing().Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString());
  // Nothing to print to: the warning says so and where to choose, never "on ." with a blank.
  const QStringList warnings = WarningsDuring([&] { d.window->Command(CmdPrintChart); });
  // ASSERT, since the lines below index the first warning.
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_FALSE(warnings[0].contains(" on .")) << warnings[0].toStdString();
  EXPECT_TRUE(warnings[0].contains("none is chosen")) << warnings[0].toStdString();
  EXPECT_TRUE(warnings[0].contains("Printer Setup")) << warnings[0].toStdString();
  // The failed print leaves the printer open to the next choice.
  const QString chosen = d.dir.filePath("my charts/chosen.pdf");
  ASSERT_TRUE(QDir().mkpath(d.dir.filePath("my charts")));
  ChooseFileInPrinterSetup(*d.window, chosen);
  // The reference taken at the start still sees the choice, so the dialog changed the window's own
  // printer.
  EXPECT_EQ(printer.outputFileName().toStdString(), chosen.toStdString());
  const QStringList after = WarningsDuring([&] { d.window->Command(CmdPrintChart); });
  EXPECT_TRUE(after.isEmpty()) << after.join('\n').toStdString();
  EXPECT_TRUE(IsPdf(chosen));
}

TEST(DesktopPrinting, AFailedPrintNamesTheFileItTried) {
  PrintingDesktop d;
  QPrinter& printer = d.window->Printing().Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString file = d.dir.filePath("no such folder/printed.pdf");
  printer.setOutputFileName(file);
  const QStringList warnings = WarningsDuring([&] { d.window->Command(CmdPrintChart); });
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains("the file " + file)) << warnings[0].toStdString();
}

TEST(DesktopPrinting, PrintChartWritesOnePageAndLeavesTheScreenChart) {
  PrintingDesktop d;
  ASSERT_NE(d.window->Action(CmdPrintChart), nullptr);
  ASSERT_NE(d.window->Action(CmdPrinterSetup), nullptr);
  // A copy, so that printing cannot alter the list it is later compared with.
  const std::vector<PlottedObject> before(d.window->Renderer().Plotted().Entries().begin(),
                                          d.window->Renderer().Plotted().Entries().end());
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(before.empty());
  QPrinter& printer = d.window->Printing().Printer();
  const QString pdf = d.dir.filePath("printed.pdf");
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  d.window->Command(CmdPrintChart);
  // Lets a repaint queued by the print run before the plotted objects are compared.
  QApplication::processEvents();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
  EXPECT_EQ(printer.docName(), QStringLiteral("YOT Star Chart"));
  const std::vector<PlottedObject> after(d.window->Renderer().Plotted().Entries().begin(),
                                         d.window->Renderer().Plotted().Entries().end());
  EXPECT_EQ(after, before);
  // pdfinfo is optional: without it the page count and title go unchecked, and the checks above
  // still hold.
  if (!QStandardPaths::findExecutable("pdfinfo").isEmpty()) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    // The pattern ends at the line break, so "Pages: 1" matches but "Pages: 12" does not.
    EXPECT_TRUE(text.contains(QRegularExpression("Pages:\\s+1\\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains("YOT Star Chart")) << text.toStdString();
  }
}

TEST(DesktopPrinting, AFileThatCannotBeWrittenIsAFailure) {
  PrintingDesktop d;
  QPrinter& printer = d.window->Printing().Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(d.dir.filePath("no such folder/printed.pdf"));
  // Called directly rather than by command, to test the returned result itself.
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
      // The checks below run only if the dialog is found; this flag makes the test fail when it
      // never appears.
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
