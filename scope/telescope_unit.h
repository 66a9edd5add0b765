// The telescope as the user drives it: enabling and disabling an interface, the position
// polled within the window's timer tick, the marker and Track Telescope, Move and Sync,
// the Center Scope guidance with the BGO's automatic centring, and the two control pads.
// The window answers through TelescopeHost; everything here runs in a test without Qt.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "scope/encoder_unit.h"
#include "scope/lx200.h"
#include "scope/scope_ports.h"
#include "scope/telescope_pad.h"
#include "scope/telescope_state.h"

namespace yot {

// What the Center Scope window shows.
struct CentreDisplay {
  std::string axis1, axis2;          // the remaining offsets
  std::string minutes1, minutes2;    // BGO: the fast motor's minutes, or "-----"
  std::array<bool, 2> onTarget{};
};

class TelescopeHost {
public:
  virtual ~TelescopeHost() = default;
  virtual MessageSink& Messages() = 0;
  virtual void Beep() = 0;
  virtual void SetWaitCursor(bool busy) = 0;
  // The platform's link for a port name; nothing when it cannot be opened.
  virtual std::unique_ptr<ByteLink> OpenLink(const PortAddress& address, int baud) = 0;
  // The port name of ComPort n (1..4) from the profile.
  virtual std::string PortName(int comPort) = 0;
  virtual AlignmentUi& Alignment() = 0;
  // The settings changed (toggles, alignment choices): the configuration needs saving.
  virtual void SettingsChanged() = 0;
  virtual void MenusChanged() = 0;
  virtual void RedrawChart() = 0;
  // Track Telescope has just put the chart centre on the telescope (before the redraw).
  virtual void ChartCentredOnTelescope() {}
  // The marker at a J2000 position, or none; false when the position is off the chart.
  virtual bool ShowMarker(std::optional<Equatorial> j2000) = 0;
  // Tool windows. Opening one that is open keeps it.
  virtual void ShowCoordinates(bool open) = 0;
  virtual void SetCoordinates(const std::string& line1, const std::string& line2) = 0;
  virtual void ShowPad(bool open, bool bgo) = 0;
  virtual bool OpenCentreWindow(bool bgo) = 0;
  virtual void CloseCentreWindow() = 0;
  virtual bool CentreWindowOpen() = 0;
  virtual void SetCentreDisplay(const CentreDisplay& display) = 0;
};

// Polls in a row that failed before the telescope counts as not answering, and the
// interval it is then polled at: a pulled cable leaves the window responsive.
constexpr int kFailedPollsBeforeBackOff = 3;
constexpr int kBackOffPollMs = 5000;
// Shown in the coordinates window while the telescope does not answer.
constexpr const char* kNoAnswerText = "No answer from the telescope";

class TelescopeUnit {
public:
  TelescopeUnit(TelescopeHost& host, SettingsRecord& settings, ScopeClock& clock, std::string syncFilePath);
  ~TelescopeUnit();

  TelescopeState State() const { return state_; }
  bool Enabled() const { return state_ != TelescopeState::Off; }
  EncoderModel& Model() { return model_; }
  const std::optional<Equatorial>& Position() const { return position_; }
  bool Answering() const { return failedPolls_ < kFailedPollsBeforeBackOff; }
  int PollIntervalMs() const;
  // The menu as the state has it.
  std::vector<ScopeMenuItem> MenuItems() const { return TelescopeMenuItems(settings_, state_); }

  // Command 246.
  void ToggleInterface();
  // Move the telescope to a J2000 position (the chart centre, a found object, the
  // Identify window's object): a slew, or the Center Scope guidance at the next poll.
  void MoveTo(Equatorial j2000);
  // Sync on a J2000 position; shows the communication error itself.
  void SyncOn(Equatorial j2000);
  void SetTelescopeTime();
  void SetTelescopeSite();
  void SetInterfaceResolution();
  // Key B, and the Center Scope window's "*".
  void Acknowledge(bool fromWindow);
  // The Center Scope window's OK or its closing.
  void CentreWindowClosed();
  // Toggles of the display switches that need the state.
  void ShowCoordinatesChanged();
  void ControlChanged();
  void ShowPositionChanged();
  // Disables the interface (the settings are replaced, the program ends).
  void Disable();

  // The timer tick: polls when the interval has passed.
  void Tick();

  // The control pad of the enabled interface (LX200 or BGO), while it is open.
  ControlPad* Pad() { return pad_.get(); }
  void PadOpened();
  void PadClosed();

private:
  bool OpenPort(int baud);
  void ClosePort();
  void EnableLx200();
  void EnableEncoders();
  void EnablePositionDevice();
  void DisableTo();
  void Poll();
  void PollLx200();
  void PollEncoders();
  void PollPositionDevice();
  void OpenRequestedCentreWindow(bool motors);
  void MarkerAndTracking(const Equatorial& j2000);
  void ShowPositionTexts(const Equatorial& j2000);
  void Centring(const AxisAngles* angles, const Equatorial& j2000);
  void AutoCentre(long double dDecDegrees, long double dRaDegrees);
  void MotorCommand(int axis, char command);
  void StopMotors();
  void PollFailed();

  TelescopeHost& host_;
  SettingsRecord& settings_;
  ScopeClock& clock_;
  std::string syncFilePath_;
  TelescopeState state_ = TelescopeState::Off;
  std::unique_ptr<ByteLink> byteLink_;
  std::unique_ptr<SerialLink> link_;
  std::unique_ptr<Lx200> lx200_;
  std::unique_ptr<EncoderUnit> encoders_;
  EncoderModel model_;
  std::unique_ptr<ControlPad> pad_;

  int pollIntervalMs_ = 1000;
  std::int64_t lastPollMs_ = 0;
  int failedPolls_ = 0;
  std::optional<Equatorial> position_;
  bool markerShown_ = false;

  Equatorial target_{};
  bool centringRequested_ = false;
  std::array<bool, 2> centringActive_{};
  std::array<bool, 2> onTarget_{};
  bool guiderSoundOn_ = false;
  bool autoCentring_ = false;
  bool manualMove_ = false;  // the BGO pad runs a motor
  std::array<char, 2> lastMotor_{' ', ' '};
  std::int64_t settleStartMs_ = -1;
  long double degreesPerCount_[2] = {360.0L / kDefaultResolution, 360.0L / kDefaultResolution};

  friend class ControlPad;
};

}  // namespace yot
