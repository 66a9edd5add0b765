// Speed of the chart: whole charts drawn on the off-screen bitmap with the shipped data.
// Each benchmark also reports the heap allocations of one chart (allocs: with the Qt
// surface; coreAllocs: the chart's own code on a surface that draws nothing), so that a
// per-object allocation would show as thousands.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>

#include "app/data_files.h"
#include "settings/settings_defaults.h"
#include "astro/planets.h"
#include "chart/chart_renderer.h"
#include "chart/site_astronomy.h"
#include "platform/qt/qt_surface.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace yot {
namespace {

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "bench_chart";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  return *app;
}

struct Data {
  DataFiles files;
  PlanetTheory theory;
  bool theoryLoaded = false;
  Data() {
    DataLoadOptions options;
    options.startFreeKb = 1 << 20;
    options.gscRamCacheRegions = 8;
    if (!LoadDataFiles(YOT_SOURCE_DATA_DIR, options, files).ok) std::fprintf(stderr, "data files missing\n");
    theoryLoaded = LoadPlanetTheory(std::string(YOT_SOURCE_DATA_DIR) + "/", theory);
  }
};

Data& Shipped() {
  static Data data;
  return data;
}

ChartSources SourcesOf(Data& d) {
  ChartSources s;
  s.catalogues = &d.files.catalogues;
  s.starDetails = &d.files.starDetails;
  s.deepSkyDetails = &d.files.deepSkyDetails;
  s.sao = &d.files.sao;
  s.gsc = &d.files.gsc;
  return s;
}

// A surface that draws nothing: what the chart's own code allocates.
class NullSurface : public DrawingSurface {
public:
  void MoveTo(std::int32_t, std::int32_t) override {}
  void LineTo(std::int32_t, std::int32_t) override {}
  void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void Polygon(const PixelPoint*, int) override {}
  void SetPixel(std::int32_t, std::int32_t, Colour) override {}
  void FillRect(const PixelRect&, Colour) override {}
  void TextOut(std::int32_t, std::int32_t, std::string_view) override {}
  void SetTextAlign(HorizontalAlign, VerticalAlign) override {}
  void SetTextColour(Colour) override {}
  std::int32_t TextHeight() override { return 16; }
  std::int32_t TextWidth(std::string_view t) override { return std::int32_t(t.size()) * 8; }
  void SelectPen(Colour) override {}
  void SelectBrush(Colour) override {}
  void SelectNullBrush() override {}
  void SelectDefaultFont() override {}
  void SelectFont(const FontEntry&) override {}
  bool MakesFont(const FontEntry&) override { return true; }
  void SetClipRect(const PixelRect&) override {}
  void SetRasterMode(RasterMode) override {}
  bool CopyFrom(DrawingSurface&, const PixelRect&) override { return false; }
};

void RunChart(benchmark::State& state, SettingsRecord settings, ChartSources sources, bool requestGsc = false) {
  App();
  Data& data = Shipped();
  QImage image(1025, 769, QImage::Format_RGB32);
  const PixelRect rect{0, 27, 1024, 748};
  SiteAstronomy astronomy(settings, data.theoryLoaded ? &data.theory : nullptr);
  astronomy.SetInstant(DateTime{1999, 1, 2, 1, 0});
  ChartRenderer renderer;
  qt::QtSurface surface(&image);
  surface.SetClipRect(rect);
  // One chart first: fonts, pens, caches and the solar-system places of the instant.
  if (requestGsc) renderer.RequestGsc();
  renderer.Draw(surface, settings, sources, astronomy, DrawReason::Full, rect);
  long allocations = 0;
  std::size_t plotted = 0;
  for (auto _ : state) {
    if (requestGsc) renderer.RequestGsc();
    const long before = gAllocations.load();
    renderer.Draw(surface, settings, sources, astronomy, DrawReason::Full, rect);
    allocations = gAllocations.load() - before;
    plotted = renderer.Plotted().Count();
    benchmark::DoNotOptimize(image.constBits());
  }
  // The same chart on a surface that draws nothing: the allocations of the chart itself.
  NullSurface null;
  renderer.Draw(null, settings, sources, astronomy, DrawReason::Full, rect);
  const long before = gAllocations.load();
  renderer.Draw(null, settings, sources, astronomy, DrawReason::Full, rect);
  state.counters["coreAllocs"] = double(gAllocations.load() - before);
  state.counters["allocs"] = double(allocations);
  state.counters["plotted"] = double(plotted);
}

// The defaults as the chart benchmarks have always measured them, with the low-accuracy
// planets, so that figures from before and after the accurate default compare alike.
SettingsRecord Defaults() {
  SettingsRecord s{};
  SetDefaults(s);
  s.HighAccuracy = false;
  return s;
}

void BM_DefaultChart(benchmark::State& state) { RunChart(state, Defaults(), SourcesOf(Shipped())); }

void BM_WideChartEverythingOn(benchmark::State& state) {
  SettingsRecord s = Defaults();
  s.ChartMode = 0;
  s.FieldSize = 90;
  s.GridOn = s.LinesOn = s.LabelsOn = s.DeepSkyOn = s.SolarSystemOn = s.StarsOn = true;
  s.ShowConstellationLines = s.ShowBoundaries = s.ShowEcliptic = s.ShowHorizon = s.ShowZenith = s.ShowPoles = true;
  for (auto& o : s.LabelOptions) o = true;
  s.LabelOptions[LabelStarBayerFlamsteed] = false;  // one of the radio pair
  s.LabelOptions[LabelOnlyMessiers] = false;
  s.LabelMaxField = 180;
  s.StarLabelMagLimit = 4;
  s.DeepSkyLabelMagLimit = 8;
  for (auto& p : s.PlanetShown) p = true;
  for (auto& p : s.PlanetLabelled) p = true;
  RunChart(state, s, SourcesOf(Shipped()));
}

void BM_SaoChart30(benchmark::State& state) {
  SettingsRecord s = Defaults();
  s.ChartMode = 0;
  s.FieldSize = 30;
  s.AutoStarLimit = false;
  s.StarMagLimit = 9.5L;
  s.CentreRa = 10347;  // the Pleiades
  s.CentreDec = 8772;
  RunChart(state, s, SourcesOf(Shipped()));
}

// The default 35° Local Horizon chart with the SAO stars down to 9.5: the turn of every
// star into the horizon frame dominates.
void BM_LocalHorizonSao95(benchmark::State& state) {
  SettingsRecord s = Defaults();
  s.AutoStarLimit = false;
  s.StarMagLimit = 9.5L;
  RunChart(state, s, SourcesOf(Shipped()));
}

// Guide Star Catalog regions in a cache directory: four regions of 1500 stars each
// cover the 2° chart; every other region lies elsewhere.
struct GscFixture {
  std::filesystem::path dir;
  GscDatabase gsc;
  GscPaths paths;
  GscFixture() {
    dir = std::filesystem::temp_directory_path() / "bench_chart_gsc";
    std::filesystem::create_directories(dir);
    GscRegionIndex index;
    index.zoneCode.assign(kGscRegionCount, 11);
    index.raLow.assign(kGscRegionCount, 30000);
    index.raHigh.assign(kGscRegionCount, 31000);
    index.decLow.assign(kGscRegionCount, -30000);
    index.decHigh.assign(kGscRegionCount, -29000);
    std::mt19937 random(5);
    for (int r = 1; r <= 4; ++r) {
      const std::uint16_t raLow = std::uint16_t(10347 - 400 + (r - 1) % 2 * 400);
      const std::int16_t decLow = std::int16_t(8772 - 400 + (r - 1) / 2 * 400);
      index.raLow[r - 1] = raLow;
      index.raHigh[r - 1] = raLow + 400;
      index.decLow[r - 1] = decLow;
      index.decHigh[r - 1] = std::int16_t(decLow + 400);
      GscRegionStars stars;
      std::uniform_int_distribution<int> dra(0, 399), ddec(0, 399), mag(80, 150);
      for (int i = 0; i < 1500; ++i) {
        GscStarRecord star;
        star.Ra = std::uint16_t(raLow + dra(random));
        star.Dec = std::int16_t(decLow + ddec(random));
        star.Mag = std::uint8_t(mag(random));
        star.Number = std::int16_t(i + 1);
        stars.stars.push_back(star);
        stars.details.push_back(GscDetailRecord{});
      }
      if (!WriteGscCacheRegion(GscCacheFile(dir, 11, r), stars)) std::fprintf(stderr, "cannot write region\n");
    }
    gsc.Enable(index, 8);
    paths.cacheDir = dir;
  }
  ~GscFixture() { std::filesystem::remove_all(dir); }
};

void BM_GscChart2(benchmark::State& state) {
  static GscFixture fixture;
  SettingsRecord s = Defaults();
  s.ChartMode = 0;
  s.FieldSize = 2;
  s.CentreRa = 10347;
  s.CentreDec = 8772;
  s.GscEnabled = true;
  s.GscOnDemand = false;
  s.GscPlotNonGsc = true;
  s.GscMagLimit = 15;
  s.GscUseOwnCd = s.GscUseStsciCd = false;
  ChartSources sources = SourcesOf(Shipped());
  sources.gsc = &fixture.gsc;
  sources.gscPaths = &fixture.paths;
  RunChart(state, s, sources);
}

BENCHMARK(BM_DefaultChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideChartEverythingOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaoChart30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocalHorizonSao95)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GscChart2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace yot
