#include "scope/serial_link.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace yot {

std::int64_t SystemScopeClock::SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemScopeClock::SleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

UtcReading SystemScopeClock::UtcNow() {
  using namespace std::chrono;
  const auto now = time_point_cast<milliseconds>(system_clock::now());
  const auto days = floor<std::chrono::days>(now);
  const year_month_day ymd{days};
  const auto ms = (now - days).count();
  UtcReading r;
  r.year = int(ymd.year());
  r.month = int(unsigned(ymd.month()));
  r.day = int(unsigned(ymd.day()));
  r.hour = int(ms / 3600000);
  r.minute = int(ms / 60000 % 60);
  r.second = double(ms % 60000) / 1000.0;
  return r;
}

bool SerialLink::SendText(std::string_view text) { return link_.Write(text); }

std::optional<char> SerialLink::ReadByte(int timeoutMs) {
  const std::int64_t start = clock_.SteadyMs();
  for (;;) {
    const std::int64_t elapsed = clock_.SteadyMs() - start;
    if (elapsed > timeoutMs) return std::nullopt;
    // The link waits for the rest of the time-out and one millisecond more, so that
    // "more than the time-out" is reached without a spin.
    const int remaining = int(std::min<std::int64_t>(timeoutMs - elapsed + 1, 1 << 30));
    const std::int64_t asked = clock_.SteadyMs();
    if (auto byte = link_.ReadByte(remaining)) return char(*byte);
    link_.ClearError();
    // A link in error (a device unplugged, a socket closed) answers at once instead of
    // waiting; resting a little between tries keeps the processor free.
    if (clock_.SteadyMs() - asked < remaining) clock_.SleepMs(std::min(remaining, 10));
  }
}

std::optional<std::string> SerialLink::ReadUntil(char terminator, int timeoutMs,
                                                 std::optional<int> overallMs) {
  const std::int64_t start = clock_.SteadyMs();
  std::string text;
  for (;;) {
    int wait = timeoutMs;
    if (overallMs) {
      const std::int64_t left = *overallMs - (clock_.SteadyMs() - start);
      if (left < 0) return std::nullopt;
      wait = int(std::min<std::int64_t>(wait, left));
    }
    const auto byte = ReadByte(wait);
    if (!byte) return std::nullopt;
    text.push_back(*byte);
    if (*byte == terminator) return text;
    if (text.size() > kMaxReplyLength) return std::nullopt;
  }
}

void SerialLink::FlushInput() { link_.FlushInput(); }

void SerialLink::BusyWait(int ms) {
  const std::int64_t start = clock_.SteadyMs();
  for (;;) {
    const std::int64_t left = ms - (clock_.SteadyMs() - start);
    if (left < 0) return;
    clock_.SleepMs(int(left + 1));
  }
}

}  // namespace yot
