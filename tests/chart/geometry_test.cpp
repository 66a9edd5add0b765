// Chart geometry: scale and mode selection, the projections and their inverses, the
// Local Horizon turn and the visible box.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "catalog/catalog_files.h"
#include "chart/geometry.h"
#include "chart_test_support.h"

namespace yot {
namespace {

using test::GeometryFor;
using test::SettingsFor;
using test::View;

const PixelRect k600{0, 0, 800, 600};

TEST(ChartGeometry, FieldScaleAndMode) {
  // field in, centre dec, height, expected field stored, ppd, mode
  struct Case {
    long double field, decDegrees;
    long double storedField;
    int pixelsPerDegree;
    ProjectionMode mode;
    const char* what;
  };
  const Case cases[] = {
      {200, 0, 180, 3, ProjectionMode::Orthographic, "above 180 is clamped"},
      {0.1L, 0, 0.5L, 1200, ProjectionMode::Orthographic, "below 0.5 is clamped"},
      {35, 0, 600.0L / 17, 17, ProjectionMode::Rectangular, "stored back at the integer scale"},
      {90, 0, 90, 7, ProjectionMode::Orthographic, "wide fields keep their size"},
      {15, 45.9L, 15, 40, ProjectionMode::Orthographic, "45.9 truncates to 45"},
      {30, 45.9L, 30, 20, ProjectionMode::Rectangular, "45.9 truncates to 45, mid field"},
      {30, 46.0L, 30, 20, ProjectionMode::NorthPolar, "46 switches to the polar mode"},
      {30, -46.0L, 30, 20, ProjectionMode::SouthPolar, "south"},
      {61, 80, 61, 10, ProjectionMode::Orthographic, "wide fields are always orthographic"},
  };
  for (const Case& c : cases) {
    SettingsRecord s = SettingsFor(View{ChartModeKind::StarAtlas, 5.5L, c.decDegrees, c.field});
    ChartGeometry g = BuildGeometry(s, k600);
    EXPECT_NEAR(static_cast<long double>(s.FieldSize), c.storedField, 1e-6L) << c.what;
    EXPECT_EQ(g.pixelsPerDegree, c.pixelsPerDegree) << c.what;
    EXPECT_EQ(g.mode, c.mode) << c.what;
  }
  EXPECT_EQ(SelectProjection(ChartModeKind::LocalHorizon, SkyDec(364 * 71), 40), ProjectionMode::NorthPolar);
  EXPECT_EQ(SelectProjection(ChartModeKind::LocalHorizon, SkyDec(364 * 71), 41), ProjectionMode::Orthographic);
  EXPECT_EQ(SelectProjection(ChartModeKind::LocalHorizon, SkyDec(364 * 70), 20), ProjectionMode::Orthographic);
}

TEST(ChartGeometry, SineTableQuadrants) {
  struct Case { std::int32_t angle, sine; };
  const Case cases[] = {{0, 0}, {16380, 32760}, {32760, 0}, {49140, -32760}, {65520, 0},
                        {-16380, -32760}, {5460, 16380}, {65520 + 5460, 16380}, {32760 + 5460, -16380}};
  for (const Case& c : cases) EXPECT_EQ(ChartSin(c.angle), c.sine) << c.angle;
  EXPECT_EQ(ChartCos(0), 32760);
  EXPECT_EQ(ChartCos(32760), -32760);
}

TEST(ChartGeometry, ProjectionOrientation) {
  // With no flip east is to the left and north is up, in every mode; a flip mirrors.
  const View views[] = {
      {ChartModeKind::StarAtlas, 6, 0, 35},   // Rectangular
      {ChartModeKind::StarAtlas, 6, 60, 35},  // NorthPolar
      {ChartModeKind::StarAtlas, 6, -60, 35}, // SouthPolar
      {ChartModeKind::StarAtlas, 6, 10, 10},  // Orthographic
  };
  for (View v : views) {
    for (int flips = 0; flips < 4; ++flips) {
      v.flipH = flips & 1;
      v.flipV = flips & 2;
      ChartGeometry g = GeometryFor(v, k600);
      SkyPoint centre{SkyRa::FromHours(v.raHours), SkyDec::FromDegrees(v.decDegrees)};
      Projected c = Project(g, centre, true);
      EXPECT_NEAR(c.x, g.centreX, 1);
      EXPECT_NEAR(c.y, g.centreY, 1);
      Projected east = Project(g, SkyPoint{SkyRa::FromHours(v.raHours + 0.1L), centre.dec}, true);
      Projected north = Project(g, SkyPoint{centre.ra, SkyDec::FromDegrees(v.decDegrees + 1)}, true);
      EXPECT_EQ(east.x < c.x, !v.flipH) << int(g.mode) << " flips " << flips;
      EXPECT_EQ(north.y < c.y, !v.flipV) << int(g.mode) << " flips " << flips;
    }
  }
}

TEST(ChartGeometry, HemisphereAndLimb) {
  ChartGeometry polar = GeometryFor(View{ChartModeKind::StarAtlas, 0, 60, 35}, k600);
  EXPECT_FALSE(InHemisphere(polar, SkyDec(0)));
  EXPECT_TRUE(InHemisphere(polar, SkyDec(1)));
  // 90 degrees from the centre (k = 0) is still on the front hemisphere.
  ChartGeometry ortho = GeometryFor(View{ChartModeKind::StarAtlas, 0, 0, 1}, k600);
  EXPECT_TRUE(Project(ortho, SkyPoint{SkyRa(16380), SkyDec(0)}, false).visible);
  EXPECT_TRUE(Project(ortho, SkyPoint{SkyRa(0), SkyDec(32760)}, false).visible);
  EXPECT_FALSE(Project(ortho, SkyPoint{SkyRa(16380 + 200), SkyDec(0)}, false).visible);
  // Offsets are clamped to ±5000 pixels.
  Projected far = Project(ortho, SkyPoint{SkyRa(16380), SkyDec(0)}, false);
  EXPECT_EQ(far.x, ortho.centreX - 5000);
}

// A pixel taken to the sky and projected again comes back within one pixel, in every
// mode, with and without flips.
TEST(ChartGeometry, RoundTripsWithinAPixel) {
  std::mt19937 random(7);
  const View views[] = {
      {ChartModeKind::StarAtlas, 5.5L, 0, 35},     {ChartModeKind::StarAtlas, 23.9L, 10, 50},
      {ChartModeKind::StarAtlas, 2, 70, 40},       {ChartModeKind::StarAtlas, 14, -80, 25},
      {ChartModeKind::StarAtlas, 0.1L, 5, 8},      {ChartModeKind::StarAtlas, 12, -30, 120},
      {ChartModeKind::StarAtlas, 3.7L, 24, 1},     {ChartModeKind::LocalHorizon, 8, 40, 90},
      {ChartModeKind::LocalHorizon, 19, 75, 30},   {ChartModeKind::StarAtlas, 18, 66.5L, 180},
  };
  for (View v : views) {
    for (int flips = 0; flips < 4; ++flips) {
      v.flipH = flips & 1;
      v.flipV = flips & 2;
      ChartGeometry g = GeometryFor(v, k600, v.mode == ChartModeKind::LocalHorizon ? 9000 : 0);
      std::uniform_int_distribution<int> px(g.chartRect.left, g.chartRect.right - 1);
      std::uniform_int_distribution<int> py(g.chartRect.top, g.chartRect.bottom - 1);
      int checked = 0;
      // Packed coordinates resolve 1/364 degree: on a narrow chart one unit spans
      // several pixels.
      const int tolerance = 1 + g.pixelsPerDegree / 182;
      for (int i = 0; i < 300; ++i) {
        PixelPoint window{px(random), py(random)};
        if (g.localHorizon) window = UnrotateFromHorizon(g, window.x, window.y, g.centreX, g.centreY);
        if (g.mode == ProjectionMode::Orthographic &&
            std::hypot(window.x - g.centreX, window.y - g.centreY) > g.sphereRadius - 2)
          continue;  // off the sphere
        SkyPoint p = Unproject(g, window.x, window.y, true);
        if (std::abs(p.dec.units) == 32760) continue;  // beyond a pole
        if (!InHemisphere(g, p.dec) && g.mode != ProjectionMode::Rectangular) continue;
        // The turn has its own round trip below; this is the projection's.
        Projected q = Project(g, p, false);
        if (!q.visible) continue;  // off the sphere
        ++checked;
        const std::int32_t x = window.x, y = window.y;
        ASSERT_LE(std::abs(q.x - x), tolerance) << int(g.mode) << " field " << v.fieldDegrees << " " << x << "," << y << " flips " << flips;
        ASSERT_LE(std::abs(q.y - y), tolerance) << int(g.mode) << " field " << v.fieldDegrees << " " << x << "," << y << " flips " << flips;
      }
      EXPECT_GT(checked, 100);
    }
  }
}

TEST(ChartGeometry, HorizonTurnPutsTheUpPointAboveTheCentre) {
  View v{ChartModeKind::LocalHorizon, 10, 20, 40};
  SettingsRecord s = SettingsFor(v);
  ChartGeometry g = BuildGeometry(s, k600);
  // A point up and to the left of the centre, as the zenith direction would be.
  SkyPoint up{SkyRa::FromHours(10.8L), SkyDec::FromDegrees(32)};
  SetHorizonRotation(g, up, false);
  EXPECT_GT(g.rotationDegrees, 270);
  EXPECT_LT(g.rotationDegrees, 360);
  Projected turned = Project(g, up, true);
  EXPECT_NEAR(turned.x, g.centreX, 1);
  EXPECT_LT(turned.y, g.centreY - 50);
  // Taken below the centre (near the zenith), the turn is half a circle more.
  ChartGeometry below = g;
  SetHorizonRotation(below, up, true);
  EXPECT_NEAR(below.rotationDegrees, std::fmod(g.rotationDegrees + 180, 360), 1e-9);
  // Turning and turning back comes home within a pixel each way (each turn truncates
  // towards the centre).
  for (PixelPoint p : {PixelPoint{10, 10}, PixelPoint{790, 300}, PixelPoint{400, 599}, PixelPoint{400, 300}}) {
    PixelPoint r = RotateToHorizon(g, p.x, p.y);
    PixelPoint back = UnrotateFromHorizon(g, r.x, r.y, g.centreX, g.centreY);
    EXPECT_NEAR(back.x, p.x, 2);
    EXPECT_NEAR(back.y, p.y, 2);
  }
}

TEST(ChartGeometry, ChartRectFollowsTheWindowLayout) {
  SettingsRecord s{};
  SetDefaults(s);
  WindowLayout layout{1024, 768, 27, 16, 17, 20};
  s.ToolbarOn = true; s.ScrollBarsOn = true; s.StatusLineOn = true;
  EXPECT_EQ(GetChartRect(s, layout), (PixelRect{0, 27, 1008, 731}));
  s.ToolbarOn = false; s.ScrollBarsOn = false; s.StatusLineOn = false;
  EXPECT_EQ(GetChartRect(s, layout), (PixelRect{0, 0, 1024, 768}));
}

// The Local Horizon turn as it was computed before its direction was taken in double
// precision: the reference the present turn must reproduce pixel for pixel.
PixelPoint ReferenceTurn(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, std::int32_t turn) {
  const std::int32_t dx = x - cx, dy = y - cy;
  long double d = std::atan2(static_cast<long double>(dy), static_cast<long double>(dx)) * 180 /
                  3.14159265358979323846264338327950288L;
  if (d < 0) d += 360;
  if (d >= 360) d -= 360;
  const std::int32_t t = std::int32_t(std::llround(d / 15 * 2730));
  const std::int32_t s = ChartSin(t);
  std::int64_t r10;
  if (dy == 0) r10 = std::int64_t(std::abs(dx)) * 10;
  else if (dx != 0 && s != 0) r10 = std::llabs(std::int64_t(dy) * 10 * 32760 / s);
  else r10 = std::int64_t(std::abs(dy)) * 10;
  return PixelPoint{cx + std::int32_t(r10 * ChartCos(t - turn) / 327600),
                    cy + std::int32_t(r10 * ChartSin(t - turn) / 327600)};
}

// Every pixel offset within ±5000 of the centre (the reach of the clamped projections)
// was checked once against this reference; the test keeps a table of charts in every
// projection, with flips, fields from 0.5 to 180 degrees, near the poles and across 0 h,
// and the sky points that each one projects, plus the axes, diagonals and far offsets.
TEST(ChartGeometry, HorizonTurnMatchesTheReferenceForm) {
  std::mt19937 random(17);
  std::uniform_real_distribution<double> u(0, 1);
  std::uniform_int_distribution<int> ra(0, 65519), dec(-32760, 32760), turn(0, 65519);
  int compared = 0;
  for (int chart = 0; chart < 120; ++chart) {
    const double pick = u(random);
    View v{ChartModeKind::LocalHorizon,
           u(random) < 0.3 ? (u(random) < 0.5 ? 0.1 * u(random) : 23.9 + 0.1 * u(random)) : 24 * u(random),
           pick < 0.25 ? 70 + 20 * u(random) : pick < 0.5 ? -70 - 20 * u(random) : 180 * u(random) - 90,
           chart % 4 == 0 ? 0.5 + 4 * u(random) : 0.5 + 179.5 * u(random), u(random) < 0.3, u(random) < 0.3};
    const ChartGeometry g = GeometryFor(v, PixelRect{0, 27, 1024, 748}, turn(random));
    auto check = [&](std::int32_t x, std::int32_t y) {
      const PixelPoint a = RotateToHorizon(g, x, y);
      const PixelPoint b = ReferenceTurn(x, y, g.centreX, g.centreY, g.rotation.units);
      ASSERT_EQ(a.x, b.x) << x << "," << y << " field " << v.fieldDegrees;
      ASSERT_EQ(a.y, b.y) << x << "," << y << " field " << v.fieldDegrees;
      const PixelPoint c = UnrotateFromHorizon(g, x, y, g.centreX, g.centreY);
      const PixelPoint d = ReferenceTurn(x, y, g.centreX, g.centreY, -g.rotation.units);
      ASSERT_EQ(c.x, d.x);
      ASSERT_EQ(c.y, d.y);
      ++compared;
    };
    for (int i = 0; i < 2000; ++i) {
      const Projected p = Project(g, SkyPoint{SkyRa(std::uint16_t(ra(random))), SkyDec(std::int16_t(dec(random)))}, false);
      if (p.visible) check(p.x, p.y);
    }
    for (int r = -5000; r <= 5000; r += 7) {
      check(g.centreX + r, g.centreY);
      check(g.centreX, g.centreY + r);
      check(g.centreX + r, g.centreY + r);
      check(g.centreX + r, g.centreY - r);
      check(g.centreX + r, g.centreY + 5000);
      check(g.centreX - 5000, g.centreY + r);
    }
  }
  EXPECT_GT(compared, 100000);
}

// The reach before the turn turns away only offsets that the turn puts outside the chart
// rectangle, and the culling with it, point by point or in a batch, keeps exactly the
// points, at exactly the pixels, that the whole path (projection, turn, both rectangles)
// keeps. Charts of every mode and
// projection, flips, fields from 0.5 to 180 degrees, near the poles and across 0 h, small
// and large rectangles; offsets anywhere, just outside the rectangle turned back, and
// near the horizontal where the turn's radius is coarsest.
TEST(ChartGeometry, HorizonReachTurnsAwayOnlyWhatTheTurnPutsOutside) {
  std::mt19937 random(23);
  std::uniform_real_distribution<double> u(0, 1);
  std::uniform_int_distribution<int> ra(0, 65519), dec(-32760, 32760), far(-5000, 5000), nudge(-3, 3);
  int turnedAway = 0;
  for (int chart = 0; chart < 160; ++chart) {
    const double pick = u(random);
    View v{chart % 4 == 1 ? ChartModeKind::StarAtlas : ChartModeKind::LocalHorizon,
           u(random) < 0.3 ? (u(random) < 0.5 ? 0.1 * u(random) : 23.9 + 0.1 * u(random)) : 24 * u(random),
           pick < 0.25 ? 70 + 20 * u(random) : pick < 0.5 ? -70 - 20 * u(random) : 180 * u(random) - 90,
           chart % 4 == 0 ? 0.5 + 4 * u(random) : 0.5 + 179.5 * u(random), u(random) < 0.3, u(random) < 0.3};
    const int width = chart % 5 == 0 ? 3000 + int(4000 * u(random)) : 200 + int(1200 * u(random));
    const int height = chart % 5 == 0 ? 2000 + int(4000 * u(random)) : 150 + int(900 * u(random));
    const int top = int(30 * u(random));
    const ChartGeometry g = GeometryFor(v, PixelRect{0, top, width, top + height},
                                        v.mode == ChartModeKind::LocalHorizon ? int(65520 * u(random)) : 0);
    const HorizonReach& reach = g.box.reach;
    ASSERT_EQ(reach.active, g.localHorizon);
    auto checkOffset = [&](std::int32_t dx, std::int32_t dy) {
      dx = std::clamp(dx, -5000, 5000);
      dy = std::clamp(dy, -5000, 5000);
      if (reach.MayReach(dx, dy)) return;
      ++turnedAway;
      const PixelPoint t = ReferenceTurn(g.centreX + dx, g.centreY + dy, g.centreX, g.centreY, g.rotation.units);
      ASSERT_FALSE(InRect(g.chartRect, t.x, t.y)) << dx << "," << dy << " field " << v.fieldDegrees;
    };
    if (reach.active) {
      const PixelRect& r = g.chartRect;
      std::uniform_int_distribution<int> ax(r.left - 4, r.right + 4), ay(r.top - 4, r.bottom + 4);
      const std::int32_t limit = std::int32_t(std::sqrt(double(reach.radiusSquared))) + 2;
      std::uniform_int_distribution<int> along(-limit, limit), across(-reach.band - 2, reach.band + 2);
      for (int i = 0; i < 1500; ++i) {
        checkOffset(far(random), far(random));
        std::int32_t x = ax(random), y = ay(random);
        if (i % 2) x = i % 4 == 1 ? r.left - 1 - i % 3 : r.right + 1 + i % 3;
        else y = i % 4 == 0 ? r.top - 1 - i % 3 : r.bottom + 1 + i % 3;
        const PixelPoint back = UnrotateFromHorizon(g, x, y, g.centreX, g.centreY);
        checkOffset(back.x - g.centreX + nudge(random), back.y - g.centreY + nudge(random));
        checkOffset(along(random), across(random));
      }
    }
    // One point at a time, and in a batch of the points that pass the box.
    std::vector<SkyPoint> inBox;
    std::vector<KeptPoint> expected;
    for (int i = 0; i < 3000; ++i) {
      const SkyPoint p{SkyRa(std::uint16_t(ra(random))), SkyDec(std::int16_t(dec(random)))};
      Projected full = Project(g, p, true);
      const bool passes = g.box.Passes(p) && InHemisphere(g, p.dec);
      const bool kept = passes && full.visible && InRect(g.drawRect, full.x, full.y) &&
                        (!g.localHorizon || InRect(g.chartRect, full.x, full.y));
      Projected culled;
      ASSERT_EQ(CullPoint(g, p, culled), kept) << p.ra.units << "," << p.dec.units << " field " << v.fieldDegrees;
      if (kept) {
        ASSERT_EQ(culled.x, full.x);
        ASSERT_EQ(culled.y, full.y);
        expected.push_back(KeptPoint{std::uint32_t(inBox.size()), full.x, full.y});
      }
      if (passes) inBox.push_back(p);
    }
    std::vector<KeptPoint> batch(inBox.size());
    batch.resize(KeepProjectedBatch(g, inBox.data(), inBox.size(), batch.data()));
    ASSERT_EQ(batch.size(), expected.size()) << "field " << v.fieldDegrees;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      ASSERT_EQ(batch[i].index, expected[i].index);
      ASSERT_EQ(batch[i].x, expected[i].x);
      ASSERT_EQ(batch[i].y, expected[i].y);
    }
  }
  EXPECT_GT(turnedAway, 100000);
}

// ---------------------------------------------------------------------------
// The visible box lets through every point that the later culling tests keep.

bool KeptWithoutBox(const ChartGeometry& g, SkyPoint p) {
  if (!InHemisphere(g, p.dec)) return false;
  Projected q = Project(g, p, true);
  if (!q.visible || !InRect(g.drawRect, q.x, q.y)) return false;
  return !g.localHorizon || InRect(g.chartRect, q.x, q.y);
}

// Points that stress the box: uniform over the sphere, and points unprojected from the
// outermost pixels of the chart and nudged by a few units.
int LostPoints(const ChartGeometry& g, std::mt19937& random, int uniform, int edge) {
  int lost = 0;
  std::uniform_int_distribution<int> ra(0, 65519);
  std::uniform_real_distribution<double> z(-1, 1);
  auto check = [&](SkyPoint p) {
    if (KeptWithoutBox(g, p) && !g.box.Passes(p)) ++lost;
  };
  for (int i = 0; i < uniform; ++i)
    check(SkyPoint{SkyRa(std::uint16_t(ra(random))),
                   SkyDec(std::int16_t(std::lround(std::asin(z(random)) * 180 / M_PI * 364)))});
  std::uniform_int_distribution<int> side(0, 3), nudge(-6, 6);
  for (int i = 0; i < edge; ++i) {
    const PixelRect& r = g.localHorizon ? g.chartRect : g.drawRect;
    std::uniform_int_distribution<int> ax(r.left, r.right), ay(r.top, r.bottom);
    std::int32_t x = ax(random), y = ay(random);
    switch (side(random)) {
      case 0: x = r.left; break;
      case 1: x = r.right; break;
      case 2: y = r.top; break;
      default: y = r.bottom; break;
    }
    PixelPoint w{x, y};
    if (g.localHorizon) w = UnrotateFromHorizon(g, x, y, g.centreX, g.centreY);
    SkyPoint p = Unproject(g, w.x, w.y, true);
    p.ra = SkyRa(std::uint16_t((p.ra.units + 65520 + nudge(random)) % 65520));
    p.dec = SkyDec(std::int16_t(std::clamp(p.dec.units + nudge(random), -32760, 32760)));
    check(p);
  }
  return lost;
}

TEST(VisibleBox, RegressionCharts) {
  // Charts on which a box built from three points an edge turned stars away.
  struct Case { View view; const char* what; };
  const Case cases[] = {
      {{ChartModeKind::StarAtlas, 5.5L, 0, 35}, "35 degrees Rectangular, outermost columns"},
      {{ChartModeKind::StarAtlas, 5.5L, 20, 90}, "90 degrees Orthographic, near the limb"},
      {{ChartModeKind::StarAtlas, 12, -35, 120}, "120 degrees Orthographic"},
      {{ChartModeKind::StarAtlas, 0.05L, 40, 10}, "across 0 h"},
      {{ChartModeKind::StarAtlas, 23.95L, 75, 30}, "polar across 0 h"},
  };
  const PixelRect r900{0, 0, 900, 700};
  std::mt19937 random(11);
  for (const Case& c : cases) {
    ChartGeometry g = GeometryFor(c.view, r900);
    EXPECT_EQ(LostPoints(g, random, 30000, 30000), 0) << c.what;
  }
}

TEST(VisibleBox, RandomChartsLoseNothing) {
  std::mt19937 random(1234);
  std::uniform_real_distribution<double> field(0.5, 180), ra(0, 24), u(0, 1);
  const ChartModeKind modes[] = {ChartModeKind::StarAtlas, ChartModeKind::LocalHorizon};
  int polarCount = 0;
  for (int chart = 0; chart < 250; ++chart) {
    View v;
    v.mode = modes[chart % 2];
    v.fieldDegrees = chart % 5 == 0 ? 0.5 + 5 * u(random) : field(random);
    // Centres near the poles and across 0 h as often as anywhere else.
    const double pick = u(random);
    v.decDegrees = pick < 0.25 ? 80 + 10 * u(random) : pick < 0.5 ? -80 - 10 * u(random) : 180 * u(random) - 90;
    v.raHours = u(random) < 0.3 ? (u(random) < 0.5 ? 0.2 * u(random) : 23.8 + 0.2 * u(random)) : ra(random);
    v.flipH = u(random) < 0.3;
    v.flipV = u(random) < 0.3;
    const PixelRect rect{0, int(27 * u(random)), 300 + int(900 * u(random)), 400 + int(500 * u(random))};
    std::int32_t rotation = v.mode == ChartModeKind::LocalHorizon ? int(65520 * u(random)) : 0;
    ChartGeometry g = GeometryFor(v, rect, rotation);
    if (g.mode == ProjectionMode::NorthPolar || g.mode == ProjectionMode::SouthPolar) ++polarCount;
    ASSERT_EQ(LostPoints(g, random, 3000, 3000), 0)
        << "mode " << int(v.mode) << " projection " << int(g.mode) << " field " << v.fieldDegrees << " ra "
        << v.raHours << " dec " << v.decDegrees << " flips " << v.flipH << v.flipV << " rect "
        << rect.right << "x" << rect.bottom;
  }
  EXPECT_GT(polarCount, 12);
}

// The shipped catalogues: every bright star, deep-sky object and figure vertex that the
// culling keeps passes the box, on the regression charts and on random ones.
TEST(VisibleBox, ShippedCataloguesLoseNothing) {
  std::vector<StarPositionRecord> stars;
  std::vector<DeepSkyPositionRecord> deepSky;
  std::vector<FigurePointRecord> figures;
  if (!LoadBrightStars(YOT_SOURCE_DATA_DIR, stars) || !LoadDeepSky(YOT_SOURCE_DATA_DIR, deepSky) ||
      !LoadFigures(YOT_SOURCE_DATA_DIR, figures))
    GTEST_SKIP() << "catalogue files not built";
  std::vector<SkyPoint> points;
  for (const auto& s : stars) points.push_back(s.Point());
  for (const auto& d : deepSky) points.push_back(d.Point());
  for (const auto& f : figures)
    if (!f.IsBreak()) points.push_back(f.Point());
  auto lost = [&](const ChartGeometry& g) {
    int n = 0;
    for (const SkyPoint& p : points) n += KeptWithoutBox(g, p) && !g.box.Passes(p);
    return n;
  };
  const PixelRect r900{0, 0, 900, 700};
  const View regression[] = {{ChartModeKind::StarAtlas, 5.5L, 0, 35},
                             {ChartModeKind::StarAtlas, 5.5L, 0, 90},
                             {ChartModeKind::StarAtlas, 5.5L, 0, 120}};
  for (const View& v : regression) EXPECT_EQ(lost(GeometryFor(v, r900)), 0) << v.fieldDegrees;
  std::mt19937 random(99);
  std::uniform_real_distribution<double> u(0, 1);
  for (int chart = 0; chart < 60; ++chart) {
    View v{chart % 2 ? ChartModeKind::LocalHorizon : ChartModeKind::StarAtlas, 24 * u(random),
           180 * u(random) - 90, 0.5 + 179.5 * u(random), u(random) < 0.3, u(random) < 0.3};
    ChartGeometry g = GeometryFor(v, r900, v.mode == ChartModeKind::LocalHorizon ? int(65520 * u(random)) : 0);
    ASSERT_EQ(lost(g), 0) << "field " << v.fieldDegrees << " ra " << v.raHours << " dec " << v.decDegrees;
  }
}

// The folded test of the star layers passes exactly the points that the box and the
// hemisphere pass: plain boxes, boxes across 0 h (with and without a gap), whole turns,
// empty ranges, and the polar modes' hemispheres; at the ends of every range and anywhere.
TEST(VisibleBox, FoldedTestMatchesBoxAndHemisphere) {
  struct Case { VisibleBox box; ProjectionMode mode; };
  const Case cases[] = {
      {{1000, 5000, -3000, 4000, false, false}, ProjectionMode::Rectangular},
      {{60000, 3000, -3000, 4000, true, false}, ProjectionMode::Orthographic},
      {{3001, 3000, -3000, 4000, true, false}, ProjectionMode::Orthographic},
      {{3002, 3000, 0, 32760, true, false}, ProjectionMode::NorthPolar},
      {{5000, 5000, -32760, 0, false, false}, ProjectionMode::SouthPolar},
      {{0, 65520, -32760, 32760, false, true}, ProjectionMode::NorthPolar},
      {{0, 65520, -32760, 32760, false, true}, ProjectionMode::SouthPolar},
      {{0, 65520, -500, -600, false, false}, ProjectionMode::Orthographic},
      {{7000, 6000, -500, 600, false, false}, ProjectionMode::Rectangular},
      {{0, 65520, -10, 0, false, false}, ProjectionMode::NorthPolar},
  };
  std::mt19937 random(31);
  std::uniform_int_distribution<int> anyRa(0, 65535), anyDec(-32768, 32767), nudge(-2, 2);
  for (const Case& c : cases) {
    ChartGeometry g;
    g.mode = c.mode;
    g.box = c.box;
    const FlatCull cull(g);
    auto check = [&](int ra, int dec) {
      ra = std::clamp(ra, 0, 65535);
      dec = std::clamp(dec, -32768, 32767);
      const SkyPoint p{SkyRa(std::uint16_t(ra)), SkyDec(std::int16_t(dec))};
      ASSERT_EQ(!cull.none && cull.Passes(p), g.box.Passes(p) && InHemisphere(g, p.dec))
          << ra << "," << dec << " box " << c.box.raMin << ".." << c.box.raMax << " mode " << int(c.mode);
    };
    const int ras[] = {0, 65519, 65535, c.box.raMin, c.box.raMax};
    const int decs[] = {0, -32768, 32767, c.box.decMin, c.box.decMax};
    for (int ra : ras)
      for (int dec : decs)
        for (int i = 0; i < 25; ++i) check(ra + i % 5 - 2, dec + i / 5 - 2);
    for (int i = 0; i < 20000; ++i) {
      check(anyRa(random), anyDec(random));
      check(ras[i % 5] + nudge(random), anyDec(random));
      check(anyRa(random), decs[i % 5] + nudge(random));
    }
  }
}

TEST(VisibleBox, StaysAFilter) {
  // A narrow chart's box is small: it must not let the whole sky through.
  ChartGeometry g = GeometryFor(View{ChartModeKind::StarAtlas, 5.5L, 0, 10}, k600);
  EXPECT_LT(g.box.decMax - g.box.decMin, 364 * 12);
  EXPECT_FALSE(g.box.wraps);
  EXPECT_LT(g.box.raMax - g.box.raMin, 182 * 20);
  // Across 0 h the box wraps and keeps both sides.
  ChartGeometry zero = GeometryFor(View{ChartModeKind::StarAtlas, 0, 0, 35}, k600);
  EXPECT_TRUE(zero.box.wraps);
  EXPECT_TRUE(zero.box.Passes(SkyPoint{SkyRa(65000), SkyDec(0)}));
  EXPECT_TRUE(zero.box.Passes(SkyPoint{SkyRa(500), SkyDec(0)}));
  EXPECT_FALSE(zero.box.Passes(SkyPoint{SkyRa(32760), SkyDec(0)}));
  // A polar chart over the pole takes every right ascension.
  ChartGeometry pole = GeometryFor(View{ChartModeKind::StarAtlas, 3, 85, 30}, k600);
  EXPECT_TRUE(pole.box.poleInside);
  EXPECT_EQ(pole.box.decMax, 32760);
}

}  // namespace
}  // namespace yot
