/*
 * Turns button presses on a control pad into the characters sent to the mount, for two kinds of
 * pad told apart by bgo_. Outside pulse mode a button latches: the first press starts a move and
 * sets its flag in running_, a second press stops it. In pulse mode no flag is set. The LX200 pad
 * keeps its rate, focus and pulse choices in its own fields; the BGO pad keeps them in the unit's
 * settings, and shares manualMove_ and autoCentring_ with the unit so that hand moves and
 * automatic centring exclude each other.
 */
#include "scope/telescope_pad.h"

#include "scope/lx200.h"
#include "scope/telescope_unit.h"

namespace yot {

namespace {

// Indexed by PadRate; kStarts, kStops and kLetters are indexed by PadDirection, so each table must
// keep the order of its enum.
constexpr std::string_view kRates[4] = {lx200::kRateSlew, lx200::kRateFind, lx200::kRateCenter,
                                        lx200::kRateGuide};
constexpr std::string_view kStarts[4] = {lx200::kMoveNorth, lx200::kMoveSouth, lx200::kMoveEast,
                                         lx200::kMoveWest};
constexpr std::string_view kStops[4] = {lx200::kStopNorth, lx200::kStopSouth, lx200::kStopEast,
                                        lx200::kStopWest};
constexpr char kLetters[4] = {'N', 'S', 'E', 'W'};

PadDirection Opposite(PadDirection d) {
  switch (d) {
    case PadNorth: return PadSouth;
    case PadSouth: return PadNorth;
    case PadEast: return PadWest;
    default: return PadEast;
  }
}

}  // namespace

ControlPad::ControlPad(TelescopeUnit& unit, bool bgo) : unit_(unit), bgo_(bgo) {}

// With no port open the text is dropped. The result of the write is not passed on, so running_
// records what was asked of the mount.
void ControlPad::Send(const std::string& text) {
  if (unit_.link_) unit_.link_->SendText(text);
}

bool ControlPad::FocusMode() const { return bgo_ ? bool(unit_.settings_.BgoFocusMode) : focus_ != FocusNone; }

int ControlPad::Rate() const { return bgo_ ? (unit_.settings_.BgoRate30x ? 0 : 1) : rate_; }
int ControlPad::Focus() const { return bgo_ ? (unit_.settings_.BgoFocusMode ? 1 : 0) : focus_; }
bool ControlPad::Pulse() const { return bgo_ ? bool(unit_.settings_.BgoPulse) : pulse_; }

// The BGO pad sends nothing here, since its rate and focus come from the settings and travel with
// each move.
void ControlPad::Open() {
  running_ = {};
  if (bgo_) return;
  rate_ = RateCenter;
  focus_ = FocusNone;
  Send(std::string(lx200::kRateCenter));
}

// In focus mode north stands for focus out and south for focus in: a running north move reads <N>
// normally and <O> in focus mode.
std::string ControlPad::Caption(PadDirection d) const {
  std::string letter(1, kLetters[d]);
  if (FocusMode() && d == PadNorth) letter = "O";
  if (FocusMode() && d == PadSouth) letter = "I";
  return running_[d] ? "<" + letter + ">" : letter;
}

void ControlPad::Press(PadDirection d) {
  if (bgo_) PressBgo(d);
  else PressLx200(d);
}

// A direction is refused with a beep while its opposite runs, so the running one must first be
// stopped with its own button. Focusing has two directions, hence east and west are refused in
// focus mode.
void ControlPad::PressLx200(PadDirection d) {
  const bool eastWest = d == PadEast || d == PadWest;
  if (running_[Opposite(d)] || (eastWest && FocusMode())) {
    unit_.host_.Beep();
    return;
  }
  if (FocusMode()) {
    const std::string start(d == PadNorth ? lx200::kFocusOut : lx200::kFocusIn);
    if (pulse_) {
      Send(start);
      unit_.link_->BusyWait(250);
      Send(std::string(lx200::kFocusStop));
    } else if (!running_[d]) {
      Send(start);
      running_[d] = true;
    } else {
      Send(std::string(lx200::kFocusStop));
      running_[d] = false;
    }
    return;
  }
  if (pulse_) {
    Send(std::string(kRates[rate_]));
    Send(std::string(kStarts[d]));
    unit_.link_->BusyWait(250);
    Send(std::string(kStops[d]));
  } else if (!running_[d]) {
    // The rate goes ahead of the start, so the move runs at the pad's rate_ whatever rate was
    // selected before.
    Send(std::string(kRates[rate_]) + std::string(kStarts[d]));
    running_[d] = true;
  } else {
    Send(std::string(kStops[d]));
    running_[d] = false;
  }
}

// The case of the letter carries the speed: capital for 30x, small for 5x. With flipFlag set and
// 5x chosen, north becomes 'S' and is sent as 's'.
char ControlPad::BgoCharacter(PadDirection d) const {
  PadDirection m = d;
  // Past the zero the declination axis runs the other way round.
  if (unit_.model_.flipFlag && (d == PadNorth || d == PadSouth)) m = Opposite(d);
  const char fast = kLetters[m];
  return unit_.settings_.BgoRate30x ? fast : char(fast - 'A' + 'a');
}

// Presses are refused during automatic centring, because the unit is then sending motor commands
// of its own.
void ControlPad::PressBgo(PadDirection d) {
  const bool eastWest = d == PadEast || d == PadWest;
  if (unit_.autoCentring_ || (eastWest && FocusMode())) {
    unit_.host_.Beep();
    return;
  }
  const bool pulse = unit_.settings_.BgoPulse;
  if (FocusMode()) {
    const bool out = d == PadNorth;
    if (pulse) {
      Send(out ? "o" : "i");
    } else if (!running_[d]) {
      // Out and in exclude each other: pressing the other button takes over without a stop, so the
      // old flag must go.
      running_ = {};
      Send(out ? "O" : "I");
      running_[d] = true;
      unit_.manualMove_ = true;
    } else {
      Send(" ");
      running_ = {};
      unit_.manualMove_ = false;
    }
    return;
  }
  if (pulse) {
    Send(std::string(1, BgoCharacter(d)));
    unit_.link_->BusyWait(250);
    Send(" ");
    return;
  }
  if (!running_[d]) {
    // A press while the opposite direction runs simply turns the axis round.
    running_[Opposite(d)] = false;
    Send(std::string(1, BgoCharacter(d)));
    running_[d] = true;
    unit_.manualMove_ = true;
  } else {
    Send(" ");  // stops every axis
    running_ = {};
    unit_.manualMove_ = false;
  }
}

void ControlPad::SetRate(int rate) {
  if (!bgo_) {
    if (rate < RateSlew || rate > RateGuide) return;
    rate_ = rate;
    Send(std::string(kRates[rate]));
    // Choosing a rate leaves focus mode. Just the north and south flags can be set there, since
    // SetFocus clears all four and PressLx200 refuses east and west.
    if (focus_ != FocusNone) {
      focus_ = FocusNone;
      running_[PadNorth] = running_[PadSouth] = false;
    }
    return;
  }
  unit_.settings_.BgoRate30x = rate == 0;
  unit_.host_.SettingsChanged();
  if (unit_.autoCentring_ || FocusMode()) return;
  // The speed is part of the move letter, so the axes already running get their letter again in
  // the new case.
  for (int d = 0; d < 4; ++d)
    if (running_[d]) Send(std::string(1, BgoCharacter(PadDirection(d))));
}

void ControlPad::SetFocus(int focus) {
  if (bgo_) {
    unit_.settings_.BgoFocusMode = focus != 0;
    unit_.host_.SettingsChanged();
    return;
  }
  if (focus != FocusSlow && focus != FocusFast) return;
  focus_ = focus;
  Send(std::string(focus == FocusSlow ? lx200::kFocusSlow : lx200::kFocusFast));
  Send(std::string(lx200::kStopEverything));
  // The stop sent just before ends each direction, so no flag may stay set, or the next press
  // would stop instead of start.
  running_ = {};
}

void ControlPad::SetPulse(bool on) {
  if (!bgo_) {
    pulse_ = on;
    return;
  }
  unit_.settings_.BgoPulse = on;
  unit_.host_.SettingsChanged();
}

// Needs the link still open for the stop to go out. The BGO pad also ends automatic centring, as
// its space stops every axis.
void ControlPad::Close() {
  if (!bgo_) {
    Send(std::string(lx200::kStopEverything));
  } else {
    if (AnyRunning() || unit_.autoCentring_) Send(" ");
    unit_.manualMove_ = false;
    unit_.autoCentring_ = false;
  }
  running_ = {};
}

}  // namespace yot
