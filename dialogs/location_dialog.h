// "GEOGDIALOG": the observing site on a working copy of Latitude, Longitude, TimeZone and
// LocationName, with the site table of the location file: the sorted list 9, the place
// name 10, latitude 3/4, longitude 6/7 (west positive), the time zone 8, and the buttons
// 13 "Add", 12 "Delete" and 11 "Save".
#pragma once

#include "dialogs/settings_dialog.h"
#include "settings/location_table.h"

namespace yot {

class LocationDialog : public SettingsDialog {
public:
  static constexpr int kLatWhole = 3, kLatMinutes = 4, kLonWhole = 6, kLonMinutes = 7;
  static constexpr int kTimeZone = 8, kList = 9, kName = 10;
  static constexpr int kSave = 11, kDelete = 12, kAdd = 13;

  LocationDialog(const SettingsRecord& settings, LocationTable table);

  const LocationTable& Table() const { return table_; }
  // True when the dialog ended with Save: the table is to be written.
  bool SaveRequested() const { return save_; }

  OkResult Activate(int listId, int index) override;

protected:
  OkResult DoOk() override;
  void OnPress(int id) override;
  void OnSelect(int id) override;

private:
  void FillFields();
  void FillList();
  // The fields into the working copy, in their order; false after a refusal.
  OkResult ReadFields();

  LocationTable table_;
  bool save_ = false;
};

// The time zone as the field shows it: one decimal, or two for the zones of quarter
// hours, which one decimal would move by three minutes.
std::string TimeZoneFieldText(long double zoneHours);

}  // namespace yot
