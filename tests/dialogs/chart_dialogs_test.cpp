// The chart display dialogs on their working copies: fill, edit, OK (the order of the
// checks and which field a refusal falls on) and what reaches the settings.
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/chart_dialogs.h"
#include "settings/settings_defaults.h"

namespace yot {
namespace {

// After OK and Store, the settings differ from `before` only inside the given bytes.
void ExpectOnlyChanged(const SettingsRecord& before, const SettingsRecord& after, std::size_t first,
                       std::size_t last) {
  // Both ends belong to the permitted range, and bytes inside it are not compared at all. The
  // ASSERT stops at the first stray byte but leaves only this helper, so the calling test goes on.
  for (std::size_t i = 0; i < sizeof(SettingsRecord); ++i)
    if (i < first || i > last) ASSERT_EQ(before.Bytes()[i], after.Bytes()[i]) << "byte " << i;
}

TEST(CheckBoxDialogs, EachBoxShowsAndStoresItsByteInOrder) {
  struct Case {
    // A factory, because the cases build different dialog types and each round needs a fresh one
    // on its own record.
    std::function<std::unique_ptr<SettingsDialog>(const SettingsRecord&)> make;
    int firstCheck;
    std::size_t firstByte;
    int count;
  };
  const Case cases[] = {
      {[](const SettingsRecord& s) { return std::make_unique<DeepSkyDialog>(s); }, 3, 129, 11},
      {[](const SettingsRecord& s) { return std::make_unique<LinesPointsDialog>(s); }, 3, 168, 6},
  };
  for (const Case& c : cases) {
    // Just one box is cleared per round. Clearing them all at once would hide two boxes that had
    // swapped their bytes.
    for (int k = 0; k < c.count; ++k) {
      SettingsRecord s = DefaultSettings();
      for (int i = 0; i < c.count; ++i) s.Bytes()[c.firstByte + std::size_t(i)] = 7;  // non-zero is checked
      auto d = c.make(s);
      for (int i = 0; i < c.count; ++i) ASSERT_TRUE(d->Checked(c.firstCheck + i));
      d->SetChecked(c.firstCheck + k, false);
      ASSERT_TRUE(d->Ok());
      // The copy still holds the 7s, so finding 1 in the checked bytes shows that Store wrote each
      // of them and reduced non-zero to 1.
      SettingsRecord after = s;
      d->Store(after);
      for (int i = 0; i < c.count; ++i)
        EXPECT_EQ(after.Bytes()[c.firstByte + std::size_t(i)], i == k ? 0 : 1) << d->Resource() << " " << i;
      // The last byte is inclusive: 129 + 11 - 1 = 139 for the first dialog, 168 + 6 - 1 = 173 for
      // the second.
      ExpectOnlyChanged(s, after, c.firstByte, c.firstByte + std::size_t(c.count) - 1);
    }
  }
}

TEST(LabelsDialog, TheFirstFailingFieldTakesTheFocus) {
  struct Case {
    const char* star;
    const char* deepSky;
    const char* field;
    int refused;  // 0: accepted
  };
  // The first row breaks all three limits and falls on the star field; the second mends that one
  // and falls on the deep-sky field. The accepted rows sit on the range ends: 0 to 16 for stars, 0
  // to 20 for deep sky, 0.5 to 180 for the field.
  const Case cases[] = {
      {"16.5", "21", "0.1", LabelsDialog::kStarLimitEdit},
      {"16", "21", "0.1", LabelsDialog::kDeepSkyLimitEdit},
      {"0", "20", "0.49", LabelsDialog::kMaxFieldEdit},
      {"-0.1", "0", "0.5", LabelsDialog::kStarLimitEdit},
      {"0", "0", "180", 0},
      {"16", "20", "0.5", 0},
  };
  for (const Case& c : cases) {
    LabelsDialog d(DefaultSettings());
    d.SetText(LabelsDialog::kStarLimitEdit, c.star);
    d.SetText(LabelsDialog::kDeepSkyLimitEdit, c.deepSky);
    d.SetText(LabelsDialog::kMaxFieldEdit, c.field);
    const OkResult r = d.Ok();
    EXPECT_EQ(r.accepted, c.refused == 0) << c.star << " " << c.deepSky << " " << c.field;
    EXPECT_EQ(r.refusedField, c.refused);
    // Zero stands for no field, so an accepted entry leaves no focus request and no beep.
    EXPECT_EQ(d.FocusField(), c.refused);
    EXPECT_EQ(d.Beeps(), c.refused ? 1 : 0);
  }
}

TEST(LabelsDialog, OptionsMapToTheirBytesAndTheRadiosToOneByteEach) {
  SettingsRecord s = DefaultSettings();
  // All options start off, so that each byte found set afterwards can be traced to one of the
  // clicks below.
  for (auto& b : s.LabelOptions) b = false;
  s.LabelOptions[LabelStarNames] = true;
  LabelsDialog d(s);
  EXPECT_TRUE(d.Checked(10));
  EXPECT_FALSE(d.Checked(11));
  // Names and Bayer/Flamsteed are radios of one group but own a byte each, so choosing one must
  // also clear the other's byte on Store.
  d.SetChecked(11, true);
  EXPECT_FALSE(d.Checked(10)) << "one group";
  d.SetChecked(45, true);  // Date/Time of planets and orbits: byte 208
  d.SetChecked(26, true);  // Label only Messiers: byte 201
  ASSERT_TRUE(d.Ok());
  SettingsRecord after = s;
  d.Store(after);
  // The 26 options lie at bytes 188 to 213; index 20 is byte 208 and index 13 is byte 201.
  for (int i = 0; i < 26; ++i) {
    const bool on = i == LabelStarBayerFlamsteed || i == LabelBodyDateTime || i == LabelOnlyMessiers;
    EXPECT_EQ(bool(after.LabelOptions[i]), on) << "offset " << 188 + i;
  }
  EXPECT_EQ(d.Text(LabelsDialog::kMaxFieldEdit), RealFieldText(s.LabelMaxField, 1));
}

TEST(PlanetsDialog, TheThreeButtonsSetShownFlagsAndReloadAllBoxes) {
  SettingsRecord s = DefaultSettings();
  for (int i = 0; i < 8; ++i) {
    s.PlanetShown[i] = false;
    s.PlanetLabelled[i] = true;
  }
  PlanetsDialog d(s);
  // The planets are counted from Mercury as 0, without the Earth, so the naked-eye ones, Mercury
  // to Saturn, are indices 0 to 4.
  const int mars = 2;
  // An edit made before a button press is lost, since the button fills the label boxes again as
  // well as the shown boxes.
  d.SetChecked(PlanetsDialog::kFirstLabelled + mars, false);
  d.Press(PlanetsDialog::kNakedEye);
  EXPECT_TRUE(d.Checked(PlanetsDialog::kFirstLabelled + mars)) << "back to its value at opening";
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d.Checked(PlanetsDialog::kFirstShown + i), i < 5) << i;
  d.Press(PlanetsDialog::kAllOn);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(d.Checked(PlanetsDialog::kFirstShown + i));
  d.Press(PlanetsDialog::kAllOff);
  // These two edits come after the last button press, so nothing reloads the boxes before OK and
  // both must reach the settings.
  d.SetChecked(PlanetsDialog::kFirstShown + 7, true);
  d.SetChecked(PlanetsDialog::kFirstLabelled + 0, false);
  ASSERT_TRUE(d.Ok());
  SettingsRecord after = s;
  d.Store(after);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(bool(after.PlanetShown[i]), i == 7);
    EXPECT_EQ(bool(after.PlanetLabelled[i]), i != 0);
  }
}

TEST(MagnitudeLimitsDialog, AStarLimitBeyondTheBarIsPulledToItsEnd) {
  SettingsRecord s = DefaultSettings();
  // The bar counts tenths of a magnitude and ends at 100 here, so 12.0 would be position 120.
  // Opening the dialog and pressing OK is enough to bring the stored limit down to 10.0.
  s.StarMagLimit = 12.0L;
  MagnitudeLimitsDialog d(s, false);
  EXPECT_EQ(d.Position(MagnitudeLimitsDialog::kStarBar), 100);
  EXPECT_EQ(d.Text(MagnitudeLimitsDialog::kStarText), "10.0");
  ASSERT_TRUE(d.Ok());
  SettingsRecord after = s;
  d.Store(after);
  EXPECT_EQ(static_cast<long double>(after.StarMagLimit), 10.0L);
}

TEST(MagnitudeLimitsDialog, WithCatalogueStarsTheBarEditsTheirLimit) {
  SettingsRecord s = DefaultSettings();
  s.StarMagLimit = 8.0L;
  s.GscMagLimit = 14.0L;
  s.StarBrightness = 1;
  // The second argument switches the star bar to the catalogue limit: its end moves from 100 to
  // 160 and it opens at 14.0, position 140.
  MagnitudeLimitsDialog d(s, true);
  EXPECT_EQ(d.Find(MagnitudeLimitsDialog::kStarBar)->group, "Stars (HGSC)");
  EXPECT_EQ(d.Find(MagnitudeLimitsDialog::kStarBar)->maximum, 160);
  EXPECT_TRUE(d.Checked(9));
  // Scroll codes: line ±1, page ±10, thumb to its position; each label follows.
  struct Step {
    ScrollAction action;
    int thumb;
    int expected;
  };
  // The steps run on one dialog, each from where the last one stopped: 140 + 1 = 141, then 151,
  // then 161 held at 160, then 159 and 149. A thumb position replaces the value whatever it was.
  const Step steps[] = {{ScrollAction::LineRight, 0, 141}, {ScrollAction::PageRight, 0, 151},
                        {ScrollAction::PageRight, 0, 160}, {ScrollAction::LineLeft, 0, 159},
                        {ScrollAction::PageLeft, 0, 149},  {ScrollAction::ThumbTrack, 12, 12},
                        {ScrollAction::ThumbPosition, 155, 155}};
  for (const Step& step : steps) {
    d.Scroll(MagnitudeLimitsDialog::kStarBar, step.action, step.thumb);
    EXPECT_EQ(d.Position(MagnitudeLimitsDialog::kStarBar), step.expected);
    EXPECT_EQ(d.Text(MagnitudeLimitsDialog::kStarText), RealFieldText(step.expected / 10.0L, 1));
  }
  d.Scroll(MagnitudeLimitsDialog::kDeepSkyBar, ScrollAction::ThumbPosition, 10);
  EXPECT_EQ(d.Position(MagnitudeLimitsDialog::kDeepSkyBar), 50) << "the deep-sky bar starts at 5.0";
  d.SetChecked(10, true);
  ASSERT_TRUE(d.Ok());
  SettingsRecord after = s;
  d.Store(after);
  // The last thumb position, 155, is stored as 15.5 in the catalogue limit, while the ordinary
  // star limit keeps its 8.0.
  EXPECT_EQ(static_cast<long double>(after.GscMagLimit), 15.5L);
  EXPECT_EQ(static_cast<long double>(after.StarMagLimit), 8.0L);
  EXPECT_EQ(static_cast<long double>(after.DeepSkyMagLimit), 5.0L);
  EXPECT_EQ(after.StarBrightness, 2);
}

TEST(SetColoursDialog, AnEditedElementKeepsItsColourAcrossTheCombo) {
  SettingsRecord s = DefaultSettings();
  SetColoursDialog d(s);
  EXPECT_EQ(d.Selection(SetColoursDialog::kElementCombo), 0);
  EXPECT_EQ(d.Find(SetColoursDialog::kElementCombo)->items.size(), 26u);
  EXPECT_EQ(d.Find(SetColoursDialog::kElementCombo)->items[0], "Constellation Labels");
  d.Select(SetColoursDialog::kElementCombo, ColourGrid);
  // Red is the lowest byte of the colour value; the next two bytes hold the other components,
  // which must survive the edit.
  const int red = int(s.ChartColours[ColourGrid] & 0xFF);
  EXPECT_EQ(d.Position(SetColoursDialog::kRedBar), red);
  // A page is 32 units. Paging toward the far side keeps the result between 96 and 159, so the
  // ends of the bar cannot disturb the expected value.
  d.Scroll(SetColoursDialog::kRedBar, red < 128 ? ScrollAction::PageRight : ScrollAction::PageLeft);
  const int changed = red < 128 ? red + 32 : red - 32;
  EXPECT_EQ(d.Text(SetColoursDialog::kRedText), std::to_string(changed));
  EXPECT_EQ(d.Find(SetColoursDialog::kSample)->colour, d.BarColour());
  // Leaving the element and coming back shows that the change was kept in the dialog and not only
  // on the bars.
  d.Select(SetColoursDialog::kElementCombo, ColourPlanets);
  d.Select(SetColoursDialog::kElementCombo, ColourGrid);
  EXPECT_EQ(d.Position(SetColoursDialog::kRedBar), changed);
  d.Select(SetColoursDialog::kElementCombo, -1);
  EXPECT_EQ(d.CurrentElement(), 0) << "no selection: the first element again";
  EXPECT_EQ(d.Selection(SetColoursDialog::kElementCombo), 0);
  d.SetChecked(SetColoursDialog::SchemeRadio(4), true);
  ASSERT_TRUE(d.Ok());
  SettingsRecord after = s;
  d.Store(after);
  EXPECT_EQ(after.ChartColours[ColourGrid] & 0xFF, std::uint32_t(changed));
  EXPECT_EQ(after.ChartColours[ColourGrid] & 0xFFFF00, s.ChartColours[ColourGrid] & 0xFFFF00);
  EXPECT_EQ(after.ColourScheme, 4);
  // The range is 105 bytes long: 26 colours of four bytes and the scheme byte.
  ExpectOnlyChanged(s, after, 5619, 5723);
}

TEST(SetColoursDialog, TheRadiosCarryTheSchemeCodes) {
  // Indexed by scheme code. The control numbers do not rise with the code, as scheme 1 is radio
  // 109 and scheme 3 is radio 108, so the code cannot be had by subtraction.
  const int radios[5] = {107, 109, 110, 108, 114};
  for (int scheme = 0; scheme < 5; ++scheme) {
    SettingsRecord s = DefaultSettings();
    s.ColourScheme = std::uint8_t(scheme);
    SetColoursDialog d(s);
    EXPECT_TRUE(d.Checked(radios[scheme])) << scheme;
  }
}

TEST(FieldsOfViewDialog, RangeEndsAndTheOrderOfTheFields) {
  struct Case {
    const char* texts[4];
    int refused;
  };
  // The range is 0.05 to 10 for each field. The second row has two bad entries, and the refusal
  // goes to the first of them in field order, 10 before 12.
  const Case cases[] = {
      {{"0.05", "10", "0.050", "10.000"}, 0},
      {{"0.049", "10.1", "1", "1"}, 10},
      {{"1", "10.001", "0", "1"}, 12},
      {{"1", "1", "1", "11"}, 15},
  };
  for (const Case& c : cases) {
    SettingsRecord s = DefaultSettings();
    FieldsOfViewDialog d(s);
    const int ids[4] = {10, 12, 14, 15};
    for (int i = 0; i < 4; ++i) d.SetText(ids[i], c.texts[i]);
    // Turned from whatever the default is, so the check after Store cannot pass on an unchanged
    // byte.
    d.SetChecked(16, !s.FovRectOn);
    const OkResult r = d.Ok();
    EXPECT_EQ(r.refusedField, c.refused) << c.texts[0];
    if (c.refused) continue;
    SettingsRecord after = s;
    d.Store(after);
    // 0.05 has no exact binary form, so the expected value is rounded to the record's 48-bit real
    // first; 10 is exact and needs no rounding.
    EXPECT_EQ(static_cast<long double>(after.FovCircle1Diameter), RoundToFloat48(0.05L));
    EXPECT_EQ(static_cast<long double>(after.FovRectHeight), 10);
    EXPECT_EQ(bool(after.FovRectOn), !s.FovRectOn);
    ExpectOnlyChanged(s, after, 6544, 6570);
  }
  FieldsOfViewDialog shown(DefaultSettings());
  EXPECT_EQ(shown.Text(10), RealFieldText(DefaultSettings().FovCircle1Diameter, 3));
}

TEST(ChartSetupDialog, TitleAndNotesAreCutAndNumbersReadLast) {
  SettingsRecord s = DefaultSettings();
  ChartSetupDialog d(s);
  const std::string hundred(100, 'T');
  d.SetText(ChartSetupDialog::kTitleEdit, hundred);
  // The seventh note, index 6 in the record. Notes are cut to 79 characters, the title to 80.
  d.SetText(ChartSetupDialog::kFirstNote + 6, std::string(100, 'n'));
  d.SetChecked(10, true);  // Custom Title
  d.SetText(8, "10.5");    // Bottom border out of range
  d.SetText(12, "3");      // scale out of range too: the border is read first
  // Both numbers are wrong at this point. Each OK reports one field, so the scale is refused only
  // after the border has been mended.
  OkResult r = d.Ok();
  EXPECT_EQ(r.refusedField, 8);
  d.SetText(8, "0.25");
  r = d.Ok();
  EXPECT_EQ(r.refusedField, 12);
  d.SetText(12, "0.5");
  ASSERT_TRUE(d.Ok());
  SettingsRecord after = s;
  d.Store(after);
  EXPECT_EQ(after.PrintTitle.Str(), std::string(80, 'T'));
  EXPECT_EQ(after.PrintLegendNotes[6].Str(), std::string(79, 'n'));
  // The custom title has no flag of its own here: choosing it clears the standard title flag.
  EXPECT_FALSE(after.PrintStandardTitle);
  EXPECT_EQ(static_cast<long double>(after.PrintBorders[3]), 0.25L);
  EXPECT_EQ(static_cast<long double>(after.PrintScale), 0.5L);
  ExpectOnlyChanged(s, after, 5726, 6407);
  // The record s was never stored into, so a new dialog on it shows the old scale, with two
  // decimals.
  EXPECT_EQ(ChartSetupDialog(s).Text(12), RealFieldText(s.PrintScale, 2));
}

}  // namespace
}  // namespace yot
