/*
 * Shows groups of chart settings in dialogs and writes them back on OK. Each constructor names the
 * byte ranges of the record that its dialog covers, builds the controls and fills them from the
 * working record; DoOk carries the controls back into that record. Runs of switches are handled by
 * index, so the order of captions, control numbers and record bytes must agree. Number fields are
 * range-checked, and a bad one ends DoOk with a refusal on that field.
 */
#include "dialogs/chart_dialogs.h"

namespace yot {

namespace {

// Returns a reference, so the same helper reads a switch and writes it. The offset counts from the
// start of the record and is not checked here.
std::uint8_t& ByteAt(SettingsRecord& s, std::size_t offset) { return s.Bytes()[offset]; }

}  // namespace

// --- FIELDSIZE -------------------------------------------------------------------

FieldSizeDialog::FieldSizeDialog(const SettingsRecord& settings)
    : SettingsDialog("FIELDSIZE", "Field Size", settings, {YOT_FIELD_RANGE(FieldSize)}) {
  AddEdit(kFieldSizeEdit, "Field Size:");
  AddLabel(kRangeLabel, "(0.5 to 180 degrees)");
  ShowReal(kFieldSizeEdit, Work().FieldSize, 1);
}

OkResult FieldSizeDialog::DoOk() {
  // The limits repeat those in the range label, so both have to change together. A refused value
  // returns before FieldSize is touched.
  const auto value = ReadNumberField(kFieldSizeEdit, NumberKind::Real, 0.5L, 180.0L);
  if (!value) return Refused(kFieldSizeEdit);
  Work().FieldSize = *value;
  return Accepted();
}

// --- DEEPSKY ---------------------------------------------------------------------

namespace {
constexpr std::size_t kDeepSkyOptions = offsetof(SettingsRecord, ShowGalaxies);
// The loops below address the options as consecutive bytes. This fails the build if a field is
// added or removed between the first and the eleventh.
static_assert(offsetof(SettingsRecord, DashedOpenClusters) == kDeepSkyOptions + 10);
}  // namespace

DeepSkyDialog::DeepSkyDialog(const SettingsRecord& settings)
    : SettingsDialog("DEEPSKY", "Deep Sky", settings, {BytesFromTo(kDeepSkyOptions, kDeepSkyOptions + 10)}) {
  // Caption i belongs to the byte at kDeepSkyOptions + i and to control kFirstCheck + i.
  // Reordering the captions alone would make a box switch another option.
  static constexpr const char* kCaptions[kOptionCount] = {
      "Galaxies",           "Globular Clusters", "Open Clusters",      "Bright Nebulae",
      "Planetary Nebulae",  "Other",             "Unknown Magnitudes", "Draw only Messiers",
      "Show Sizes/Shapes",  "Filled Galaxies",   "Dashed Open Clusters"};
  for (int i = 0; i < kOptionCount; ++i) {
    // The first six captions, Galaxies to Other, are object types; index 6, Unknown Magnitudes,
    // starts the second group.
    AddCheck(kFirstCheck + i, kCaptions[i], i < 6 ? "Object Types" : "Miscellaneous");
    ShowCheck(kFirstCheck + i, ByteAt(Work(), kDeepSkyOptions + std::size_t(i)) != 0);
  }
  AddLabel(22, "(printed charts only)", "Miscellaneous");
}

// Stores exactly 1 or 0, so a byte that held another nonzero value, shown as checked, becomes 1 on
// OK.
OkResult DeepSkyDialog::DoOk() {
  for (int i = 0; i < kOptionCount; ++i)
    ByteAt(Work(), kDeepSkyOptions + std::size_t(i)) = Checked(kFirstCheck + i) ? 1 : 0;
  return Accepted();
}

// --- LINESPOINTS -----------------------------------------------------------------

namespace {
constexpr std::size_t kLineSwitches = offsetof(SettingsRecord, ShowConstellationLines);
// Pins both ends of the run, bytes 168 to 173, which makes six switches. The constructor's range
// ends at kLineSwitches + 5 because its end is included.
static_assert(kLineSwitches == 168 && offsetof(SettingsRecord, ShowPoles) == 173);
}  // namespace

LinesPointsDialog::LinesPointsDialog(const SettingsRecord& settings)
    : SettingsDialog("LINESPOINTS", "Lines/Points", settings, {BytesFromTo(kLineSwitches, kLineSwitches + 5)}) {
  // In the order of the record's bytes, so Constellations stands for byte 168 and Celestial Poles
  // for byte 173.
  static constexpr const char* kCaptions[kSwitchCount] = {
      "Constellations", "Constellation Boundaries", "Ecliptic", "Horizon", "Zenith", "Celestial Poles"};
  for (int i = 0; i < kSwitchCount; ++i) {
    AddCheck(kFirstCheck + i, kCaptions[i]);
    ShowCheck(kFirstCheck + i, ByteAt(Work(), kLineSwitches + std::size_t(i)) != 0);
  }
}

OkResult LinesPointsDialog::DoOk() {
  // Must mirror the constructor's loop, with the same index giving control and byte.
  for (int i = 0; i < kSwitchCount; ++i)
    ByteAt(Work(), kLineSwitches + std::size_t(i)) = Checked(kFirstCheck + i) ? 1 : 0;
  return Accepted();
}

// --- LABELS ----------------------------------------------------------------------

const std::array<int, 26>& LabelsDialog::OptionControls() {
  // The position in this list is the index into LabelOptions, so the order is the record's and not
  // the screen's: control 45 has index 20 and control 40 has index 21. Sorting the numbers would
  // attach the planet options to the wrong boxes.
  static const std::array<int, 26> controls = {10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24,
                                               26, 30, 31, 32, 33, 34, 35, 45, 40, 41, 42, 43, 44};
  return controls;
}

LabelsDialog::LabelsDialog(const SettingsRecord& settings)
    : SettingsDialog("LABELS", "Labels", settings,
                     {YOT_FIELD_RANGE(LabelOptions), YOT_FIELD_RANGE(StarLabelMagLimit),
                      YOT_FIELD_RANGE(DeepSkyLabelMagLimit), YOT_FIELD_RANGE(LabelMaxField)}) {
  const std::string stars = "Stars", deepSky = "Deep Sky", other = "Other", bodies = "Planets/Orbits";
  AddRadio(10, "Bright Stars", 1, stars);
  AddRadio(11, "Bayer/Flamsteed Desig.", 1, stars);
  AddCheck(12, "Magnitude", stars);
  AddCheck(13, "Yale Number", stars);
  AddCheck(14, "SAO Number", stars);
  AddCheck(15, "HD Number", stars);
  AddCheck(16, "Spectral Type", stars);
  AddCheck(17, "B-V (Colour)", stars);
  AddEdit(kStarLimitEdit, "Magnitude Limit:", stars);
  AddCheck(20, "Object Name", deepSky);
  AddCheck(21, "Other Name", deepSky);
  AddCheck(22, "Magnitude", deepSky);
  AddCheck(23, "Size", deepSky);
  AddCheck(24, "Classification", deepSky);
  AddCheck(26, "Label only Messiers", deepSky);
  AddEdit(kDeepSkyLimitEdit, "Magnitude Limit:", deepSky);
  AddCheck(30, "Solar System", other);
  AddCheck(31, "Constellations", other);
  AddCheck(32, "Grid", other);
  AddCheck(33, "Zenith/Horizon Points", other);
  AddCheck(34, "Ecliptic Points", other);
  AddCheck(35, "Draw Labels Zoomed Out", other);
  AddCheck(45, "Date/Time ", bodies);
  AddCheck(40, "Magnitude", bodies);
  AddCheck(41, "Earth Distance", bodies);
  AddCheck(42, "Sun Distance (orbits only)", bodies);
  AddCheck(43, "Phase", bodies);
  AddCheck(44, "Size", bodies);
  AddEdit(kMaxFieldEdit, "Extended labelling max. field size (0.5 to 180 degrees):");

  const SettingsRecord& s = Work();
  // The two radios are stored each in its own byte.
  if (s.LabelOptions[LabelStarNames]) SetChecked(10, true);
  else if (s.LabelOptions[LabelStarBayerFlamsteed]) SetChecked(11, true);
  // Starts at 2 because indexes 0 and 1 are the two radios, set above. If both of their bytes are
  // set, Bright Stars wins; if neither is, no radio is checked.
  for (std::size_t i = 2; i < OptionControls().size(); ++i) ShowCheck(OptionControls()[i], s.LabelOptions[i]);
  ShowReal(kStarLimitEdit, s.StarLabelMagLimit, 1);
  ShowReal(kDeepSkyLimitEdit, s.DeepSkyLabelMagLimit, 1);
  ShowReal(kMaxFieldEdit, s.LabelMaxField, 1);
}

// Stores the options first, then the three limits in turn. A refused limit returns with the
// earlier values already in the working record; the next OK runs from the top and writes them all
// again.
OkResult LabelsDialog::DoOk() {
  SettingsRecord& s = Work();
  for (std::size_t i = 0; i < OptionControls().size(); ++i) s.LabelOptions[i] = Checked(OptionControls()[i]);
  // Stars take a limit of 0 to 16 but deep sky objects 0 to 20, so the two reads cannot share one
  // range.
  const auto starLimit = ReadNumberField(kStarLimitEdit, NumberKind::Real, 0, 16);
  if (!starLimit) return Refused(kStarLimitEdit);
  s.StarLabelMagLimit = *starLimit;
  const auto deepSkyLimit = ReadNumberField(kDeepSkyLimitEdit, NumberKind::Real, 0, 20);
  if (!deepSkyLimit) return Refused(kDeepSkyLimitEdit);
  s.DeepSkyLabelMagLimit = *deepSkyLimit;
  const auto maxField = ReadNumberField(kMaxFieldEdit, NumberKind::Real, 0.5L, 180.0L);
  if (!maxField) return Refused(kMaxFieldEdit);
  s.LabelMaxField = *maxField;
  return Accepted();
}

// --- PLANETS ---------------------------------------------------------------------

PlanetsDialog::PlanetsDialog(const SettingsRecord& settings)
    : SettingsDialog("PLANETS", "Planets", settings, {YOT_FIELD_RANGE(PlanetShown), YOT_FIELD_RANGE(PlanetLabelled)}) {
  // Index i stands for the same planet in the names, both record arrays and both rows of control
  // numbers. The Earth has no place, so Mars is index 2.
  static constexpr const char* kNames[8] = {"Mercury", "Venus",  "Mars",    "Jupiter",
                                            "Saturn",  "Uranus", "Neptune", "Pluto"};
  AddLabel(0, "", "Planets");
  AddLabel(0, "Label", "Planets");
  for (int i = 0; i < 8; ++i) {
    AddCheck(kFirstShown + i, kNames[i], "Planets");
    AddCheck(kFirstLabelled + i, "", "Planets");
  }
  AddButton(kAllOn, "All On");
  AddButton(kAllOff, "All Off");
  AddButton(kNakedEye, "Naked Eye");
  LoadBoxes();
}

// The only path from record to boxes, shared by the constructor and the three buttons.
void PlanetsDialog::LoadBoxes() {
  for (int i = 0; i < 8; ++i) {
    ShowCheck(kFirstShown + i, Work().PlanetShown[i]);
    ShowCheck(kFirstLabelled + i, Work().PlanetLabelled[i]);
  }
}

void PlanetsDialog::OnPress(int id) {
  // The early return matters because the assignment below is false for an id it does not know,
  // which would clear all eight planets. Naked Eye sets indexes 0 to 4 and clears 5 to 7, Uranus
  // to Pluto.
  if (id != kAllOn && id != kAllOff && id != kNakedEye) return;
  // Mercury to Saturn are the planets seen without a telescope.
  for (int i = 0; i < 8; ++i) Work().PlanetShown[i] = id == kAllOn || (id == kNakedEye && i < 5);
  LoadBoxes();
}

// Takes all sixteen boxes as they stand, so planets ticked by hand after a button press count too.
// There is no number to check and nothing is refused.
OkResult PlanetsDialog::DoOk() {
  for (int i = 0; i < 8; ++i) {
    Work().PlanetShown[i] = Checked(kFirstShown + i);
    Work().PlanetLabelled[i] = Checked(kFirstLabelled + i);
  }
  return Accepted();
}

}  // namespace yot
