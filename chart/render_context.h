// What the layers of one chart share while it is drawn.
#pragma once

#include <cstdio>
#include <string>

#include "chart/chart_renderer.h"

namespace yot {

struct ChartRenderer::Context {
  DrawingSurface& surface;
  SettingsRecord& settings;
  const ChartSources& sources;
  ChartAstronomy& astronomy;
  const ChartGeometry& g;
  long double starLimit = 0;  // EffectiveStarLimit
  bool gscActive = false;
  bool saoEnabled = false;

  Colour C(int index) const;  // ActiveColours[index]
  // Selects label font kind 1..8 (or the default font when screen fonts are off) and
  // returns half its character height.
  std::int32_t LabelFont(int kind);
  // The segment rule of the line layers: both ends projected, drawn when at least one
  // lies in ChartRect.
  void Segment(const Projected& a, const Projected& b);
  bool LabelsZoomRule() const;  // labels allowed at this field (or "Draw Labels Zoomed Out")
  ChartRenderer* renderer = nullptr;
};

// printf into a std::string.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[128];
  int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n < 0) return {};
  return std::string(buffer, std::size_t(std::min<int>(n, int(sizeof buffer) - 1)));
}

}  // namespace yot
