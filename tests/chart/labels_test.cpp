// Label texts, fonts and the rules that decide which objects get a label.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "catalog/catalog_files.h"
#include "chart/chart_renderer.h"
#include "chart/labels.h"
#include "chart/recording_surface.h"
#include "chart_test_support.h"

namespace yot {
namespace {

using test::SettingsFor;
using test::View;

TEST(LabelTexts, NumbersAndSizes) {
  struct MagCase { long double magnitude; const char* text; };
  // The value is taken in tenths, rounded and written without the point: 11.26 is 112.6 tenths and
  // gives "113", while 0.04 is 0.4 tenths and gives a plain "0".
  const MagCase mags[] = {{6.5L, "65"}, {-1.4L, "-14"}, {0.04L, "0"}, {11.26L, "113"}};
  for (const MagCase& c : mags) EXPECT_EQ(MagnitudeWithoutPoint(c.magnitude), c.text);
  struct SizeCase { int major, minor; const char* text; };
  // The major axis picks the unit for both: 60 stays in seconds, but 90 switches to minutes, so
  // its minor axis of 30 is written 0.5'. Equal axes are written once.
  const SizeCase sizes[] = {{90, 30, "1.5'x0.5'"}, {45, 45, "45\""}, {60, 20, "60\"x20\""},
                            {600, 600, "10.0'"}};
  for (const SizeCase& c : sizes) EXPECT_EQ(SizeText(c.major, c.minor), c.text);
}

TEST(LabelTexts, TrailAndCaptionForms) {
  SettingsRecord s{};
  SetDefaults(s);
  const DateTime t{1999, 1, 5, 21, 7};
  // Each row sets all six switches, so nothing carries over from the row before. The 12-hour form
  // pads the hour when minutes follow (21:07 gives "09:07pm") but not when the hour stands alone
  // ("9pm").
  struct Case { bool date, monthDay, time, hourOnly, ut, h24; const char* text; };
  const Case cases[] = {
      {true, false, false, false, false, false, "99/01/05"},
      {true, true, false, false, false, false, "1/05"},
      {false, false, true, false, false, true, "21:07"},
      {false, false, true, false, false, false, "09:07pm"},
      {false, false, true, true, false, false, "9pm"},
      {false, false, true, true, false, true, "21h"},
      {true, false, true, false, false, true, "99/01/05 21:07"},
  };
  for (const Case& c : cases) {
    s.TrailDateLabel = c.date;
    s.TrailDateMonthDayOnly = c.monthDay;
    s.TrailTimeLabel = c.time;
    s.TrailTimeHourOnly = c.hourOnly;
    s.TrailTimeInUt = c.ut;
    s.Use24Hour = c.h24;
    EXPECT_EQ(TrailLabelText(s, t), c.text) << c.text;
  }
  s.TrailDateLabel = s.TrailTimeLabel = false;
  EXPECT_EQ(BuildTimeCaption(s, t), "");
  s.TrailTimeLabel = true;
  s.Use24Hour = true;
  // This time differs from t in both hour and minute, so the caption shows which of the two was
  // used: "21:07" would mean t.
  s.SetChartTime(DateTime{2001, 2, 3, 4, 5});
  EXPECT_EQ(BuildTimeCaption(s, t), "04:05");  // the chart's local time, not the UT
}

// Fixed sky for the renderer. The two conversions only scale by 15 degrees per hour and undo each
// other: 2 h becomes 30° and comes back as 2 h.
class NoAstronomy : public ChartAstronomy {
public:
  DateTime Instant() const override { return {}; }
  HorizontalPlace ToHorizontal(long double ra, long double dec) override { return {ra * 15, dec}; }
  EquatorialPlace ToEquatorial(long double az, long double alt) override { return {az / 15, alt}; }
  HorizonOutlinePoints Horizon() override { return {}; }
  // The index is ignored, so every planet lies at the same place with magnitude -2.5. A test that
  // wants one planet's labels has to hide the others.
  BodyPlace Planet(int) override {
    BodyPlace p;
    p.Ra = 0;
    p.Dec = 0;
    p.Magnitude = -2.5L;
    return p;
  }
  BodyPlace Sun() override { return {}; }
  BodyPlace Moon() override { return {}; }
  BodyPlace Orbit(int) override { return {}; }
};

// A chart of two bright stars (one with a proper name and a Bayer letter, one with
// neither) and one deep-sky object of unknown magnitude, with their detail files.
class LabelChart : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's files. Tests
    // within one process reuse the name, which works because TearDown removes the directory.
    dir_ = std::filesystem::temp_directory_path() / ("chart_labels_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    StarDetailRecord named{};
    named.ProperName.AssignClean("Vega");
    named.Designation.AssignClean("  3Alp Lyr");  // Flamsteed 3, alpha
    named.Hd = 172167;
    named.Sao = 67174;
    StarDetailRecord plain{};
    // Seven blanks fill the columns that hold "  3Alp " in the named star, so only the
    // constellation is left, with no number or letter to show.
    plain.Designation.AssignClean("       Lyr");
    plain.Hd = 1;
    // The records stand in the same order as data_.stars below: named belongs to a, plain to b.
    Write(dir_ / kStarDetailFile, std::vector<StarDetailRecord>{named, plain});
    DeepSkyDetailRecord nebula{};
    nebula.Name.AssignClean("NGC 1");
    nebula.OtherName.AssignClean("");
    nebula.MajorSize = -1;
    Write(dir_ / kDeepSkyDetailFile, std::vector<DeepSkyDetailRecord>{nebula});
    // A fatal failure in SetUp makes the test framework skip the test body, so no test draws
    // without its detail files.
    ASSERT_TRUE(stars_.Open(dir_ / kStarDetailFile));
    ASSERT_TRUE(deep_.Open(dir_ / kDeepSkyDetailFile));

    StarPositionRecord a;
    a.Ra = 0;
    a.Dec = 0;
    a.Mag = 40;
    StarPositionRecord b = a;
    b.Ra = 400;
    data_.stars = {a, b};
    DeepSkyPositionRecord d;
    d.Ra = 65000;
    d.Dec = 300;
    d.Mag10 = 200;
    d.Class = 4;
    data_.deepSky = {d};
    sources_.catalogues = &data_;
    sources_.starDetails = &stars_;
    sources_.deepSkyDetails = &deep_;

    SetDefaults(s_);
    // This assignment replaces the whole record, so the overrides must come after it.
    s_ = SettingsFor(View{ChartModeKind::StarAtlas, 0, 0, 30});
    s_.GridOn = s_.LinesOn = s_.SolarSystemOn = false;
    s_.LabelsOn = true;
    s_.AutoStarLimit = true;
    s_.StarMagLimit = 6.5L;
    s_.StarLabelMagLimit = 6;
    s_.DeepSkyOn = true;
    s_.ShowUnknownMagnitudes = true;
    s_.DeepSkyMagLimit = 12;
    s_.DeepSkyLabelMagLimit = 30;
    // The view's field is 30, inside this limit. The tests below lower the limit under 30 to cross
    // it.
    s_.LabelMaxField = 40;
    // Clearing every option first keeps the defaults from adding texts to the exact lists the
    // tests compare.
    for (auto& o : s_.LabelOptions) o = false;
    s_.LabelOptions[LabelStarNames] = true;
    s_.LabelOptions[LabelStarHdNumber] = true;
    s_.LabelOptions[LabelDeepSkyName] = true;
    s_.LabelOptions[LabelDeepSkyMagnitude] = true;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  template <typename Record>
  static void Write(const std::filesystem::path& path, const std::vector<Record>& records) {
    // Records are written as their raw bytes, one after another with no header, so the struct
    // layout is the file format.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(records.data(), sizeof(Record), records.size(), f);
    std::fclose(f);
  }

  // Redraws with the current s_ and returns the texts in drawing order. Clearing first keeps an
  // earlier draw's texts out, so a test can change a setting and call this again.
  std::vector<std::string> Texts() {
    surface_.Clear();
    renderer_.Draw(surface_, s_, sources_, astronomy_, DrawReason::Full, PixelRect{0, 0, 800, 600});
    std::vector<std::string> out;
    // The suffix tells a Greek alpha, drawn as "a" in the Symbol font, from an ordinary letter a.
    for (const DrawOp& o : surface_.Ops())
      if (o.kind == DrawOpKind::Text) out.push_back(o.text + (o.font == "Symbol" ? " [symbol]" : ""));
    return out;
  }

  std::filesystem::path dir_;
  StarDetailsFile stars_;
  DeepSkyDetailsFile deep_;
  CatalogueData data_;
  ChartSources sources_;
  NoAstronomy astronomy_;
  SettingsRecord s_{};
  RecordingSurface surface_;
  ChartRenderer renderer_;
};

TEST_F(LabelChart, StarAndDeepSkyLines) {
  // The named star gets its name and data line; the unnamed one only its data line; the
  // deep-sky object of unknown magnitude shows "??.?".
  EXPECT_EQ(Texts(), (std::vector<std::string>{"NGC1", "??.?", "Vega", "HD172167", "HD1"}));
  // A star without an SAO number (0 in the file) shows no "SAO" item.
  s_.LabelOptions[LabelStarSaoNumber] = true;
  // SAO comes before HD in the data line, joined by a comma.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"NGC1", "??.?", "Vega", "SAO67174,HD172167", "HD1"}));
  s_.LabelOptions[LabelStarSaoNumber] = false;
  // Bayer letters become Greek letters in the symbol font; without a letter the
  // Flamsteed number would show.
  s_.LabelOptions[LabelStarNames] = false;
  s_.LabelOptions[LabelStarBayerFlamsteed] = true;
  s_.LabelOptions[LabelStarHdNumber] = false;
  s_.DeepSkyOn = false;
  // Only the first star gives a text; its letter wins over the Flamsteed number 3.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"a [symbol]"}));
  s_.UseScreenFonts = false;
  // Without screen fonts the letter appears as the abbreviation stored in the designation.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Alp"}));
}

TEST_F(LabelChart, FieldRules) {
  // Wider than LabelMaxField: no star or deep-sky labels.
  s_.LabelMaxField = 20;
  EXPECT_TRUE(Texts().empty());
  // Beyond 60° nothing unless labels are drawn zoomed out.
  s_.LabelMaxField = 180;
  // 70 is past the 60° rule but well under the 180 just set, so only the zoom rule can remove the
  // labels.
  s_.FieldSize = 70;
  s_.DeepSkyOn = false;
  EXPECT_TRUE(Texts().empty());
  s_.LabelOptions[LabelZoomedOut] = true;
  EXPECT_FALSE(Texts().empty());
}

TEST_F(LabelChart, PlanetNameAloneBeyondTheLabelField) {
  s_.StarsOn = false;
  s_.DeepSkyOn = false;
  s_.SolarSystemOn = true;
  s_.SunOn = s_.MoonOn = s_.CometsAsteroidsOn = false;
  for (auto& p : s_.PlanetShown) p = false;
  // Index 4 is the planet labelled "Saturn"; the loop above hid the rest.
  s_.PlanetShown[4] = s_.PlanetLabelled[4] = true;
  s_.LabelOptions[LabelSolarSystem] = true;
  s_.LabelOptions[LabelBodyMagnitude] = true;
  s_.LabelMaxField = 40;
  const std::vector<std::string> near = Texts();
  EXPECT_EQ(near, (std::vector<std::string>{"Saturn", "-2.5"}));
  // With the field of 30 now beyond the limit, the magnitude goes but the name stays.
  s_.LabelMaxField = 10;
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Saturn"}));
}

TEST(Fonts, FallbackAndGreekFont) {
  SettingsRecord s{};
  SetDefaults(s);
  RecordingSurface surface;
  // The refusal has to be set before RebuildFonts, which tries the faces on this surface.
  surface.RefuseFace("Arial");
  ChartRenderer renderer;
  renderer.RebuildFonts(surface, s);
  // Entries the surface cannot make fall back to entry 9.
  EXPECT_EQ(std::string(renderer.LabelFont(4).Face), std::string(s.ScreenFonts[8].Face));
  // LabelFont counts from 1 and ScreenFonts from 0, so entry 1 is ScreenFonts[0]. It keeps its own
  // face, which shows that the fallback replaces only refused entries.
  EXPECT_EQ(std::string(renderer.LabelFont(1).Face), std::string(s.ScreenFonts[0].Face));
  EXPECT_EQ(std::string(renderer.GreekFont().Face), "Symbol");
  EXPECT_EQ(renderer.GreekFont().Height, 20);  // 16 × 1.25
  EXPECT_EQ(renderer.GreekFont().Weight, 400);
}

}  // namespace
}  // namespace yot
