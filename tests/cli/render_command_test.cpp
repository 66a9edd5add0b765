// yot render, run as a separate program: the image of the chart rectangle, the plotted
// list and the start-up failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/gsc.h"

#include "catalog/test_support.h"
#include "cli_test_support.h"

namespace yot {
namespace {

struct RenderRun {
  int status = -1;
  QByteArray out, err;
};

RenderRun Render(const QStringList& args, const QString& configHome = QString()) {
  std::optional<QProcessEnvironment> env;
  if (!configHome.isEmpty()) {
    env = QProcessEnvironment::systemEnvironment();
    env->insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  }
  const test::YotRun r = test::RunYot(QStringList{"render"} + args, env, 60000);
  return RenderRun{r.status, QByteArray::fromStdString(r.out), QByteArray::fromStdString(r.err)};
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

TEST(RenderCommand, UserObjectsComeFromTheProfilesFile) {
  QTemporaryDir dir;
  const QString objects = dir.filePath("user.txt");
  {
    QFile f(objects);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("8 0 0 0 0 5 Cross\n0 0 4 1 0 3 Star\n9 0 0 0 0 0 bad\n");
  }
  const QString ini = dir.filePath("profile.ini");
  {
    QSettings profile(ini, QSettings::IniFormat);
    profile.setValue(QStringLiteral("YOT/UserFile"), objects);
  }
  RenderRun r = Render({"-o", dir.filePath("chart.png"), "--plotted", "-", "--profile", ini, "--set", "ChartMode=0",
                        "--set", "CentreRa=0", "--set", "CentreDec=0", "--set", "FieldSize=10", "--set",
                        "UserObjectsOn=1"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("Warning: Error found on line 3\nof user objects file!")) << r.err.toStdString();
  std::vector<int> numbers;
  for (const QByteArray& line : r.out.trimmed().split('\n')) {
    const QList<QByteArray> f = line.split(' ');
    if (f.size() == 5 && f[2].toInt() == 0x1100 + 70) numbers.push_back(f[3].toInt());
    if (f.size() == 5 && f[2].toInt() == 0x1100 + 50) numbers.push_back(f[3].toInt());
  }
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
}

TEST(RenderCommand, FailuresAreReported) {
  QTemporaryDir dir;
  const QString png = dir.filePath("chart.png");
  struct Case { QStringList args; const char* what; };
  const Case cases[] = {
      {{"--data-dir", dir.path(), "-o", png}, "missing data files"},
      {{"--size", "100x100", "-o", png}, "chart under 150 pixels"},
      {{"--size", "wide", "-o", png}, "bad size"},
      {{"--size", "8000x8000", "-o", png}, "a chart larger than the projection reaches"},
      {{"--set", "NoSuchField=1", "-o", png}, "unknown setting"},
      {{}, "no output file"},
      {{"-o", dir.filePath("chart.bmp")}, "an ending that is not the format written"},
      {{"-o", dir.filePath("chart")}, "no ending"},
  };
  for (const Case& c : cases) {
    RenderRun r = Render(c.args);
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_FALSE(r.err.isEmpty()) << c.what;
    EXPECT_FALSE(QFile::exists(png)) << c.what;
  }
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "nothing is written";
  EXPECT_EQ(Render({"-o", dir.filePath("chart.bmp")}).status, 2);
  RenderRun r = Render({"--data-dir", dir.path(), "-o", png});
  EXPECT_TRUE(r.err.contains("YBSC1.YOT")) << r.err.toStdString();
}

// The Guide Star Catalog's directories are the profile's, as in the desktop program: a
// data directory with a region index whose region 7 covers the chart centre, and that
// region's stars in the directory a profile key names. The user's profile is read but
// never written.
TEST(RenderCommand, GuideStarCatalogDirectoriesComeFromTheProfile) {
  QTemporaryDir dir;
  const QDir root(dir.path());
  ASSERT_TRUE(root.mkpath("data") && root.mkpath("stars") && root.mkpath("home"));
  const std::filesystem::path data = root.filePath("data").toStdString();
  for (const auto& entry : std::filesystem::directory_iterator(YOT_SOURCE_DATA_DIR))
    if (entry.is_regular_file()) std::filesystem::create_symlink(entry.path(), data / entry.path().filename());
  const GscRegionIndex index = test::GscIndexWithRegion7AtOrigin();
  {
    const std::vector<std::uint8_t> bytes = EncodeGscRegionIndex(index);
    std::ofstream out(data / kGscIndexFile, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good());
  }
  GscRegionStars region;
  for (int i = 0; i < 3; ++i) {
    GscStarRecord star;
    star.Ra = std::uint16_t(20 * i);
    star.Dec = std::int16_t(30 * i);
    star.Mag = 100;
    star.Number = std::int16_t(i + 1);
    region.stars.push_back(star);
  }
  region.details.resize(3);
  const std::filesystem::path stars = root.filePath("stars").toStdString();
  ASSERT_TRUE(WriteGscCacheRegion(GscCacheFile(stars, 11, 7), region));

  const QString png = root.filePath("chart.png");
  const QStringList chart = {"--data-dir", root.filePath("data"), "-o", png, "--plotted", "-",
                             "--set", "ChartMode=0", "--set", "CentreRa=0", "--set", "CentreDec=0",
                             "--set", "FieldSize=2", "--set", "GscEnabled=1", "--set", "GscOnDemand=0",
                             "--set", "GscCacheToDisk=0", "--set", "GscUseStsciCd=0"};
  auto regionStars = [](const QByteArray& plotted) {
    int n = 0;
    for (const QByteArray& line : plotted.trimmed().split('\n')) {
      const QList<QByteArray> f = line.split(' ');
      n += f.size() == 5 && f[2].toInt() == 0x1000 + 100 && f[4].toInt() == 7;
    }
    return n;
  };
  // key naming the stars' directory, the setting that lets it be read, stars expected
  struct Case { const char* key; const char* setting; int listed; const char* what; };
  const Case cases[] = {
      {"GSCCacheDir", "GscUseOwnCd=0", 3, "the region cache"},
      {"GSCYOTCDDir", "GscUseOwnCd=1", 3, "the program's own catalogue CD"},
      {"NotesDir", "GscUseOwnCd=1", 0, "no catalogue directory names the stars"},
  };
  for (const Case& c : cases) {
    const QString ini = root.filePath("profile.ini");
    QFile::remove(ini);
    {
      QSettings profile(ini, QSettings::IniFormat);
      profile.setValue(QStringLiteral("YOT/GSCCacheDir"), root.filePath("nothing/"));
      profile.setValue(QStringLiteral("YOT/GSCYOTCDDir"), root.filePath("nothing/"));
      profile.setValue(QStringLiteral("YOT/") + c.key, root.filePath("stars") + "/");
    }
    RenderRun r = Render(chart + QStringList{"--profile", ini, "--set", c.setting});
    ASSERT_EQ(r.status, 0) << c.what << r.err.toStdString();
    EXPECT_EQ(regionStars(r.out), c.listed) << c.what;
  }
  // Without --profile the desktop's profile under the configuration directory is read;
  // it is left as it was.
  const QString userIni = root.filePath("home/yotasphere/yot.ini");
  {
    QSettings profile(userIni, QSettings::IniFormat);
    profile.setValue(QStringLiteral("YOT/GSCCacheDir"), root.filePath("stars") + "/");
  }
  QFile before(userIni);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray kept = before.readAll();
  RenderRun r = Render(chart + QStringList{"--set", "GscUseOwnCd=0"}, root.filePath("home"));
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(regionStars(r.out), 3);
  QFile after(userIni);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), kept);
}

}  // namespace
}  // namespace yot
