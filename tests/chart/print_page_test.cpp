// The printed page's geometry on a recording surface: margins, boxes, legend samples,
// pens and fonts on a few real page devices, and the chart's projection on paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "catalog/catalog_files.h"
#include "chart/geometry.h"
#include "chart/print_page.h"
#include "chart/recording_surface.h"
#include "chart_test_support.h"
#include "settings/settings_defaults.h"

namespace yot {
namespace {

class StillSky : public ChartAstronomy {
public:
  DateTime Instant() const override { return DateTime{2001, 3, 4, 5, 6}; }
  HorizontalPlace ToHorizontal(long double, long double decDegrees) override {
    return HorizontalPlace{180, decDegrees};
  }
  EquatorialPlace ToEquatorial(long double, long double altitudeDegrees) override {
    return EquatorialPlace{0, altitudeDegrees};
  }
  HorizonOutlinePoints Horizon() override { return {}; }
  BodyPlace Planet(int) override { return {}; }
  BodyPlace Sun() override { return {}; }
  BodyPlace Moon() override { return {}; }
  BodyPlace Orbit(int) override { return {}; }
};

// Letter at 300 dots per inch on a laser printer that cannot print the outer 1/6 inch:
// 2550 x 3300 dots, the printable area 2400 x 3200 from (50, 50).
PageDevice LetterLaser() { return PageDevice{300, 300, 2550, 3300, 50, 50, 2400 / 300.0L * 25.4L, 3200 / 300.0L * 25.4L}; }
// A4 landscape at 600 dots per inch, all of it printable (a PDF page).
PageDevice A4Landscape() { return PageDevice{600, 600, 7016, 4961, 0, 0, 297, 210}; }
// A low-resolution page: Letter at 150 dots per inch, printable everywhere.
PageDevice Letter150() { return PageDevice{150, 150, 1275, 1650, 0, 0, 215.9L, 279.4L}; }

SettingsRecord PageSettings(long double border) {
  SettingsRecord s{};
  SetDefaults(s);
  for (int i = 0; i < 4; ++i) s.PrintBorders[i] = border;
  return s;
}

struct Printed {
  RecordingSurface surface{20};
  PageLayout layout;
};

Printed Print(const PageDevice& device, const SettingsRecord& settings) {
  Printed p;
  p.surface.SetPage(device);
  ChartRenderer screen;
  StillSky sky;
  p.layout = PrintPage(p.surface, settings, screen, ChartSources{}, sky);
  return p;
}

bool HasLine(const RecordingSurface& s, PixelPoint a, PixelPoint b) {
  for (const DrawOp& op : s.Ops())
    if (op.kind == DrawOpKind::Line && op.a == a.x && op.b == a.y && op.c == b.x && op.d == b.y) return true;
  return false;
}

const DrawOp* FindText(const RecordingSurface& s, const std::string& text) {
  for (const DrawOp& op : s.Ops())
    if (op.kind == DrawOpKind::Text && op.text == text) return &op;
  return nullptr;
}

TEST(PrintPageLayout, LetterPortraitOnALaserPrinter) {
  const Printed p = Print(LetterLaser(), PageSettings(0.5L));
  ASSERT_TRUE(p.layout.ok);
  const PageLayout& l = p.layout;
  EXPECT_TRUE(l.portrait);
  // Half an inch from the paper's edge, less the sixth of an inch the printer cannot reach.
  EXPECT_NEAR(double(l.margins.left), 1 / 3.0, 1e-9);
  EXPECT_NEAR(double(l.margins.right), 1 / 6.0, 1e-9);
  EXPECT_NEAR(double(l.margins.top), 1 / 3.0, 1e-9);
  EXPECT_NEAR(double(l.margins.bottom), 1 / 3.0, 1e-9);
  // Fonts scaled by 300 / 125: title 24 -> 58, title text 16 -> 38, legend 24 -> 58 and 16 -> 38.
  EXPECT_EQ(l.style.Slot(8).height, 58);
  EXPECT_EQ(l.style.Slot(9).height, 38);
  EXPECT_EQ(l.style.Slot(10).height, 58);
  EXPECT_EQ(l.style.Slot(11).height, 38);
  EXPECT_EQ(l.style.Slot(11).half, 19);
  // The chart gives up the title box (2*38 + 58 + 29 = 163) and the legend box
  // (7*38 + 58 + 29 = 353), each with its 3-dot gap and 2-dot outline.
  EXPECT_EQ(l.chartArea, (PixelRect{100, 100, 2350, 3100 - 168 - 358}));
  EXPECT_EQ(l.legendRect, (PixelRect{100, 2577, 2350, 2930}));
  EXPECT_EQ(l.titleRect, (PixelRect{100, 2933, 2350, 3096}));
  // The title box's outline stays above the bottom margin (row 3100).
  EXPECT_LT(l.titleRect.bottom + 1, 3100);
  // The frame, the legend's outline open at the top, the title box's outline.
  EXPECT_TRUE(HasLine(p.surface, {99, 99}, {2351, 99}));
  EXPECT_TRUE(HasLine(p.surface, {2351, 2575}, {99, 2575}));
  EXPECT_TRUE(HasLine(p.surface, {99, 2931}, {2351, 2931}));
  EXPECT_TRUE(HasLine(p.surface, {99, 3097}, {2351, 3097}));
  // Pens of width 2 from 300 dpi on.
  EXPECT_EQ(l.style.symbolWidth, 2);
  // Title text: the first line centred on its bottom line in the title font.
  const DrawOp* line1 = FindText(p.surface, "YOT V3.0B (Local Horizon Mode) from Canada:Halifax NS");
  ASSERT_NE(line1, nullptr);
  const DrawOp* utc = FindText(p.surface, "UTC: 2001/03/04 at 05:06");
  ASSERT_NE(utc, nullptr);
  EXPECT_EQ(utc->a, 100 + 15);
  EXPECT_EQ(utc->b, 2933 + 15 + 58 + 38);
  EXPECT_EQ(line1->horizontal, HorizontalAlign::Centre);
  EXPECT_EQ(line1->a, 100 + 2250 / 2);
  EXPECT_EQ(line1->b, 2933 + 15 + 58);
  EXPECT_EQ(line1->fontHeight, 58);
}

TEST(PrintPageLayout, LegendSamplesOfAPortraitPage) {
  const Printed p = Print(LetterLaser(), PageSettings(0.5L));
  const PageLayout& l = p.layout;
  const PixelRect& r = l.legendRect;
  // B5: "00" and three blanks in the legend text font (recording: half the height each).
  const std::int32_t b5 = 5 * 19, y0 = r.top + 29 / 2, h10 = 58, h11 = 38;
  std::set<std::pair<int, int>> expected, found;
  const int n = std::min(l.style.dotRef, 9);
  ASSERT_GE(n, 4);
  for (int k = 0; k <= n; ++k) {
    const int c = k / 4, row = k % 4;
    expected.insert({r.left + int(std::lround((0.2 + 0.2 * c) * 300)) + c * b5, y0 + h10 + (row + 3) * h11 - 19});
    const DrawOp* label = FindText(p.surface, std::to_string(k));
    ASSERT_NE(label, nullptr) << k;
    EXPECT_EQ(label->a, r.left + int(std::lround((0.4 + 0.2 * c) * 300)) + c * b5) << k;
    EXPECT_EQ(label->b, y0 + h10 + (row + 3) * h11) << k;
  }
  // The star dots are the white-ringed discs inside the legend.
  for (const DrawOp& op : p.surface.Ops())
    if (op.kind == DrawOpKind::Ellipse && op.colour == RgbColour(255, 255, 255) && op.b > r.top)
      found.insert({(op.a + op.c) / 2, (op.b + op.d) / 2});
  EXPECT_EQ(found, expected);
  // The column separators and the deep-sky and note titles.
  const std::int32_t sep1 = r.left + 300 + 4 * b5;
  EXPECT_TRUE(HasLine(p.surface, {sep1, r.top}, {sep1, r.bottom}));
  const DrawOp* galaxy = FindText(p.surface, "Galaxy");
  ASSERT_NE(galaxy, nullptr);
  EXPECT_EQ(galaxy->a, sep1 + 90);
  EXPECT_EQ(galaxy->b, y0 + h10 + 2 * h11);
  ASSERT_NE(FindText(p.surface, "NOTES"), nullptr);
  ASSERT_NE(FindText(p.surface, "Limit: 12.0"), nullptr) << "the deep-sky limit of the defaults";
}

TEST(PrintPageLayout, A4LandscapeAt600Dpi) {
  const Printed p = Print(A4Landscape(), PageSettings(0.5L));
  const PageLayout& l = p.layout;
  ASSERT_TRUE(l.ok);
  EXPECT_FALSE(l.portrait);
  const std::int32_t pageRight = std::lround((297 / 25.4L - 0.5L) * 600);
  const std::int32_t bottom = std::lround((210 / 25.4L - 0.5L) * 600);
  // Fonts by 600 / 125: 24 -> 115 (half 57), 16 -> 77 (half 38).
  const std::int32_t titleHeight = 2 * 77 + 115 + 57;
  // The legend column: the wider of 0.35 inch + "Globular Cl " (12 letters of 38 dots)
  // and 0.6 inch + twice "00  " (4 letters of 38 dots).
  const std::int32_t legendWidth = std::max(210 + 12 * 38, 360 + 2 * 4 * 38);
  EXPECT_EQ(l.chartArea, (PixelRect{300, 300, pageRight - legendWidth - 3, bottom - titleHeight - 5}));
  EXPECT_EQ(l.legendRect, (PixelRect{l.chartArea.right + 3, 300, pageRight, l.chartArea.bottom}));
  EXPECT_EQ(l.titleRect, (PixelRect{300, l.chartArea.bottom + 3, pageRight, l.chartArea.bottom + 3 + titleHeight}));
  EXPECT_LT(l.titleRect.bottom + 1, bottom);
  const DrawOp* legend = FindText(p.surface, "LEGEND");
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->a, l.legendRect.left + l.legendRect.Width() / 2);
  EXPECT_EQ(legend->b, 300 + 57 / 2 + 115);
  // The rule under "LEGEND".
  EXPECT_TRUE(HasLine(p.surface, {l.legendRect.left, 300 + 115 + 57}, {l.legendRect.right, 300 + 115 + 57}));
}

TEST(PrintPageLayout, MarginsAreRaisedToAMinimum) {
  // A border of 0.25 inch on a printer whose unprintable edge is 0.3 inch.
  PageDevice d{300, 300, 2550, 3300, 90, 90, (2550 - 180) / 300.0L * 25.4L, (3300 - 180) / 300.0L * 25.4L};
  const Printed p = Print(d, PageSettings(0.25L));
  for (long double m : {p.layout.margins.left, p.layout.margins.right, p.layout.margins.top, p.layout.margins.bottom})
    EXPECT_DOUBLE_EQ(double(m), 0.05);
  EXPECT_EQ(p.layout.chartArea.left, 15);
  EXPECT_EQ(p.layout.chartArea.top, 15);
}

TEST(PrintPageLayout, PensAndFontsOnALowResolutionPage) {
  SettingsRecord s = PageSettings(0.5L);
  Printed p = Print(Letter150(), s);
  EXPECT_EQ(p.layout.style.symbolWidth, 1);
  // 24 at 150 / 125 = 28.8 -> 29.
  EXPECT_EQ(p.layout.style.Slot(8).height, 29);
  // The frame pen stays 2 dots wide, the symbols' pen follows the resolution.
  bool frame = false, symbol = false;
  for (const DrawOp& op : p.surface.Ops()) {
    if (op.kind != DrawOpKind::Line) continue;
    frame = frame || (op.penWidth == 2 && op.penStyle == PenStyle::InsideFrame);
    if (op.penStyle == PenStyle::Solid && op.colour == 0) symbol = symbol || op.penWidth == 1;
    EXPECT_LE(op.penWidth, 2);
  }
  EXPECT_TRUE(frame);
  EXPECT_TRUE(symbol);
}

TEST(PrintPageLayout, FallbackFontsAndNoFonts) {
  SettingsRecord s = PageSettings(0.5L);
  // A face the printer cannot make gives way to the fallback description, scaled the same.
  {
    Printed p;
    p.surface.SetPage(LetterLaser());
    p.surface.RefuseFace("Arial");
    p.surface.RefuseFace("Symbol");
    ChartRenderer screen;
    StillSky sky;
    p.layout = PrintPage(p.surface, s, screen, ChartSources{}, sky);
    EXPECT_EQ(std::string(p.layout.style.Slot(8).font.Face), "Times New Roman");
    EXPECT_EQ(p.layout.style.Slot(8).font.Height, 0) << "the fallback's height 0 scales to 0";
    EXPECT_EQ(std::string(p.layout.style.Slot(9).font.Face), "Times New Roman");
    EXPECT_EQ(p.layout.style.Slot(9).height, 38);
    // The Greek font falls back to screen font 8 (Arial 14, itself refused by name only
    // in MakesFont, so it is still the description used) scaled by 300 / 125.
    EXPECT_EQ(p.layout.style.Slot(13).font.Height, 34);
  }
  // Without printer fonts every slot is the default font's.
  s.PrintUseFonts = false;
  const Printed p = Print(LetterLaser(), s);
  for (int k = 1; k <= 13; ++k) {
    EXPECT_FALSE(p.layout.style.Slot(k).made);
    EXPECT_EQ(p.layout.style.Slot(k).height, 20);
  }
  // The title box is then 2*20 + 20 + 10 dots high.
  EXPECT_EQ(p.layout.titleRect.Height(), 70);
}

TEST(PrintPageLayout, NotAPage) {
  RecordingSurface screen;
  ChartRenderer renderer;
  StillSky sky;
  EXPECT_FALSE(PrintPage(screen, PageSettings(0.5L), renderer, ChartSources{}, sky).ok);
  EXPECT_TRUE(screen.Ops().empty());
}

TEST(PrintedSymbols, SizesFollowTheResolutionAndTheScale) {
  RecordingSurface s;
  PageStyle page;
  page.dpiX = 300;
  page.dpiY = 600;
  page.scale = 2;
  page.dotRef = 9;
  // Magnitude 0 with a limit of 9: m = 0 + 7 -> 4.5 mm, + 0.3, at scale 2.
  PrintStarDot(s, page, 1000, 1000, 40);
  const DrawOp& dot = s.Ops().back();
  EXPECT_EQ(dot.c - dot.a, 2 * std::lround(2 * 4.8 / 25.4 * 300 / 2));
  EXPECT_EQ(dot.d - dot.b, 2 * std::lround(2 * 4.8 / 25.4 * 600 / 2));
  EXPECT_EQ(dot.colour, RgbColour(255, 255, 255));
  EXPECT_TRUE(dot.brushed);
  // The open cluster's dots move out with the square of the scale: a = round(2 * 0.125 * 300 / 2) = 38,
  // the far offset round(2 * 0.75 * 38) = 57.
  s.Clear();
  EXPECT_EQ(PrintDeepSkySymbol(s, page, 0, 0, 3), 60);
  int farthest = 0;
  for (const DrawOp& op : s.Ops()) farthest = std::max(farthest, (op.a + op.c) / 2);
  EXPECT_EQ(farthest, 57);
  // A cross of 0.075 inch at scale 2.
  s.Clear();
  PrintCross(s, page, 0, 0);
  EXPECT_TRUE(HasLine(s, {0, -45}, {0, 45}));
  EXPECT_TRUE(HasLine(s, {-23, 0}, {23, 0}));
}

TEST(PaperGeometry, DotsThatAreNotSquare) {
  // 300 dots per inch across and 600 down: the horizontal radius is half the vertical.
  test::View v;
  v.fieldDegrees = 20;
  ChartGeometry g = test::GeometryFor(v, PixelRect{0, 0, 2000, 4000});
  g.mode = ProjectionMode::Orthographic;
  g.sphereRadius = 10000;
  g.sphereRadiusX = 5000;
  g.aspect = 0.5L;
  const Projected east = Project(g, SkyPoint{SkyRa::FromHours(23.8L), SkyDec(0)}, false);
  const Projected north = Project(g, SkyPoint{SkyRa(0), SkyDec::FromDegrees(3)}, false);
  const long double dx = std::abs(east.x - g.centreX), dy = std::abs(north.y - g.centreY);
  EXPECT_NEAR(double(dx / dy), 0.5, 0.01);
  // The Local Horizon turn is made on paper: a quarter turn takes 100 dots across
  // (1/3 inch) to 200 dots down, not 100, and back again.
  g.rotation = TableAngle(16380);
  const PixelPoint turned = RotateToHorizon(g, g.centreX + 100, g.centreY);
  EXPECT_EQ(turned.x, g.centreX);
  EXPECT_EQ(std::abs(turned.y - g.centreY), 200);
  const PixelPoint back = UnrotateFromHorizon(g, turned.x, turned.y, g.centreX, g.centreY);
  EXPECT_EQ(back, (PixelPoint{g.centreX + 100, g.centreY}));
  // The inverse uses the same two radii.
  const SkyPoint p = Unproject(g, east.x, east.y, true);
  EXPECT_NEAR(double(p.ra.Hours()), 23.8, 0.01);
}

}  // namespace
}  // namespace yot

namespace yot {
namespace {

StarPositionRecord PageStar(long double raHours, long double decDegrees, int code) {
  StarPositionRecord s;
  s.Ra = SkyRa::FromHours(raHours).units;
  s.Dec = SkyDec::FromDegrees(decDegrees).units;
  s.Mag = std::uint8_t(code);
  return s;
}

FigurePointRecord Figure(long double raHours, long double decDegrees) {
  FigurePointRecord f;
  f.Ra = SkyRa::FromHours(raHours).units;
  f.Dec = SkyDec::FromDegrees(decDegrees).units;
  return f;
}

// A Star Atlas page of a 30° field at 6 h, 0°, with two stars and one figure line.
struct PaperChart {
  CatalogueData data;
  ChartSources sources;
  StillSky sky;
  ChartRenderer screen;
  RecordingSurface surface{20};
  SettingsRecord settings = PageSettings(0.5L);
  PageLayout layout;

  PaperChart() {
    sources.catalogues = &data;
    data.stars = {PageStar(6, 0, 60), PageStar(6, 5, 100)};
    data.figures = {Figure(6, 0), Figure(6, 5)};
    settings.ChartMode = std::uint8_t(ChartModeKind::StarAtlas);
    settings.CentreRa = SkyRa::FromHours(6).units;
    settings.CentreDec = 0;
    settings.FieldSize = 30;
    settings.GridOn = false;
    settings.DeepSkyOn = false;
    settings.SolarSystemOn = false;
    settings.LabelsOn = false;
    settings.LinesOn = true;
    settings.ShowConstellationLines = true;
    settings.ShowBoundaries = false;
    settings.ShowEcliptic = false;
    settings.ShowHorizon = false;
    settings.ShowZenith = false;
    settings.ShowPoles = false;
    settings.PrintLegendBox = false;
  }
  void Print() {
    surface.Clear();
    surface.SetPage(LetterLaser());
    layout = PrintPage(surface, settings, screen, sources, sky);
  }
  // The white-ringed star dots inside the chart area, in drawing order.
  std::vector<const DrawOp*> Dots() const {
    std::vector<const DrawOp*> dots;
    for (const DrawOp& op : surface.Ops())
      if (op.kind == DrawOpKind::Ellipse && op.colour == RgbColour(255, 255, 255) && op.b < layout.chartArea.bottom)
        dots.push_back(&op);
    return dots;
  }
};

TEST(PaperChart, OrthographicInBlackOnWhiteWithTheFiguresOverTheStars) {
  PaperChart c;
  c.Print();
  const PixelRect& a = c.layout.chartArea;
  const std::int32_t cx = a.left + (a.right - a.left) / 2, cy = a.top + (a.bottom - a.top) / 2;
  // A 30° field is Rectangular on the screen but Orthographic on paper: 5° north of the
  // centre lies R × sin 5° above it, R = (height / 2) / sin 15°.
  const long double r = std::llround((a.Height() / 2.0L) / std::sin(15 * 3.14159265358979L / 180));
  const auto dots = c.Dots();
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ((dots[0]->a + dots[0]->c) / 2, cx);
  EXPECT_EQ((dots[0]->b + dots[0]->d) / 2, cy);
  EXPECT_NEAR((dots[1]->b + dots[1]->d) / 2.0, double(cy - r * std::sin(5 * 3.14159265358979L / 180)), 3);
  // The figure's line comes after the star dots, in the 2-dot frame pen.
  std::size_t lastDot = 0, figure = 0;
  for (std::size_t i = 0; i < c.surface.Ops().size(); ++i) {
    const DrawOp& op = c.surface.Ops()[i];
    if (&op == dots[1]) lastDot = i;
    if (op.kind == DrawOpKind::Line && op.a == cx && op.c == cx && op.b > a.top && op.b < a.bottom) {
      figure = i;
      EXPECT_EQ(op.penWidth, 2);
    }
  }
  EXPECT_GT(figure, lastDot);
  // Black on white: no background is filled and nothing has a colour.
  for (const DrawOp& op : c.surface.Ops()) {
    EXPECT_NE(op.kind, DrawOpKind::FillRect);
    EXPECT_TRUE(op.colour == 0 || op.colour == RgbColour(255, 255, 255)) << int(op.kind);
  }
  // The settings' field stays as it was: the page does not store its own.
  EXPECT_EQ(c.settings.FieldSize.Value(), 30);
}

TEST(PaperChart, ScaleFactorGrowsSymbolsNotTheChart) {
  PaperChart c;
  c.Print();
  const auto single = c.Dots();
  ASSERT_EQ(single.size(), 2u);
  const DrawOp one = *single[1];
  c.settings.PrintScale = 2;
  c.Print();
  const auto doubled = c.Dots();
  ASSERT_EQ(doubled.size(), 2u);
  EXPECT_EQ((doubled[1]->a + doubled[1]->c) / 2, (one.a + one.c) / 2);
  EXPECT_EQ((doubled[1]->b + doubled[1]->d) / 2, (one.b + one.d) / 2);
  EXPECT_NEAR(doubled[1]->c - doubled[1]->a, 2 * (one.c - one.a), 2);
}

TEST(PaperChart, TheScreensPlottedObjectsStayAsTheyWere) {
  PaperChart c;
  StillSky sky;
  RecordingSurface screenSurface;
  SettingsRecord screenSettings = c.settings;
  screenSettings.AutoStarLimit = true;
  c.screen.Draw(screenSurface, screenSettings, c.sources, sky, DrawReason::Full, PixelRect{0, 0, 300, 200});
  const std::vector<PlottedObject> before(c.screen.Plotted().Entries().begin(), c.screen.Plotted().Entries().end());
  ASSERT_FALSE(before.empty());
  c.Print();
  const std::vector<PlottedObject> after(c.screen.Plotted().Entries().begin(), c.screen.Plotted().Entries().end());
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace yot

#include "chart/render_context.h"

namespace yot {
namespace {

TEST(PaperGeometry, PrecisePlacesAgreeWithThePackedProjection) {
  test::View v;
  v.raHours = 6;
  v.decDegrees = 20;
  v.fieldDegrees = 2;
  SettingsRecord s = test::SettingsFor(v);
  ChartGeometry g = test::GeometryFor(v, PixelRect{0, 0, 3000, 3000});
  ASSERT_EQ(g.mode, ProjectionMode::Orthographic);
  RecordingSurface surface;
  StillSky sky;
  const ChartSources sources;
  ChartRenderer::Context c{surface, s, sources, sky, g};
  // A packed position projects within the packed form's own resolution (the sine table
  // steps 1/182 degree, about 8 dots here) of its exact form...
  const SkyPoint p{SkyRa(SkyRa::FromHours(6.01L).units), SkyDec(SkyDec::FromDegrees(20.2L).units)};
  const Projected packed = Project(g, p, true);
  const Projected exact = c.PrecisePlace(p.ra.Hours(), p.dec.Degrees());
  ASSERT_TRUE(exact.visible);
  const double step = g.sphereRadius * 3.14159265358979 / 180 / 182;
  EXPECT_LE(std::abs(exact.x - packed.x), step);
  EXPECT_LE(std::abs(exact.y - packed.y), step);
  // ...and the fraction of a unit that the packed form drops moves a star on a page.
  const Projected shifted = c.PrecisePlace(p.ra.Hours(), p.dec.Degrees() + 0.9L / 364);
  EXPECT_LT(shifted.y, exact.y);
  // The far side of the sphere is not visible.
  EXPECT_FALSE(c.PrecisePlace(18, -20).visible);
}

}  // namespace
}  // namespace yot
