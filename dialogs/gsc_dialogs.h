// The Guide Star Catalog dialogs: its settings ("HGSC") and the region reader
// ("READGSC") that copies a range of regions from a CD-ROM to the disk cache, or
// removes them from it.
#pragma once

#include <string>

#include "catalog/gsc.h"
#include "dialogs/settings_dialog.h"

namespace yot {

// "HGSC": the catalogue's switches, CD drive, magnitude limit and RAM cache size
// (offsets 6571..6584), and the two paths of the profile.
class GscSettingsDialog : public SettingsDialog {
public:
  static constexpr int kDriveCombo = 4;
  static constexpr int kLimitBar = 6;
  static constexpr int kLimitText = 7;
  static constexpr int kCacheSizeEdit = 9;
  static constexpr int kCachePathEdit = 17;
  static constexpr int kCdPathEdit = 15;
  GscSettingsDialog(const SettingsRecord& settings, std::string cachePath, std::string cdPath);
  // The two paths after OK, as typed.
  const std::string& CachePath() const { return cachePath_; }
  const std::string& CdPath() const { return cdPath_; }

protected:
  OkResult DoOk() override;
  void OnScroll(int id) override;

private:
  std::string cachePath_;
  std::string cdPath_;
};

// "READGSC": nothing stored. Read (button 1) and Purge (11) check the range, run their
// loop over the regions with the progress in label 10, and end the dialog with OK.
class ReadGscDialog : public DialogModel {
public:
  static constexpr int kRaFrom = 3;
  static constexpr int kRaTo = 4;
  static constexpr int kDecFrom = 5;
  static constexpr int kDecTo = 6;
  static constexpr int kProgress = 10;
  static constexpr int kPurge = 11;
  static constexpr int kOwnCd = 12;
  static constexpr int kCatalogueCd = 13;
  // settings: the live record, whose three source switches a Read run sets and restores.
  ReadGscDialog(GscDatabase& gsc, SettingsRecord& settings, const GscPaths& paths);
  // The regions the last run read or purged, in order.
  const std::vector<int>& Regions() const { return regions_; }

protected:
  OkResult DoOk() override;  // Read
  void OnPress(int id) override;  // Purge

private:
  struct Range {
    long double raFrom, raTo, decFrom, decTo;
  };
  std::optional<Range> ReadRange();

  GscDatabase& gsc_;
  SettingsRecord& settings_;
  const GscPaths& paths_;
  std::vector<int> regions_;
};

}  // namespace yot
