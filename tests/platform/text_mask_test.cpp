// Labels drawn from their kept ink against QPainter's own drawText: every label the
// chart draws, in the chart's fonts and their variants, at many points (partly outside
// the image and the clip), in many colours over a noisy picture, pixel for pixel.
#include <QApplication>
#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "astro/calendar.h"
#include "astro/planets.h"
#include "chart/chart_renderer.h"
#include "chart/recording_surface.h"
#include "chart/site_astronomy.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/text_mask.h"
#include "settings/settings_defaults.h"
#include "platform_test_support.h"

namespace yot::qt {
namespace {

using test::EnsureApplication;

// The texts of a few label-rich charts with the shipped data, and every character of
// the code page.
std::vector<std::string> ChartTexts() {
  DataFiles files;
  DataLoadOptions options;
  options.startFreeKb = 1 << 20;
  EXPECT_TRUE(LoadDataFiles(YOT_SOURCE_DATA_DIR, options, files).ok);
  PlanetTheory theory;
  LoadPlanetTheory(std::string(YOT_SOURCE_DATA_DIR) + "/", theory);
  ChartSources sources;
  sources.catalogues = &files.catalogues;
  sources.starDetails = &files.starDetails;
  sources.deepSkyDetails = &files.deepSkyDetails;
  sources.sao = &files.sao;
  sources.gsc = &files.gsc;

  auto everything = [](SettingsRecord& s) {
    s.GridOn = s.LinesOn = s.LabelsOn = s.DeepSkyOn = s.SolarSystemOn = s.StarsOn = true;
    s.ShowConstellationLines = s.ShowBoundaries = s.ShowEcliptic = s.ShowHorizon = s.ShowZenith = s.ShowPoles = true;
    for (auto& o : s.LabelOptions) o = true;
    s.LabelOptions[LabelOnlyMessiers] = false;
    s.LabelMaxField = 180;
    s.StarLabelMagLimit = 5;
    s.DeepSkyLabelMagLimit = 10;
    for (auto& p : s.PlanetShown) p = true;
    for (auto& p : s.PlanetLabelled) p = true;
  };
  struct Chart { int mode, field, ra, dec; bool bayer; };
  const Chart charts[] = {{0, 90, 0, 0, false}, {0, 90, 0, 0, true}, {1, 0, 0, 0, true}, {0, 10, 10347, 8772, false}};
  std::set<std::string> texts;
  for (const Chart& c : charts) {
    SettingsRecord s{};
    SetDefaults(s);
    everything(s);
    s.LabelOptions[c.bayer ? LabelStarNames : LabelStarBayerFlamsteed] = false;
    s.ChartMode = Byte(c.mode);
    if (c.field) s.FieldSize = c.field;
    if (c.ra || c.dec) {
      s.CentreRa = c.ra;
      s.CentreDec = c.dec;
    }
    SiteAstronomy astronomy(s, &theory);
    astronomy.SetInstant(DateTime{1999, 1, 2, 1, 0});
    ChartRenderer renderer;
    RecordingSurface surface;
    renderer.Draw(surface, s, sources, astronomy, DrawReason::Full, PixelRect{0, 27, 1024, 748});
    for (const DrawOp& op : surface.Ops())
      if (op.kind == DrawOpKind::Text) texts.insert(op.text);
  }
  EXPECT_GT(texts.size(), 200u);
  for (int first = 0x20; first < 0x100; first += 8) {
    std::string run;
    for (int c = first; c < first + 8; ++c) run += char(c);
    texts.insert(run);
  }
  texts.insert("Wj|gQ_y");
  return {texts.begin(), texts.end()};
}

struct Font {
  bool useDefault = false;
  FontEntry entry{};
  const char* greekFace = "Times New Roman";
};

FontEntry Entry(const char* face, int height, int weight = 0, bool italic = false, bool underline = false,
                bool strikeOut = false) {
  FontEntry e{};
  std::strncpy(e.Face, face, sizeof e.Face - 1);
  e.Height = std::int16_t(height);
  e.Weight = std::int16_t(weight);
  e.Italic = italic;
  e.Underline = underline;
  e.StrikeOut = strikeOut;
  return e;
}

// The chart's default screen fonts, the Greek letters among both label faces, and
// variants: weights, slants, decorations, sizes from tiny to beyond the glyph cache's.
std::vector<Font> Fonts() {
  std::vector<Font> fonts;
  fonts.push_back({true, {}, ""});
  SettingsRecord s{};
  SetDefaults(s);
  for (const FontEntry& e : s.ScreenFonts) fonts.push_back({false, e});
  fonts.push_back({false, Entry("Symbol", 20), "Times New Roman"});
  fonts.push_back({false, Entry("Symbol", 20), "Arial"});
  fonts.push_back({false, Entry("Symbol", -13), "Arial"});
  const Font variants[] = {
      {false, Entry("Arial", 14, 700)},
      {false, Entry("Arial", 16, 0, true)},
      {false, Entry("Times New Roman", 16, 700, true)},
      {false, Entry("Arial", 14, 0, false, true)},
      {false, Entry("Times New Roman", 16, 0, false, false, true)},
      {false, Entry("Arial", -9, 100)},
      {false, Entry("Times New Roman", 7)},
      {false, Entry("Arial", 11, 900)},
      {false, Entry("Courier New", 15)},
      {false, Entry("DejaVu Sans", -12)},
      {false, Entry("No Such Face", 18)},
      {false, Entry("Times New Roman", 36, 0, true, true)},
      {false, Entry("Arial", -70)},
      {false, Entry("Times New Roman", 120, 700)},
  };
  fonts.insert(fonts.end(), std::begin(variants), std::end(variants));
  return fonts;
}

std::string Describe(const Font& f) {
  if (f.useDefault) return "default font";
  return std::string(f.entry.Face) + " " + std::to_string(f.entry.Height) + " w" + std::to_string(f.entry.Weight) +
         (f.entry.Italic ? " italic" : "") + (f.entry.Underline ? " underline" : "") +
         (f.entry.StrikeOut ? " strikeout" : "") + " greek " + f.greekFace;
}

TEST(TextMask, LabelsMatchDrawTextPixelForPixel) {
  EnsureApplication();
  const std::vector<std::string> texts = ChartTexts();
  const HorizontalAlign horizontals[] = {HorizontalAlign::Left, HorizontalAlign::Centre, HorizontalAlign::Right};
  const VerticalAlign verticals[] = {VerticalAlign::Top, VerticalAlign::Baseline, VerticalAlign::Bottom};
  // No clip, a clip inside the image, and one reaching beyond it.
  const PixelRect clips[] = {{}, {17, 11, 203, 118}, {-30, 40, 150, 400}};
  std::mt19937 random(17);
  QImage noise(240, 140, QImage::Format_RGB32);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));

  for (const Font& font : Fonts()) {
    if (!font.useDefault && QFontInfo(FontFromEntry(font.entry, font.greekFace)).pixelSize() <= 48) {
      // The kept ink is really in use: a two-level face of the glyph-cache sizes yields it.
      TextMask mask;
      EXPECT_TRUE(MakeTextMask(FontFromEntry(font.entry, font.greekFace), QStringLiteral("Sirius"), 3780, 3780, mask))
          << Describe(font);
      EXPECT_FALSE(mask.pixels.empty()) << Describe(font);
    }
    for (int c = 0; c < 3; ++c) {
      QImage fastImage = noise.copy(), referenceImage = noise.copy();
      QtSurface fast(&fastImage);
      // A surface on a plain paint device draws every text with drawText.
      QtSurface reference(static_cast<QPaintDevice*>(&referenceImage));
      for (QtSurface* surface : {&fast, &reference}) {
        surface->SetGreekFace(Entry(font.greekFace, 16));
        if (c > 0) surface->SetClipRect(clips[c]);
        if (font.useDefault) surface->SelectDefaultFont();
        else surface->SelectFont(font.entry);
      }
      for (const std::string& text : texts) {
        // The first of the draws meets the text new, the next ones its kept ink.
        for (int draw = 0; draw < 4; ++draw) {
          const int x = int(random() % 400) - 80, y = int(random() % 240) - 50;
          const Colour colour = Colour(random() & 0xFFFFFFu);
          const HorizontalAlign h = horizontals[random() % 3];
          const VerticalAlign v = verticals[random() % 3];
          for (QtSurface* surface : {&fast, &reference}) {
            surface->SetTextColour(colour);
            surface->SetTextAlign(h, v);
            surface->TextOut(x, y, text);
          }
        }
        // The raster painter draws straight into the images.
        ASSERT_EQ(fastImage, referenceImage) << Describe(font) << " clip " << c << " text \"" << text << "\"";
      }
    }
  }
}

}  // namespace
}  // namespace yot::qt
