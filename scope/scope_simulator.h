// Simulated devices that answer as the real ones do: an LX200 whose mount slews at a
// finite speed (both position precisions), an encoder box whose counts follow a simulated
// telescope on a misaligned mount, a Sky Commander and a Magellan. A user tries every
// telescope command with them and no hardware; the tests drive the program against them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scope/encoders.h"
#include "scope/lx200.h"

namespace yot {

enum class SimulatedDevice { Lx200, Encoders, SkyCommander, Magellan };
std::optional<SimulatedDevice> SimulatedDeviceNamed(std::string_view name);

// A telescope on a mount whose axes are turned against the sky by small angles. Its
// pointing is held in the sky's frame of date; the axis angles follow the turning sky.
class SimulatedMount {
public:
  SimulatedMount();
  // Angles (degrees) by which the mount's axes are turned against the sky's frame.
  void SetMisalignment(long double xDegrees, long double yDegrees, long double zDegrees);
  const Matrix3& Misalignment() const { return misalignment_; }

  // Pointing of date; where the mount heads to at the slew rate.
  Equatorial pointing{5.2783L, 46.0L};
  std::optional<Equatorial> target;
  long double slewDegreesPerSecond = 4.0L;
  // Manual motion, degrees per second on each axis (north and west positive).
  long double decRate = 0, raRate = 0;

  // Moves the mount on to the instant nowMs of the simulator's clock.
  void Advance(std::int64_t nowMs);
  bool Slewing() const { return target.has_value(); }

  // The axis angles at time tMinutes of the model's time base.
  AxisAngles AnglesAt(long double tMinutes) const;
  // Counts as the device reports them: centred on zero for resolutions up to 32768.
  EncoderCounts RawCountsAt(long double tMinutes, std::int32_t azResolution, std::int32_t altResolution,
                            std::int32_t altZero) const;

private:
  Matrix3 misalignment_{};
  std::int64_t lastMs_ = -1;
};

// One device: bytes in, bytes out, on the simulator's millisecond clock.
class ScopeSimulator {
public:
  explicit ScopeSimulator(SimulatedDevice device);

  SimulatedDevice Device() const { return device_; }
  SimulatedMount& Mount() { return mount_; }
  bool HighPrecision() const { return highPrecision_; }
  void SetHighPrecision(bool on) { highPrecision_ = on; }
  // Resolutions the encoder box counts with, and the count at which its second axis
  // points at +90°.
  std::int32_t azResolution = 8192, altResolution = 8192, altZero = 0;
  // The epoch the positions of date refer to.
  long double epoch = 2000.0L;

  // Feeds bytes from the program; returns the device's answer to them.
  std::string Receive(std::string_view bytes, std::int64_t nowMs);
  // Everything the device was sent, for tests and for the simulator's log.
  const std::string& Log() const { return log_; }

  // Points the telescope at a J2000 position (slewing there at the mount's speed).
  void PointAt(Equatorial j2000);
  // Puts the telescope at a J2000 position at once.
  void PlaceAt(Equatorial j2000);

private:
  std::string Lx200Command(std::string_view command, std::int64_t nowMs);
  std::string EncoderCommand(char c, std::int64_t nowMs);
  std::optional<long double> ParseRa(std::string_view text) const;
  std::optional<long double> ParseDec(std::string_view text) const;

  SimulatedDevice device_;
  SimulatedMount mount_;
  bool highPrecision_ = true;
  std::string frame_;  // an LX200 command being received
  std::string log_;
  Equatorial target_{};
  long double rateDegreesPerSecond_ = 8.0L / 60;  // "Center"
  std::string resolutionLine_;                     // an "R" command being received
  bool inResolution_ = false;
};

}  // namespace yot
