// The chart renderer through the recording surface and the plotted list: limits, star
// dots, culling, the layer rules and the solar-system symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <map>

#include "catalog/catalog_files.h"
#include "catalog/gsc.h"
#include "chart/chart_renderer.h"
#include "chart/recording_surface.h"
#include "chart/site_astronomy.h"
#include "chart/symbols.h"
#include "catalog/test_support.h"
#include "chart_test_support.h"

namespace yot {
namespace {

using test::SettingsFor;
using test::View;

// Horizontal coordinates that are a plain relabelling of the equatorial ones (azimuth =
// 15 × RA, altitude = Dec), so that a test can place the zenith and the horizon.
class FakeAstronomy : public ChartAstronomy {
public:
  DateTime Instant() const override { return DateTime{2000, 1, 1, 0, 0}; }
  HorizontalPlace ToHorizontal(long double ra, long double dec) override {
    return HorizontalPlace{std::fmod((ra - siderealHours) * 15 + 720, 360), dec};
  }
  EquatorialPlace ToEquatorial(long double az, long double alt) override {
    return EquatorialPlace{std::fmod(az / 15 + siderealHours + 48, 24), std::clamp(alt, -90.0L, 90.0L)};
  }
  long double siderealHours = 0;  // turns the sky under the horizon
  HorizonOutlinePoints Horizon() override {
    HorizonOutlinePoints h;
    for (int i = 0; i < kHorizonPoints; ++i) {
      h.Ra[i] = std::uint16_t((i % 72) * 5 * 182 % 65520);
      h.Dec[i] = 0;
    }
    return h;
  }
  BodyPlace Planet(int i) override { return planets[i]; }
  BodyPlace Sun() override { return sun; }
  BodyPlace Moon() override { return moon; }
  BodyPlace Orbit(int slot) override { return orbits[slot - 1]; }
  std::array<BodyPlace, 8> planets{};
  std::array<BodyPlace, 50> orbits{};
  BodyPlace sun, moon;
  int calls = 0;
};

StarPositionRecord Star(long double raHours, long double decDegrees, int code) {
  StarPositionRecord s;
  s.Ra = SkyRa::FromHours(raHours).units;
  s.Dec = SkyDec::FromDegrees(decDegrees).units;
  s.Mag = std::uint8_t(code);
  return s;
}

// A quiet chart: only what a test turns on is drawn.
SettingsRecord Quiet(const View& v) {
  SettingsRecord s = SettingsFor(v);
  s.GridOn = false;
  s.LinesOn = false;
  s.LabelsOn = false;
  s.DeepSkyOn = false;
  s.SolarSystemOn = false;
  s.StarsOn = true;
  s.AutoStarLimit = true;
  s.StarMagLimit = 6.5L;
  return s;
}

const PixelRect kRect{0, 0, 800, 600};

struct Chart {
  CatalogueData data;
  ChartSources sources;
  FakeAstronomy astronomy;
  RecordingSurface surface;
  ChartRenderer renderer;
  Chart() { sources.catalogues = &data; }
  void Draw(SettingsRecord& s, PixelRect rect = kRect) {
    surface.Clear();
    renderer.Draw(surface, s, sources, astronomy, DrawReason::Full, rect);
  }
  int Count(DrawOpKind kind) const {
    return int(std::count_if(surface.Ops().begin(), surface.Ops().end(), [&](const DrawOp& o) { return o.kind == kind; }));
  }
  bool HasText(const std::string& text) const {
    return std::any_of(surface.Ops().begin(), surface.Ops().end(),
                       [&](const DrawOp& o) { return o.kind == DrawOpKind::Text && o.text == text; });
  }
};

TEST(ChartLimits, EffectiveStarLimitFollowsTheField) {
  // field, auto, S, sao, gsc active, G, expected L
  struct Case { long double field; bool autoLimit; long double s; bool sao; bool gsc; long double g, l; };
  const Case cases[] = {
      {130, true, 10, true, false, 15, 4.0L},  {80, true, 10, true, false, 15, 4.5L},
      {35, true, 10, true, false, 15, 6.5L},   {35, true, 5.0L, true, false, 15, 5.0L},
      {12, true, 10, true, false, 15, 8.5L},   {10, true, 10, true, false, 15, 10},
      {10, true, 10, false, false, 15, 6.5L},  {50, false, 9, true, false, 15, 6.5L},
      {45, false, 9, true, false, 15, 9},      {4.5L, true, 9, true, true, 15, 11},
      {2.5L, true, 9, true, true, 12.5L, 12.5L}, {0.9L, true, 9, true, true, 15, 15},
      {3, false, 9, true, true, 13, 13},
  };
  for (const Case& c : cases) {
    SettingsRecord s = SettingsFor(View{ChartModeKind::StarAtlas, 0, 0, c.field});
    s.AutoStarLimit = c.autoLimit;
    s.StarMagLimit = c.s;
    s.GscMagLimit = c.g;
    ChartLimits l = EffectiveLimits(s, c.sao, c.gsc);
    EXPECT_NEAR(l.effectiveStarLimit, c.l, 1e-9) << c.field;
    EXPECT_EQ(l.starLimitCode, std::llround((c.l + 2) * 20));
  }
  SettingsRecord s = SettingsFor(View{});
  s.StarMagLimit = 6.6L;
  s.AutoStarLimit = false;
  EXPECT_EQ(EffectiveLimits(s, true, false).dotBase, 180);  // trunc(7.05) = 7
  s.StarMagLimit = 6.5L;
  EXPECT_EQ(EffectiveLimits(s, true, false).dotBase, 160);
}

TEST(PlotStar, DotSizesFollowTheCode) {
  // code relative to dotBase 160 with brightness 0: a = code + 200.
  struct Case { int code, brightness; DrawOpKind kind; int pixels; int left, right; };
  const Case cases[] = {
      {150, 0, DrawOpKind::Pixel, 1, 0, 0},    // a = 350: faint pixel
      {149, 0, DrawOpKind::Pixel, 2, 0, 0},    // 349: two pixels
      {110, 0, DrawOpKind::Pixel, 4, 0, 0},    // 310: block
      {90, 0, DrawOpKind::Pixel, 5, 0, 0},     // 290: plus
      {89, 0, DrawOpKind::Ellipse, 0, 2, 2},   // 289
      {60, 0, DrawOpKind::Ellipse, 0, 3, 2},   // 260
      {-190, 0, DrawOpKind::Ellipse, 0, 9, 8}, // a = 10
      {-191, 0, DrawOpKind::Ellipse, 0, 9, 9}, // below 10: a disc 18 across
      {110, 2, DrawOpKind::Ellipse, 0, 2, 2},  // two steps larger than a 2 x 2 block
  };
  Chart chart;
  SettingsRecord s = Quiet(View{});
  s.StarsOn = false;
  s.StarMagLimit = 6.5L;
  s.AutoStarLimit = false;
  for (const Case& c : cases) {
    s.StarBrightness = std::uint8_t(c.brightness);
    chart.Draw(s);
    ASSERT_EQ(chart.renderer.Geometry().dotBase, 160);
    chart.surface.Clear();
    chart.renderer.PlotStar(chart.surface, 100, 100, c.code);
    const auto& ops = chart.surface.Ops();
    ASSERT_FALSE(ops.empty()) << c.code;
    if (c.kind == DrawOpKind::Pixel) {
      EXPECT_EQ(int(ops.size()), c.pixels) << c.code;
      EXPECT_EQ(ops[0].colour, c.pixels == 1 ? RgbColour(192, 192, 192) : RgbColour(255, 255, 255)) << c.code;
    } else {
      ASSERT_EQ(ops.size(), 1u) << c.code;
      EXPECT_EQ(ops[0].kind, DrawOpKind::Ellipse);
      EXPECT_EQ(ops[0].a, 100 - c.left) << c.code;
      EXPECT_EQ(ops[0].c, 100 + c.right) << c.code;
    }
  }
}

TEST(BrightStars, LimitCullingAndPlottedList) {
  Chart chart;
  SettingsRecord s = Quiet(View{ChartModeKind::StarAtlas, 0, 0, 35});
  s.AutoStarLimit = false;
  s.StarMagLimit = 6.5L;  // limit code 170
  chart.data.stars = {Star(0, 0, 170), Star(0, 1, 171), Star(23.5L, 2, 100), Star(0.5L, -3, 60),
                      Star(12, 0, 50)};
  chart.Draw(s);
  // Without the automatic limit nothing is listed; switch it on (6.5 stays 6.5 at 35°).
  EXPECT_EQ(chart.renderer.Plotted().Count(), 0u);
  s.AutoStarLimit = true;
  chart.Draw(s);
  const auto entries = chart.renderer.Plotted().Entries();
  std::vector<int> indexes;
  for (const PlottedObject& e : entries) indexes.push_back(e.index);
  // On the limit drawn, one above not; both sides of 0 h; the far side of the sky not.
  EXPECT_EQ(indexes, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(entries[0].kind, 0x2000 + 170);
  EXPECT_EQ(entries[1].x < entries[0].x, false);  // 23.5 h lies west of 0 h: to the right
  EXPECT_GT(entries[1].x, entries[0].x);
  EXPECT_LT(entries[2].x, entries[0].x);
}

TEST(BrightStars, PolarHemisphereAndTheListCapacity) {
  Chart chart;
  // A wide polar chart whose lower corners reach the equator.
  SettingsRecord s = Quiet(View{ChartModeKind::StarAtlas, 3, 46, 60});
  chart.data.stars = {Star(5.4L, 0, 100), Star(5.4L, 0.1L, 100), Star(3, 30, 100)};
  chart.Draw(s, PixelRect{0, 0, 1200, 600});
  ASSERT_EQ(chart.renderer.Geometry().mode, ProjectionMode::NorthPolar);
  std::vector<int> indexes;
  for (const PlottedObject& e : chart.renderer.Plotted().Entries()) indexes.push_back(e.index);
  EXPECT_EQ(indexes, (std::vector<int>{1, 2}));  // declination 0 is never drawn

  // 6001 stars: all are drawn, the 6001st cannot be identified.
  Chart full;
  SettingsRecord w = Quiet(View{ChartModeKind::StarAtlas, 0, 0, 35});
  for (int i = 0; i < 6001; ++i) full.data.stars.push_back(Star(0.001L * (i % 100), 0.05L * (i / 100), 160));
  full.Draw(w);
  EXPECT_EQ(full.renderer.Plotted().Count(), 6000u);
  EXPECT_EQ(full.Count(DrawOpKind::Pixel), 6001);
}

TEST(ChartRenderer, FieldModesAndTheTurn) {
  Chart chart;
  SettingsRecord s = Quiet(View{ChartModeKind::StarAtlas, 5.5L, 0, 200});
  chart.Draw(s);
  EXPECT_EQ(static_cast<long double>(s.FieldSize), 180);
  s.FieldSize = 35;
  chart.Draw(s);
  EXPECT_NEAR(static_cast<long double>(s.FieldSize), 600.0L / 17, 1e-6);
  EXPECT_EQ(chart.renderer.FieldText(), "35.3\xB0");
  EXPECT_EQ(chart.renderer.LimitText(), "6.5");

  // Local Horizon: the fake sky puts the zenith at the north pole, so the chart is
  // turned until north is up; at an altitude of 89.5 or more it is not turned.
  SettingsRecord h = Quiet(View{ChartModeKind::LocalHorizon, 6, 30, 40});
  chart.Draw(h);
  EXPECT_NEAR(h.CentreAlt.Value(), 30, 1e-6);
  const ChartGeometry& g = chart.renderer.Geometry();
  Projected up = Project(g, SkyPoint{SkyRa::FromHours(6), SkyDec::FromDegrees(45)}, true);
  EXPECT_NEAR(up.x, g.centreX, 1);
  EXPECT_LT(up.y, g.centreY);
  h.CentreDec = SkyDec::FromDegrees(89.6L).units;
  chart.Draw(h);
  EXPECT_EQ(chart.renderer.Geometry().rotation.units, 0);
}

TEST(ChartRenderer, ARedrawDrawsTheChartOfTheFieldItStoredBack) {
  // The Rectangular mode stores back the field of its whole number of pixels a degree;
  // the limits and the mode must come from that field already on the first drawing.
  struct Case { long double field; std::int32_t height; const char* limit; ProjectionMode mode; const char* fieldText; };
  const Case cases[] = {
      {50.3L, 600, "6.0", ProjectionMode::Rectangular, "50.0\xB0"},  // 12 pixels a degree: 50, not above 50
      {59, 601, "5.5", ProjectionMode::Orthographic, "60.1\xB0"},    // 10 pixels a degree: 60.1, a wide field
      {35, 600, "6.5", ProjectionMode::Rectangular, "35.3\xB0"},
      {90, 600, "4.5", ProjectionMode::Orthographic, "90.0\xB0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " deg on " << c.height << " rows");
    Chart chart;
    SettingsRecord s = Quiet(View{ChartModeKind::StarAtlas, 3, 10, c.field});
    const PixelRect rect{0, 0, 800, c.height};
    chart.Draw(s, rect);
    const std::string limit = chart.renderer.LimitText(), field = chart.renderer.FieldText();
    const ProjectionMode mode = chart.renderer.Geometry().mode;
    EXPECT_EQ(limit, c.limit);
    EXPECT_EQ(field, c.fieldText);
    EXPECT_EQ(mode, c.mode);
    chart.Draw(s, rect);
    EXPECT_EQ(chart.renderer.LimitText(), limit);
    EXPECT_EQ(chart.renderer.FieldText(), field);
    EXPECT_EQ(chart.renderer.Geometry().mode, mode);
  }
}

TEST(ChartRenderer, LocalHorizonPutsTheZenithStraightUp) {
  // The real sky of the default site: centres in several azimuths, where north and the
  // zenith lie in different directions; the zenith projects on the centre column, above
  // the centre (below it under a vertical flip).
  // azimuth, altitude, field, flips
  struct Case { long double az, alt, field; bool flipH, flipV; const char* what; };
  const Case cases[] = {
      {90, 30, 40, false, false, "east"},
      {270, 30, 40, false, false, "west"},
      {200, 45, 60, false, false, "south-south-west"},
      {45, 20, 90, false, false, "north-east, wide"},
      {330, 35, 120, false, false, "north-north-west, the 60 degree offset"},
      {300, 80, 30, false, false, "near the zenith: the up point taken below the centre"},
      {120, 30, 40, true, false, "horizontal flip"},
      {120, 30, 40, false, true, "vertical flip: the zenith below"},
      {300, 80, 30, true, true, "both flips near the zenith"},
  };
  for (const Case& c : cases) {
    SettingsRecord s = Quiet(View{ChartModeKind::LocalHorizon, 0, 0, c.field, c.flipH, c.flipV});
    s.StarsOn = false;
    SiteAstronomy astronomy(s, nullptr);
    astronomy.SetInstant(DateTime{2024, 1, 18, 4, 0});
    const EquatorialPlace centre = astronomy.ToEquatorial(c.az, c.alt);
    s.CentreRa = SkyRa::FromHours(centre.RaHours).units;
    s.CentreDec = SkyDec::FromDegrees(centre.DecDegrees).units;
    ChartRenderer renderer;
    RecordingSurface surface;
    ChartSources sources;
    renderer.Draw(surface, s, sources, astronomy, DrawReason::Full, kRect);
    EXPECT_NEAR(s.CentreAlt.Value(), c.alt, 0.01L) << c.what;
    const ChartGeometry& g = renderer.Geometry();
    const EquatorialPlace z = astronomy.ToEquatorial(0, 90);
    const Projected p =
        Project(g, SkyPoint{SkyRa::FromHours(z.RaHours), SkyDec::FromDegrees(z.DecDegrees)}, true);
    ASSERT_TRUE(p.visible) << c.what;
    EXPECT_NEAR(p.x, g.centreX, 3) << c.what;
    EXPECT_EQ(p.y < g.centreY, !c.flipV) << c.what;
  }
}

TEST(GuideStarCatalog, OtherStarsWhenNoRegionIsAvailable) {
  // The catalogue is active on demand but holds no region: bright stars are still
  // drawn although non-catalogue stars are off.
  Chart chart;
  GscDatabase gsc;
  GscRegionIndex index;
  index.zoneCode.assign(kGscRegionCount, 0);
  index.raLow.assign(kGscRegionCount, 0);
  index.raHigh.assign(kGscRegionCount, 65520);
  index.decLow.assign(kGscRegionCount, -32760);
  index.decHigh.assign(kGscRegionCount, 32760);
  gsc.Enable(index, 1);
  GscPaths paths;
  paths.cacheDir = "/nonexistent-cache/";
  chart.sources.gsc = &gsc;
  chart.sources.gscPaths = &paths;
  SettingsRecord s = Quiet(View{ChartModeKind::StarAtlas, 0, 0, 2});
  s.GscPlotNonGsc = false;
  s.GscUseOwnCd = false;
  s.GscUseStsciCd = false;
  chart.data.stars = {Star(0, 0, 60)};
  chart.renderer.RequestGsc();
  chart.Draw(s);
  ASSERT_EQ(chart.renderer.Plotted().Count(), 1u);
  EXPECT_EQ(chart.renderer.Plotted().Entries()[0].kind, 0x2000 + 60);
}

TEST(GuideStarCatalog, RegionStarsAreDrawnAndAlwaysListed) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "chart_gsc_regions";
  std::filesystem::create_directories(dir);
  // Region 7 covers the chart centre.
  const GscRegionIndex index = test::GscIndexWithRegion7AtOrigin();
  GscRegionStars region;
  auto star = [](std::uint16_t ra, std::int16_t dec, std::uint8_t mag, std::int16_t number) {
    GscStarRecord s;
    s.Ra = ra;
    s.Dec = dec;
    s.Mag = mag;
    s.Number = number;
    return s;
  };
  // Limit 14 (code 320): byte 160 is on the limit, 161 above it.
  region.stars = {star(0, 0, 100, 1), star(100, 100, 160, 2), star(200, -100, 161, 3)};
  region.details.resize(3);
  ASSERT_TRUE(WriteGscCacheRegion(GscCacheFile(dir, 11, 7), region));
  GscDatabase gsc;
  gsc.Enable(index, 2);
  GscPaths paths;
  paths.cacheDir = dir;

  Chart chart;
  chart.sources.gsc = &gsc;
  chart.sources.gscPaths = &paths;
  chart.data.stars = {Star(0, 0.1L, 60)};
  SettingsRecord s = Quiet(View{ChartModeKind::StarAtlas, 0, 0, 2});
  s.AutoStarLimit = false;  // GSC stars are listed all the same
  s.GscEnabled = true;
  s.GscOnDemand = false;
  s.GscPlotNonGsc = false;
  s.GscMagLimit = 14;
  s.GscUseOwnCd = s.GscUseStsciCd = false;
  chart.Draw(s);
  std::vector<std::pair<int, int>> listed;
  for (const PlottedObject& e : chart.renderer.Plotted().Entries()) listed.push_back({e.kind, e.index});
  EXPECT_EQ(listed, (std::vector<std::pair<int, int>>{{0x1000 + 100, 1}, {0x1000 + 160, 2}}));
  EXPECT_EQ(chart.renderer.Plotted().Entries()[0].extra, 7);
  EXPECT_TRUE(chart.renderer.GscShown());
  std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------------------
// Symbols.

TEST(Symbols, PatternsAndDiscs) {
  struct Case { int objectClass; int pixels; };
  const Case cases[] = {{1, 24}, {2, 46}, {3, 12}, {4, 24}, {5, 24}, {6, 9}, {7, 0}, {0, 0}};
  for (const Case& c : cases) {
    RecordingSurface surface;
    EXPECT_EQ(DrawPattern(surface, 50, 50, c.objectClass, 1), 8);
    EXPECT_EQ(int(surface.Ops().size()), c.pixels) << c.objectClass;
    // No pattern but the globular cluster's crossing diameters sets a pixel twice.
    if (c.objectClass == 2) continue;
    std::map<std::pair<int, int>, int> seen;
    for (const DrawOp& o : surface.Ops()) EXPECT_EQ(seen[std::make_pair(o.a, o.b)]++, 0) << c.objectClass;
  }
  ChartPalette palette;
  palette.active[ColourComets] = 7;
  RecordingSurface comet;
  DrawSmallDisc(comet, palette, 20, 30, -3);
  ASSERT_EQ(comet.Ops().size(), 4u);
  EXPECT_EQ(comet.Ops()[0].kind, DrawOpKind::Ellipse);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(comet.Ops()[i].d, 30 - 11);  // the tail points up
  RecordingSurface asteroid;
  DrawSmallDisc(asteroid, palette, 20, 30, -4);
  EXPECT_EQ(asteroid.Ops().size(), 1u);
}

TEST(Symbols, GalaxyShapes) {
  SettingsRecord s = SettingsFor(View{ChartModeKind::StarAtlas, 0, 0, 5});
  s.ShowSizesShapes = true;
  ChartGeometry g = test::GeometryFor(View{ChartModeKind::StarAtlas, 0, 0, 5}, kRect);
  ChartPalette palette;
  const SkyPoint at{SkyRa(0), SkyDec(0)};
  struct Case { int size1, size2, pa; DrawOpKind kind; bool upright; const char* what; };
  const Case cases[] = {
      {600, 300, -1, DrawOpKind::Polygon, true, "unknown angle: unrotated ellipse"},
      {600, 600, 40, DrawOpKind::Polygon, true, "equal axes: unrotated"},
      {600, 300, 40, DrawOpKind::Polygon, false, "turned by the angle"},
      {100, 50, 40, DrawOpKind::Pixel, true, "15 pixels or less: the pattern"},
  };
  for (const Case& c : cases) {
    RecordingSurface surface;
    DrawDeepSkyShape(surface, g, s, palette, at, g.centreX, g.centreY, 1, c.size1, c.size2, c.pa);
    ASSERT_FALSE(surface.Ops().empty()) << c.what;
    EXPECT_EQ(surface.Ops()[0].kind, c.kind) << c.what;
    if (c.kind != DrawOpKind::Polygon) continue;
    const auto& pts = surface.Ops()[0].points;
    // An unrotated ellipse has its first point on the horizontal axis.
    EXPECT_EQ(pts.front().y == g.centreY, c.upright) << c.what;
    EXPECT_EQ(pts.front(), pts.back()) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Layers.

TEST(Layers, FieldsOfViewPolesAndGrid) {
  Chart chart;
  SettingsRecord s = Quiet(View{ChartModeKind::StarAtlas, 0, -30, 10});
  s.StarsOn = false;
  s.LinesOn = true;
  s.ShowPoles = true;
  s.ShowHorizon = s.ShowZenith = s.ShowEcliptic = s.ShowConstellationLines = s.ShowBoundaries = false;
  s.FovCircle1On = true;
  s.FovCircle1Diameter = 1.0L;
  s.FovCircle2On = true;
  s.FovCircle2Diameter = 0.1L;  // half height 3 pixels: not drawn
  s.FovRectOn = false;
  chart.Draw(s);
  EXPECT_EQ(chart.Count(DrawOpKind::Ellipse), 1);
  EXPECT_EQ(chart.renderer.FieldsOfView()[0].halfHeight, 30);
  EXPECT_LE(chart.renderer.FieldsOfView()[1].halfHeight, 4);
  // The pole mark: the cross of the mode's pole, or in the Orthographic mode the north
  // pole when it is visible, else the south pole; none in the Rectangular mode.
  // centre dec, field, mode, pole marked (+1 north above the centre, -1 south below, 0 none)
  struct PoleCase { long double dec, field; ProjectionMode mode; int pole; const char* what; };
  const PoleCase poles[] = {
      {-60, 90, ProjectionMode::Orthographic, -1, "orthographic, south: the south pole"},
      {60, 90, ProjectionMode::Orthographic, 1, "orthographic, north: the north pole"},
      {0, 120, ProjectionMode::Orthographic, 1, "both poles on the limb: the north pole"},
      {-85, 15, ProjectionMode::SouthPolar, -1, "south polar"},
      {80, 30, ProjectionMode::NorthPolar, 1, "north polar"},
      {0, 35, ProjectionMode::Rectangular, 0, "rectangular: no pole"},
  };
  s.FovCircle1On = s.FovCircle2On = false;
  for (const PoleCase& c : poles) {
    s.CentreDec = SkyDec::FromDegrees(c.dec).units;
    s.FieldSize = c.field;
    chart.Draw(s);
    const ChartGeometry& g = chart.renderer.Geometry();
    ASSERT_EQ(g.mode, c.mode) << c.what;
    std::vector<DrawOp> lines;
    for (const DrawOp& o : chart.surface.Ops())
      if (o.kind == DrawOpKind::Line) lines.push_back(o);
    ASSERT_EQ(int(lines.size()), c.pole == 0 ? 0 : 2) << c.what;
    if (c.pole == 0) continue;
    // The vertical stroke runs from y − 5 to y + 6 at the pole's pixel.
    const Projected pole = Project(g, SkyPoint{SkyRa(0), SkyDec(std::int16_t(32760 * c.pole))}, true);
    EXPECT_EQ(lines[0].a, pole.x) << c.what;
    EXPECT_EQ(lines[0].b, pole.y - 5) << c.what;
    EXPECT_EQ(lines[0].d, pole.y + 6) << c.what;
    EXPECT_EQ(pole.y < g.centreY, c.pole > 0) << c.what;
  }

  // The grid at a 1° field near +89°: 1 h in right ascension with minute labels, 0.5° in
  // declination.
  SettingsRecord gs = Quiet(View{ChartModeKind::StarAtlas, 0, 89, 1});
  gs.StarsOn = false;
  gs.GridOn = true;
  gs.LabelsOn = true;
  gs.LabelOptions[LabelGrid] = true;
  chart.Draw(gs);
  bool minutes = false, halfDegree = false;
  for (const DrawOp& o : chart.surface.Ops()) {
    if (o.kind != DrawOpKind::Text) continue;
    if (o.text.size() >= 4 && o.text.back() == 'm') minutes = minutes || o.text.find("h00m") != std::string::npos;
    halfDegree = halfDegree || o.text.find("30'") != std::string::npos;
  }
  EXPECT_TRUE(minutes);
  EXPECT_TRUE(halfDegree);
}

TEST(Layers, DeepSkyUserObjectsAndMessier) {
  Chart chart;
  SettingsRecord s = Quiet(View{ChartModeKind::StarAtlas, 0, 0, 35});
  s.StarsOn = false;
  s.DeepSkyOn = true;
  s.DeepSkyMagLimit = 12;
  s.ShowUnknownMagnitudes = false;
  DeepSkyPositionRecord galaxy;
  galaxy.Ra = 0;
  galaxy.Dec = 0;
  galaxy.Mag10 = 100;
  galaxy.Class = 1;
  DeepSkyPositionRecord unknown = galaxy;
  unknown.Mag10 = 200;
  DeepSkyPositionRecord odd = galaxy;
  odd.Class = 9;
  chart.data.deepSky = {galaxy, unknown, odd};
  std::vector<UserObject> users = {{9, {SkyRa(0), SkyDec(0)}, 60}, {0, {SkyRa(100), SkyDec(0)}, 60}};
  chart.sources.userObjects = &users;
  s.UserObjectsOn = true;
  chart.Draw(s);
  std::vector<int> kinds;
  for (const PlottedObject& e : chart.renderer.Plotted().Entries()) kinds.push_back(e.kind);
  // The unknown magnitude stays hidden, class 9 draws nothing, user type 9 is never
  // drawn and type 0 is a star.
  EXPECT_EQ(kinds, (std::vector<int>{0x0101, 0x1100 + 60}));
  EXPECT_EQ(chart.renderer.Plotted().Entries()[1].index, 2);  // the user object's number, from 1
  s.ShowUnknownMagnitudes = true;
  chart.Draw(s);
  EXPECT_EQ(chart.renderer.Plotted().Count(), 3u);

  // Only Messiers: the deep-sky file is not drawn and Messier objects keep their shapes
  // in a 90° field.
  MessierRecord m{};
  m.Ra = 0;
  m.Dec = 0;
  m.Mag10 = 50;
  m.ObjectClassByte = 3;
  m.MajorSize = 3600;
  m.MinorSize = 3600;
  m.PositionAngle = -1;
  chart.data.messier = {m};
  s.OnlyMessiers = true;
  s.FieldSize = 90;
  chart.Draw(s);
  ASSERT_EQ(chart.renderer.Plotted().Count(), 2u);
  EXPECT_EQ(std::uint16_t(chart.renderer.Plotted().Entries()[0].kind), 0x8003);
}

// ---------------------------------------------------------------------------
// Solar system.

BodyPlace MoonAt(long double ra, long double dec, long double diameter, long double age) {
  BodyPlace p;
  p.Ra = ra;
  p.Dec = dec;
  p.Diameter = diameter;
  p.MoonAge = age;
  p.LimbAngle = 270;
  return p;
}

// The x of the lit polygon's points relative to the centre, summed: positive when the
// lit side is on the right.
long double LitSide(const RecordingSurface& surface, std::int32_t cx) {
  const DrawOp* lit = nullptr;
  for (const DrawOp& o : surface.Ops())
    if (o.kind == DrawOpKind::Polygon) lit = &o;
  if (!lit) return 0;
  long double sum = 0;
  for (const PixelPoint& p : lit->points) sum += p.x - cx;
  return sum;
}

TEST(SolarSystem, MoonDiscPhaseAndFlip) {
  Chart chart;
  SettingsRecord s = Quiet(View{ChartModeKind::StarAtlas, 2, 5, 30});
  s.StarsOn = false;
  s.SolarSystemOn = true;
  s.MoonOn = true;
  s.SunOn = false;
  for (auto& shown : s.PlanetShown) shown = false;
  s.CometsAsteroidsOn = false;
  // At 30° the Moon is a few pixels across: the 12-pixel disc in the Moon colour.
  chart.astronomy.moon = MoonAt(2, 5, 0.5L, 90);
  chart.Draw(s);
  EXPECT_EQ(chart.Count(DrawOpKind::Pixel), 12);
  EXPECT_EQ(chart.renderer.Plotted().Count(), 1u);
  EXPECT_EQ(chart.renderer.Plotted().Entries()[0].kind, 1024);
  // In a 25' field (Rectangular there, not turned) a waxing crescent is lit on the
  // west, the right; a flip mirrors it; a waning one is lit on the left.
  s.ChartMode = 0;
  s.FieldSize = 1.0L;
  s.CentreDec = SkyDec::FromDegrees(50).units;  // NorthPolar: no turn to the limb
  chart.astronomy.moon = MoonAt(2, 50, 0.5L, 60);
  chart.renderer.MarkPositionsStale();
  chart.Draw(s);
  const std::int32_t cx = chart.renderer.Geometry().centreX;
  EXPECT_GT(LitSide(chart.surface, cx), 0);
  s.FlipHorizontal = true;
  chart.Draw(s);
  EXPECT_LT(LitSide(chart.surface, cx), 0);
  s.FlipHorizontal = false;
  chart.astronomy.moon = MoonAt(2, 50, 0.5L, 300);
  chart.renderer.MarkPositionsStale();
  chart.Draw(s);
  EXPECT_LT(LitSide(chart.surface, cx), 0);
}

TEST(SolarSystem, MoonTurnedToItsBrightLimb) {
  // In a narrow Orthographic chart the lit side faces the bright limb's position angle
  // (north up, east left without flips), whatever the phase; the flips mirror it.
  // phase angle, bright-limb angle, flips, direction of the lit side on the screen
  struct Case { long double age, limb; bool flipH, flipV; int dx, dy; const char* what; };
  const Case cases[] = {
      {90, 270, false, false, 1, 0, "first quarter, limb to the west: right"},
      {90, 90, false, false, -1, 0, "limb to the east: left"},
      {90, 0, false, false, 0, -1, "limb to the north: up"},
      {90, 180, false, false, 0, 1, "limb to the south: down"},
      {270, 90, false, false, -1, 0, "last quarter, limb to the east: left"},
      {45, 270, false, false, 1, 0, "crescent, limb to the west: right"},
      {90, 270, true, false, -1, 0, "horizontal flip mirrors west to the left"},
      {90, 0, false, true, 0, 1, "vertical flip puts north down"},
      {90, 270, false, true, 1, 0, "vertical flip keeps west on the right"},
      {90, 0, true, true, 0, 1, "both flips: north down"},
      {90, 270, true, true, -1, 0, "both flips: west on the left"},
  };
  Chart chart;
  SettingsRecord s = Quiet(View{ChartModeKind::StarAtlas, 2, 5, 1});
  s.StarsOn = false;
  s.SolarSystemOn = true;
  s.MoonOn = true;
  s.SunOn = false;
  for (auto& shown : s.PlanetShown) shown = false;
  s.CometsAsteroidsOn = false;
  for (const Case& c : cases) {
    s.FlipHorizontal = c.flipH;
    s.FlipVertical = c.flipV;
    s.FieldSize = 1;
    BodyPlace moon = MoonAt(2, 5, 0.5L, c.age);
    moon.LimbAngle = c.limb;
    chart.astronomy.moon = moon;
    chart.renderer.MarkPositionsStale();
    chart.Draw(s);
    const ChartGeometry& g = chart.renderer.Geometry();
    ASSERT_EQ(g.mode, ProjectionMode::Orthographic) << c.what;
    const DrawOp* lit = nullptr;
    for (const DrawOp& o : chart.surface.Ops())
      if (o.kind == DrawOpKind::Polygon) lit = &o;
    ASSERT_NE(lit, nullptr) << c.what;
    long double sx = 0, sy = 0;
    for (const PixelPoint& p : lit->points) {
      sx += p.x - g.centreX;
      sy += p.y - g.centreY;
    }
    const long double length = std::hypot(sx, sy);
    ASSERT_GT(length, 0) << c.what;
    // Within 30 degrees of the expected direction.
    EXPECT_GT((sx * c.dx + sy * c.dy) / length, 0.86L) << c.what << ": " << sx << ", " << sy;
  }
}

TEST(SolarSystem, TrailsKeepTheirPointsAndSkipTheNewest) {
  Chart chart;
  SettingsRecord s = Quiet(View{ChartModeKind::StarAtlas, 6, 0, 35});
  s.StarsOn = false;
  s.SolarSystemOn = true;
  s.SunOn = s.MoonOn = false;
  for (auto& shown : s.PlanetShown) shown = false;
  s.PlanetShown[3] = true;  // Jupiter
  s.TrailsOn = true;
  s.TrailLinesOn = true;
  s.TrailCount = 10;
  s.TrailLabelInterval = 1;
  s.TrailDateLabel = false;
  s.TrailTimeLabel = false;
  s.HistoryRaDec = true;
  for (int step = 0; step < 14; ++step) {
    BodyPlace p;
    p.Ra = 6 + 0.05L * step;
    p.Dec = 0;
    chart.astronomy.planets[3] = p;
    chart.renderer.MarkPositionsStale();
    chart.renderer.RecordTrailsNext();
    chart.Draw(s);
  }
  EXPECT_EQ(chart.renderer.Trail(3).count, 10);
  // Crosses: two lines each for points 1..9; chain lines: 9; no cross on the newest.
  EXPECT_EQ(chart.Count(DrawOpKind::Line), 2 * 9 + 9);
  chart.renderer.ClearTrails();
  EXPECT_EQ(chart.renderer.Trail(3).count, 0);

  // Kept as azimuth and altitude, a trail recorded at one instant is drawn along the
  // sky of a later one: with the sky turned by 0.3 h it moves 0.3 h east, to the left.
  s.HistoryRaDec = false;
  s.TrailLinesOn = false;
  for (int step = 0; step < 3; ++step) {
    BodyPlace p;
    p.Ra = 6;
    p.Dec = 0;
    chart.astronomy.planets[3] = p;
    chart.renderer.MarkPositionsStale();
    chart.renderer.RecordTrailsNext();
    chart.Draw(s);
  }
  auto crossX = [&chart] {
    for (const DrawOp& o : chart.surface.Ops())
      if (o.kind == DrawOpKind::Line && o.b == o.d) return (o.a + o.c - 1) / 2;
    return -1;
  };
  const int before = crossX();
  chart.astronomy.siderealHours = 0.3L;
  chart.Draw(s);
  const int after = crossX();
  ASSERT_GT(before, 0);
  EXPECT_NEAR(before - after, 0.3 * 15 * chart.renderer.Geometry().pixelsPerDegree, 2);
}

}  // namespace
}  // namespace yot
