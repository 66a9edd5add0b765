// The command line's outputs on a full disk: the program says it cannot write, fails,
// keeps the old file and leaves no temporary file behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/file_size_limit.h"

#include "cli_test_support.h"

namespace yot {
namespace {

// Runs yot with every file it writes limited to a few bytes.
test::YotRun RunOnFullDisk(const QStringList& args) {
  // RunYot has no way to set a child modifier, so the process is set up here, with the same
  // meaning of the status values.
  test::EnsureApplication();
  QProcess process;
  // The modifier runs in the child before yot starts, so the limit does not touch the test
  // process, which still has to write its own files.
  process.setChildProcessModifier([] { test::FileSizeLimit::ApplyInChild(64); });
  process.start(QStringLiteral(YOT_BINARY), args);
  test::YotRun run;
  if (!process.waitForFinished(60000)) return run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. The file is closed
// when f goes out of scope.
void WriteOld(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("old");
}

TEST(FailingOutputs, EveryOutputKeepsTheOldFileAndSaysSo) {
  QTemporaryDir dir;
  const QString cfg = dir.filePath("yot.cfg");
  // Made without the limit, since the configuration must be complete before a change to it can
  // fail.
  ASSERT_EQ(test::RunYot({"config", "defaults", cfg}).status, 0);
  QFile cfgFile(cfg);
  ASSERT_TRUE(cfgFile.open(QIODevice::ReadOnly));
  const QByteArray cfgBytes = cfgFile.readAll();
  cfgFile.close();
  const QString png = dir.filePath("chart.png"), plotted = dir.filePath("plotted.txt");
  const QString svg = dir.filePath("chart.svg"), pdf = dir.filePath("chart.pdf");
  // With these four and yot.cfg the directory holds all five names that the listing below expects,
  // before any limited run starts.
  for (const QString& path : {png, plotted, svg, pdf}) WriteOld(path);

  struct Case {
    QStringList args;
    QString target;
    QByteArray old;
  };
  const Case cases[] = {
      {{"render", "-o", png}, png, "old"},
      {{"render", "-o", svg}, svg, "old"},
      {{"print", "-o", pdf}, pdf, "old"},
      {{"config", "set", cfg, "Latitude=-33.9"}, cfg, cfgBytes},
  };
  for (const Case& c : cases) {
    const test::YotRun r = RunOnFullDisk(c.args);
    const std::string what = c.args.join(' ').toStdString();
    EXPECT_NE(r.status, 0) << what;
    // The sub-commands word the failure differently, so either text will do. A run that timed out
    // has no error text and fails here.
    EXPECT_TRUE(r.err.find("cannot write") != std::string::npos || r.err.find("could not") != std::string::npos)
        << what << ": " << r.err;
    QFile target(c.target);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly)) << what;
    EXPECT_EQ(target.readAll(), c.old) << what;
    // Hidden files are listed too, so a temporary file with a leading dot is found. The listing is
    // sorted by name, and the expected names must be in that order.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"chart.pdf", "chart.png", "chart.svg", "plotted.txt", "yot.cfg"}))
        << what << ": a temporary file is left";
  }
}

}  // namespace
}  // namespace yot
