/*
 * Two dialog models for the star catalogue. The first copies the catalogue switches, drive,
 * magnitude limit and cache size from the Work() record into controls, and DoOk copies them back,
 * while the two paths live in the dialog itself. The second turns four edit fields into a checked
 * range through ReadRange, then lets the database either read that range from a CD or purge it.
 * Both runs report through a callback that collects the region numbers in regions_ and rewrites
 * the progress label.
 */
#include "dialogs/gsc_dialogs.h"

#include <cmath>

namespace yot {

// --- HGSC ------------------------------------------------------------------------

GscSettingsDialog::GscSettingsDialog(const SettingsRecord& settings, std::string cachePath, std::string cdPath)
    : SettingsDialog("HGSC", "Hubble GSC Settings", settings,
                     {BytesFromTo(offsetof(SettingsRecord, GscCdDrive), offsetof(SettingsRecord, GscOnDemand))}),
      cachePath_(std::move(cachePath)),
      cdPath_(std::move(cdPath)) {
  // The list runs from A: to Z: without gaps, so a list index and a drive letter convert into each
  // other by adding or subtracting 'A'.
  std::vector<std::string> drives;
  for (char d = 'A'; d <= 'Z'; ++d) drives.push_back(std::string(1, d) + ":");
  AddCheck(3, "Enable GSC:");
  AddCheck(12, "Plot only on demand:");
  AddCheck(5, "Plot Non-HGSC Stars");
  AddScroll(kLimitBar, {}, 0, 160, 10, "Magnitude Limit");
  AddLabel(kLimitText, {}, "Magnitude Limit");
  AddEdit(kCacheSizeEdit, "RAM Cache Size:");
  AddCheck(13, "Access YOT CD-ROM", "Sources");
  AddEdit(kCdPathEdit, "YOT CD Path:", "Sources");
  AddCheck(8, "Cache to Hard Disk", "Sources");
  AddEdit(kCachePathEdit, "Cache Path:", "Sources");
  AddCheck(11, "Access STSCI CD-ROM", "Sources");
  AddCombo(kDriveCombo, "STSCI CD Drive:", std::move(drives), "Sources");

  const SettingsRecord& s = Work();
  ShowCheck(3, s.GscEnabled);
  ShowCheck(12, s.GscOnDemand);
  ShowCheck(5, s.GscPlotNonGsc);
  ShowCheck(13, s.GscUseOwnCd);
  ShowCheck(8, s.GscCacheToDisk);
  ShowCheck(11, s.GscUseStsciCd);
  // The cast matters because toupper is undefined for negative char values. A stored 'c' becomes
  // 'C' and selects index 2; a byte that is no letter selects -1, that is, no drive.
  const char drive = char(std::toupper(static_cast<unsigned char>(s.GscCdDrive)));
  Select(kDriveCombo, drive >= 'A' && drive <= 'Z' ? drive - 'A' : -1);
  // The bar counts tenths of a magnitude, so 9.5 becomes position 95. Rounding keeps a value
  // stored slightly below 9.5 from dropping to 94.
  SetPosition(kLimitBar, int(std::lround(s.GscMagLimit * 10)));
  OnScroll(kLimitBar);
  ShowWhole(kCacheSizeEdit, s.GscRamCacheRegions);
  ShowText(kCachePathEdit, cachePath_);
  ShowText(kCdPathEdit, cdPath_);
}

// The id can be ignored because the dialog has a single scroll bar. Position 95 is shown as 9.5.
void GscSettingsDialog::OnScroll(int) { SetText(kLimitText, RealFieldText(Position(kLimitBar) / 10.0L, 1)); }

// The cache size is the one field that can refuse here. By then the switches, drive and limit are
// already in Work(), but the two paths are assigned after the check, so a refused OK leaves
// CachePath() and CdPath() unchanged.
OkResult GscSettingsDialog::DoOk() {
  SettingsRecord& s = Work();
  s.GscEnabled = Checked(3);
  s.GscOnDemand = Checked(12);
  s.GscPlotNonGsc = Checked(5);
  s.GscUseOwnCd = Checked(13);
  s.GscCacheToDisk = Checked(8);
  s.GscUseStsciCd = Checked(11);
  const int drive = Selection(kDriveCombo);
  // With no drive selected the stored letter stays as it was.
  if (drive >= 0) s.GscCdDrive = char('A' + drive);
  s.GscMagLimit = Position(kLimitBar) / 10.0L;
  const auto slots = ReadNumberField(kCacheSizeEdit, NumberKind::Whole, 4, 32);
  if (!slots) return Refused(kCacheSizeEdit);
  s.GscRamCacheRegions = std::uint8_t(*slots);
  cachePath_ = ReadTextField(kCachePathEdit, 255);
  cdPath_ = ReadTextField(kCdPathEdit, 255);
  return Accepted();
}

// --- READGSC ---------------------------------------------------------------------

ReadGscDialog::ReadGscDialog(GscDatabase& gsc, SettingsRecord& settings, const GscPaths& paths)
    : DialogModel("READGSC", "Read GSC Regions from CD-ROM"), gsc_(gsc), settings_(settings), paths_(paths) {
  AddEdit(kRaFrom, "From:", "Right Ascension (hours)");
  AddEdit(kRaTo, "To:", "Right Ascension (hours)");
  AddEdit(kDecFrom, "From:", "Declination (degrees)");
  AddEdit(kDecTo, "To:", "Declination (degrees)");
  AddRadio(kOwnCd, "YOT CD-ROM", 1, "CD-ROM");
  AddRadio(kCatalogueCd, "STSCI CD-ROM", 1, "CD-ROM");
  AddLabel(kProgress, "Enter range, select CD, then press either \"Read\" or \"Purge\" to begin.");
  AddButton(kPurge, "Purge");
  SetOkCaption("Read");
  SetText(kRaFrom, "0");
  SetText(kRaTo, "24");
  SetText(kDecFrom, "-90");
  SetText(kDecTo, "90");
  // The catalogue CD is preselected only if its switch is on and the own CD's is off; with both on
  // or both off the own CD wins.
  SetChecked(!settings.GscUseOwnCd && settings.GscUseStsciCd ? kCatalogueCd : kOwnCd, true);
}

// Stops at the first field that fails, so later fields are not looked at. Each end must lie
// strictly above its start: 5 to 5 is refused, and so is a right ascension range across 0 h such
// as 23 to 1, which takes two runs, 23 to 24 and 0 to 1.
std::optional<ReadGscDialog::Range> ReadGscDialog::ReadRange() {
  Range r{};
  const auto raFrom = ReadNumberField(kRaFrom, NumberKind::Real, 0, 24);
  if (!raFrom) return std::nullopt;
  const auto raTo = ReadNumberField(kRaTo, NumberKind::Real, 0, 24);
  if (!raTo) return std::nullopt;
  if (*raTo <= *raFrom) {
    Refuse(kRaFrom);
    return std::nullopt;
  }
  const auto decFrom = ReadNumberField(kDecFrom, NumberKind::Real, -90, 90);
  if (!decFrom) return std::nullopt;
  const auto decTo = ReadNumberField(kDecTo, NumberKind::Real, -90, 90);
  if (!decTo) return std::nullopt;
  if (*decTo <= *decFrom) {
    Refuse(kDecFrom);
    return std::nullopt;
  }
  r.raFrom = *raFrom;
  r.raTo = *raTo;
  r.decFrom = *decFrom;
  r.decTo = *decTo;
  return r;
}

OkResult ReadGscDialog::DoOk() {
  const std::optional<Range> range = ReadRange();
  if (!range) return Refused(FocusField());
  // Cleared once the range has passed, so that Regions() describes this run alone.
  regions_.clear();
  const GscSource source = CheckedRadio(1) == kCatalogueCd ? GscSource::CatalogueCd : GscSource::OwnCd;
  // The reader restores the three source switches however the run ends.
  (void)gsc_.ReadGscRegions(range->raFrom, range->raTo, range->decFrom, range->decTo, source, settings_, paths_,
                            [this](int region) {
                              regions_.push_back(region);
                              SetText(kProgress, GscProgressText(true, region));
                            });
  return Accepted();
}

// Purge shares the range check with Read but needs no CD choice and no settings, just the paths.
// An invalid range leaves the dialog open with nothing purged.
void ReadGscDialog::OnPress(int id) {
  if (id != kPurge) return;
  const std::optional<Range> range = ReadRange();
  if (!range) return;
  regions_.clear();
  gsc_.PurgeGscRegions(range->raFrom, range->raTo, range->decFrom, range->decTo, paths_, [this](int region) {
    regions_.push_back(region);
    SetText(kProgress, GscProgressText(false, region));
  });
  EndWithOk();
}

}  // namespace yot
