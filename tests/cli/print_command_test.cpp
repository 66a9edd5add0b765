// yot print and the SVG form of yot render, run as separate programs; the PDF is read
// back with the poppler tools.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "cli_test_support.h"

namespace yot {
namespace {

// The standard output of a poppler tool, or nothing when it is missing or fails.
std::optional<std::string> Poppler(const QString& tool, const QStringList& args) {
  test::EnsureApplication();
  if (QStandardPaths::findExecutable(tool).isEmpty()) return std::nullopt;
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return std::nullopt;
  return p.readAllStandardOutput().toStdString();
}

TEST(PrintCommand, OneVectorPageWithEmbeddedFontsAndTheTitle) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  QTemporaryDir dir;
  struct Case {
    QStringList args;
    const char* pageSize;  // as pdfinfo gives it, in points
    const char* title;
  };
  const Case cases[] = {
      {{}, "595 x 842 pts (A4)", "YOT V3.0B (Local Horizon Mode) from Canada:Halifax NS"},
      {{"--page", "letter", "--landscape", "--dpi", "300", "--set", "ChartMode=0", "--set", "PrintStandardTitle=0",
        "--set", "PrintTitle=Finder chart"},
       "792 x 612 pts (letter)",
       "YOT V3.0B (Star Atlas Mode) - Finder chart"},
  };
  for (const Case& c : cases) {
    const QString pdf = dir.filePath("chart.pdf");
    const test::YotRun r = test::RunYot(QStringList{"print", "-o", pdf} + c.args, std::nullopt, 60000);
    ASSERT_EQ(r.status, 0) << r.err;
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    const auto info = Poppler("pdfinfo", {pdf});
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("Pages:           1\n"), std::string::npos) << *info;
    EXPECT_NE(info->find(c.pageSize), std::string::npos) << *info;
    EXPECT_NE(info->find("YOT Star Chart"), std::string::npos) << *info;
    const auto text = Poppler("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(c.title), std::string::npos) << *text;
    EXPECT_NE(text->find("DEEP SKY"), std::string::npos);
    // Every font embedded; nothing drawn as a picture.
    const auto fonts = Poppler("pdffonts", {pdf});
    ASSERT_TRUE(fonts);
    std::istringstream lines(*fonts);
    std::string header;
    std::getline(lines, header);
    const std::size_t emb = header.find("emb");
    ASSERT_NE(emb, std::string::npos) << *fonts;
    int fontRows = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line.rfind("---", 0) == 0) continue;
      ++fontRows;
      EXPECT_EQ(line.substr(emb, 3), "yes") << line;
    }
    EXPECT_GT(fontRows, 0);
    const auto images = Poppler("pdfimages", {"-list", pdf});
    ASSERT_TRUE(images);
    EXPECT_EQ(std::count(images->begin(), images->end(), '\n'), 2) << *images;
  }
}

// A fine device draws the same page as a 600-dot one: no far star, symbol or label comes
// onto the chart from beyond its edge however many dots the page has.
TEST(PrintCommand, AFineResolutionDrawsTheSamePage) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  QTemporaryDir dir;
  auto pageAt = [&](const char* dpi) {
    const QString pdf = dir.filePath(QStringLiteral("chart %1.pdf").arg(dpi));
    const test::YotRun r = test::RunYot({"print", "--dpi", dpi, "-o", pdf}, std::nullopt, 60000);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto pgm = Poppler("pdftoppm", {"-r", "40", "-gray", pdf});
    return pgm ? QImage::fromData(QByteArray::fromStdString(*pgm), "PGM") : QImage();
  };
  const QImage reference = pageAt("600");
  ASSERT_FALSE(reference.isNull());
  for (const char* dpi : {"1200", "2400"}) {
    const QImage page = pageAt(dpi);
    ASSERT_EQ(page.size(), reference.size()) << dpi;
    int differing = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) differing += std::abs(qGray(page.pixel(x, y)) - qGray(reference.pixel(x, y))) > 96;
    EXPECT_LT(differing, page.width() * page.height() / 1000) << dpi << " dpi";
  }
}

TEST(PrintCommand, BadArgumentsLeaveNoFile) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("chart.pdf");
  const QStringList bad[] = {{"--page", "Z9"}, {"--dpi", "10"}, {"--dpi", "many"}, {"--set", "NoSuchSetting=1"}};
  for (const QStringList& args : bad) {
    const test::YotRun r = test::RunYot(QStringList{"print", "-o", pdf} + args);
    EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
    EXPECT_FALSE(r.err.empty());
    EXPECT_FALSE(QFile::exists(pdf));
  }
  EXPECT_EQ(test::RunYot({"print"}).status, 2) << "no output file";
  // An output that cannot be written is reported.
  const test::YotRun r = test::RunYot({"print", "-o", dir.filePath("missing/chart.pdf")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

TEST(PrintCommand, ObjectListGivesAPageForEachEntryFound) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  QTemporaryDir dir;
  const QString list = dir.filePath("night list.obj");
  {
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; tonight\nM 31\nNo Such Object\n\nM42   ; the Orion Nebula\n");
  }
  const QString pdf = dir.filePath("atlas.pdf");
  test::YotRun r = test::RunYot({"print", "--list", list, "-o", pdf, "--set", "ChartMode=0"}, std::nullopt, 60000);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("entry 2 \"No Such Object\" was not found"), std::string::npos) << r.err;
  const auto info = Poppler("pdfinfo", {pdf});
  ASSERT_TRUE(info);
  EXPECT_NE(info->find("Pages:           2\n"), std::string::npos) << *info;
  const auto text = Poppler("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(text);
  const auto m31 = text->find("(Star Atlas Mode) - M 31"), m42 = text->find("(Star Atlas Mode) - M42");
  ASSERT_NE(m31, std::string::npos) << *text;
  ASSERT_NE(m42, std::string::npos) << *text;
  EXPECT_LT(m31, m42) << "the pages in the list's order";
  EXPECT_NE(text->find("RA=00h42"), std::string::npos) << "centred on M 31";

  // Nothing found, no list, an empty list: an error and no file.
  const QString none = dir.filePath("none.obj"), empty = dir.filePath("empty.obj");
  {
    QFile f(none);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Nothing Here\n");
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.write("; only a comment\n");
  }
  for (const QString& bad : {none, empty, dir.filePath("missing.obj")}) {
    const QString out = dir.filePath("bad.pdf");
    r = test::RunYot({"print", "--list", bad, "-o", out});
    EXPECT_EQ(r.status, 1) << bad.toStdString();
    EXPECT_FALSE(r.err.empty());
    EXPECT_FALSE(QFile::exists(out));
  }
}

TEST(RenderCommand, SvgKeepsTheChartAsVectors) {
  QTemporaryDir dir;
  const QString svg = dir.filePath("chart.svg");
  const test::YotRun r = test::RunYot({"render", "--size", "640x480", "-o", svg}, std::nullopt, 60000);
  ASSERT_EQ(r.status, 0) << r.err;
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray content = file.readAll();
  EXPECT_TRUE(content.contains("<svg"));
  // The picture is the chart rectangle (the toolbar above it, the status line below).
  EXPECT_TRUE(content.contains("viewBox=\"0 0 640 "));
  EXPECT_TRUE(content.contains("Orion")) << "the constellation label is text";
  EXPECT_TRUE(content.contains("<polyline") || content.contains("<path"));
  EXPECT_FALSE(content.contains("<image"));
}

}  // namespace
}  // namespace yot
