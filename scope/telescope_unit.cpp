/*
 * Runs the telescope interface: it opens the port, tests that the device answers, polls it for a
 * position and passes the result to the host as texts, a chart marker and centring offsets.
 * ToggleInterface picks one of three enabling paths by type, each of which sets state_ once the
 * device has answered; Tick then calls Poll, which branches on that state. MoveTo slews an LX200
 * directly, but for other devices leaves a request that the next successful poll takes up. Lx200,
 * EncoderUnit and the pad share the one link, so they must be finished with before ClosePort
 * destroys it.
 */
#include "scope/telescope_unit.h"

#include <cmath>
#include <cstdio>

#include "base/messages.h"
#include "text/format.h"

namespace yot {

namespace {

std::string Cut25(std::string text) {
  if (text.size() > 25) text.resize(25);
  return text;
}

std::string Label(int message) { return std::string(Message(message)) + ": "; }

// The cast matches %f, which takes a double; a long double would need %Lf.
std::string TwoDecimals(long double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  return buf;
}

}  // namespace

TelescopeUnit::TelescopeUnit(TelescopeHost& host, SettingsRecord& settings, ScopeClock& clock,
                             std::string syncFilePath)
    : host_(host), settings_(settings), clock_(clock), syncFilePath_(std::move(syncFilePath)) {
  model_.StartTimeBase(clock_);
}

TelescopeUnit::~TelescopeUnit() { ClosePort(); }

int TelescopeUnit::PollIntervalMs() const { return Answering() ? pollIntervalMs_ : kBackOffPollMs; }

// Closes any open port first, then fails on a port number outside 1 to kTelescopePortCount, a name
// that does not parse or a link the host cannot open. On success link_ refers to *byteLink_, and
// the caller must call ClosePort if the device then fails its test.
bool TelescopeUnit::OpenPort(int baud) {
  ClosePort();
  const int port = settings_.ComPort;
  if (port < 1 || port > kTelescopePortCount) return false;
  const auto address = ParsePortName(host_.PortName(port));
  if (!address) return false;
  byteLink_ = host_.OpenLink(*address, baud);
  if (!byteLink_) return false;
  link_ = std::make_unique<SerialLink>(*byteLink_, clock_);
  link_->waitCursor = [this](bool busy) { host_.SetWaitCursor(busy); };
  return true;
}

// Goes from user to used: lx200_ and encoders_ were built on *link_, and link_ holds a reference
// to *byteLink_. Another order would leave references to destroyed objects. Calling it with
// nothing open does no harm.
void TelescopeUnit::ClosePort() {
  lx200_.reset();
  encoders_.reset();
  link_.reset();
  if (byteLink_) byteLink_->Close();
  byteLink_.reset();
}

void TelescopeUnit::ToggleInterface() {
  const int type = settings_.TelescopeType;
  if (Enabled()) {
    Disable();
  } else if (type == TypeLx200) {
    EnableLx200();
  } else if (IsCountType(type)) {
    EnableEncoders();
  } else if (type == TypeSkyCommander || type == TypeMagellan1 || type == TypeMagellan2) {
    EnablePositionDevice();
  } else {
    return;  // the Micro-Guider III/DEV: nothing happens
  }
  // Reached after a failed attempt too, so the chart and menus are brought up to date with
  // whatever state resulted.
  host_.RedrawChart();
  host_.MenusChanged();
}

// The pad is closed first because its stop characters need the open link, and ShowPad must be
// called while state_ still tells which pad it was. ClosePort comes after the centre window is
// closed, so that CentreWindowClosed can still reach encoders_ if it is called then.
void TelescopeUnit::Disable() {
  if (!Enabled()) return;
  if (pad_) PadClosed();
  host_.ShowPad(false, state_ == TelescopeState::GuiderBgo);
  host_.ShowCoordinates(false);
  if (host_.CentreWindowOpen()) host_.CloseCentreWindow();
  state_ = TelescopeState::Off;
  centringRequested_ = false;
  autoCentring_ = false;
  ClosePort();
  if (markerShown_) host_.ShowMarker(std::nullopt);
  markerShown_ = false;
  position_.reset();
}

void TelescopeUnit::EnableLx200() {
  if (!OpenPort(9600)) {
    ShowErrorMessages(host_.Messages(), {273});
    return;
  }
  lx200_ = std::make_unique<Lx200>(*link_);
  // Cleared before the connection test, so that the test's reply sets the precision.
  lx200_->SetHighPrecision(false);
  // The first position reply doubles as the connection test.
  const auto p = lx200_->GetPosition();
  if (!p) {
    ShowLx200Error(host_.Messages());
    ClosePort();
    return;
  }
  position_ = p;
  // The stored index is clamped before use: 1 gives 250 ms, and a stray 7 becomes 3 and gives 1000
  // ms.
  pollIntervalMs_ = std::array<int, 4>{100, 250, 500, 1000}[std::clamp<int>(settings_.UpdateDelayIndex, 0, 3)];
  lastPollMs_ = clock_.SteadyMs();
  failedPolls_ = 0;
  // Set before ShowPad, since PadOpened returns without making a pad unless the state is one that
  // has a pad.
  state_ = TelescopeState::Lx200;
  if (settings_.ShowScopeCoordinates) {
    host_.ShowCoordinates(true);
    ShowPositionTexts(*p);
  }
  if (settings_.ShowScopeControl) host_.ShowPad(true, false);
}

// Checks that the box answers, then settles the alignment, by keeping an earlier one or making a
// new one. state_ stays Off until both have succeeded, so a Tick that comes during the question or
// the alignment polls nothing.
void TelescopeUnit::EnableEncoders() {
  const int type = settings_.TelescopeType;
  if (!OpenPort(9600)) {
    ShowErrorMessages(host_.Messages(), {273});
    return;
  }
  encoders_ = std::make_unique<EncoderUnit>(*link_, settings_, model_, syncFilePath_);
  if (!encoders_->Box().Query(settings_)) {
    ShowEncoderError(host_.Messages());
    ClosePort();
    return;
  }
  // An alignment still in the model from an earlier session of the interface can be kept. The BGO
  // can also restore a stored sync. In both cases the user is asked, and any answer but Yes leads
  // to a new alignment.
  bool ask = model_.aligned;
  if (!ask && type == TypeGuiderBgo) ask = encoders_->RestoreSync();
  bool keep = false;
  if (ask) {
    keep = ShowMessage(host_.Messages(), MessageLines({289, 290}), Message(291),
                       {MessageIcon::Question, MessageButtons::YesNo}) == MessageButton::Yes;
  }
  if (keep) {
    model_.aligned = true;
  } else if (!encoders_->Align(host_.Alignment())) {
    ClosePort();
    host_.SettingsChanged();  // the altitude choice may have been stored
    return;
  }
  host_.SettingsChanged();
  // Size of one encoder step in degrees, used by AutoCentre as its tolerance: 8192 steps per turn
  // give about 0.044 degrees. Index 0 serves right ascension and index 1 declination.
  degreesPerCount_[0] = 360.0L / UsableResolution(settings_.AzResolution);
  degreesPerCount_[1] = 360.0L / UsableResolution(settings_.AltResolution);
  autoCentring_ = false;
  manualMove_ = false;
  lastMotor_ = {' ', ' '};
  state_ = type == TypeGuiderBgo ? TelescopeState::GuiderBgo : TelescopeState::Encoders;
  if (settings_.ShowScopeCoordinates) host_.ShowCoordinates(true);
  if (type == TypeGuiderBgo && settings_.ShowScopeControl) host_.ShowPad(true, true);
  pollIntervalMs_ = std::array<int, 4>{100, 250, 500, 1000}[std::clamp<int>(settings_.UpdateDelayIndex, 0, 3)];
  lastPollMs_ = clock_.SteadyMs() - pollIntervalMs_ - 1;  // the first poll at the next tick
  failedPolls_ = 0;
}

// The Sky Commander is read through the encoder box and the Magellans through the LX200 class. The
// first reply just proves the connection and is not kept; the first poll supplies the position.
void TelescopeUnit::EnablePositionDevice() {
  const int type = settings_.TelescopeType;
  if (!OpenPort(BaudOfType(type))) {
    ShowErrorMessages(host_.Messages(), {273});
    return;
  }
  std::optional<Equatorial> p;
  if (type == TypeSkyCommander) {
    encoders_ = std::make_unique<EncoderUnit>(*link_, settings_, model_, syncFilePath_);
    p = encoders_->Box().SkyCommanderQuery();
  } else {
    lx200_ = std::make_unique<Lx200>(*link_);
    p = lx200_->GetPosition();
  }
  if (!p) {
    ShowEncoderError(host_.Messages());
    ClosePort();
    return;
  }
  state_ = type == TypeSkyCommander ? TelescopeState::SkyCommander : TelescopeState::Magellan;
  if (settings_.ShowScopeCoordinates) host_.ShowCoordinates(true);
  pollIntervalMs_ = std::array<int, 4>{100, 250, 500, 1000}[std::clamp<int>(settings_.UpdateDelayIndex, 0, 3)];
  // Backdated so that the next Tick polls: at an interval of 250 ms the difference is at least
  // 251, which passes the strict comparison there.
  lastPollMs_ = clock_.SteadyMs() - pollIntervalMs_ - 1;
  failedPolls_ = 0;
}

// Meant to be called repeatedly; it returns at once until the interval has passed. While disabled
// it just removes a marker that is still shown.
void TelescopeUnit::Tick() {
  if (!Enabled()) {
    if (markerShown_) host_.ShowMarker(std::nullopt);
    markerShown_ = false;
    return;
  }
  const std::int64_t now = clock_.SteadyMs();
  if (now - lastPollMs_ <= PollIntervalMs()) return;
  // Taken before the poll, so the interval runs from start to start and the time spent waiting for
  // a reply counts towards it.
  lastPollMs_ = now;
  Poll();
}

void TelescopeUnit::Poll() {
  switch (state_) {
    case TelescopeState::Lx200: PollLx200(); break;
    case TelescopeState::Encoders:
    case TelescopeState::GuiderBgo: PollEncoders(); break;
    case TelescopeState::SkyCommander:
    case TelescopeState::Magellan: PollPositionDevice(); break;
    case TelescopeState::Off: break;
  }
}

// The test for equality shows the message once per silence rather than at each failure. The poll
// methods set the count back to 0 on the first good reply.
void TelescopeUnit::PollFailed() {
  // A failed poll changes nothing on the chart; a telescope that keeps silent is said to
  // be silent and polled less often, so that the window is not held in waits.
  if (++failedPolls_ == kFailedPollsBeforeBackOff && settings_.ShowScopeCoordinates)
    host_.SetCoordinates(kNoAnswerText, "");
}

// No centring here, since MoveTo has the LX200 slew by itself.
void TelescopeUnit::PollLx200() {
  const auto p = lx200_->GetPosition();
  if (!p) {
    PollFailed();
    return;
  }
  failedPolls_ = 0;
  position_ = p;
  ShowPositionTexts(*p);
  MarkerAndTracking(*p);
}

// Takes up a request left by MoveTo. It is called after a good reading, so centring never starts
// on a silent device. A BGO being moved by hand from the pad gets a beep and the request is
// dropped.
void TelescopeUnit::OpenRequestedCentreWindow(bool motors) {
  if (!centringRequested_) return;
  const bool bgo = state_ == TelescopeState::GuiderBgo;
  if (bgo && manualMove_) {
    host_.Beep();
    centringRequested_ = false;
    host_.CloseCentreWindow();
    return;
  }
  // If the host does not open the window the request stays set, and the next good poll tries
  // again.
  if (!host_.OpenCentreWindow(bgo && motors)) return;
  centringRequested_ = false;
  centringActive_ = {true, true};
  onTarget_ = {false, false};
  if (bgo && motors) {
    autoCentring_ = true;
    lastMotor_ = {' ', ' '};
    // A negative value means that the axes are not yet settling on the target.
    settleStartMs_ = -1;
  }
}

void TelescopeUnit::PollEncoders() {
  const auto angles = encoders_->ReadAngles();
  if (!angles) {
    PollFailed();
    return;
  }
  failedPolls_ = 0;
  OpenRequestedCentreWindow(true);
  // Test mode shows the raw axis angles and stops here, so position_, the marker and the centring
  // display are not updated.
  if (settings_.TestMode) {
    if (settings_.ShowScopeCoordinates)
      host_.SetCoordinates(Cut25(Label(36) + TwoDecimals(angles->a)), Cut25(Label(37) + TwoDecimals(angles->b)));
    return;
  }
  const Equatorial p = encoders_->PositionOf(*angles);
  position_ = p;
  ShowPositionTexts(p);
  MarkerAndTracking(p);
  if (host_.CentreWindowOpen()) Centring(&*angles, p);
}

void TelescopeUnit::PollPositionDevice() {
  std::optional<Equatorial> p;
  if (state_ == TelescopeState::SkyCommander) {
    p = encoders_->Box().SkyCommanderQuery();
    // The reply is in coordinates of the present epoch, while the marker and the centring target
    // are compared in J2000.
    if (p) p = EpochToJ2000(*p, PresentEpoch(clock_));
  } else {
    p = lx200_->GetPosition();  // already J2000
  }
  if (!p) {
    PollFailed();
    return;
  }
  failedPolls_ = 0;
  OpenRequestedCentreWindow(false);
  position_ = p;
  ShowPositionTexts(*p);
  MarkerAndTracking(*p);
  if (host_.CentreWindowOpen()) Centring(nullptr, *p);
}

void TelescopeUnit::ShowPositionTexts(const Equatorial& p) {
  if (!settings_.ShowScopeCoordinates) return;
  host_.SetCoordinates(Cut25(Label(34) + HoursToHm(p.raHours)), Cut25(Label(35) + DegreesToDm(p.decDegrees)));
}

// When ShowMarker answers false and tracking is on, the chart is centred on the telescope, redrawn
// and given the marker again. The second answer is ignored, so one poll recentres at most once.
void TelescopeUnit::MarkerAndTracking(const Equatorial& p) {
  if (!settings_.ShowScopePosition) {
    if (markerShown_) host_.ShowMarker(std::nullopt);
    markerShown_ = false;
    return;
  }
  markerShown_ = true;
  if (host_.ShowMarker(p) || !settings_.TrackTelescope) return;
  settings_.CentreRa = SkyRa::FromHours(p.raHours).units;
  settings_.CentreDec = SkyDec::FromDegrees(p.decDegrees).units;
  host_.ChartCentredOnTelescope();
  host_.RedrawChart();
  host_.ShowMarker(p);
}

// Compares the telescope with target_ and reports position minus target for both axes. With a
// two-star model and encoder angles it works in axis angles, otherwise in right ascension and
// declination. Devices polled for a finished position pass null for angles and take the second
// way.
void TelescopeUnit::Centring(const AxisAngles* angles, const Equatorial& p) {
  CentreDisplay shown;
  std::array<bool, 2> within{};
  long double offsets[2] = {0, 0};  // degrees: right ascension (or A), declination (or B)
  long double dRaHours = 0, dDec = 0;
  const bool coarse = state_ == TelescopeState::SkyCommander || state_ == TelescopeState::Magellan;
  if (angles && model_.twoStarMethod) {
    const AxisAngles goal = encoders_->TargetAngles(target_);
    long double dA = angles->a - goal.a;
    // Takes the short way round the circle: 359.5 against a goal of 0.5 gives 359, which becomes
    // -1 degree and counts as within 2 degrees.
    if (dA > 180) dA -= 360;
    if (dA < -180) dA += 360;
    const long double dB = angles->b - goal.b;
    within = {std::fabs(dA) < 2.0L, std::fabs(dB) < 2.0L};
    shown.axis1 = Label(36) + TwoDecimals(dA);
    shown.axis2 = Label(37) + TwoDecimals(dB);
    offsets[0] = dA;
    offsets[1] = dB;
  } else {
    dDec = p.decDegrees - target_.decDegrees;
    dRaHours = p.raHours - target_.raHours;
    // The same wrap in hours: 23.9 against 0.1 gives 23.8, which becomes -0.2 hours. The limit of
    // 0.13333 hours is 2 degrees at 15 degrees per hour, so this is still outside.
    if (dRaHours > 12) dRaHours -= 24;
    if (dRaHours < -12) dRaHours += 24;
    within = {std::fabs(dRaHours) < 0.13333L, std::fabs(dDec) < 2.0L};
    const std::string sign = dRaHours < 0 ? "-" : "+";
    const long double a = std::fabs(dRaHours);
    shown.axis1 = Label(34) + sign + (coarse ? HoursToHmLetters(a) : HoursToHmPrecise(a));
    shown.axis2 = Label(35) + (coarse ? DegreesToDm(dDec) : DegreesToDmDecimal(dDec));
    offsets[0] = dRaHours * 15;
    offsets[1] = dDec;
  }
  // True just on the poll in which an axis comes within range, so the box's sound is switched on
  // once and not at every poll. An acknowledged axis is no longer active and cannot arrive.
  bool arrived = false;
  for (int i = 0; i < 2; ++i) {
    const bool was = onTarget_[i];
    onTarget_[i] = centringActive_[i] && within[i];
    arrived = arrived || (onTarget_[i] && !was);
  }
  const int type = settings_.TelescopeType;
  if (arrived && IsGuiderIII(type) && settings_.GuiderSound) {
    encoders_->Box().Send('B');
    guiderSoundOn_ = true;
  }
  // The sound goes off when neither axis is on target any more, by drifting away or by being
  // acknowledged.
  if (guiderSoundOn_ && !onTarget_[0] && !onTarget_[1]) {
    encoders_->Box().Send('b');
    guiderSoundOn_ = false;
  }
  if ((onTarget_[0] || onTarget_[1]) && (settings_.PcSound || coarse)) host_.Beep();
  if (state_ == TelescopeState::GuiderBgo) {
    // The offset in degrees divided by 7.5 gives the minutes shown: 3 degrees reads (0.40m).
    shown.minutes1 = autoCentring_ ? "(" + TwoDecimals(std::fabs(offsets[0]) / 7.5L) + "m)" : "-----";
    shown.minutes2 = autoCentring_ ? "(" + TwoDecimals(std::fabs(offsets[1]) / 7.5L) + "m)" : "-----";
  }
  shown.onTarget = onTarget_;
  host_.SetCentreDisplay(shown);
  // Comes after SetCentreDisplay, because AutoCentre may end the centring and close the window.
  if (state_ == TelescopeState::GuiderBgo && autoCentring_) {
    if (angles && model_.twoStarMethod) {
      // The motors follow the one-star offsets; the two-star model has none to give.
      dDec = p.decDegrees - target_.decDegrees;
      dRaHours = p.raHours - target_.raHours;
      if (dRaHours > 12) dRaHours -= 24;
      if (dRaHours < -12) dRaHours += 24;
    }
    AutoCentre(dDec, dRaHours * 15);
  }
}

void TelescopeUnit::MotorCommand(int axis, char command) {
  // The declination motor runs the other way round past the zero.
  if (model_.flipFlag) {
    if (command == 'N') command = 'S';
    else if (command == 'S') command = 'N';
    else if (command == 'n') command = 's';
    else if (command == 's') command = 'n';
  }
  // A command that is already in effect is not sent again. The comparison is made after the swap,
  // so lastMotor_ holds the characters actually sent.
  if (command == lastMotor_[axis]) return;
  lastMotor_[axis] = command;
  encoders_->Box().Send(command);
}

// Both entries are reset because the space stops both motors; otherwise MotorCommand would take a
// repeated command for one still in effect and leave that axis standing.
void TelescopeUnit::StopMotors() {
  lastMotor_ = {' ', ' '};
  encoders_->Box().Send(' ');
  link_->BusyWait(100);
}

void TelescopeUnit::AutoCentre(long double dDec, long double dRa) {
  const long double decCount = degreesPerCount_[1], raCount = degreesPerCount_[0];
  char want[2] = {' ', ' '};
  if (std::fabs(dDec) < decCount) want[1] = ' ';
  else if (dDec > 0.07L) want[1] = 'S';
  else if (dDec < -0.15L) want[1] = 'N';
  else if (dDec > decCount) want[1] = 's';
  else want[1] = 'n';
  if (std::fabs(dRa) < raCount) want[0] = ' ';
  else if (dRa > 0.15L) want[0] = 'W';
  else if (dRa < -0.07L) want[0] = 'E';
  else if (dRa > raCount) want[0] = 'w';
  else want[0] = 'e';
  // The space stops both motors: an axis that arrives stops them, and the other axis's
  // command is then sent again, so that the axis still on its way goes on (stopping both
  // for good would leave it short of the target).
  if ((want[0] == ' ' && lastMotor_[0] != ' ') || (want[1] == ' ' && lastMotor_[1] != ' ')) StopMotors();
  for (int axis = 0; axis < 2; ++axis)
    if (want[axis] != ' ') MotorCommand(axis, want[axis]);

  const std::int64_t now = clock_.SteadyMs();
  // Both axes must stay within one encoder step for more than 3000 ms without a break; leaving
  // that range starts the count afresh.
  if (std::fabs(dDec) >= decCount || std::fabs(dRa) >= raCount) {
    settleStartMs_ = -1;
    return;
  }
  if (settleStartMs_ < 0) {
    settleStartMs_ = now;
    return;
  }
  if (now - settleStartMs_ <= 3000) return;
  // Cleared before the window is closed, so that CentreWindowClosed does not send a further stop.
  // The motors already stand, since both axes wanted a stop to get here.
  autoCentring_ = false;
  for (int i = 0; i < 2; ++i)
    if (onTarget_[i]) centringActive_[i] = false;
  if (guiderSoundOn_) {
    encoders_->Box().Send('b');
    guiderSoundOn_ = false;
  }
  host_.Beep();
  host_.CloseCentreWindow();
}

// For devices other than the LX200 this just stores the target and the request. A call during
// centring replaces the target and makes both axes active again, even acknowledged ones.
void TelescopeUnit::MoveTo(Equatorial target) {
  if (state_ == TelescopeState::Off) return;
  if (state_ == TelescopeState::Lx200) {
    const SlewOutcome outcome = lx200_->Slew(target);
    if (outcome == SlewOutcome::Failed) ShowLx200Error(host_.Messages());
    else ShowSlewOutcome(host_.Messages(), outcome);
    return;
  }
  target_ = target;
  centringRequested_ = true;
  centringActive_ = {true, true};
}

// The states handled here are those for which CanSyncOnObject is true; the two must change
// together.
void TelescopeUnit::SyncOn(Equatorial target) {
  if (state_ == TelescopeState::Lx200) {
    if (!lx200_->Sync(target)) ShowLx200Error(host_.Messages());
  } else if (state_ == TelescopeState::Encoders || state_ == TelescopeState::GuiderBgo) {
    if (!encoders_->Sync(target, false, host_.Messages())) ShowEncoderError(host_.Messages());
  }
}

void TelescopeUnit::SetTelescopeTime() {
  if (state_ == TelescopeState::Lx200 && !lx200_->SetClock(settings_)) ShowLx200Error(host_.Messages());
}

void TelescopeUnit::SetTelescopeSite() {
  if (state_ == TelescopeState::Lx200 && !lx200_->SetSite(settings_)) ShowLx200Error(host_.Messages());
}

// Works just while the interface is off: it opens the port for this one command and closes it
// again whether or not the box accepted it.
void TelescopeUnit::SetInterfaceResolution() {
  if (Enabled()) return;  // the enabled interface holds the port
  if (!OpenPort(9600)) {
    ShowErrorMessages(host_.Messages(), {273});
    return;
  }
  EncoderBox box(*link_);
  if (!box.InterfaceSetResolution(UsableResolution(settings_.AzResolution), UsableResolution(settings_.AltResolution)))
    ShowEncoderError(host_.Messages());
  ClosePort();
}

// Silences the axes now on target and leaves the other active. From the window the box's sound
// stops at once; otherwise the next Centring call ends it when neither axis counts as on target.
void TelescopeUnit::Acknowledge(bool fromWindow) {
  for (int i = 0; i < 2; ++i)
    if (onTarget_[i]) centringActive_[i] = false;
  if (fromWindow && guiderSoundOn_ && encoders_) {
    encoders_->Box().Send('b');
    guiderSoundOn_ = false;
  }
}

// Closing the window during automatic centring stops the motors. encoders_ is tested because the
// port may already be closed.
void TelescopeUnit::CentreWindowClosed() {
  if (autoCentring_ && encoders_) encoders_->Box().Send(' ');
  autoCentring_ = false;
  lastMotor_ = {' ', ' '};
}

// Shows the last known position at once instead of leaving the texts empty until the next poll.
void TelescopeUnit::ShowCoordinatesChanged() {
  if (!Enabled()) return;
  host_.ShowCoordinates(settings_.ShowScopeCoordinates);
  if (settings_.ShowScopeCoordinates && position_) ShowPositionTexts(*position_);
}

void TelescopeUnit::ControlChanged() {
  if (state_ == TelescopeState::Lx200 || state_ == TelescopeState::GuiderBgo)
    host_.ShowPad(settings_.ShowScopeControl, state_ == TelescopeState::GuiderBgo);
}

void TelescopeUnit::ShowPositionChanged() {
  if (!Enabled()) return;
  if (!settings_.ShowScopePosition) {
    host_.ShowMarker(std::nullopt);
    markerShown_ = false;
  } else if (position_) {
    // Uses the last position, and with tracking on may recentre the chart straight away.
    MarkerAndTracking(*position_);
  }
}

void TelescopeUnit::PadOpened() {
  if (state_ != TelescopeState::Lx200 && state_ != TelescopeState::GuiderBgo) return;
  pad_ = std::make_unique<ControlPad>(*this, state_ == TelescopeState::GuiderBgo);
  pad_->Open();
}

// Close runs before the pad is destroyed so that its stop goes out; a second call finds no pad and
// does nothing.
void TelescopeUnit::PadClosed() {
  if (!pad_) return;
  pad_->Close();
  pad_.reset();
}

}  // namespace yot
