// Stale data paths in the profile: the bundled data takes over and the stored keys are
// corrected; a data set missing everywhere still stops the start with its messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data_paths.h"
#include "app/start_up.h"
#include "base/messages.h"
#include "settings/settings_test_support.h"
#include "tests/app/start_up_fixture.h"

namespace yot {
namespace {

using test::ScratchDir;

const std::string kBundled = YOT_SOURCE_DATA_DIR "/";

using Start = test::StartUpFixture;

// A directory with the required files except `left` (none left out: "").
void CopyDataSet(const ScratchDir& dir, const std::string& left) {
  for (const char* name : {"YBSC1.YOT", "DEEPSKY1.YOT", "MESSIER.YOT", "CONS.YOT", "BOUNDS.YOT", "LABELS.YOT"})
    if (name != left) std::filesystem::copy_file(kBundled + name, dir.File(name));
}

TEST(StaleDataPaths, AMovedDataDirectoryGivesWayToTheBundledDataAndIsCorrected) {
  Start s;
  const std::string gone = s.config.File("old build tree/data") + "/";
  s.profile.Write("YOTDir", gone);
  s.profile.Write("LocationFile", gone + "location.yot");
  s.profile.Write("ImageDir1", gone + "images/");
  ASSERT_TRUE(s.Run()) << (s.messages.shown().empty() ? "" : s.messages.shown()[0].text);
  EXPECT_TRUE(s.messages.shown().empty());
  EXPECT_TRUE(s.data.filesLoaded);
  EXPECT_TRUE(s.data.theory.TheoryAvailable);
  // Corrected in the run and in the profile, so that the next start is clean.
  EXPECT_EQ(s.session.Paths().YOTDir, kBundled);
  EXPECT_EQ(s.Stored("YOTDir"), kBundled);
  EXPECT_EQ(s.Stored("LocationFile"), kBundled + "location.yot");
  // The bundled data has no images folder: the stored one is left for the user.
  EXPECT_EQ(s.Stored("ImageDir1"), gone + "images/");

  // The next start finds nothing to correct.
  MemoryProfile again = s.profile;
  ConfigSession next(again);
  next.Start(kBundled, s.config.Path().string(), std::nullopt);
  EXPECT_TRUE(CorrectStaleDataPaths(next, kBundled).empty());
}

TEST(StaleDataPaths, ADataDirectoryWithOneRequiredFileMissingIsReplaced) {
  // Each required file counts: the stored directory lacks only the one named.
  for (const std::string left : {"YBSC1.YOT", "CONS.YOT", "LABELS.YOT"}) {
    Start s;
    ScratchDir partial;
    CopyDataSet(partial, left);
    s.profile.Write("YOTDir", partial.Path().string() + "/");
    ASSERT_TRUE(s.Run()) << left;
    EXPECT_EQ(s.Stored("YOTDir"), kBundled) << left;
  }
}

TEST(StaleDataPaths, AWorkingDataDirectoryAndSiteFileAreKept) {
  Start s;
  ScratchDir own;
  CopyDataSet(own, "");
  const std::string sites = s.config.File("my sites.yot");
  std::ofstream(sites) << "44.60000 63.60000 4.0 Canada:Halifax NS\n";
  s.profile.Write("YOTDir", own.Path().string() + "/");
  s.profile.Write("LocationFile", sites);
  ASSERT_TRUE(s.Run());
  EXPECT_EQ(s.Stored("YOTDir"), own.Path().string() + "/");
  EXPECT_EQ(s.Stored("LocationFile"), sites);
}

TEST(StaleDataPaths, AMissingSiteFileFallsBackToTheBundledOne) {
  Start s;
  s.profile.Write("LocationFile", s.config.File("deleted.yot"));
  ASSERT_TRUE(s.Run());
  EXPECT_EQ(s.session.Paths().LocationFile, kBundled + "location.yot");
  EXPECT_EQ(s.Stored("LocationFile"), kBundled + "location.yot");
}

TEST(StaleDataPaths, DataMissingEverywhereStillStopsWithItsMessagesAndChangesNothing) {
  Start s;
  ScratchDir stored, bundled;
  CopyDataSet(bundled, "MESSIER.YOT");
  s.profile.Write("YOTDir", stored.Path().string() + "/");
  s.request.dataDir = bundled.Path().string() + "/";
  EXPECT_FALSE(s.Run());
  ASSERT_EQ(s.messages.shown().size(), 1u);
  EXPECT_EQ(s.messages.shown()[0].text, MessageLines({11, 12}));
  EXPECT_EQ(s.Stored("YOTDir"), stored.Path().string() + "/");
}

}  // namespace
}  // namespace yot
