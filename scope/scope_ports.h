// The four telescope ports of the profile and what a port name says: a serial device, or
// "tcp:HOST:PORT" for an LX200 reached through a network bridge.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "settings/profile.h"

namespace yot {

constexpr int kTelescopePortCount = 4;
// Defaults of the profile keys Port1..Port4.
constexpr std::array<std::string_view, kTelescopePortCount> kDefaultTelescopePorts = {
    "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyS1"};

// The profile key of port n (1..4): "Port1".."Port4".
std::string TelescopePortKey(int port);
// The names of the four ports; a key that is absent (or blank) gets its default and is
// written back, so that after the first start every key exists.
std::array<std::string, kTelescopePortCount> ReadTelescopePorts(Profile& profile);
// Writes the four names back to the profile (blanks stripped).
void WriteTelescopePorts(Profile& profile, const std::array<std::string, kTelescopePortCount>& names);

// A port name taken apart. A name that starts with "tcp:" must carry a host and a port
// number 1..65535; anything else is a serial device path.
struct PortAddress {
  bool tcp = false;
  std::string device;  // serial device path
  std::string host;    // TCP host name or address
  int port = 0;        // TCP port
};
std::optional<PortAddress> ParsePortName(std::string_view name);

// The LX200 answers its ACK byte with one letter of its mount mode; a bridge answers
// nothing until it has seen it.
constexpr char kLx200Ack = '\x06';

}  // namespace yot
