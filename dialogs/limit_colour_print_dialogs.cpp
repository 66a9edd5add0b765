// The magnitude limits, sky colours, fields of view and printed-chart setup dialogs.
#include <cmath>

#include "base/messages.h"
#include "dialogs/chart_dialogs.h"

namespace yot {

namespace {

// Rounds to the nearest tenth. A magnitude of 6.3 may be held as 6.2999..., which plain truncation
// would turn into 62 instead of 63.
int Tenths(long double magnitude) { return int(std::lround(magnitude * 10)); }

}  // namespace

// --- OBJECTMAGNITUDELIMIT ----------------------------------------------------------

MagnitudeLimitsDialog::MagnitudeLimitsDialog(const SettingsRecord& settings, bool chartShowsGsc)
    : SettingsDialog("OBJECTMAGNITUDELIMIT", "Magnitude Limits", settings,
                     {BytesFromTo(offsetof(SettingsRecord, StarMagLimit), offsetof(SettingsRecord, StarBrightness)),
                      BytesFromTo(offsetof(SettingsRecord, GscCdDrive), offsetof(SettingsRecord, GscOnDemand))}),
      gsc_(chartShowsGsc) {
  // gsc_ decides which of two stored limits the star bar edits, and it stays fixed for the life of
  // the dialog. The constructor and DoOk must choose by it in the same way.
  const std::string stars = gsc_ ? "Stars (HGSC)" : "Stars";
  // In tenths, the bar ends at magnitude 16.0 for the HGSC limit and at 10.0 for the other.
  AddScroll(kStarBar, {}, 0, gsc_ ? 160 : 100, 10, stars);
  AddLabel(kStarText, {}, stars);
  AddScroll(kDeepSkyBar, {}, 50, 200, 10, "Deep Sky");
  AddLabel(kDeepSkyText, {}, "Deep Sky");
  // The radio ids follow the stored brightness code, kNormal plus 0, 1 or 2, so DoOk recovers the
  // code by subtraction.
  AddRadio(kNormal, "Normal", 1, "Stellar Brightness");
  AddRadio(kNormal + 1, "Brighter", 1, "Stellar Brightness");
  AddRadio(kNormal + 2, "Brightest", 1, "Stellar Brightness");
  AddCheck(kAutoLimit, "Auto Stellar Limit");
  const SettingsRecord& s = Work();
  // A limit beyond the bar's range is pulled to the nearer end.
  SetPosition(kStarBar, Tenths(gsc_ ? s.GscMagLimit : s.StarMagLimit));
  SetPosition(kDeepSkyBar, Tenths(s.DeepSkyMagLimit));
  // A stored code above 2 checks no radio. DoOk then finds none checked and leaves the code as it
  // is.
  if (s.StarBrightness <= 2) SetChecked(kNormal + s.StarBrightness, true);
  ShowCheck(kAutoLimit, s.AutoStarLimit);
  ShowPositions();
}

// Both labels are rewritten together, which lets OnScroll ignore which bar moved and lets the
// constructor use the same code for the first display.
void MagnitudeLimitsDialog::ShowPositions() {
  SetText(kStarText, RealFieldText(Position(kStarBar) / 10.0L, 1));
  SetText(kDeepSkyText, RealFieldText(Position(kDeepSkyBar) / 10.0L, 1));
}

void MagnitudeLimitsDialog::OnScroll(int) { ShowPositions(); }

// Stores the bar positions, so a limit that was pulled into range on opening is saved in that
// form: a star limit of 12.0 on the 0..100 bar comes back as 10.0.
OkResult MagnitudeLimitsDialog::DoOk() {
  SettingsRecord& s = Work();
  (gsc_ ? s.GscMagLimit : s.StarMagLimit) = Position(kStarBar) / 10.0L;
  s.DeepSkyMagLimit = Position(kDeepSkyBar) / 10.0L;
  s.AutoStarLimit = Checked(kAutoLimit);
  const int radio = CheckedRadio(1);
  if (radio != 0) s.StarBrightness = std::uint8_t(radio - kNormal);
  return Accepted();
}

// --- SETCOLORS -------------------------------------------------------------------

namespace {
// Radios by scheme code: Color, Black on White, Mostly Red, White on Black, All Red.
constexpr int kSchemeRadios[5] = {107, 109, 110, 108, 114};
}  // namespace

// Gives 0, which is no radio id, for a code outside 0..4; the constructor then leaves the group
// unchecked. The ids are not in code order: code 1 is radio 109 and code 3 is radio 108.
int SetColoursDialog::SchemeRadio(int scheme) {
  return scheme >= 0 && scheme < 5 ? kSchemeRadios[scheme] : 0;
}

SetColoursDialog::SetColoursDialog(const SettingsRecord& settings)
    : SettingsDialog("SETCOLORS", "Set Sky Colors", settings,
                     {YOT_FIELD_RANGE(ColourScheme), YOT_FIELD_RANGE(ChartColours)}) {
  std::vector<std::string> elements;
  // Messages 70 to 95 give 26 element names. Their order must match ChartColours, because the list
  // index is used directly as the index into that array.
  for (int m = 70; m <= 95; ++m) elements.emplace_back(Message(m));
  AddCombo(kElementCombo, "Element:", std::move(elements), "Chart Colors");
  static constexpr const char* kParts[3] = {"Red:", "Green:", "Blue:"};
  // Bars and labels have consecutive ids in the order red, green, blue, which the loops in
  // ShowElement and OnScroll depend on.
  for (int i = 0; i < 3; ++i) {
    AddScroll(kRedBar + i, kParts[i], 0, 255, 32, "Chart Colors");
    AddLabel(kRedText + i, {}, "Chart Colors");
  }
  AddRadio(107, "Color", 1, "Color Scheme");
  AddRadio(109, "Black on White Background", 1, "Color Scheme");
  AddRadio(110, "Mostly Red", 1, "Color Scheme");
  AddRadio(108, "White on Black Background", 1, "Color Scheme");
  AddRadio(114, "All Red", 1, "Color Scheme");
  AddColourSample(kSample);
  if (const int radio = SchemeRadio(Work().ColourScheme)) SetChecked(radio, true);
  // Comes last because showing an element writes to the bars, their labels and the sample, which
  // must all have been added by then.
  Select(kElementCombo, 0);
}

// Packs red into the lowest byte, then green, then blue. Red 255, green 128 and blue 0 give 255 +
// 256 * 128 = 33023.
std::uint32_t SetColoursDialog::BarColour() const {
  return std::uint32_t(Position(kRedBar)) + 256u * std::uint32_t(Position(kGreenBar)) +
         65536u * std::uint32_t(Position(kBlueBar));
}

// Reverses BarColour: for 33023, shifts of 0, 8 and 16 bits give 255, 128 and 0. Bits above the
// lowest 24 are ignored.
void SetColoursDialog::ShowElement() {
  const std::uint32_t colour = Work().ChartColours[current_];
  for (int i = 0; i < 3; ++i) SetPosition(kRedBar + i, int((colour >> (8 * i)) & 0xFF));
  // One call is enough, as OnScroll ignores its argument and refreshes all three labels and the
  // sample.
  OnScroll(kRedBar);
}

void SetColoursDialog::OnScroll(int) {
  for (int i = 0; i < 3; ++i) SetText(kRedText + i, WholeFieldText(Position(kRedBar + i)));
  At(kSample).colour = BarColour();
  Notify(kSample);
}

void SetColoursDialog::OnSelect(int id) {
  if (id != kElementCombo) return;
  // The element that was current keeps the bars' colour; at opening nothing was shown yet.
  if (shown_) Work().ChartColours[current_] = BarColour();
  int index = Selection(kElementCombo);
  // With nothing selected the first element is used. The selection is written straight into the
  // control, without going through Select again.
  if (index < 0) {
    At(kElementCombo).selection = 0;
    index = 0;
  }
  // Changes only after the bars have been saved above; otherwise the old element's colour would
  // land in the new element's slot.
  current_ = index;
  shown_ = true;
  ShowElement();
}

OkResult SetColoursDialog::DoOk() {
  // Changing the element saves the one being left, so the element still on show has to be saved
  // here.
  Work().ChartColours[current_] = BarColour();
  const int radio = CheckedRadio(1);
  // Stays 0 when no radio matches, so a stored code outside 0..4 is replaced by 0 unless the user
  // picks a scheme.
  int scheme = 0;
  for (int code = 0; code < 5; ++code)
    if (kSchemeRadios[code] == radio) scheme = code;
  Work().ColourScheme = std::uint8_t(scheme);
  return Accepted();
}

// --- SETFOV ----------------------------------------------------------------------

FieldsOfViewDialog::FieldsOfViewDialog(const SettingsRecord& settings)
    : SettingsDialog("SETFOV", "Set Field of View", settings,
                     {BytesFromTo(offsetof(SettingsRecord, FovCircle1Diameter), offsetof(SettingsRecord, FovRectOn))}) {
  AddEdit(10, "Diameter (\xB0):", "Circular 1");
  AddCheck(11, "Enable", "Circular 1");
  AddEdit(12, "Diameter (\xB0):", "Circular 2");
  AddCheck(13, "Enable", "Circular 2");
  AddEdit(14, "Width (\xB0):", "Rectangular");
  AddEdit(15, "Height (\xB0):", "Rectangular");
  AddCheck(16, "Enable", "Rectangular");
  const SettingsRecord& s = Work();
  ShowReal(10, s.FovCircle1Diameter, 3);
  ShowReal(12, s.FovCircle2Diameter, 3);
  ShowReal(14, s.FovRectWidth, 3);
  ShowReal(15, s.FovRectHeight, 3);
  ShowCheck(11, s.FovCircle1On);
  ShowCheck(13, s.FovCircle2On);
  ShowCheck(16, s.FovRectOn);
}

OkResult FieldsOfViewDialog::DoOk() {
  SettingsRecord& s = Work();
  s.FovCircle1On = Checked(11);
  s.FovCircle2On = Checked(13);
  s.FovRectOn = Checked(16);
  // The two arrays run in parallel: entry i of fields receives the value typed in control ids[i],
  // so they must keep the same order.
  Float48* const fields[4] = {&s.FovCircle1Diameter, &s.FovCircle2Diameter, &s.FovRectWidth, &s.FovRectHeight};
  const int ids[4] = {10, 12, 14, 15};
  for (int i = 0; i < 4; ++i) {
    // All four sizes are checked, even those whose switch is off. A refusal at the third leaves
    // the switches and the first two sizes already written to Work().
    const auto value = ReadNumberField(ids[i], NumberKind::Real, 0.05L, 10.0L);
    if (!value) return Refused(ids[i]);
    *fields[i] = *value;
  }
  return Accepted();
}

// --- CHARTSETUP ------------------------------------------------------------------

ChartSetupDialog::ChartSetupDialog(const SettingsRecord& settings)
    : SettingsDialog("CHARTSETUP", "Chart Setup", settings,
                     {BytesFromTo(offsetof(SettingsRecord, PrintUseFonts), offsetof(SettingsRecord, PrintScale) + 5)}) {
  AddRadio(9, "Standard Title", 1, "Title");
  AddRadio(10, "Custom Title:", 1, "Title");
  AddEdit(kTitleEdit, {}, "Title");
  AddCheck(3, "Legend Box", "Boxes");
  AddCheck(4, "Title Box", "Boxes");
  AddCheck(13, "Use Fonts", "Boxes");
  AddEdit(5, "Left:", "Borders (inches)");
  AddEdit(6, "Right:", "Borders (inches)");
  AddEdit(7, "Top:", "Borders (inches)");
  AddEdit(8, "Bottom:", "Borders (inches)");
  AddEdit(12, "Scale Factor:", "Boxes");
  for (int i = 0; i < 7; ++i) AddEdit(kFirstNote + i, "Line " + std::to_string(i + 1) + ":", "Legend Notes");

  const SettingsRecord& s = Work();
  SetChecked(s.PrintStandardTitle ? 9 : 10, true);
  ShowText(kTitleEdit, s.PrintTitle.Str());
  ShowCheck(3, s.PrintLegendBox);
  ShowCheck(4, s.PrintTitleBox);
  ShowCheck(13, s.PrintUseFonts);
  // Controls 5 to 8 map to PrintBorders[0] to [3] as left, right, top and bottom; DoOk uses the
  // same mapping.
  for (int i = 0; i < 4; ++i) ShowReal(5 + i, s.PrintBorders[i], 3);
  ShowReal(12, s.PrintScale, 2);
  for (int i = 0; i < 7; ++i) ShowText(kFirstNote + i, s.PrintLegendNotes[i].Str());
}

OkResult ChartSetupDialog::DoOk() {
  SettingsRecord& s = Work();
  s.PrintLegendBox = Checked(3);
  s.PrintTitleBox = Checked(4);
  s.PrintUseFonts = Checked(13);
  // Radio 9 alone decides this, so choosing the custom title, radio 10, stores false. The custom
  // text is saved in either case.
  s.PrintStandardTitle = Checked(9);
  // The title field hands over up to 255 characters; the record keeps 80, a note 79.
  s.PrintTitle.Assign(ReadTextField(kTitleEdit, 255).substr(0, 80));
  for (int i = 0; i < 7; ++i) s.PrintLegendNotes[i].Assign(ReadTextField(kFirstNote + i, 79));
  // The texts and switches above cannot refuse, whereas the four borders and the scale can. The
  // first bad number ends the loop and is reported by its own control id, with the earlier values
  // already in Work().
  for (int i = 0; i < 4; ++i) {
    const auto border = ReadNumberField(5 + i, NumberKind::Real, 0, 10);
    if (!border) return Refused(5 + i);
    s.PrintBorders[i] = *border;
  }
  const auto scale = ReadNumberField(12, NumberKind::Real, 0.5L, 2.0L);
  if (!scale) return Refused(12);
  s.PrintScale = *scale;
  return Accepted();
}

}  // namespace yot
