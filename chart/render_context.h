// What the layers of one chart share while it is drawn.
#pragma once

#include <cstdio>
#include <string>

#include "chart/chart_renderer.h"
#include "chart/print_symbols.h"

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

  // The printed page the layers draw on, null on the screen. The operations below draw
  // the screen's form or the page's.
  const PageStyle* page = nullptr;
  // The pen of the element of colour `index`.
  void Pen(int index);
  void Star(std::int32_t x, std::int32_t y, std::int32_t code);
  // The deep-sky symbol of class 1..6; returns the extent for the label.
  std::int32_t Symbol(std::int32_t x, std::int32_t y, int objectClass);
  void SmallDisc(std::int32_t x, std::int32_t y, int kind);
  // The mark of a trail point or a user object of type 8 (small) and of the zenith and
  // the poles (large).
  void Mark(std::int32_t x, std::int32_t y, bool large);
  // The horizontal gap between an object and its label.
  std::int32_t LabelGap() const;
  // The chart pixel of a full-precision position by the real-valued Orthographic
  // formula (the page places Guide Star Catalog stars so), turned for Local Horizon.
  Projected PrecisePlace(long double raHours, long double decDegrees) const;
  // Whether star labels show Greek letters (else their abbreviations), and their font.
  bool GreekAllowed() const;
  void SelectGreek();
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
