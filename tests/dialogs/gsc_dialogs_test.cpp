// The Guide Star Catalog dialogs: the settings dialog's fields and the region reader's
// range checks, runs and restored switches.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/test_support.h"
#include "dialogs/gsc_dialogs.h"
#include "settings/settings_defaults.h"

namespace yot {
namespace {

TEST(GscSettingsDialog, CacheSizeRangeAndWhatOkStores) {
  // The size is a whole number from 4 to 32, both ends included; 4.5 lies inside the range but is
  // refused for its decimal point.
  const std::pair<const char*, bool> sizes[] = {{"3", false}, {"4", true}, {"32", true}, {"33", false},
                                                {"4.5", false}, {"", false}};
  for (const auto& [text, accepted] : sizes) {
    GscSettingsDialog d(DefaultSettings(), "/cache/", "/cd/");
    d.SetText(GscSettingsDialog::kCacheSizeEdit, text);
    const OkResult r = d.Ok();
    EXPECT_EQ(r.accepted, accepted) << text;
    if (!accepted) EXPECT_EQ(d.FocusField(), GscSettingsDialog::kCacheSizeEdit);
  }
  SettingsRecord s = DefaultSettings();
  s.GscCdDrive = 'D';
  s.GscMagLimit = 13.0L;
  GscSettingsDialog d(s, "/home/me/Sky Cache/", "/media/cd/");
  // The combo counts drive letters from A as 0, so D is 3, and entry 4 chosen below is stored as
  // E.
  EXPECT_EQ(d.Selection(GscSettingsDialog::kDriveCombo), 3);
  EXPECT_EQ(d.Find(GscSettingsDialog::kDriveCombo)->items.back(), "Z:");
  EXPECT_EQ(d.Text(GscSettingsDialog::kLimitText), "13.0");
  d.Select(GscSettingsDialog::kDriveCombo, 4);
  // The bar moves in tenths of a magnitude and a page is ten of them, which takes 13.0 to 14.0.
  d.Scroll(GscSettingsDialog::kLimitBar, ScrollAction::PageRight);
  d.SetText(GscSettingsDialog::kCacheSizeEdit, "16");
  d.SetText(GscSettingsDialog::kCachePathEdit, "/home/me/my gsc/");
  d.SetChecked(3, !s.GscEnabled);
  ASSERT_TRUE(d.Ok());
  SettingsRecord after = s;
  d.Store(after);
  EXPECT_EQ(after.GscCdDrive, 'E');
  EXPECT_EQ(static_cast<long double>(after.GscMagLimit), 14.0L);
  EXPECT_EQ(after.GscRamCacheRegions, 16);
  EXPECT_EQ(bool(after.GscEnabled), !s.GscEnabled);
  // The paths are handed in beside the settings record and are read back from the dialog, not from
  // what Store wrote.
  EXPECT_EQ(d.CachePath(), "/home/me/my gsc/") << "case and blanks kept";
  EXPECT_EQ(d.CdPath(), "/media/cd/");
}

TEST(ReadGscDialog, RangesAreCheckedInOrderAndToMustExceedFrom) {
  struct Case {
    const char* texts[4];
    int refused;
  };
  // Right ascension runs from 0 to 24 and declination from -90 to 90. Equal ends are refused as
  // well as reversed ones, and the focus then goes to the From field. In the third row both pairs
  // are wrong, and right ascension is reported because it is checked first.
  const Case cases[] = {
      {{"5", "5", "-10", "10"}, ReadGscDialog::kRaFrom},
      {{"1", "2", "10", "-10"}, ReadGscDialog::kDecFrom},
      {{"-1", "2", "10", "-10"}, ReadGscDialog::kRaFrom},
      {{"1", "24.5", "0", "1"}, ReadGscDialog::kRaTo},
      {{"1", "2", "-91", "1"}, ReadGscDialog::kDecFrom},
      {{"1", "2", "0", "x"}, ReadGscDialog::kDecTo},
  };
  GscDatabase gsc;  // not enabled: nothing is read
  GscPaths paths;
  for (const Case& c : cases) {
    SettingsRecord s = DefaultSettings();
    ReadGscDialog d(gsc, s, paths);
    for (int i = 0; i < 4; ++i) d.SetText(ReadGscDialog::kRaFrom + i, c.texts[i]);
    EXPECT_EQ(d.Ok().refusedField, c.refused) << c.texts[0] << " " << c.texts[2];
    EXPECT_EQ(d.FocusField(), c.refused);
    // Counted before Purge is pressed, so the beep is that of OK alone.
    EXPECT_EQ(d.Beeps(), 1);
    d.Press(ReadGscDialog::kPurge);
    EXPECT_FALSE(d.EndedWithOk()) << "Purge checks the range too";
  }
}

TEST(ReadGscDialog, OpensWithTheWholeSkyAndTheCdInUse) {
  GscDatabase gsc;
  GscPaths paths;
  SettingsRecord s = DefaultSettings();
  s.GscUseOwnCd = false;
  s.GscUseStsciCd = true;
  ReadGscDialog d(gsc, s, paths);
  EXPECT_EQ(d.Text(3) + " " + d.Text(4) + " " + d.Text(5) + " " + d.Text(6), "0 24 -90 90");
  EXPECT_TRUE(d.Checked(ReadGscDialog::kCatalogueCd));
  s.GscUseOwnCd = true;
  // With both switches on, the own CD takes precedence. A new dialog is built because the radios
  // are being checked as they stand at opening.
  EXPECT_TRUE(ReadGscDialog(gsc, s, paths).Checked(ReadGscDialog::kOwnCd));
  EXPECT_EQ(d.Text(ReadGscDialog::kProgress),
            "Enter range, select CD, then press either \"Read\" or \"Purge\" to begin.");
  EXPECT_EQ(d.OkCaption(), "Read");
}


TEST(ReadGscDialog, ReadFillsTheCacheWithProgressAndPurgeEmptiesIt) {
  test::ScratchDir scratch;
  GscDatabase gsc;
  gsc.Enable(test::GscTestIndex(), 4);
  GscPaths paths;
  paths.cacheDir = scratch / "cache";
  paths.cdRoot = std::filesystem::path(YOT_TEST_DATA_DIR) / "gsc";
  SettingsRecord s = DefaultSettings();
  // The switches start against what the run needs: the other CD is in use and disk caching is off.
  // That makes the later comparison with the saved copy a real test of their being put back.
  s.GscUseOwnCd = true;
  s.GscUseStsciCd = false;
  s.GscCacheToDisk = false;
  const SettingsRecord before = s;
  ReadGscDialog d(gsc, s, paths);
  d.SetChecked(ReadGscDialog::kCatalogueCd, true);
  d.SetText(3, "3.09");
  d.SetText(4, "3.1");
  d.SetText(5, "-4");
  d.SetText(6, "-1");
  std::vector<std::string> progress;
  // Called while Ok is still running, so each progress text is caught before the next region
  // replaces it.
  d.onChanged = [&](int id) {
    if (id == ReadGscDialog::kProgress) progress.push_back(d.Text(id));
  };
  ASSERT_TRUE(d.Ok());
  // Guards the calls to back() below, which are undefined on an empty list.
  ASSERT_FALSE(d.Regions().empty());
  EXPECT_EQ(progress.size(), d.Regions().size());
  EXPECT_EQ(progress.back(), "Reading Region: " + std::to_string(d.Regions().back()));
  const auto file = scratch / "cache" / "S0000" / "1234.YOT";
  // The file is there although disk caching was off in the settings, so the dialog turns it on for
  // the length of the run.
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0) << "the source switches are restored";

  // A second dialog over the same range must find the same regions, or the file written above
  // would stay behind.
  ReadGscDialog purge(gsc, s, paths);
  purge.SetText(3, "3.09");
  purge.SetText(4, "3.1");
  purge.SetText(5, "-4");
  purge.SetText(6, "-1");
  purge.Press(ReadGscDialog::kPurge);
  EXPECT_TRUE(purge.EndedWithOk());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(purge.Text(ReadGscDialog::kProgress), "Purging Region: " + std::to_string(purge.Regions().back()));
}

}  // namespace
}  // namespace yot
