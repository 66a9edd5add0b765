/*
 * Edits an observing site in a settings working copy, next to a private copy of the site table.
 * Choosing a list entry copies it into the working copy and then refreshes the fields from there;
 * in the other direction ReadFields checks the fields and writes them back. OK, Add and Save all
 * go through ReadFields first, so a refused field stops them. Add and Delete change only table_,
 * and Save additionally sets the flag that tells the caller to write it.
 */
#include "dialogs/location_dialog.h"

#include <cmath>

#include "text/angle_fields.h"
#include "text/format.h"

namespace yot {

namespace {

// A blank name becomes "Unknown", so that the status displays name the site somehow.
constexpr std::string_view kUnknownPlace = "Unknown";
constexpr std::size_t kReadNameLength = 80;

}  // namespace

std::string TimeZoneFieldText(long double zoneHours) {
  // A zone counts as tenths when ten times its value is whole within a tiny tolerance: 5.5 gives
  // 55 and one decimal, 5.75 gives 57.5 and two.
  const bool tenths = std::fabs(zoneHours * 10 - std::nearbyint(zoneHours * 10)) < 1e-6L;
  return Str(zoneHours, 0, tenths ? 1 : 2);
}

LocationDialog::LocationDialog(const SettingsRecord& settings, LocationTable table)
    : SettingsDialog("GEOGDIALOG", "Enter Geographic Location", settings, {BytesFromTo(3, 101)}),
      table_(std::move(table)) {
  AddList(kList, {});
  AddEdit(kName, "Place Name");
  AddEdit(kLatWhole, "degrees", "Latitude:");
  AddEdit(kLatMinutes, "minutes", "Latitude:");
  AddEdit(kLonWhole, "degrees", "Longitude:");
  AddEdit(kLonMinutes, "minutes", "Longitude:");
  AddLabel(0, "(west of the prime meridian)", "Longitude:");
  AddEdit(kTimeZone, "Time Zone:");
  AddButton(kAdd, "Add");
  AddButton(kDelete, "Delete");
  AddButton(kSave, "Save");
  // The list is filled before the fields, because FillFields looks the site name up among the list
  // items.
  FillList();
  FillFields();
}

void LocationDialog::FillList() {
  At(kList).items = SortedLocationNames(table_);
  At(kList).selection = -1;
  Notify(kList);
}

void LocationDialog::FillFields() {
  const SettingsRecord& w = Work();
  const SplitAngleTexts lat = SplitAngleFields(w.Latitude), lon = SplitAngleFields(w.Longitude);
  ShowText(kLatWhole, lat.whole);
  ShowText(kLatMinutes, lat.minutes);
  ShowText(kLonWhole, lon.whole);
  ShowText(kLonMinutes, lon.minutes);
  ShowText(kTimeZone, TimeZoneFieldText(w.TimeZone));
  ShowText(kName, w.LocationName.Str());
  const std::vector<std::string>& items = At(kList).items;
  int selection = -1;
  // Stops at the first entry with the site's name; without a match the selection stays -1.
  for (std::size_t i = 0; i < items.size() && selection < 0; ++i)
    if (items[i] == w.LocationName.Str()) selection = static_cast<int>(i);
  At(kList).selection = selection;
  Notify(kList);
}

void LocationDialog::OnSelect(int id) {
  if (id != kList) return;
  const Control& list = At(kList);
  if (list.selection < 0) return;
  const LocationEntry* entry = FindLastLocation(table_, list.items[static_cast<std::size_t>(list.selection)]);
  if (!entry) return;
  SettingsRecord& w = Work();
  w.Latitude = entry->Latitude;
  w.Longitude = entry->Longitude;
  w.TimeZone = entry->TimeZone;
  w.LocationName.AssignClean(entry->Name.Str());
  // The row the user chose stays chosen, also among entries of one name.
  const int chosen = list.selection;
  // FillFields moves the selection to the first entry of that name, and list refers to the same
  // control, so the index had to be copied out before this call.
  FillFields();
  At(kList).selection = chosen;
  Notify(kList);
}

OkResult LocationDialog::Activate(int listId, int index) {
  if (listId != kList) return Refused(0);
  Select(kList, index);
  return Ok();
}

OkResult LocationDialog::ReadFields() {
  auto angle = [this](int wholeId, int minutesId, long double limit) -> std::optional<long double> {
    const auto whole = ReadNumberField(wholeId, NumberKind::Real, -limit, limit);
    if (!whole) return std::nullopt;
    const auto minutes = ReadNumberField(minutesId, NumberKind::Real, 0, 59.9L);
    if (!minutes) return std::nullopt;
    // The sign is passed separately from the text, because a whole part of "-0" compares equal to
    // zero: "-0" with 30 minutes must still count as negative.
    return JoinAngleFields(*whole, Text(wholeId).find('-') != std::string::npos, *minutes);
  };
  const auto longitude = angle(kLonWhole, kLonMinutes, 180);
  if (!longitude) return Refused(FocusField());
  // Each part can pass while the sum does not: 180 degrees and 30 minutes are both in range, but
  // 180.5 is refused here. Exactly -180 is refused too, leaving +180 as the one value for that
  // meridian.
  if (!(*longitude > -180 && *longitude <= 180)) { Refuse(kLonWhole); return Refused(kLonWhole); }
  const auto latitude = angle(kLatWhole, kLatMinutes, 90);
  if (!latitude) return Refused(FocusField());
  if (!(*latitude >= -90 && *latitude <= 90)) { Refuse(kLatWhole); return Refused(kLatWhole); }
  // West positive: the zones of Tonga and Kiribati east of the date line are -13 and -14.
  const auto zone = ReadNumberField(kTimeZone, NumberKind::Real, -14, 12);
  if (!zone) return Refused(kTimeZone);
  std::string name = ReadTextField(kName, 255).substr(0, kReadNameLength);
  if (name.find_first_not_of(' ') == std::string::npos) name = kUnknownPlace;
  // Reached only when every field was accepted, so a refusal leaves the working copy as it was.
  SettingsRecord& w = Work();
  w.Longitude = *longitude;
  w.Latitude = *latitude;
  w.TimeZone = *zone;
  w.LocationName.AssignClean(name);
  return Accepted();
}

OkResult LocationDialog::DoOk() { return ReadFields(); }

void LocationDialog::OnPress(int id) {
  switch (id) {
    case kAdd: {
      if (!ReadFields()) return;
      const SettingsRecord& w = Work();
      // The fields are already in the working copy at this point, and stay there even when the
      // table does not take the entry.
      if (!AddLocation(table_, w.Latitude, w.Longitude, w.TimeZone, w.LocationName.Str())) {
        Beep();
        return;
      }
      // The list shows the name as stored (at most 25 characters), so that the new
      // entry can be chosen and deleted by what the list shows.
      FillList();
      const std::string stored = table_.back().Name.Str();
      const std::vector<std::string>& items = At(kList).items;
      // With several entries of the stored name the first one is selected.
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == stored) {
          At(kList).selection = static_cast<int>(i);
          break;
        }
      }
      Notify(kList);
      break;
    }
    case kDelete: {
      const Control& list = At(kList);
      if (list.selection < 0) {
        Beep();
        return;
      }
      // The whole name is handed over, not the row. FillList then rebuilds the items and clears
      // the selection, so a second press without a new choice only beeps.
      DeleteLocations(table_, list.items[static_cast<std::size_t>(list.selection)]);
      FillList();
      break;
    }
    case kSave:
      if (!ReadFields()) return;
      save_ = true;
      EndWithOk();
      break;
    default: break;
  }
}

}  // namespace yot
