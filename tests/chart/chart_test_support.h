// Settings and geometry for chart tests.
#pragma once

#include "settings/settings_defaults.h"
#include "settings/settings_record.h"
#include "chart/geometry.h"

namespace yot::test {

// Turns a short description of a chart into full settings and geometry, so that a test names only
// what it varies; all other settings keep their defaults.
struct View {
  ChartModeKind mode = ChartModeKind::StarAtlas;
  long double raHours = 0;
  long double decDegrees = 0;
  long double fieldDegrees = 35;
  bool flipH = false;
  bool flipV = false;
};

inline SettingsRecord SettingsFor(const View& v) {
  SettingsRecord s{};
  SetDefaults(s);
  s.ChartMode = std::uint8_t(v.mode);
  s.CentreRa = SkyRa::FromHours(v.raHours).units;
  s.CentreDec = SkyDec::FromDegrees(v.decDegrees).units;
  s.FieldSize = v.fieldDegrees;
  s.FlipHorizontal = v.flipH;
  s.FlipVertical = v.flipV;
  return s;
}

inline ChartGeometry GeometryFor(const View& v, PixelRect rect, std::int32_t rotation = 0) {
  // BuildGeometry writes the adjusted field size back into this local copy.
  SettingsRecord s = SettingsFor(v);
  ChartGeometry g = BuildGeometry(s, rect);
  g.rotation = TableAngle(rotation);
  // Comes after the rotation, because the box's horizon reach depends on it.
  g.box = ComputeVisibleBox(g);
  return g;
}

}  // namespace yot::test
