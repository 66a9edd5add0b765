// A scripted telescope for the protocol tests: it expects exact bytes and answers with
// exact bytes, on a clock of its own that advances only when the program waits.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "scope/serial_link.h"

namespace yot::test {

class FakeClock : public ScopeClock {
public:
  std::int64_t now = 1'000'000;
  UtcReading utc{2026, 12, 25, 10, 0, 0.0};
  std::int64_t SteadyMs() override { return now; }
  void SleepMs(int ms) override { now += ms; }
  UtcReading UtcNow() override { return utc; }
};

// One step of the script: when the program has written `expect`, the device answers
// `reply`, one byte every `perByteMs` after the write; `endless` repeats the reply for
// ever (a device that streams without a terminator).
struct ScriptStep {
  std::string expect;
  std::string reply;
  int perByteMs = 0;
  bool endless = false;
};

class ScriptedLink : public ByteLink {
public:
  ScriptedLink(FakeClock& clock, std::vector<ScriptStep> script)
      : clock_(clock), script_(script.begin(), script.end()) {}

  std::string written;  // everything the program sent
  int maxWaitMs = 0;    // the longest single wait the program asked for
  int reads = 0;

  bool Write(std::string_view bytes) override {
    written.append(bytes);
    pending_.append(bytes);
    while (!script_.empty() && pending_.rfind(script_.front().expect, 0) == 0) {
      const ScriptStep step = script_.front();
      script_.pop_front();
      pending_.erase(0, step.expect.size());
      Schedule(step);
    }
    return true;
  }

  std::optional<std::uint8_t> ReadByte(int timeoutMs) override {
    ++reads;
    maxWaitMs = std::max(maxWaitMs, timeoutMs);
    if (endless_) {
      const std::int64_t due = std::max(clock_.now, endlessNext_);
      if (due - clock_.now <= timeoutMs) {
        clock_.now = due;
        endlessNext_ = due + std::max(1, endlessStep_.perByteMs);
        const char c = endlessStep_.reply[endlessIndex_++ % endlessStep_.reply.size()];
        return std::uint8_t(c);
      }
    } else if (!queue_.empty()) {
      const auto [due, byte] = queue_.front();
      if (due - clock_.now <= timeoutMs) {
        clock_.now = std::max(clock_.now, due);
        queue_.pop_front();
        return std::uint8_t(byte);
      }
    }
    clock_.now += timeoutMs;
    return std::nullopt;
  }

  void FlushInput() override {
    while (!queue_.empty() && queue_.front().first <= clock_.now) queue_.pop_front();
  }
  void Close() override {}

  bool ScriptDone() const { return script_.empty(); }

private:
  void Schedule(const ScriptStep& step) {
    if (step.endless) {
      endless_ = true;
      endlessStep_ = step;
      endlessNext_ = clock_.now + step.perByteMs;
      return;
    }
    std::int64_t t = clock_.now;
    for (char c : step.reply) {
      t += step.perByteMs;
      queue_.emplace_back(t, c);
    }
  }

  FakeClock& clock_;
  std::deque<ScriptStep> script_;
  std::string pending_;
  std::deque<std::pair<std::int64_t, char>> queue_;
  bool endless_ = false;
  ScriptStep endlessStep_;
  std::int64_t endlessNext_ = 0;
  std::size_t endlessIndex_ = 0;
};

}  // namespace yot::test
