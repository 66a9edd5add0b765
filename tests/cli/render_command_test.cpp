// yot render, run as a separate program: the image of the chart rectangle, the plotted
// list and the start-up failures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace yot {
namespace {

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "test_cli";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

struct RenderRun {
  int status = -1;
  QByteArray out, err;
};

RenderRun Render(const QStringList& args) {
  EnsureApplication();
  QProcess p;
  p.start(QStringLiteral(YOT_BINARY), QStringList{"render"} + args);
  p.waitForFinished(60000);
  return RenderRun{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
             p.readAllStandardError()};
}

TEST(RenderCommand, ImageOfTheChartRectangleAndThePlottedList) {
  QTemporaryDir dir;
  const QString png = dir.filePath("chart.png");
  // Toolbar (27) and status line take their room as in the window.
  RenderRun r = Render({"--size", "640x480", "-o", png, "--plotted", "-", "--set", "AutoStarLimit=1"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  QImage image(png);
  EXPECT_EQ(image.width(), 640);
  const int statusLine = 480 - 27 - image.height();
  EXPECT_GT(statusLine, 10);
  const QList<QByteArray> lines = r.out.trimmed().split('\n');
  ASSERT_GT(lines.size(), 50);
  for (const QByteArray& line : lines) {
    const QList<QByteArray> fields = line.split(' ');
    ASSERT_EQ(fields.size(), 5) << line.toStdString();
    const int x = fields[0].toInt(), y = fields[1].toInt();
    EXPECT_TRUE(x >= 0 && x <= 640 && y >= 27 && y <= 460) << line.toStdString();
  }
  // The status line off and scroll bars on change the rectangle.
  r = Render({"--size", "640x480", "-o", png, "--set", "StatusLineOn=0", "--set", "ScrollBarsOn=1"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QImage barred(png);
  const int bar = 640 - barred.width();
  EXPECT_GT(bar, 5);
  EXPECT_EQ(barred.height(), 480 - 27 - bar);
}

TEST(RenderCommand, FailuresAreReported) {
  QTemporaryDir dir;
  const QString png = dir.filePath("chart.png");
  struct Case { QStringList args; const char* what; };
  const Case cases[] = {
      {{"--data-dir", dir.path(), "-o", png}, "missing data files"},
      {{"--size", "100x100", "-o", png}, "chart under 150 pixels"},
      {{"--size", "wide", "-o", png}, "bad size"},
      {{"--set", "NoSuchField=1", "-o", png}, "unknown setting"},
      {{}, "no output file"},
  };
  for (const Case& c : cases) {
    RenderRun r = Render(c.args);
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_FALSE(r.err.isEmpty()) << c.what;
    EXPECT_FALSE(QFile::exists(png)) << c.what;
  }
  RenderRun r = Render({"--data-dir", dir.path(), "-o", png});
  EXPECT_TRUE(r.err.contains("YBSC1.YOT")) << r.err.toStdString();
}

}  // namespace
}  // namespace yot
