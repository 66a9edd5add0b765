// The objects drawn on the last chart, with their pixels, for identification by click.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "chart/chart_types.h"

namespace yot {

// Kinds of the entries (the low bits carry a magnitude code or a class).
namespace plotted_kind {
constexpr std::int16_t kDeepSky = 0x0100;      // + class, index = record, extra = extent
constexpr std::int16_t kPlanet = 512;          // planets 0..7, orbit slots k + 9
constexpr std::int16_t kSunMoon = 1024;        // index 0 Sun, 1 Moon
constexpr std::int16_t kSao = 0x0800;          // + MagCode, index = star in zone, extra = zone
constexpr std::int16_t kGsc = 0x1000;          // + magnitude byte, extra = region
constexpr std::int16_t kUserObject = 0x1100;   // + magnitude byte
constexpr std::int16_t kBrightStar = 0x2000;   // + MagCode, index = record
constexpr std::int16_t kMessier = std::int16_t(0x8000);  // + class, index 1..110
}  // namespace plotted_kind

class PlottedList {
public:
  static constexpr std::size_t kCapacity = 6000;

  void Clear() { count_ = 0; }
  // Entries beyond the capacity are drawn but not kept.
  void Add(std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t index, std::int32_t extra) {
    if (count_ >= kCapacity) return;
    entries_[count_++] = PlottedObject{std::int16_t(x), std::int16_t(y), std::int16_t(kind),
                                       std::int16_t(index), std::int16_t(extra)};
  }
  std::size_t Count() const { return count_; }
  std::span<const PlottedObject> Entries() const { return {entries_.data(), count_}; }

private:
  std::array<PlottedObject, kCapacity> entries_{};
  std::size_t count_ = 0;
};

}  // namespace yot
