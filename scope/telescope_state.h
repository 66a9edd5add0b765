// The telescope's run-time state as the menus and windows see it, and the menu items of
// the Telescope menu with their states and texts.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_record.h"

namespace yot {

enum class TelescopeState { Off, Lx200, Encoders, GuiderBgo, SkyCommander, Magellan };

// The state an interface type leads to when enabled; Off for the type that does nothing.
TelescopeState StateOfType(int telescopeType);
// The baud rate of a type.
int BaudOfType(int telescopeType);
// Whether a state can sync the telescope on a known position (the LX200 and the encoders).
bool CanSyncOnObject(TelescopeState state);

// Command numbers of the Telescope menu (the shell's command table holds their texts).
namespace scope_cmd {
constexpr int kEnable = 246, kShowPosition = 248, kShowCoordinates = 249, kTrack = 250, kControl = 251,
              kSetTime = 252, kSetSite = 253, kGeneralSettings = 254, kEncoderSettings = 255,
              kResolution = 258, kAlignStar1 = 259, kAlignStar2 = 260, kAcknowledge = 261, kMove = 267,
              kUseFields = 277, kSync = 278;
}
// Every command the telescope carries out.
const std::vector<int>& TelescopeCommandIds();
bool IsTelescopeCommand(int id);

// One item of the menu as the telescope's state has it.
struct ScopeMenuItem {
  int id = 0;
  bool checkable = false;
  bool checked = false;
  bool enabled = true;
  std::string text;  // empty: the command table's text
};
std::vector<ScopeMenuItem> TelescopeMenuItems(const SettingsRecord& settings, TelescopeState state);

}  // namespace yot
