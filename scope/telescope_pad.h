// The two control pads: the LX200's (directions, four rates, focus, pulse) and the
// Micro-Guider III/BGO's (directions at 30x or 5x, focus, pulse). A running move shows its
// letter between "<" and ">".
#pragma once

#include <array>
#include <string>

namespace yot {

class TelescopeUnit;

enum PadDirection : int { PadNorth = 0, PadSouth = 1, PadEast = 2, PadWest = 3 };
// LX200 rates; the BGO has 30x (0) and 5x (1).
enum PadRate : int { RateSlew = 0, RateFind = 1, RateCenter = 2, RateGuide = 3 };
// LX200 focus radio buttons: none, "Focus S", "Focus F".
enum PadFocus : int { FocusNone = 0, FocusSlow = 1, FocusFast = 2 };

class ControlPad {
public:
  ControlPad(TelescopeUnit& unit, bool bgo);

  bool Bgo() const { return bgo_; }
  // The pad opens: the LX200 pad selects "Center" and sends its rate.
  void Open();
  void Press(PadDirection direction);
  void SetRate(int rate);
  // LX200: "Focus S" or "Focus F". BGO: the "Focus" check box (any non-zero value on).
  void SetFocus(int focus);
  void SetPulse(bool on);
  // Closing the pad stops what it moved.
  void Close();

  std::string Caption(PadDirection direction) const;
  int Rate() const;
  int Focus() const;
  bool Pulse() const;
  bool Running(PadDirection direction) const { return running_[direction]; }
  bool AnyRunning() const { return running_[0] || running_[1] || running_[2] || running_[3]; }

private:
  void PressLx200(PadDirection d);
  void PressBgo(PadDirection d);
  char BgoCharacter(PadDirection d) const;
  void Send(const std::string& text);
  bool FocusMode() const;

  TelescopeUnit& unit_;
  bool bgo_;
  int rate_ = RateCenter;
  int focus_ = FocusNone;
  bool pulse_ = false;
  std::array<bool, 4> running_{};
};

}  // namespace yot
