// The sub-commands on a configuration file that holds values out of range: one warning
// line naming the fields, and the result of the defaults for them.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>

#include "settings/settings_defaults.h"

#include "cli_test_support.h"

namespace yot {
namespace {

// Runs sub-commands on two configuration files that differ only in the fields made faulty, and
// expects the same standard output from both, with a warning for the faulty one alone. WriteRecord
// dumps the raw record bytes to a file; its stream is a temporary, closed at the end of the
// statement, so the file is complete before a child process opens it. A second test checks the
// exit status and message for chart sizes that cannot be drawn.
QString WriteRecord(const QTemporaryDir& dir, const char* name, const SettingsRecord& s) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  std::ofstream(path.toStdString(), std::ios::binary)
      .write(reinterpret_cast<const char*>(s.Bytes()), kSettingsRecordSize);
  return path;
}

TEST(CheckedSettings, OutOfRangeFieldsAreNamedAndTheirDefaultsUsed) {
  QTemporaryDir dir;
  SettingsRecord sound{};
  SetDefaults(sound);
  sound.PrecessToDisplay = 0;  // the horizon then takes the longitude as it is
  // A copy of the sound record, so that equal output is possible only if both changed fields fall
  // back to the values SetDefaults gave them.
  SettingsRecord faulty = sound;
  faulty.TimeZone = 1e30L;
  faulty.Longitude = 1e30L;
  const QString good = WriteRecord(dir, "good.cfg", sound), bad = WriteRecord(dir, "bad.cfg", faulty);

  const struct {
    QStringList args;
  } cases[] = {
      {{"render", "-o", dir.filePath("chart.png"), "--plotted", "-"}},
      {{"riseset", "sun", "--date", "1999-01-01"}},
      {{"ephemeris", "moon", "--utc", "1999-01-01 21:00"}},
  };
  for (const auto& c : cases) {
    const test::YotRun withBad = test::RunYot(c.args + QStringList{"--config", bad}, std::nullopt, 60000);
    const test::YotRun withGood = test::RunYot(c.args + QStringList{"--config", good}, std::nullopt, 60000);
    const std::string what = c.args.first().toStdString();
    ASSERT_EQ(withBad.status, 0) << what << ": " << withBad.err;
    // The message lists Longitude before TimeZone, whatever order the test set them in.
    EXPECT_NE(withBad.err.find("Longitude, TimeZone"), std::string::npos) << what << ": " << withBad.err;
    EXPECT_NE(withBad.err.find("bad.cfg"), std::string::npos) << what;
    const std::size_t warning = withBad.err.find("reset to their defaults");
    ASSERT_NE(warning, std::string::npos) << what;
    // Searching again from just after the first hit finds nothing only if the text occurs once.
    EXPECT_EQ(withBad.err.find("reset to their defaults", warning + 1), std::string::npos) << what << ": one line";
    EXPECT_EQ(withBad.out, withGood.out) << what << ": the defaults of the fields reset are used";
    EXPECT_EQ(withGood.err.find("reset"), std::string::npos) << what << ": " << withGood.err;
  }
}

TEST(CheckedSettings, RenderSizesOutsideTheLimitsSayWhy) {
  QTemporaryDir dir;
  const QString png = dir.filePath("chart.png");
  const test::YotRun huge = test::RunYot({"render", "--size", "100000x100000", "-o", png});
  EXPECT_EQ(huge.status, 2);
  EXPECT_NE(huge.err.find("1 to 6000"), std::string::npos) << huge.err;
  const test::YotRun tiny = test::RunYot({"render", "--size", "1x1", "-o", png});
  EXPECT_EQ(tiny.status, 1);
  // A size of 1x1 lies within 1 to 6000, so it passes the check on the option and fails later with
  // status 1, as no height is left for the chart.
  EXPECT_NE(tiny.err.find("chart area 1x0 "), std::string::npos) << tiny.err;
  EXPECT_FALSE(QFile::exists(png));
}

}  // namespace
}  // namespace yot
