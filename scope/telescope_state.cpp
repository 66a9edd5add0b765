/*
 * Maps the configured interface type to a run-time state and a baud rate, and works out how the
 * Telescope menu looks. The type says what the interface could do; the state says what is enabled
 * now. TelescopeMenuItems combines the two with the stored settings on each call and keeps nothing
 * between calls, so the menu must be rebuilt after either changes.
 */
#include "scope/telescope_state.h"

#include <algorithm>

#include "base/messages.h"
#include "scope/encoders.h"

namespace yot {

// Several types share a state because they are polled alike: the four encoder types lead to
// Encoders and both Magellans to Magellan.
TelescopeState StateOfType(int type) {
  switch (type) {
    case TypeLx200: return TelescopeState::Lx200;
    case TypeMicroGuider12:
    case TypeMicroGuider3:
    case TypeSgtMax:
    case TypeNgcMax: return TelescopeState::Encoders;
    case TypeGuiderBgo: return TelescopeState::GuiderBgo;
    case TypeSkyCommander: return TelescopeState::SkyCommander;
    case TypeMagellan1:
    case TypeMagellan2: return TelescopeState::Magellan;
    default: return TelescopeState::Off;
  }
}

bool CanSyncOnObject(TelescopeState state) {
  return state == TelescopeState::Lx200 || state == TelescopeState::Encoders || state == TelescopeState::GuiderBgo;
}

// TelescopeUnit asks this for the Sky Commander and the Magellans; it passes 9600 itself for the
// LX200 and the encoders, so a change to the default does not reach them.
int BaudOfType(int type) {
  switch (type) {
    case TypeSkyCommander: return 2400;
    case TypeMagellan1: return 1200;
    case TypeMagellan2: return 300;
    default: return 9600;
  }
}

const std::vector<int>& TelescopeCommandIds() {
  using namespace scope_cmd;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. kAcknowledge is listed although TelescopeMenuItems has no item for it.
  static const std::vector<int> ids = {kEnable,     kShowPosition, kShowCoordinates, kTrack,      kControl,
                                       kSetTime,    kSetSite,      kGeneralSettings, kEncoderSettings,
                                       kResolution, kAlignStar1,   kAlignStar2,      kAcknowledge,
                                       kMove,       kUseFields,    kSync};
  return ids;
}

bool IsTelescopeCommand(int id) {
  const auto& ids = TelescopeCommandIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Each flag starts from the type and is then narrowed by the state. With the LX200 chosen but off,
// the control item is available, while time and site stay grey until the interface is enabled.
std::vector<ScopeMenuItem> TelescopeMenuItems(const SettingsRecord& s, TelescopeState state) {
  using namespace scope_cmd;
  const int type = s.TelescopeType;
  const bool off = state == TelescopeState::Off;
  // First by the type.
  bool control = type == TypeLx200 || type == TypeGuiderBgo;
  bool timeSite = type == TypeLx200;
  bool encoderSettings = IsCountType(type);
  const bool resolution = type == TypeSgtMax && off;  // an interface holding the port greys it
  // Then by the state.
  bool move = !off, sync = !off && state != TelescopeState::SkyCommander && state != TelescopeState::Magellan;
  if (off) timeSite = false;
  // These states have no pad, so the item is greyed whatever the type says.
  if (state == TelescopeState::Encoders || state == TelescopeState::SkyCommander ||
      state == TelescopeState::Magellan)
    control = false;
  if (state == TelescopeState::GuiderBgo) control = true;
  if (!off) encoderSettings = false;

  // Appends the name of the stored alignment star to the item's text, so the menu shows which star
  // is in use.
  auto star = [&](int message, const CountedString<40>& name) {
    return std::string(Message(message)) + " - " + name.Str();
  };
  // An empty text leaves the wording to the command table; the order here is the order of the
  // returned items.
  std::vector<ScopeMenuItem> items = {
      {kEnable, true, !off, true, {}},
      {kMove, false, false, move, std::string(Message(318))},
      {kSync, false, false, sync, std::string(Message(325))},
      {kShowPosition, true, bool(s.ShowScopePosition), true, {}},
      {kUseFields, true, bool(s.UseFieldsOfView), true, {}},
      {kShowCoordinates, true, bool(s.ShowScopeCoordinates), true, {}},
      {kTrack, true, bool(s.TrackTelescope), true, {}},
      {kControl, true, bool(s.ShowScopeControl), control, std::string(Message(267))},
      {kSetTime, false, false, timeSite, std::string(Message(268))},
      {kSetSite, false, false, timeSite, std::string(Message(269))},
      {kResolution, false, false, resolution, std::string(Message(284))},
      {kAlignStar1, false, false, true, star(316, s.AlignStar1Name)},
      {kAlignStar2, false, false, true, star(317, s.AlignStar2Name)},
      {kGeneralSettings, false, false, off, std::string(Message(272))},
      {kEncoderSettings, false, false, encoderSettings, std::string(Message(270))},
  };
  return items;
}

}  // namespace yot
