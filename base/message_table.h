// The MessageTable: the numbered texts 1..375, each cut to 60 characters, and the
// planet-name table copied from messages 162..169 (each cut to 25 characters).
// Message() and PlanetName() of base/messages.h answer from the program's own table.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/messages.h"

namespace yot {

struct MessageEntry {
  int id;
  std::string_view text;
};

class MessageTable {
public:
  static constexpr std::size_t kTextLimit = 60;
  static constexpr std::size_t kPlanetNameLimit = 25;
  static constexpr int kFirstPlanetMessage = 162;
  static constexpr int kPlanetCount = 8;

  // Loads the entries: texts longer than 60 characters are cut, ids outside 1..375 are
  // ignored, and a later entry of the same id replaces an earlier one.
  explicit MessageTable(std::span<const MessageEntry> entries);

  // The text of message id; empty for an id without text or out of range.
  std::string_view Text(int id) const;
  // Planet 0..7 (Mercury..Pluto); empty out of range.
  std::string_view PlanetName(int planetIndex) const;

private:
  std::array<std::string, kMessageCount + 1> texts_{};
  std::array<std::string, kPlanetCount> planets_{};
};

// The program's messages as it ships them.
std::span<const MessageEntry> BuiltInMessageEntries();
const MessageTable& BuiltInMessages();

}  // namespace yot
