/*
 * Holds the telescope set-up dialogs. The general and encoder dialogs show values from a settings
 * working copy and write the accepted ones back to it in DoOk, for the caller to store from the
 * byte ranges they name. The two alignment dialogs use no settings record: one keeps the encoder
 * choice and the star method in members, the other only shows a star name and waits for Continue.
 * Radio and edit controls are numbered in runs, so an index is a control id minus the first id of
 * its run.
 */
#include "dialogs/telescope_dialogs.h"

#include <cmath>

#include "base/messages.h"
#include "scope/encoders.h"
#include "scope/scope_ports.h"

namespace yot {

// Port names are not part of the edited settings ranges; they are kept in names_ beside the
// working copy. Stored indexes outside their range fall back to the first choice when shown.
GeneralSettingsDialog::GeneralSettingsDialog(const SettingsRecord& settings,
                                             const std::array<std::string, 4>& portNames,
                                             std::vector<std::string> systemPorts)
    : SettingsDialog("GENERAL", "General Settings", settings,
                     {YOT_FIELD_RANGE(TelescopeType), YOT_FIELD_RANGE(ComPort), YOT_FIELD_RANGE(UpdateDelayIndex)}),
      names_(portNames),
      systemPorts_(std::move(systemPorts)) {
  std::vector<std::string> types;
  // Messages 300 to 309 supply the ten type names in order, so list index 0 is message 300 and
  // index 9 is message 309.
  for (int m = 300; m <= 309; ++m) types.emplace_back(Message(m));
  AddList(kTypeList, std::move(types), "Telescope Interface Type");
  const char* delays[4] = {"0.1 seconds", "0.25 seconds", "0.5 seconds", "1 second"};
  for (int i = 0; i < 4; ++i) AddRadio(kFirstDelayRadio + i, delays[i], kDelayGroup, "Update Delay");
  for (int i = 0; i < 4; ++i) {
    AddRadio(kFirstPortRadio + i, "Port " + std::to_string(i + 1) + ":", kPortGroup, "Port");
    AddEdit(kFirstPortEdit + i, "", "Port", 255);
    ShowText(kFirstPortEdit + i, names_[i]);
  }
  AddList(kSystemPorts, systemPorts_, "Ports on this system");
  const int type = Work().TelescopeType;
  Select(kTypeList, type >= 0 && type < kScopeTypeCount ? type : 0);
  const int delay = Work().UpdateDelayIndex;
  SetChecked(kFirstDelayRadio + (delay >= 0 && delay <= 3 ? delay : 0), true);
  const int port = Work().ComPort;
  // ComPort counts from 1 and the radios from 0: port 3 checks the third radio, and port 0 or 5
  // checks the first.
  SetChecked(kFirstPortRadio + (port >= 1 && port <= 4 ? port - 1 : 0), true);
}

void GeneralSettingsDialog::OnSelect(int id) {
  // A port of the system chosen in the list names the checked port.
  if (id != kSystemPorts) return;
  const int i = Selection(kSystemPorts);
  const int radio = CheckedRadio(kPortGroup);
  // Nothing is copied without a selected system port or a checked port radio; CheckedRadio gives 0
  // when none is checked.
  if (i < 0 || i >= int(systemPorts_.size()) || radio == 0) return;
  SetText(kFirstPortEdit + (radio - kFirstPortRadio), systemPorts_[i]);
}

OkResult GeneralSettingsDialog::DoOk() {
  // The names are gathered in a local array, and names_ is replaced only after all four were
  // accepted, so a refused name changes neither names_ nor the working copy.
  std::array<std::string, 4> names;
  for (int i = 0; i < 4; ++i) {
    names[i] = ReadTextField(kFirstPortEdit + i, 255);
    // A name that is neither a device nor a valid tcp:HOST:PORT is refused on its field.
    if (!ParsePortName(names[i])) {
      Refuse(kFirstPortEdit + i);
      return Refused(kFirstPortEdit + i);
    }
  }
  int type = Selection(kTypeList);
  if (type < 0 || type > 9) type = 0;
  Work().TelescopeType = std::int16_t(type);
  const int delay = CheckedRadio(kDelayGroup);
  Work().UpdateDelayIndex = std::int16_t(delay ? delay - kFirstDelayRadio : 0);
  const int port = CheckedRadio(kPortGroup);
  // Reverses the mapping of the constructor: the third port radio gives 3, and no checked radio
  // gives port 1.
  Work().ComPort = std::int16_t(port ? port - kFirstPortRadio + 1 : 1);
  names_ = names;
  return Accepted();
}

EncoderSettingsDialog::EncoderSettingsDialog(const SettingsRecord& settings)
    : SettingsDialog("MICROGUIDER", "Encoder Interface Settings", settings,
                     {YOT_FIELD_RANGE(AzResolution), YOT_FIELD_RANGE(AltResolution), YOT_FIELD_RANGE(AzReverse),
                      YOT_FIELD_RANGE(AltReverse), YOT_FIELD_RANGE(ClockOn), YOT_FIELD_RANGE(TestMode),
                      YOT_FIELD_RANGE(PcSound), YOT_FIELD_RANGE(GuiderSound)}) {
  AddEdit(kAzResolutionEdit, "Resolution:", "Azimuth", 5);
  AddCheck(kAzReverseCheck, "Reverse Direction:", "Azimuth");
  AddEdit(kAltResolutionEdit, "Resolution:", "Altitude", 5);
  AddCheck(kAltReverseCheck, "Reverse Direction:", "Altitude");
  AddCheck(kClockCheck, "Clock On");
  AddCheck(kTestModeCheck, "Test Mode");
  AddCheck(kPcSoundCheck, "PC Sound");
  AddCheck(kGuiderSoundCheck, "MGIII Sound");
  const SettingsRecord& s = Work();
  ShowWhole(kAzResolutionEdit, long(s.AzResolution));
  ShowWhole(kAltResolutionEdit, long(s.AltResolution));
  ShowCheck(kAzReverseCheck, s.AzReverse);
  ShowCheck(kAltReverseCheck, s.AltReverse);
  ShowCheck(kClockCheck, s.ClockOn);
  ShowCheck(kTestModeCheck, s.TestMode);
  ShowCheck(kPcSoundCheck, s.PcSound);
  ShowCheck(kGuiderSoundCheck, s.GuiderSound);
  // The sound check can be changed only when the telescope type in the settings passes
  // IsGuiderIII; DoOk still stores its state when it is disabled.
  At(kGuiderSoundCheck).enabled = IsGuiderIII(s.TelescopeType);
}

OkResult EncoderSettingsDialog::DoOk() {
  SettingsRecord& s = Work();
  // The checks go into the working copy before the resolutions are read, so they stay there when a
  // resolution is refused.
  s.AzReverse = Checked(kAzReverseCheck);
  s.AltReverse = Checked(kAltReverseCheck);
  s.ClockOn = Checked(kClockCheck);
  s.TestMode = Checked(kTestModeCheck);
  s.PcSound = Checked(kPcSoundCheck);
  s.GuiderSound = Checked(kGuiderSoundCheck);
  // Resolutions go up to 65535: read as reals (a 16-bit whole field would refuse most of
  // them) and kept as whole counts, rounded down to a multiple of 4.
  const int edits[2] = {kAzResolutionEdit, kAltResolutionEdit};
  std::int32_t values[2];
  for (int i = 0; i < 2; ++i) {
    const auto v = ReadNumberField(edits[i], NumberKind::Real, kMinResolution, kMaxResolution);
    if (!v) return Refused(edits[i]);
    // The fraction is dropped first, then integer division drops the remainder: 8191.7 becomes
    // 8191, then 2047 times 4, which is 8188.
    values[i] = std::int32_t(std::floor(*v)) / 4 * 4;
  }
  // Both resolutions are stored only after both were accepted, so a bad altitude value does not
  // leave a new azimuth value behind.
  s.AzResolution = values[0];
  s.AltResolution = values[1];
  return Accepted();
}

AltitudeEncoderDialog::AltitudeEncoderDialog(int altEncoderChoice)
    : DialogModel("ALIGNALT", "Align Altitude (Declination) Encoder") {
  AddLabel(5, "Move altitude (declination) axis to either:");
  AddRadio(kZeroRadio, "0 degrees", 1);
  AddRadio(kNinetyRadio, "+90 degrees", 1);
  AddRadio(kSkipRadio, "Skip", 1);
  AddLabel(6, "Then select alignment method to continue.");
  AddButton(kTwoStarButton, "2 Star");
  SetOkCaption("1 Star");
  // Only 0 checks the zero radio. Every other choice, a former skip of -1 included, opens on +90
  // degrees.
  SetChecked(altEncoderChoice == 0 ? kZeroRadio : kNinetyRadio, true);
}

OkResult AltitudeEncoderDialog::DoOk() {
  const int radio = CheckedRadio(1);
  // The choice is the encoder altitude in degrees, 0 or 90, with -1 for skip; no checked radio
  // counts as 90.
  choice_ = radio == kZeroRadio ? 0 : radio == kSkipRadio ? -1 : 90;
  return Accepted();
}

void AltitudeEncoderDialog::OnPress(int id) {
  if (id != kTwoStarButton) return;
  // DoOk is called here to record the altitude choice, so that choice_ and twoStar_ are both set
  // before the dialog ends.
  DoOk();
  twoStar_ = true;
  EndWithOk();
}

AlignTelescopeDialog::AlignTelescopeDialog(const std::string& starName) : DialogModel("ALIGNSTAR", "Align Telescope") {
  AddLabel(10, "Point telescope very accurately at:");
  AddLabel(kStarLabel, starName);
  SetOkCaption("Continue");
  // Without Cancel the dialog offers only Continue, and it keeps no result of its own.
  SetHasCancel(false);
}

}  // namespace yot
