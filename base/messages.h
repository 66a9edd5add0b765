// The program's numbered user-visible texts, 1..375, each at most 60 characters.
#pragma once

#include <string>
#include <string_view>

namespace yot {

constexpr int kMessageCount = 375;

// Text of message id; the empty string for a number that has no text or is out of range.
std::string_view Message(int id);

// The planet names Mercury..Pluto (messages 162..169), index 0..7.
std::string_view PlanetName(int planetIndex);

}  // namespace yot
