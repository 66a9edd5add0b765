// The program's link to a simulated device, on the test's clock.
#pragma once

#include <deque>

#include "scope/scope_simulator.h"
#include "tests/scope/scripted_device.h"

namespace yot::test {

// Each write goes to the simulator with the clock's present time, and its reply is queued for
// reading at once. Queued bytes cost no time; a read on an empty queue moves the clock by its
// whole time-out.
class SimulatorLink : public ByteLink {
public:
  SimulatorLink(FakeClock& clock, ScopeSimulator& device) : clock_(clock), device_(device) {}
  bool silent = false;  // the cable is pulled

  bool Write(std::string_view bytes) override {
    const std::string reply = device_.Receive(bytes, clock_.now);
    // The device has already acted on the command, so silence loses only the answer. Bytes queued
    // earlier stay readable.
    if (!silent) queue_.insert(queue_.end(), reply.begin(), reply.end());
    return true;
  }
  std::optional<std::uint8_t> ReadByte(int timeoutMs) override {
    if (queue_.empty()) {
      clock_.now += timeoutMs;
      return std::nullopt;
    }
    const char c = queue_.front();
    queue_.pop_front();
    return std::uint8_t(c);
  }
  void FlushInput() override { queue_.clear(); }
  void Close() override {}

private:
  FakeClock& clock_;
  ScopeSimulator& device_;
  std::deque<char> queue_;
};

}  // namespace yot::test
