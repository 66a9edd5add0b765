// The telescope's dialog models: General Settings with its ports, Encoder Interface
// Settings, and the alignment's altitude dialog.
#include <gtest/gtest.h>

#include "dialogs/telescope_dialogs.h"
#include "settings/settings_defaults.h"

namespace yot {
namespace {

const std::array<std::string, 4> kPorts = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyS1"};

TEST(GeneralSettingsDialogTest, ShowsAndStoresTypeDelayAndPorts) {
  SettingsRecord s = DefaultSettings();
  s.TelescopeType = 6;
  s.UpdateDelayIndex = 2;
  // The stored port counts from 1 and the radio buttons and edit fields from 0, so 3 checks the
  // button at offset 2, and the button at offset 1 is stored as 2 further down.
  s.ComPort = 3;
  GeneralSettingsDialog d(s, kPorts, {"/dev/ttyACM0", "/dev/ttyUSB3"});
  using D = GeneralSettingsDialog;
  EXPECT_EQ(d.Find(D::kTypeList)->items.size(), 10u);
  EXPECT_EQ(d.Find(D::kTypeList)->items[6], "JMI NGC-MAX");
  EXPECT_EQ(d.Selection(D::kTypeList), 6);
  EXPECT_TRUE(d.Checked(D::kFirstDelayRadio + 2));
  EXPECT_TRUE(d.Checked(D::kFirstPortRadio + 2));
  EXPECT_EQ(d.Text(D::kFirstPortEdit + 2), "/dev/ttyS0");

  // A system port chosen in the list names the checked port.
  d.SetChecked(D::kFirstPortRadio + 1, true);
  d.Select(D::kSystemPorts, 0);
  EXPECT_EQ(d.Text(D::kFirstPortEdit + 1), "/dev/ttyACM0");
  // This port is not the checked one, yet its edited name must still come back from PortNames.
  d.SetText(D::kFirstPortEdit + 3, "tcp:192.168.4.1:4030");
  d.Select(D::kTypeList, 0);
  d.SetChecked(D::kFirstDelayRadio + 3, true);
  ASSERT_TRUE(d.Ok());
  // The record starts from the defaults and not from the one given to the dialog, so the values
  // checked below can only come from Store.
  SettingsRecord out = DefaultSettings();
  d.Store(out);
  EXPECT_EQ(out.TelescopeType, 0);
  EXPECT_EQ(out.UpdateDelayIndex, 3);
  EXPECT_EQ(out.ComPort, 2);
  EXPECT_EQ(d.PortNames()[1], "/dev/ttyACM0");
  EXPECT_EQ(d.PortNames()[3], "tcp:192.168.4.1:4030");
}

TEST(GeneralSettingsDialogTest, ABadPortNameIsRefusedOnItsField) {
  SettingsRecord s = DefaultSettings();
  GeneralSettingsDialog d(s, kPorts, {});
  using D = GeneralSettingsDialog;
  for (const char* bad : {"tcp:host", "tcp:host:99999", ""}) {
    d.SetText(D::kFirstPortEdit + 2, bad);
    const OkResult r = d.Ok();
    EXPECT_FALSE(r) << bad;
    EXPECT_EQ(r.refusedField, D::kFirstPortEdit + 2) << bad;
  }
}

TEST(EncoderSettingsDialogTest, ResolutionsUpTo65535RoundedToFour) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t stored;
  };
  // The range 1024 to 65535 is tested on the number as typed, and an accepted value is then
  // rounded down to a multiple of four: 65535 gives 65532 and 8190 gives 8188.
  const Case cases[] = {
      {"65535", true, 65532}, {"40000", true, 40000}, {"1024", true, 1024}, {"8190", true, 8188},
      {"1023", false, 0},     {"65536", false, 0},    {"abc", false, 0},
  };
  for (const Case& c : cases) {
    SettingsRecord s = DefaultSettings();
    s.TelescopeType = 1;
    EncoderSettingsDialog d(s);
    EXPECT_FALSE(d.Enabled(EncoderSettingsDialog::kGuiderSoundCheck));  // types 2..4 only
    EXPECT_EQ(d.Text(EncoderSettingsDialog::kAzResolutionEdit), "32768");
    d.SetText(EncoderSettingsDialog::kAltResolutionEdit, c.text);
    d.SetChecked(EncoderSettingsDialog::kAltReverseCheck, true);
    const OkResult r = d.Ok();
    EXPECT_EQ(bool(r), c.ok) << c.text;
    if (!c.ok) {
      // The refusal names the field that was edited, so that the user can be led back to it;
      // nothing is stored from a refused dialog.
      EXPECT_EQ(r.refusedField, EncoderSettingsDialog::kAltResolutionEdit);
      continue;
    }
    SettingsRecord out = DefaultSettings();
    d.Store(out);
    EXPECT_EQ(out.AltResolution, c.stored) << c.text;
    // The azimuth field was left alone and must come through the same rounding unchanged, as 32768
    // is already a multiple of four.
    EXPECT_EQ(out.AzResolution, 32768);
    EXPECT_TRUE(out.AltReverse);
  }
  SettingsRecord s = DefaultSettings();
  s.TelescopeType = 3;
  EXPECT_TRUE(EncoderSettingsDialog(s).Enabled(EncoderSettingsDialog::kGuiderSoundCheck));
}

TEST(AltitudeEncoderDialogTest, TheButtonDecidesTheMethod) {
  using D = AltitudeEncoderDialog;
  {
    // The constructor's argument picks the radio button checked at the start. Ok stands for the "1
    // Star" button and leaves TwoStar false.
    D d(0);
    EXPECT_TRUE(d.Checked(D::kZeroRadio));
    EXPECT_EQ(d.OkCaption(), "1 Star");
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(d.Choice(), 0);
    EXPECT_FALSE(d.TwoStar());
  }
  {
    D d(90);
    EXPECT_TRUE(d.Checked(D::kNinetyRadio));
    d.SetChecked(D::kSkipRadio, true);
    // This button ends the dialog with OK by itself, with no call of Ok. The checked radio still
    // decides Choice, where "Skip" is -1, independently of the number of stars.
    d.Press(D::kTwoStarButton);
    EXPECT_TRUE(d.EndedWithOk());
    EXPECT_EQ(d.Choice(), -1);
    EXPECT_TRUE(d.TwoStar());  // "Skip" with "2 Star" is still the two-star method
  }
}

}  // namespace
}  // namespace yot
