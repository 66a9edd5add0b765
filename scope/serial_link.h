// The one link to the telescope: a byte link (a serial port or a network bridge) that the
// platform provides, a clock, and the program's reads and writes on them. Every request
// is written whole and its reply read byte by byte against a time-out; a wait never spins
// the processor, since the link itself waits for the remaining time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace yot {

// The device side, as the platform opens it: serial port or TCP socket.
class ByteLink {
public:
  virtual ~ByteLink() = default;
  // Writes every byte; false when the link refused them.
  virtual bool Write(std::string_view bytes) = 0;
  // One byte, waiting at most timeoutMs for it (0: only a byte already waiting).
  virtual std::optional<std::uint8_t> ReadByte(int timeoutMs) = 0;
  // Discards the bytes waiting to be read.
  virtual void FlushInput() = 0;
  // Clears a pending line error so that reading can go on.
  virtual void ClearError() {}
  virtual void Close() = 0;
};

// The civil instant of the system clock in Universal Time, to the millisecond.
struct UtcReading {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
  double second = 0;
};

// Time for the telescope: a 64-bit monotonic millisecond count (it never wraps, where a
// 32-bit tick count would after 49.7 days), a sleep, and the system clock.
class ScopeClock {
public:
  virtual ~ScopeClock() = default;
  virtual std::int64_t SteadyMs() = 0;
  virtual void SleepMs(int ms) = 0;
  virtual UtcReading UtcNow() = 0;
};

// The machine's own clocks.
class SystemScopeClock : public ScopeClock {
public:
  std::int64_t SteadyMs() override;
  void SleepMs(int ms) override;
  UtcReading UtcNow() override;
};

// Longest reply the program reads: a device that keeps sending without its terminator
// is cut off here.
constexpr std::size_t kMaxReplyLength = 50;

// The program's operations on the open link.
class SerialLink {
public:
  SerialLink(ByteLink& link, ScopeClock& clock) : link_(link), clock_(clock) {}

  ByteLink& Link() { return link_; }
  ScopeClock& Clock() { return clock_; }

  // Writes the whole text at once.
  bool SendText(std::string_view text);
  // One byte within timeoutMs; nothing once more than the time-out has passed.
  std::optional<char> ReadByte(int timeoutMs);
  // Bytes up to and including the terminator, each within timeoutMs of the one before;
  // nothing on a time-out or once the text is longer than 50 characters. With an overall
  // deadline (milliseconds from the call) the whole exchange also ends there, so that a
  // device that trickles bytes without its terminator cannot hold the program.
  std::optional<std::string> ReadUntil(char terminator, int timeoutMs,
                                       std::optional<int> overallMs = std::nullopt);
  void FlushInput();
  // Waits the given milliseconds (sleeping, not spinning).
  void BusyWait(int ms);

  // Shown while the long waits of a slew and of the clock setting last.
  std::function<void(bool busy)> waitCursor;

private:
  ByteLink& link_;
  ScopeClock& clock_;
};

// Shows the wait cursor for the life of the object.
class WaitCursorScope {
public:
  explicit WaitCursorScope(SerialLink& link) : link_(link) {
    if (link_.waitCursor) link_.waitCursor(true);
  }
  ~WaitCursorScope() {
    if (link_.waitCursor) link_.waitCursor(false);
  }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
  SerialLink& link_;
};

}  // namespace yot
