// Helpers of the catalogue tests: a scratch directory and file writing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "catalog/gsc.h"

namespace yot::test {

inline std::filesystem::path ShippedData() { return YOT_SOURCE_DATA_DIR; }

// A fresh directory, removed when the test ends.
class ScratchDir {
public:
  ScratchDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("yot-catalog-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Copies the shipped catalogue files into dir.
inline void CopyShippedData(const std::filesystem::path& dir) {
  for (const char* name : {"YBSC1.YOT", "YBSC2.YOT", "DEEPSKY1.YOT", "DEEPSKY2.YOT", "MESSIER.YOT", "CONS.YOT",
                           "BOUNDS.YOT", "LABELS.YOT", "DSNAMES.YOT", "SAO1.YOT", "SAO2.YOT", "MATH.YOT"})
    std::filesystem::copy_file(ShippedData() / name, dir / name);
}

// A region index in which region n lies at n/400 h .. n/400 h + 0.1 h, declination -5..0,
// every region in zone code 12 (S0000), the zone of the fixture CD's region.
inline GscRegionIndex GscTestIndex() {
  GscRegionIndex index;
  index.zoneCode.assign(kGscRegionCount, 12);
  for (int n = 1; n <= kGscRegionCount; ++n) {
    index.raLow.push_back(std::uint16_t(n * 2730 / 400));
    index.raHigh.push_back(std::uint16_t(n * 2730 / 400 + 273));
    index.decLow.push_back(std::int16_t(-5 * 364));
    index.decHigh.push_back(0);
  }
  return index;
}

// A region index in which region 7 alone covers 0 h, 0 degrees (the centre of a chart on
// the origin) and every other region lies far away, all in zone code 11.
inline GscRegionIndex GscIndexWithRegion7AtOrigin() {
  GscRegionIndex index;
  index.zoneCode.assign(kGscRegionCount, 11);
  index.raLow.assign(kGscRegionCount, 30000);
  index.raHigh.assign(kGscRegionCount, 30100);
  index.decLow.assign(kGscRegionCount, -30000);
  index.decHigh.assign(kGscRegionCount, -29900);
  index.raLow[6] = 0;
  index.raHigh[6] = 500;
  index.decLow[6] = -300;
  index.decHigh[6] = 300;
  return index;
}

}  // namespace yot::test
