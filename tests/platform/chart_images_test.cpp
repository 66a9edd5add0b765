// Whole charts drawn with the shipped data on the off-screen bitmap: golden images of
// stable charts, and a comet's trail over twenty days. Set YOT_CHART_PNG_DIR to keep the
// images for a look; YOT_UPDATE_GOLDEN=1 rewrites the golden files.
#include <QApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

#include "platform_test_support.h"
#include "app/data_files.h"
#include "settings/settings_defaults.h"
#include "astro/calendar.h"
#include "astro/orbits.h"
#include "astro/planets.h"
#include "chart/chart_renderer.h"
#include "chart/site_astronomy.h"
#include "platform/qt/qt_surface.h"

namespace yot {
namespace {

using test::EnsureApplication;

struct Shipped {
  DataFiles files;
  PlanetTheory theory;
  bool ok = false;
  Shipped() {
    DataLoadOptions options;
    options.startFreeKb = 1 << 20;
    ok = LoadDataFiles(YOT_SOURCE_DATA_DIR, options, files).ok;
    LoadPlanetTheory(std::string(YOT_SOURCE_DATA_DIR) + "/", theory);
  }
  ChartSources Sources() {
    ChartSources s;
    s.catalogues = &files.catalogues;
    s.starDetails = &files.starDetails;
    s.deepSkyDetails = &files.deepSkyDetails;
    s.sao = &files.sao;
    s.gsc = &files.gsc;
    return s;
  }
};

Shipped& Data() {
  static Shipped data;
  return data;
}

void Keep(const QImage& image, const char* name) {
  const QByteArray dir = qgetenv("YOT_CHART_PNG_DIR");
  if (!dir.isEmpty()) image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
}

// The chart of the settings as `yot render` draws it in a 1024 x 768 client area.
QImage Render(SettingsRecord& s, ChartRenderer& renderer, SiteAstronomy& astronomy) {
  WindowLayout layout;
  layout.clientWidth = 1024;
  layout.clientHeight = 768;
  const PixelRect rect = GetChartRect(s, layout);
  QImage image(1025, 769, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    qt::QtSurface surface(&image);
    surface.SetClipRect(rect);
    ChartSources sources = Data().Sources();
    renderer.Draw(surface, s, sources, astronomy, DrawReason::Full, rect);
  }
  return image.copy(rect.left, rect.top, rect.Width(), rect.Height());
}

void CheckGolden(const QImage& image, const char* name) {
  const QString path = QStringLiteral(YOT_TEST_DATA_DIR "/chart/") + name;
  if (qgetenv("YOT_UPDATE_GOLDEN") == "1") {
    QDir().mkpath(QStringLiteral(YOT_TEST_DATA_DIR "/chart"));
    ASSERT_TRUE(image.save(path));
  }
  QImage golden(path);
  ASSERT_FALSE(golden.isNull()) << "no golden image " << path.toStdString();
  golden = golden.convertToFormat(image.format());
  ASSERT_EQ(golden.size(), image.size());
  int differing = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) differing += golden.pixel(x, y) != image.pixel(x, y);
  EXPECT_EQ(differing, 0) << name;
}

struct GoldenCase {
  const char* name;
  void (*setup)(SettingsRecord&);
};

const GoldenCase kGoldenCases[] = {
    {"default.png", [](SettingsRecord&) {}},
    {"pleiades_sao.png",
     [](SettingsRecord& s) {
       s.ChartMode = 0;
       s.FieldSize = 10;
       s.CentreRa = 10347;
       s.CentreDec = 8772;
     }},
    {"atlas90.png",
     [](SettingsRecord& s) {
       s.ChartMode = 0;
       s.FieldSize = 90;
       s.GridOn = true;
     }},
};

// The golden chart of a case, drawn `times` times over, each checked.
void DrawGolden(const GoldenCase& c, int times) {
  SettingsRecord s{};
  SetDefaults(s);
  // The bodies are left out: their places belong to the astronomy's own tests, and
  // the golden images then change only with the chart or the catalogues.
  s.SolarSystemOn = false;
  c.setup(s);
  SiteAstronomy astronomy(s, &Data().theory);
  astronomy.SetInstant(LocalToUniversal(s.ChartTime(), s.TimeZone, s.DaylightSaving));
  ChartRenderer renderer;
  for (int i = 0; i < times; ++i) {
    const QImage image = Render(s, renderer, astronomy);
    if (i == 0) Keep(image, c.name);
    CheckGolden(image, c.name);
  }
}

TEST(ChartImages, GoldenCharts) {
  EnsureApplication();
  ASSERT_TRUE(Data().ok);
  for (const GoldenCase& c : kGoldenCases) DrawGolden(c, 1);
}

// Charts drawn again take their labels from the ink kept of the first: still the same.
TEST(ChartImages, GoldenChartsDrawnAgain) {
  EnsureApplication();
  ASSERT_TRUE(Data().ok);
  for (const GoldenCase& c : kGoldenCases) DrawGolden(c, 3);
}

TEST(ChartImages, OverlayMarkersDrawnTwiceLeaveNoTrace) {
  EnsureApplication();
  ASSERT_TRUE(Data().ok);
  SettingsRecord s{};
  SetDefaults(s);
  SiteAstronomy astronomy(s, &Data().theory);
  astronomy.SetInstant(LocalToUniversal(s.ChartTime(), s.TimeZone, s.DaylightSaving));
  ChartRenderer renderer;
  QImage image = Render(s, renderer, astronomy);
  const QImage before = image.copy();
  const std::int32_t y = renderer.Geometry().centreY - renderer.Geometry().chartRect.top;
  const std::int32_t x = renderer.Geometry().centreX;
  for (int fields = 0; fields < 2; ++fields) {
    s.UseFieldsOfView = fields == 1;
    {
      qt::QtSurface surface(&image);
      EXPECT_TRUE(renderer.DrawScopeMarker(surface, s, x, y));
      renderer.DrawCrossMarker(surface, x + 40, y + 40);
    }
    EXPECT_NE(image, before);
    {
      qt::QtSurface surface(&image);
      renderer.DrawScopeMarker(surface, s, x, y);
      renderer.DrawCrossMarker(surface, x + 40, y + 40);
    }
    EXPECT_EQ(image, before);
  }
  qt::QtSurface surface(&image);
  EXPECT_FALSE(renderer.DrawScopeMarker(surface, s, -5, y));
}

TEST(ChartImages, CometTrail) {
  EnsureApplication();
  ASSERT_TRUE(Data().ok);
  SettingsRecord s{};
  SetDefaults(s);
  OrbitElements& comet = s.Orbit(1);
  comet.Enabled = true;
  comet.Kind = static_cast<Byte>(OrbitKind::Comet);
  comet.Name.AssignClean("Test Comet");
  comet.Year = 1992.0L;
  comet.Month = 10;
  comet.Day = 29.234L;
  comet.Q = 0.98251L;
  comet.Eccentricity = 0.9288L;
  comet.Perihelion = 41.468L;
  comet.Node = 329.43L;
  comet.Inclination = 19.19L;
  s.CometsAsteroidsOn = s.SolarSystemOn = true;
  s.SunOn = s.MoonOn = false;
  for (auto& p : s.PlanetShown) p = false;
  s.ChartMode = 0;
  s.FieldSize = 40;
  s.TrailsOn = s.TrailLinesOn = true;
  s.TrailCount = 20;
  s.TrailLabelInterval = 5;
  s.TrailDateLabel = true;
  s.TrailDateMonthDayOnly = true;
  s.HistoryRaDec = true;
  s.LabelsOn = true;
  s.LabelOptions[LabelSolarSystem] = true;
  const BodyPlace middle = OrbitPlace(s, 1, DateTime{1992, 10, 20, 0, 0}, SwitchesOf(s), Data().theory);
  ASSERT_TRUE(BodyPlace::IsSet(middle.Ra));
  s.CentreRa = SkyRa::FromHours(middle.Ra).units;
  s.CentreDec = SkyDec::FromDegrees(middle.Dec).units;

  ChartRenderer renderer;
  SiteAstronomy astronomy(s, &Data().theory);
  QImage image;
  for (int day = 0; day < 20; ++day) {
    const DateTime local{1992, 10, std::int16_t(10 + day), 21, 0};
    s.SetChartTime(local);
    astronomy.SetInstant(LocalToUniversal(local, s.TimeZone, s.DaylightSaving));
    renderer.MarkPositionsStale();
    renderer.RecordTrailsNext();
    image = Render(s, renderer, astronomy);
  }
  Keep(image, "comet_trail.png");
  EXPECT_EQ(renderer.Trail(10).count, 20);
  // The trail colour (grey 128) marks the crosses and the chain across the chart.
  int trail = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) trail += image.pixel(x, y) == qRgb(128, 128, 128);
  EXPECT_GT(trail, 200);
}

}  // namespace
}  // namespace yot

#include "platform/qt/chart_paint.h"

namespace yot {
namespace {

TEST(ChartPaint, ExposuresComeFromTheBitmap) {
  EnsureApplication();
  ASSERT_TRUE(Data().ok);
  SettingsRecord s{};
  SetDefaults(s);
  s.ContinuousDrawing = false;
  SiteAstronomy astronomy(s, &Data().theory);
  astronomy.SetInstant(LocalToUniversal(s.ChartTime(), s.TimeZone, s.DaylightSaving));
  ChartRenderer renderer;
  ChartSources sources = Data().Sources();
  qt::OffscreenBitmap bitmap(801, 601);
  QImage window(800, 600, QImage::Format_RGB32);
  window.fill(Qt::darkGray);
  qt::ChartPaint paint;
  paint.chartRect = PixelRect{0, 27, 800, 580};
  // An inverting cross at (120, 120): it must stay on the window through exposures.
  int markers = 0;
  paint.drawMarkers = [&](DrawingSurface& surface) {
    ++markers;
    renderer.DrawCrossMarker(surface, 120, 120);
  };
  {
    qt::QtSurface surface(&window);
    ASSERT_TRUE(qt::PaintChart(surface, &bitmap, false, renderer, s, sources, astronomy, paint));
  }
  EXPECT_EQ(markers, 1);
  const QImage drawn = window.copy();
  // The window is the bitmap's chart with the marker inverted over it; the bitmap
  // keeps the chart alone.
  const QImage chart = bitmap.Image().copy(0, 27, 800, 553);
  EXPECT_EQ(drawn.copy(0, 27, 800, 553).copy(0, 0, 800, 80), chart.copy(0, 0, 800, 80));
  EXPECT_NE(drawn.pixel(112, 120), bitmap.Image().pixel(112, 120));
  EXPECT_NE(drawn.pixel(120, 128), bitmap.Image().pixel(120, 128));
  // Spoil part of the window, the marker with it; an exposure of it copies the chart
  // back without drawing and the marker is there again.
  {
    QPainter p(&window);
    p.fillRect(100, 100, 50, 50, Qt::green);
  }
  paint.reason = DrawReason::Expose;
  paint.updateRect = PixelRect{90, 90, 160, 160};
  {
    qt::QtSurface surface(&window);
    ASSERT_TRUE(qt::PaintChart(surface, &bitmap, true, renderer, s, sources, astronomy, paint));
  }
  EXPECT_EQ(window, drawn);
  EXPECT_EQ(markers, 2);  // markers again on the window
  // Under 150 pixels: nothing drawn, not shown.
  paint.chartRect = PixelRect{0, 0, 149, 600};
  qt::QtSurface surface(&window);
  EXPECT_FALSE(qt::PaintChart(surface, &bitmap, true, renderer, s, sources, astronomy, paint));
}

TEST(ChartPaint, GreekLettersTakeTheLabelFaceInBothDrawingModes) {
  // Orion with Bayer letters among Arial labels: the window shows the same chart whether
  // it was drawn through the bitmap or on the window itself, and it is not the chart of
  // Times New Roman labels.
  EnsureApplication();
  ASSERT_TRUE(Data().ok);
  auto paintWith = [](const char* face, bool continuous) {
    SettingsRecord s{};
    SetDefaults(s);
    s.ChartMode = std::uint8_t(ChartModeKind::StarAtlas);
    s.CentreRa = 15015;
    s.CentreDec = 0;
    s.FieldSize = 15;
    s.SolarSystemOn = false;
    s.LabelOptions[LabelStarNames] = false;
    s.LabelOptions[LabelStarBayerFlamsteed] = true;
    std::memset(s.ScreenFonts[1].Face, 0, sizeof s.ScreenFonts[1].Face);
    std::memcpy(s.ScreenFonts[1].Face, face, std::strlen(face));
    s.ContinuousDrawing = continuous;
    SiteAstronomy astronomy(s, &Data().theory);
    astronomy.SetInstant(LocalToUniversal(s.ChartTime(), s.TimeZone, s.DaylightSaving));
    ChartRenderer renderer;
    ChartSources sources = Data().Sources();
    qt::OffscreenBitmap bitmap(601, 501);
    QImage window(600, 500, QImage::Format_RGB32);
    window.fill(Qt::black);
    qt::ChartPaint paint;
    paint.chartRect = PixelRect{0, 0, 600, 500};
    qt::QtSurface surface(&window);
    EXPECT_TRUE(qt::PaintChart(surface, &bitmap, false, renderer, s, sources, astronomy, paint));
    return window;
  };
  const QImage fast = paintWith("Arial", false);
  EXPECT_EQ(fast, paintWith("Arial", true));
  EXPECT_NE(fast, paintWith("Times New Roman", false));
}

}  // namespace
}  // namespace yot
