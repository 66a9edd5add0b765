// The profile of section "YOT" in its INI file.
#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>
#include <random>

#include "platform/qt/profile_qt.h"

namespace yot {
namespace {

// Follows the profile's INI file through two starts of the program, with edits by hand between
// them. The first start fills a new file with the defaults, a plain QSettings then checks and
// changes it, and the second start must return the stored values. The inner blocks matter: each
// object on the file is destroyed before the next one opens it. A separate test ties the default
// profile path to the user's configuration directory.
TEST(QtProfile, FirstStartWritesEveryKeyThatTheNextStartReads) {
  std::random_device random;
  auto dir = std::filesystem::temp_directory_path() / ("yot-ini-" + std::to_string(random()));
  // The test does not create the directory sub, so the profile has to make it.
  const QString ini = QString::fromStdString((dir / "sub" / "yot.ini").string());
  {
    qt::QtProfile profile(ini);
    ProfilePaths p = ReadProfilePaths(profile, "/opt/yot/data/", "/home/ann/.config/yotasphere/");
    EXPECT_EQ(p.LocationFile, "/opt/yot/data/location.yot");
  }
  {
    QSettings raw(ini, QSettings::IniFormat);
    raw.beginGroup("YOT");
    EXPECT_EQ(raw.childKeys().size(), 12);  // the eleven paths and GSCCDPath
    EXPECT_EQ(raw.value("UserFile").toString(), "See User's Manual");
    EXPECT_EQ(raw.value("CFGDir").toString(), "/home/ann/.config/yotasphere/");
    // Edited by hand: a value with a comma and one with non-ASCII characters.
    raw.setValue("Editor", "kate, the editor");
    raw.setValue("NotesDir", QStringLiteral("/home/ann/Beobachtungen \u00FCber/"));
    raw.remove("ImageDir1");
  }
  qt::QtProfile profile(ini);
  // The directories passed differ from those of the first start, so a result under /elsewhere/
  // would show that a stored value was ignored.
  ProfilePaths p = ReadProfilePaths(profile, "/elsewhere/", "/elsewhere/");
  EXPECT_EQ(p.CFGDir, "/home/ann/.config/yotasphere/");
  EXPECT_EQ(p.Editor, "kate, the editor");
  // The literal is split because the b and e of "ber" are hexadecimal digits and would otherwise
  // be read as part of the \xBC escape.
  EXPECT_EQ(p.NotesDir, "/home/ann/Beobachtungen \xC3\xBC" "ber/");
  EXPECT_EQ(p.ImageDir1, "/opt/yot/data/images/");  // absent again: its default returns
  // The default was also written back, so the key is in the profile again and not just in the
  // returned paths.
  EXPECT_EQ(profile.Read("ImageDir1"), "/opt/yot/data/images/");
  EXPECT_EQ(profile.Read("NoSuchKey"), std::nullopt);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(QtProfile, TheUsersConfigurationDirectoryIsTheProgramsOwn) {
  const QString dir = qt::UserConfigDir();
  EXPECT_TRUE(dir.endsWith("/yotasphere/")) << dir.toStdString();
  // Plain joining works only because the directory ends with a slash, as checked above.
  EXPECT_EQ(qt::DefaultProfilePath(), dir + "yot.ini");
}

}  // namespace
}  // namespace yot
