// The status line along the bottom of the window and the small and large status box:
// their texts, the line's column layout and its click targets.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "app/main_window_logic.h"
#include "settings/settings_record.h"
#include "base/types.h"

namespace yot {

constexpr int kStatusLineItems = 9;
constexpr std::size_t kStatusBoxFieldLength = 25;

// What the line and the box show besides the settings: the chart instant in UT and the
// centre's horizon position (CentreAz, CentreAlt are kept by the chart drawing).
struct StatusInputs {
  DateTime universalTime{};
};

// The texts of the nine status line items in their order; an item that is switched off
// is empty.
std::array<std::string, kStatusLineItems> StatusLineTexts(const SettingsRecord& settings,
                                                          const StatusInputs& inputs);

// Where the line draws: each item's text x, its separator x, and the columns the clicks
// are compared with. measure gives the pixel width of a text in the line's font.
struct StatusLinePlacement {
  StatusLineLayout layout;
  std::array<int, kStatusLineItems> textX{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::array<int, kStatusLineItems> separatorX{-1, -1, -1, -1, -1, -1, -1, -1, -1};
};
StatusLinePlacement PlaceStatusLine(const std::array<std::string, kStatusLineItems>& texts,
                                    const SettingsRecord& settings, int top, int bottom,
                                    const std::function<int(std::string_view)>& measure);

// The time-step text of the line ("Step: 1 day", "Step: 2.500 Hour(s)").
std::string StatusLineStepText(const SettingsRecord& settings);
// The time-step text of the box ("1 day", "(Manual)").
std::string StatusBoxStepText(const SettingsRecord& settings);

// The status box fields, ids 100..109; each at most 25 characters. field and mag are
// what the chart drawing reported.
struct StatusBoxTexts {
  std::string location;       // 100
  std::string latLong;        // 101
  std::string timeLabel;      // 102
  std::string localTime;      // 103
  std::string universalTime;  // 104
  std::string raDec;          // 105
  std::string azAlt;          // 106
  std::string field;          // 107
  std::string mag;            // 108
  std::string step;           // 109
};
StatusBoxTexts MakeStatusBoxTexts(const SettingsRecord& settings, const StatusInputs& inputs,
                                  std::string_view fieldText, std::string_view magText);

}  // namespace yot
