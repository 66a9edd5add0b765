// Where the sections of each dialog sit; a dialog without a row here stacks its group
// boxes one under the other.
#include <string_view>

#include "platform/qt/dialogs/dialog_view.h"

namespace yot::qt {

namespace {

const std::vector<DialogLayout>& Layouts() {
  // {group, row, column, rowSpan, columnSpan, columns}
  static const std::vector<DialogLayout> layouts = {
      {"DEEPSKY", {{"Object Types", 0, 0}, {"Miscellaneous", 0, 1}}},
      {"LABELS",
       {{"Stars", 0, 0}, {"Deep Sky", 0, 1}, {"Other", 1, 0}, {"Planets/Orbits", 1, 1}, {"", 2, 0, 1, 2}}},
      {"PLANETS", {{"Planets", 0, 0, 1, 1, 2}}},
      {"OBJECTMAGNITUDELIMIT",
       {{"Stars", 0, 0, 1, 2, 2},
        {"Stars (HGSC)", 0, 0, 1, 2, 2},
        {"Deep Sky", 1, 0, 1, 2, 2},
        {"Stellar Brightness", 2, 0},
        {"", 2, 1}}},
      // The colour sample takes the lower right corner, below OK and Cancel.
      {"SETCOLORS", {{"Chart Colors", 0, 0, 1, 2, 2}, {"Color Scheme", 1, 0}}, true},
      {"SETFOV", {{"Circular 1", 0, 0}, {"Circular 2", 0, 1}, {"Rectangular", 0, 2}}},
      {"CHARTSETUP",
       {{"Title", 0, 0, 1, 2}, {"Boxes", 1, 0}, {"Borders (inches)", 1, 1}, {"Legend Notes", 2, 0, 1, 2}}},
      {"HGSC", {{"", 0, 0}, {"Magnitude Limit", 1, 0, 1, 1, 2}, {"Sources", 2, 0}}},
      {"READGSC",
       {{"Right Ascension (hours)", 0, 0}, {"Declination (degrees)", 0, 1}, {"CD-ROM", 1, 0}, {"", 2, 0, 1, 2}}},
      // The keypad in rows of four beside the catalogue prefixes.
      {"DATABASESEARCH", {{"", 0, 0, 1, 2, 1}, {"Keypad", 1, 0, 1, 1, 4}, {"Catalogue", 1, 1, 1, 1, 2}}},
      // The telescope: type and delay beside the ports.
      {"GENERAL",
       {{"Telescope Interface Type", 0, 0}, {"Update Delay", 1, 0}, {"Port", 0, 1}, {"Ports on this system", 1, 1}}},
      {"MICROGUIDER", {{"Azimuth", 0, 0}, {"Altitude", 0, 1}, {"", 1, 0, 1, 2, 2}}},
  };
  return layouts;
}

}  // namespace

const DialogLayout* FindDialogLayout(std::string_view resource) {
  for (const DialogLayout& layout : Layouts())
    if (resource == layout.resource) return &layout;
  return nullptr;
}

}  // namespace yot::qt
