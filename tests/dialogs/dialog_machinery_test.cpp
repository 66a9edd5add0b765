// The dialog machinery: number fields and their refusal, the field texts, the working
// copy, radio groups, scroll bars and the list dialog.
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/chart_dialogs.h"
#include "dialogs/list_dialog.h"
#include "settings/settings_defaults.h"

namespace yot {
namespace {

TEST(ParseNumber, WholeAndRealFieldsConvertOnlyCompleteNumbers) {
  struct Case {
    const char* text;
    NumberKind kind;
    bool ok;
    long double value;
  };
  // Whole fields take the signed 16-bit range, so 32767 passes and 32768 does not; the
  // twenty-digit entry must be refused too and not wrap round. A decimal point or an exponent
  // refuses a whole field, while 1e2 is 100 in a real one. The words inf and nan are refused,
  // though the C library's conversions accept them.
  const Case cases[] = {
      {"12", NumberKind::Whole, true, 12},        {" -7 ", NumberKind::Whole, true, -7},
      {"+4", NumberKind::Whole, true, 4},         {"32767", NumberKind::Whole, true, 32767},
      {"-32768", NumberKind::Whole, true, -32768}, {"32768", NumberKind::Whole, false, 0},
      {"99999999999999999999", NumberKind::Whole, false, 0},
      {"12.0", NumberKind::Whole, false, 0},      {"1e2", NumberKind::Whole, false, 0},
      {"", NumberKind::Whole, false, 0},          {"-", NumberKind::Whole, false, 0},
      {"0.5", NumberKind::Real, true, 0.5L},      {"-12.25", NumberKind::Real, true, -12.25L},
      {"+3", NumberKind::Real, true, 3},          {"4.", NumberKind::Real, true, 4},
      {".5", NumberKind::Real, true, 0.5L},       {"1e2", NumberKind::Real, true, 100},
      {"12abc", NumberKind::Real, false, 0},      {"1,5", NumberKind::Real, false, 0},
      {"inf", NumberKind::Real, false, 0},        {"nan", NumberKind::Real, false, 0},
      {"  ", NumberKind::Real, false, 0},
  };
  for (const Case& c : cases) {
    const auto v = ParseNumber(c.text, c.kind);
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    // The value is read only when there is one; in rows that expect a refusal the 0 is a filler
    // and is not compared.
    if (c.ok && v) EXPECT_EQ(*v, c.value) << c.text;
  }
}

TEST(FieldTexts, RealsWithTheirDecimalsAndNoLeadingBlanks) {
  EXPECT_EQ(RealFieldText(45, 1), "45.0");
  EXPECT_EQ(RealFieldText(0.05L, 3), "0.050");
  // -2.25 is exact in binary, so this is a true tie between -2.2 and -2.3.
  EXPECT_EQ(RealFieldText(-2.25L, 1), "-2.2") << "ties to even";
  EXPECT_EQ(WholeFieldText(7), "7");
}

// value typed, accepted, source
struct RangeCase {
  const char* text;
  bool accepted;
};
TEST(FieldSizeDialog, RangeEndsAreInsideAndJustBeyondAreRefused) {
  const RangeCase cases[] = {{"0.5", true}, {"180", true}, {"45.3", true}, {"0.49", false},
                             {"180.1", false}, {"abc", false}, {"", false}};
  for (const RangeCase& c : cases) {
    SettingsRecord s = DefaultSettings();
    // A new dialog for each entry, so the single beep counted below belongs to this refusal alone.
    FieldSizeDialog d(s);
    d.SetText(FieldSizeDialog::kFieldSizeEdit, c.text);
    const OkResult r = d.Ok();
    EXPECT_EQ(r.accepted, c.accepted) << c.text;
    if (c.accepted) continue;
    EXPECT_EQ(r.refusedField, FieldSizeDialog::kFieldSizeEdit);
    EXPECT_EQ(d.FocusField(), FieldSizeDialog::kFieldSizeEdit);
    EXPECT_EQ(d.SelectedField(), FieldSizeDialog::kFieldSizeEdit);
    EXPECT_EQ(d.Beeps(), 1) << "one beep, no message box";
    EXPECT_EQ(d.Text(FieldSizeDialog::kFieldSizeEdit), c.text) << "the entry stays as typed";
  }
}

TEST(FieldSizeDialog, FillsWithOneDecimalAndStoresOnlyItsField) {
  SettingsRecord s = DefaultSettings();
  s.FieldSize = 45;
  FieldSizeDialog d(s);
  EXPECT_EQ(d.Text(FieldSizeDialog::kFieldSizeEdit), "45.0");
  EXPECT_EQ(d.Text(FieldSizeDialog::kRangeLabel), "(0.5 to 180 degrees)");
  EXPECT_EQ(d.Caption(), "Field Size");
  // Everything else of the copy is changed behind the dialog's back: Store must not
  // carry it into the settings.
  d.Work().StarsOn = !s.StarsOn;
  d.SetText(FieldSizeDialog::kFieldSizeEdit, "12.5");
  ASSERT_TRUE(d.Ok());
  SettingsRecord target = s;
  d.Store(target);
  EXPECT_EQ(static_cast<long double>(target.FieldSize), 12.5L);
  // With its own field put back, the target must match the starting record byte for byte, which
  // also catches the changed StarsOn.
  target.FieldSize = s.FieldSize;
  EXPECT_EQ(std::memcmp(&target, &s, sizeof s), 0);
}

TEST(FieldSizeDialog, ARefusalThenACorrectionIsAccepted) {
  SettingsRecord s = DefaultSettings();
  FieldSizeDialog d(s);
  d.SetText(FieldSizeDialog::kFieldSizeEdit, "200");
  EXPECT_FALSE(d.Ok());
  d.SetText(FieldSizeDialog::kFieldSizeEdit, "90");
  EXPECT_TRUE(d.Ok());
  // A successful OK clears the focus request left by the refusal before it.
  EXPECT_EQ(d.FocusField(), 0);
  // OK alone writes the value into the working copy; Store is the separate step that carries it to
  // the settings.
  EXPECT_EQ(static_cast<long double>(d.Work().FieldSize), 90);
}

TEST(WorkingCopy, StoresOnlyItsRanges) {
  SettingsRecord s = DefaultSettings();
  // One range is given by its end bytes, both included, the other by the field's name.
  // StarMagLimit takes the six bytes 115 to 120.
  WorkingCopy copy(s, {BytesFromTo(168, 173), YOT_FIELD_RANGE(StarMagLimit)});
  // The whole copy is overwritten, so a byte that Store takes from outside the two ranges shows up
  // in the target.
  std::memset(copy.Record().Bytes(), 0x5A, sizeof(SettingsRecord));
  SettingsRecord target = s;
  copy.StoreInto(target);
  for (std::size_t i = 0; i < sizeof(SettingsRecord); ++i) {
    const bool edited = (i >= 168 && i <= 173) || (i >= 115 && i < 121);
    EXPECT_EQ(target.Bytes()[i], edited ? 0x5A : s.Bytes()[i]) << i;
  }
}

TEST(ListDialogModel, SelectsTheBufferTextAndReturnsRowAndText) {
  // Halley is listed twice, at rows 1 and 3, so the text cannot tell the entries apart and the
  // caller needs the row.
  const std::vector<std::string> names = {"Encke", "Halley", "Ceres", "Halley"};
  ListDialog d("COMETASTEROID", "Select Comet/Asteroid", names, "Ceres");
  EXPECT_EQ(d.Selection(kListBox), 2);
  d.Select(kListBox, 3);
  ASSERT_TRUE(d.Ok());
  EXPECT_EQ(d.ChosenText(), "Halley");
  EXPECT_EQ(d.ChosenRow(), 3) << "the second of two entries of one name";
}

TEST(ListDialogModel, WithoutSelectionOkKeepsTheBuffer) {
  ListDialog d("SETFONTS", "Set Fonts", {"Grid Labels", "Animation Trails"}, "Not There");
  EXPECT_EQ(d.Selection(kListBox), -1);
  // OK is accepted with nothing selected. The text is then the one passed in at opening, so only
  // the row, -1, tells a caller that no entry was chosen.
  ASSERT_TRUE(d.Ok());
  EXPECT_EQ(d.ChosenText(), "Not There");
  EXPECT_EQ(d.ChosenRow(), -1);
}

TEST(ListDialogModel, AlphabeticalListsReturnTheCallersRowAndADoubleClickIsOk) {
  ListDialog d("CENTERONCONSTELLATION", "Center on Constellation", {"Orion", "Andromeda", "Lyra"}, "Lyra",
               ListOrder::Alphabetical);
  const Control* list = d.Find(kListBox);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->items, (std::vector<std::string>{"Andromeda", "Lyra", "Orion"}));
  EXPECT_EQ(d.Selection(kListBox), 1);
  // Row 2 of the sorted list is Orion, which the caller passed first, so the chosen row is 0.
  // Activate both selects the entry and ends the dialog as OK does.
  ASSERT_TRUE(d.Activate(kListBox, 2));
  EXPECT_EQ(d.ChosenText(), "Orion");
  EXPECT_EQ(d.ChosenRow(), 0);
  // The list has rows 0 to 2, so 7 is beyond its end.
  EXPECT_FALSE(d.Activate(kListBox, 7)) << "a double click off the entries does nothing";
}

TEST(ListDialogModel, NamesAreCutToFortyCharacters) {
  const std::string longName(50, 'x');
  // The name to preselect is cut like the entries. If it kept its 50 characters it would match no
  // 40-character entry and the selection would be -1.
  ListDialog d("SETFONTS", "Set Fonts", {longName}, longName);
  EXPECT_EQ(d.Find(kListBox)->items[0].size(), 40u);
  EXPECT_EQ(d.Selection(kListBox), 0);
}

}  // namespace
}  // namespace yot
