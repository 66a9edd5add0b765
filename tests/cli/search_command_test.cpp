// yot search, run as a separate program: what it prints for a find, for nothing found,
// and for the user objects the profile names.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <fstream>
#include <map>
#include <string>

#include "cli_test_support.h"

namespace yot {
namespace {

std::map<std::string, std::string> Values(const std::string& out) {
  std::map<std::string, std::string> values;
  test::ForEachNameValue(out, [&](const std::string& n, const std::string& v) { values[n] = v; });
  return values;
}

// A profile whose user objects file holds the given text, in a directory of its own.
QString ProfileWithUserObjects(const QTemporaryDir& dir, const std::string& text) {
  const QString objects = dir.filePath(QStringLiteral("My Objects.txt"));
  std::ofstream(objects.toStdString()) << text;
  const QString ini = dir.filePath(QStringLiteral("yot.ini"));
  QSettings settings(ini, QSettings::IniFormat);
  settings.setValue(QStringLiteral("YOT/UserFile"), objects);
  settings.sync();
  return ini;
}

TEST(SearchCommand, PrintsTheNormalisedTextAndTheJ2000Place) {
  QTemporaryDir dir;
  const QString profile = ProfileWithUserObjects(dir, "");
  const test::YotRun r = test::RunYot({"search", "m 42 ; Orion Nebula", "--profile", profile});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto v = Values(r.out);
  EXPECT_EQ(v.at("Name"), "M42");
  EXPECT_NEAR(std::stod(v.at("Ra")), 5.588, 0.01);
  EXPECT_NEAR(std::stod(v.at("Dec")), -5.39, 0.02);

  const test::YotRun position = test::RunYot({"search", "#5.5,-16.7", "--profile", profile});
  ASSERT_EQ(position.status, 0);
  // Twelve significant digits of the packed place.
  EXPECT_NEAR(std::stod(Values(position.out).at("Ra")), 15015.0 / 2730, 1e-9);
  EXPECT_NEAR(std::stod(Values(position.out).at("Dec")), -6079.0 / 364, 1e-9);  // round(−16.7 × 364)
}

TEST(SearchCommand, NothingFoundIsStatusOneWithTheMessage) {
  QTemporaryDir dir;
  const QString profile = ProfileWithUserObjects(dir, "");
  for (const char* text : {"NoSuchObject", "#5.5", "#24,0", "SAO 0"}) {
    const test::YotRun r = test::RunYot({"search", text, "--profile", profile});
    EXPECT_EQ(r.status, 1) << text;
    EXPECT_EQ(r.out, "") << text;
    EXPECT_EQ(r.err, "Database search was unsuccessful.\n") << text;
  }
  EXPECT_EQ(test::RunYot({"search"}).status, 2) << "no text";
  EXPECT_EQ(test::RunYot({"search", "M1", "--data-dir", dir.filePath("none")}).status, 1) << "no catalogues";
}

TEST(SearchCommand, FindsTheUserObjectsOfTheProfile) {
  QTemporaryDir dir;
  const QString profile = ProfileWithUserObjects(dir, "0 17 57.81 4 41.60 9.51 Barnard's Star\n"
                                                      "1 5 23.57 -69 45.40 0.90 LMC\n");
  const test::YotRun byName = test::RunYot({"search", "barnard'sstar", "--profile", profile});
  ASSERT_EQ(byName.status, 0) << byName.err;
  EXPECT_NEAR(std::stod(Values(byName.out).at("Ra")), 17 + 57.81 / 60, 0.001);
  const test::YotRun byNumber = test::RunYot({"search", "U2", "--profile", profile});
  ASSERT_EQ(byNumber.status, 0) << byNumber.err;
  EXPECT_NEAR(std::stod(Values(byNumber.out).at("Dec")), -(69 + 45.40 / 60), 0.005);
}

}  // namespace
}  // namespace yot
