// The Identify Object window's model: stepping through the objects under a click, the
// fields of the one shown, the buttons, the selected object, pictures and notes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "astro/apparent.h"
#include "astro/calendar.h"
#include "astro/coordinates.h"
#include "catalog/identify_files.h"
#include "dialogs/identify_window.h"
#include "settings/settings_defaults.h"
#include "text/format.h"

namespace yot {
namespace {

namespace fs = std::filesystem;

// Builds Identify windows over the shipped star and Messier catalogues and checks what the window
// shows, selects and writes. Fixture owns the catalogues, settings and one made-up planet place,
// and its Context() hands the window pointers to them, so a fixture must outlive the windows built
// from it. Each test makes plotted objects, opens a window on them and reads View() and Selected()
// after each step. Scratch supplies a temporary directory for the pictures and notes and removes
// it when the test ends.
class Scratch {
public:
  Scratch() {
    std::random_device rd;
    // Two random draws go into the name, so that test runs going on at the same time do not share
    // a directory.
    path_ = fs::temp_directory_path() / ("yot-identify-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~Scratch() {
    // The error_code form of remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

private:
  fs::path path_;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces make a default iterator, which marks the end of the stream; binary mode keeps
  // the line ends as written.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Fixture {
  CatalogueData catalogues;
  StarDetailsFile starDetails;
  SettingsRecord settings{};
  BodyPlace mars;
  Fixture() {
    const fs::path data = YOT_SOURCE_DATA_DIR;
    // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(LoadBrightStars(data, catalogues.stars));
    EXPECT_TRUE(LoadMessier(data, catalogues.messier));
    EXPECT_TRUE(starDetails.Open(data / kStarDetailFile));
    SetDefaults(settings);
    settings.Latitude = 45.0L;
    settings.Longitude = 75.0L;
    // West is positive for both longitude and zone: the local chart time 21:30 on 15 January plus
    // 5 hours is 02:30 UT on the 16th, the chartUt that Context() gives.
    settings.TimeZone = 5.0L;
    settings.DaylightSaving = false;
    settings.Use24Hour = true;
    settings.PrecessToDisplay = true;
    settings.SetChartTime(DateTime{2024, 1, 15, 21, 30});
    mars.Ra = 18.5L;
    mars.Dec = -23.5L;
    mars.Distance = 2.3L;
    mars.Diameter = 4.1L;
    mars.Illumination = 0.98L;
    mars.Magnitude = 1.4L;
  }
  // The settings go in by pointer, so a later change to the fixture's settings reaches a window
  // that is already open; the notes test relies on this.
  IdentifyContext Context() {
    IdentifyContext c;
    c.sources.catalogues = &catalogues;
    c.sources.starDetails = &starDetails;
    c.sources.settings = &settings;
    // The body number is ignored, so whichever planet a test plots gets the place held in mars.
    c.sources.bodyPlace = [this](int) { return mars; };
    c.settings = &settings;
    c.chartUt = DateTime{2024, 1, 16, 2, 30};
    return c;
  }
};

// The record counts from zero and is one below the HR number: record 2060 is HR 2061, Betelgeuse.
// The cast is needed because braces refuse a narrowing from int.
PlottedObject Star(int record) { return PlottedObject{100, 100, std::int16_t(0x2000 + 40), std::int16_t(record), 0}; }

TEST(IdentifyWindow, OpensInTheCornerOppositeTheClick) {
  // click x, y, expected origin; screen 1280 x 1024, window 300 x 200
  const struct { int x, y; WindowOrigin origin; } kCases[] = {
      {100, 100, {945, 789}},   // top left → bottom right
      {1200, 100, {35, 789}},   // top right → bottom left
      {100, 1000, {945, 10}},   // bottom left → top right, 10 from the top
      {1200, 1000, {35, 35}},   // bottom right → top left
  };
  // The window keeps 35 pixels from the edges, except 10 from the top after a click at the bottom
  // left: 1280 - 300 - 35 = 945 across and 1024 - 200 - 35 = 789 down.
  for (const auto& c : kCases) EXPECT_EQ(IdentifyWindowOrigin(c.x, c.y, 1280, 1024, 300, 200), c.origin) << c.x << "," << c.y;
  EXPECT_EQ(IdentifyWindowOrigin(600, 400, 640, 480, 300, 200), (WindowOrigin{10, 10})) << "small screens";
}

TEST(IdentifyWindow, StepsThroughTheObjectsAndClosesAfterTheLast) {
  Fixture f;
  IdentifyWindow w({Star(2060), Star(2490), Star(423)}, f.Context());
  EXPECT_EQ(w.View().caption, "Star: Betelgeuse [Alpha (58) Ori]");
  // The count leaves out the object on show: three objects, two more.
  EXPECT_EQ(w.View().moreCaption, "2 more");
  EXPECT_TRUE(w.Selected().valid);
  EXPECT_EQ(w.Selected().name.Str(), "Betelgeuse");
  EXPECT_TRUE(w.More());
  EXPECT_EQ(w.Selected().name.Str(), "Sirius");
  EXPECT_EQ(w.View().moreCaption, "1 more");
  EXPECT_TRUE(w.More());
  EXPECT_EQ(w.View().moreCaption, "0 more");
  // More() on the last object returns false and closes the window; it does not go round to the
  // first.
  EXPECT_FALSE(w.More());
  EXPECT_FALSE(w.Open());
  EXPECT_FALSE(w.Selected().valid) << "closing clears the selected object";

  // At most 50 objects, in the order given.
  std::vector<PlottedObject> many(60, Star(2060));
  // The first entry differs from the rest, so the name checked below shows that the cut to 50
  // keeps the front of the list.
  many[0] = Star(2490);
  IdentifyWindow crowd(many, f.Context());
  EXPECT_EQ(crowd.Count(), 50u);
  EXPECT_EQ(crowd.View().moreCaption, "49 more");
  EXPECT_EQ(crowd.Selected().name.Str(), "Sirius");
}

TEST(IdentifyWindow, FieldsOfAStar) {
  Fixture f;
  IdentifyWindow w({Star(2060)}, f.Context());
  // The expected texts are worked out from the catalogue record with the program's own
  // conversions, so the test pins which value lands in which field, not the figures themselves.
  const SkyPoint p = f.catalogues.stars[2060].Point();
  EXPECT_EQ(w.View().ra, HoursToHm(p.ra.Hours()));
  EXPECT_EQ(w.View().dec, DegreesToDm(p.dec.Degrees()));
  EXPECT_EQ(w.View().magnitude, Str(f.catalogues.stars[2060].Magnitude().Magnitude(), 0, 1));
  const HorizontalPlace h =
      EquatorialToHorizontal(p.ra.Hours(), p.dec.Degrees(), f.Context().chartUt, 45.0L, 75.0L, SwitchesOf(f.settings));
  EXPECT_EQ(w.View().azimuth, AzimuthToDm(h.AzimuthDegrees));
  EXPECT_EQ(w.View().altitude, DegreesToDm(h.AltitudeDegrees));
  // Only the opening words are compared, since the clock time after them depends on the rise and
  // set calculation.
  EXPECT_EQ(w.View().rises.substr(0, 9), "Rises at ");
  EXPECT_EQ(w.View().sets.substr(0, 8), "Sets at ");
  EXPECT_EQ(w.View().transits.substr(0, 12), "Transits at ");
  EXPECT_TRUE(w.View().notesEnabled);
  EXPECT_FALSE(w.View().imageEnabled) << "no pictures";
  EXPECT_FALSE(w.View().scopeEnabled) << "no telescope";
  EXPECT_FALSE(w.View().syncEnabled);

  // Precess shows the place of the chart's date once.
  ASSERT_TRUE(w.View().precessEnabled);
  long double ra = p.ra.Hours(), dec = p.dec.Degrees();
  // Precess changes ra and dec in place, here from J2000 to the decimal year of the chart instant.
  Precess(ra, dec, 2000.0L, DecimalYear(f.Context().chartUt));
  w.Precess();
  EXPECT_EQ(w.View().ra, HoursToHm(ra));
  EXPECT_EQ(w.View().dec, DegreesToDm(dec));
  EXPECT_FALSE(w.View().precessEnabled);

  // Polaris seen from 45° north never sets; the transit is still given.
  IdentifyWindow polaris({Star(423)}, f.Context());
  EXPECT_EQ(polaris.View().rises, "Object Never Sets");
  EXPECT_EQ(polaris.View().sets, "");
  EXPECT_NE(polaris.View().transits, "");
}

TEST(IdentifyWindow, APlanetOfTheDateGoesToTheTelescopeInJ2000) {
  Fixture f;
  const PlottedObject mars{50, 60, 512, 2, 0};
  IdentifyWindow drawnJ2000({mars}, f.Context());
  EXPECT_EQ(drawnJ2000.View().ra, HoursToHms(18.5L)) << "bodies with seconds";
  EXPECT_EQ(drawnJ2000.View().magnitude, "1.4");
  EXPECT_TRUE(drawnJ2000.View().precessEnabled);
  // The selected object holds its place as a 48-bit real, so the expected value is rounded the
  // same way before the comparison.
  EXPECT_DOUBLE_EQ(double(drawnJ2000.Selected().raHours.Value()), double(RoundToFloat48(18.5L)));

  // With this setting off, the chart's planets count as already at the place of the date, so the
  // window must turn them back to J2000 for the selected object while still showing them as drawn.
  f.settings.PrecessToDisplay = false;
  IdentifyWindow ofDate({mars}, f.Context());
  EXPECT_FALSE(ofDate.View().precessEnabled) << "already of the date";
  EXPECT_EQ(ofDate.View().ra, HoursToHms(18.5L)) << "shown as drawn";
  long double ra = 18.5L, dec = -23.5L;
  // The epochs are the other way round from the star test: from the chart's date back to 2000.
  Precess(ra, dec, DecimalYear(f.Context().chartUt), 2000.0L);
  EXPECT_NEAR(double(ofDate.Selected().raHours.Value()), double(ra), 1e-9);
  EXPECT_NEAR(double(ofDate.Selected().decDegrees.Value()), double(dec), 1e-9);
  // This would fail if Precess left the place alone, a case the two comparisons above cannot
  // notice because both sides would agree.
  EXPECT_GT(std::abs(double(ofDate.Selected().raHours.Value()) - 18.5), 0.01) << "24 years of precession";
  // Center takes the place the chart drew the planet at.
  const IdentifyWindow::Centre c = ofDate.CentreOn();
  EXPECT_EQ(c.raHours, 18.5L);
  EXPECT_EQ(c.decDegrees, -23.5L);
  EXPECT_FALSE(ofDate.Open());
}

TEST(IdentifyWindow, PicturesOneAfterTheOtherAndNotesWithTheTimeStamp) {
  Fixture f;
  Scratch dir;
  fs::create_directories(dir / "images");
  // Only the names matter, as the test compares paths and opens no picture. Each temporary stream
  // is closed at the end of its statement, so the files exist before the window is built.
  for (const char* name : {"HR2061.jpg", "BETELGEUSE.png"}) std::ofstream(dir / "images" / name) << "x";
  IdentifyContext c = f.Context();
  c.imageDirs = {(dir / "images").string()};
  c.notesDir = (dir / "notes").string();
  IdentifyWindow w({Star(2060)}, c);
  ASSERT_TRUE(w.View().imageEnabled);
  // The picture named by HR number comes before the one named after the star.
  EXPECT_EQ(w.NextImage(), (dir / "images" / "HR2061.jpg").string());
  EXPECT_TRUE(w.View().imageEnabled);
  EXPECT_EQ(w.NextImage(), (dir / "images" / "BETELGEUSE.png").string());
  EXPECT_FALSE(w.View().imageEnabled) << "after the last picture";
  EXPECT_EQ(w.NextImage(), std::nullopt);

  EXPECT_EQ(w.NotesTimeStamp(), "LMT: 2024/01/15 21:30 (UTC: 2024/01/16 02:30)");
  // The open window follows the settings: the 12-hour form also shortens the year to two digits,
  // and daylight saving turns LMT into LDT. The instant itself stays the same.
  f.settings.Use24Hour = false;
  f.settings.DaylightSaving = true;
  EXPECT_EQ(w.NotesTimeStamp(), "LDT: 24/01/15 09:30pm (UTC: 24/01/16 02:30am)");
  // The first form is put back because WriteNotes writes the same stamp into the text compared
  // below.
  f.settings.Use24Hour = true;
  f.settings.DaylightSaving = false;
  const std::optional<std::string> notes = w.WriteNotes();
  ASSERT_TRUE(notes);
  EXPECT_EQ(*notes, (dir / "notes" / "HR2061.txt").string());
  // A second call returns the same path and appends another stamp, so the text below has the name
  // lines once and the stamp twice.
  EXPECT_EQ(w.WriteNotes(), notes);
  EXPECT_EQ(ReadText(*notes),
            "Object Name: HR2061\nOther Name: Betelgeuse\n\nLMT: 2024/01/15 21:30 (UTC: 2024/01/16 02:30)\nNOTES:\n"
            "\nLMT: 2024/01/15 21:30 (UTC: 2024/01/16 02:30)\nNOTES:\n");

  // A viewer that could not be started offers no more pictures.
  IdentifyWindow again({Star(2060)}, c);
  again.DisableImageViewer();
  EXPECT_FALSE(again.View().imageEnabled);
  EXPECT_EQ(again.NextImage(), std::nullopt);
}

TEST(IdentifyWindow, UnknownKindsAndUnknownMagnitudes) {
  Fixture f;
  // A Messier object of unknown magnitude, and an entry of no known kind.
  f.catalogues.messier[0].Mag10 = kUnknownMagnitude10;
  IdentifyWindow w({PlottedObject{1, 1, std::int16_t(0x8001), 1, 0}, PlottedObject{1, 1, 0x4000, 0, 0}}, f.Context());
  EXPECT_EQ(w.View().magnitude, "??.?");
  EXPECT_TRUE(w.Selected().valid);
  // An entry of no known kind is still stepped to and shown, but with question marks and without a
  // valid selection.
  ASSERT_TRUE(w.More());
  EXPECT_EQ(w.View().caption, "Unknown Object");
  EXPECT_EQ(w.View().ra, "??:??.?");
  EXPECT_FALSE(w.Selected().valid) << "no place to point at";
  EXPECT_FALSE(w.View().notesEnabled);
}

}  // namespace
}  // namespace yot
