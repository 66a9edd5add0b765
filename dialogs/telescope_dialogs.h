// The telescope's dialogs, each a model: General Settings (the interface type, the poll
// interval and the four ports with their names), Encoder Interface Settings, and the two
// dialogs of the alignment.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dialogs/settings_dialog.h"

namespace yot {

// "GENERAL" "General Settings": the type list (messages 300..309), the update delay, the
// port (1..4) and the names of the four ports, with the ports the system has.
class GeneralSettingsDialog : public SettingsDialog {
public:
  static constexpr int kTypeList = 100;
  static constexpr int kFirstDelayRadio = 110;  // 110..113: 0.1, 0.25, 0.5, 1 second
  static constexpr int kFirstPortRadio = 120;   // 120..123: ports 1..4
  static constexpr int kFirstPortEdit = 130;    // 130..133: their names
  static constexpr int kSystemPorts = 140;      // the ports the system has; a choice names the port
  static constexpr int kDelayGroup = 1, kPortGroup = 2;
  GeneralSettingsDialog(const SettingsRecord& settings, const std::array<std::string, 4>& portNames,
                        std::vector<std::string> systemPorts);
  // After OK: the port names as edited.
  const std::array<std::string, 4>& PortNames() const { return names_; }

protected:
  OkResult DoOk() override;
  void OnSelect(int id) override;

private:
  std::array<std::string, 4> names_;
  std::vector<std::string> systemPorts_;
};

// "MICROGUIDER" "Encoder Interface Settings".
class EncoderSettingsDialog : public SettingsDialog {
public:
  static constexpr int kAzResolutionEdit = 10, kAzReverseCheck = 11;
  static constexpr int kAltResolutionEdit = 20, kAltReverseCheck = 21;
  static constexpr int kClockCheck = 30, kTestModeCheck = 31, kPcSoundCheck = 32, kGuiderSoundCheck = 33;
  explicit EncoderSettingsDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;
};

// "Align Altitude (Declination) Encoder": the axis at 0 or +90 degrees, or "Skip"; OK is
// "1 Star", button 21 "2 Star".
class AltitudeEncoderDialog : public DialogModel {
public:
  static constexpr int kZeroRadio = 10, kNinetyRadio = 11, kSkipRadio = 12, kTwoStarButton = 21;
  explicit AltitudeEncoderDialog(int altEncoderChoice);
  // After the dialog ended: 0, 90 or −1, and the method of the button.
  int Choice() const { return choice_; }
  bool TwoStar() const { return twoStar_; }

protected:
  OkResult DoOk() override;
  void OnPress(int id) override;

private:
  int choice_ = 90;
  bool twoStar_ = false;
};

// "Align Telescope": the star to point at, and "Continue".
class AlignTelescopeDialog : public DialogModel {
public:
  static constexpr int kStarLabel = 11;
  explicit AlignTelescopeDialog(const std::string& starName);

protected:
  OkResult DoOk() override { return Accepted(); }
};

}  // namespace yot
