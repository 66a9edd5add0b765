/*
 * Reads and writes the telescope port names in the profile and splits a name into a serial device
 * or a TCP host and port. Reading and writing trim, cut and default each name alike, so neither
 * leaves a blank in the profile. ParsePortName works on a single name and does not touch the
 * profile.
 */
#include "scope/scope_ports.h"

#include <charconv>

namespace yot {

namespace {

std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

std::string TelescopePortKey(int port) { return "Port" + std::to_string(port); }

std::array<std::string, kTelescopePortCount> ReadTelescopePorts(Profile& profile) {
  std::array<std::string, kTelescopePortCount> names;
  for (int i = 0; i < kTelescopePortCount; ++i) {
    const std::string key = TelescopePortKey(i + 1);
    std::string value = CutUtf8(Trim(profile.Read(key).value_or("")), kProfileValueLength);
    // Tested after trimming, so a value of blanks only is replaced like a missing one. Keys count
    // from 1 and the arrays from 0: index 0 is Port1.
    if (value.empty()) {
      value = std::string(kDefaultTelescopePorts[i]);
      profile.Write(key, value);
    }
    names[i] = value;
  }
  return names;
}

void WriteTelescopePorts(Profile& profile, const std::array<std::string, kTelescopePortCount>& names) {
  for (int i = 0; i < kTelescopePortCount; ++i) {
    std::string value = CutUtf8(Trim(names[i]), kProfileValueLength);
    if (value.empty()) value = std::string(kDefaultTelescopePorts[i]);
    profile.Write(TelescopePortKey(i + 1), value);
  }
  profile.Flush();
}

std::optional<PortAddress> ParsePortName(std::string_view name) {
  const std::string trimmed = Trim(name);
  if (trimmed.empty()) return std::nullopt;
  PortAddress a;
  // The prefix is matched exactly at the start and in lower case; "TCP:host:4030" is taken as a
  // device path.
  if (trimmed.rfind("tcp:", 0) != 0) {
    a.device = trimmed;
    return a;
  }
  a.tcp = true;
  const std::string_view rest = std::string_view(trimmed).substr(4);
  // The last colon separates the port, so the colons of an IPv6 address stay in the host even
  // without brackets.
  const auto colon = rest.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string_view host = rest.substr(0, colon);
  const std::string_view port = rest.substr(colon + 1);
  // An IPv6 address is written in brackets: tcp:[::1]:4030.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty()) return std::nullopt;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == ':' || c == '_';
    if (!ok) return std::nullopt;
  }
  int number = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
  // The whole text must be consumed, which rejects "4030x"; an empty or overflowing number is
  // reported through ec.
  if (ec != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
    return std::nullopt;
  a.host = std::string(host);
  a.port = number;
  return a;
}

}  // namespace yot
