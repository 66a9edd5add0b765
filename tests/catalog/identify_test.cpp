// What the identification says about each kind of object, its texts, and the notes and
// picture files it finds by the object's name key.
#include <gtest/gtest.h>

#include <string>

#include "catalog/identify.h"
#include "catalog/identify_files.h"
#include "test_support.h"

namespace yot {
namespace {

using test::ScratchDir;
using test::ShippedData;
using test::WriteText;

// Checks what DescribeObject returns for a plotted object's code, index and zone: caption, names,
// text lines, place and magnitude. The expected values are either written out or read straight
// from the same catalogue records. The tests of DescribeObject share one set of shipped data,
// loaded by the first call of Data(), and Sources() lends pointers into it, so a test that changes
// that set has to put it back. The remaining tests cover the text helpers on their own and then
// the lookup of notes and pictures, which works on files each test writes into its own scratch
// folders.
const std::string kDeg(1, '\xB0');

struct Shipped {
  CatalogueData catalogues;
  StarDetailsFile starDetails;
  DeepSkyDetailsFile deepSkyDetails;
  SettingsRecord settings{};
  std::vector<UserObject> users;
  // The checks here are EXPECT and not ASSERT because a fatal googletest assertion returns from
  // its function, which a constructor cannot do. A file that fails to load is therefore reported,
  // and the tests go on with incomplete data.
  Shipped() {
    const auto dir = ShippedData();
    EXPECT_TRUE(LoadBrightStars(dir, catalogues.stars));
    EXPECT_TRUE(LoadDeepSky(dir, catalogues.deepSky));
    EXPECT_TRUE(LoadMessier(dir, catalogues.messier));
    EXPECT_TRUE(starDetails.Open(dir / kStarDetailFile));
    EXPECT_TRUE(deepSkyDetails.Open(dir / kDeepSkyDetailFile));
    settings.PrecessToDisplay = true;
    settings.Orbit(3).Name = "C/1995 O1 Hale-Bopp";
    // The first user object keeps its default type, which the text shows as Star, and the second
    // gets type 1, shown as Galaxy. The second also keeps an empty name, so that its caption can
    // be checked without the part in parentheses.
    users.resize(2);
    users[0].name = "Barnard's Star";
    users[0].magnitude = 115;
    users[1].type = 1;
  }
  // Returns a fresh set of pointers on each call, so a caller can clear one of them without
  // touching the shared data. The pointers refer to members of this object, which must outlive the
  // result. Tests without Solar System bodies leave the callback empty.
  IdentifySources Sources(std::function<BodyPlace(int)> bodies = {}) {
    IdentifySources s;
    s.catalogues = &catalogues;
    s.starDetails = &starDetails;
    s.deepSkyDetails = &deepSkyDetails;
    s.settings = &settings;
    s.userObjects = &users;
    s.bodyPlace = std::move(bodies);
    return s;
  }
};

Shipped& Data() {
  // Built on the first call and kept for the rest of the run, so the catalogue files are loaded
  // once for all tests that use it.
  static Shipped d;
  return d;
}

TEST(Identify, BrightStarsWithAndWithoutTheirDetails) {
  Shipped& d = Data();
  // The index counts from zero while the primary name counts from one: index 2060 is HR2061.
  const ObjectDescription betelgeuse = DescribeObject(0x2000 + 40, 2060, 0, d.Sources());
  EXPECT_EQ(betelgeuse.caption, "Star: Betelgeuse [Alpha (58) Ori]");
  EXPECT_EQ(betelgeuse.selectedName, "Betelgeuse");
  EXPECT_EQ(betelgeuse.primaryName, "HR2061");
  ASSERT_EQ(betelgeuse.lines.size(), 3u);
  EXPECT_EQ(betelgeuse.lines[0], "HR# 2061   SAO# 113271   HD# 39801");
  EXPECT_EQ(betelgeuse.lines[1], "Spectral Type: M1-2Ia-Iab  B-V: 1.85");
  EXPECT_EQ(betelgeuse.lines[2], "Proper Motion:  RA: 0.026\"  Dec: 0.009\"");
  EXPECT_FALSE(betelgeuse.secondsFormat);
  // The expected magnitude and right ascension come from the star record itself, which ties the
  // description to the catalogue and not to a copied number.
  EXPECT_NEAR(betelgeuse.magnitude, d.catalogues.stars[2060].Magnitude().Magnitude(), 1e-9);
  EXPECT_EQ(betelgeuse.raHours, d.catalogues.stars[2060].Point().ra.Hours());

  // No proper name, no designation.
  const ObjectDescription hr1 = DescribeObject(0x2000, 0, 0, d.Sources());
  EXPECT_EQ(hr1.caption, "Yale Star: No Designation");
  EXPECT_EQ(hr1.selectedName, "[No Designation]");

  // Without the details file only the HR number is known.
  IdentifySources bare = d.Sources();
  // Only the local copy loses its details file; the shared data keeps it for the tests that
  // follow.
  bare.starDetails = nullptr;
  const ObjectDescription plain = DescribeObject(0x2000, 2060, 0, bare);
  EXPECT_EQ(plain.caption, "Star in Bright Star Catalog");
  EXPECT_EQ(plain.lines, std::vector<std::string>{"HR# 2061"});
}

TEST(Identify, DeepSkyFromTheMessierListAndTheFile) {
  Shipped& d = Data();
  // 0x8000 + 1 is 32769, too large for a signed 16-bit code, so the cast turns it into the
  // negative number with the same bits. The index here is the Messier number itself, unlike the
  // zero-based star index above.
  const ObjectDescription m31 = DescribeObject(std::int16_t(0x8000 + 1), 31, 0, d.Sources());
  EXPECT_EQ(m31.caption, "Galaxy: M 31");
  EXPECT_EQ(m31.primaryName, "M 31");
  EXPECT_EQ(m31.secondaryName, "NGC 224");
  // A fatal check, because the next lines index into the vector and would read past its end if it
  // were shorter.
  ASSERT_GE(m31.lines.size(), 3u);
  EXPECT_EQ(m31.lines[0], "Other Name: NGC 224");
  EXPECT_EQ(m31.lines[1], "Size: 177.8'x69.7'    Class: Sb");
  EXPECT_EQ(m31.lines[2], "Description: Andromeda Galaxy");
  EXPECT_NEAR(m31.magnitude, 3.4, 1e-9);

  // A file record's caption is its type and name, its place that of the position file.
  DeepSkyDetailRecord r;
  // The record is read directly to build the expected caption, so the test does not depend on
  // which object is stored at index 100.
  ASSERT_TRUE(d.deepSkyDetails.ReadDeepSkyDetails(100, r));
  const ObjectDescription file = DescribeObject(0x0100 + d.catalogues.deepSky[100].Class, 100, 8, d.Sources());
  EXPECT_EQ(file.caption, DeepSkyTypeText(r.Type.Str()) + ": " + r.Name.Str());
  EXPECT_EQ(file.raHours, d.catalogues.deepSky[100].Point().ra.Hours());
}

TEST(Identify, SolarSystemBodies) {
  Shipped& d = Data();
  BodyPlace moon;
  moon.Ra = 3;
  moon.Dec = 10;
  moon.Distance = 384400.4;
  moon.Diameter = 0.52;
  moon.Illumination = 0.5;
  BodyPlace planet;
  planet.Ra = 1;
  planet.Dec = 2;
  planet.Distance = 4.2;
  planet.Diameter = 44.123;
  planet.Illumination = 0.99;
  planet.Magnitude = -2.5;
  BodyPlace comet = planet;
  comet.SolarDistance = 1.5;
  BodyPlace sun;
  sun.Ra = 18;
  sun.Dec = -23;
  sun.Distance = 0.98;
  sun.Diameter = 0.54;
  sun.SunLongitude = 270.5;
  // Captures the places by reference. The copy kept inside Sources(bodies) still refers to the
  // same variables, so a later change to moon.MoonAge shows up in the next description. A body
  // number other than 8, 9 or 12 gets the planet's place.
  const auto bodies = [&](int body) {
    if (body == 8) return moon;
    if (body == 9) return sun;
    if (body == 12) return comet;
    return planet;
  };
  // Code 512 passes its index on as the body number, here 3. Under code 1024 the index is 0 for
  // the Sun and 1 for the Moon, while the callback knows them as 9 and 8.
  const ObjectDescription jupiter = DescribeObject(512, 3, 0, d.Sources(bodies));
  EXPECT_EQ(jupiter.caption, "Jupiter");
  EXPECT_EQ(jupiter.lines, (std::vector<std::string>{"Distance: 4.200 AU", "Size: 44.12\"  Phase: 0.990"}));
  EXPECT_TRUE(jupiter.secondsFormat);
  // An exact comparison works because -2.5 has an exact binary form.
  EXPECT_EQ(jupiter.magnitude, -2.5L);
  EXPECT_EQ(jupiter.riseSet, RiseSetMethod::Body);
  EXPECT_EQ(jupiter.body, 3);

  // Orbit slot 3 is plotted with index 12, the body number of BodyRiseSet.
  const ObjectDescription haleBopp = DescribeObject(512, 12, 0, d.Sources(bodies));
  EXPECT_EQ(haleBopp.caption, "C/1995 O1 Hale-Bopp");
  EXPECT_EQ(haleBopp.lines, (std::vector<std::string>{"Earth Distance: 4.200 AU", "Solar Distance: 1.500 AU"}));
  EXPECT_FALSE(haleBopp.placeOfDate) << "orbits are J2000.0 always";

  const ObjectDescription theSun = DescribeObject(1024, 0, 0, d.Sources(bodies));
  EXPECT_EQ(theSun.caption, "Sun");
  // The diameter is given in degrees and shown in arc minutes: 0.54 x 60 = 32.40.
  EXPECT_EQ(theSun.lines, (std::vector<std::string>{"Distance: 0.980 AU  Size: 32.40'", "Solar Longitude: 270.500"}));
  EXPECT_EQ(theSun.diameterDegrees, 0.5L);
  EXPECT_EQ(MagnitudeText(theSun.magnitude), "n/a");

  // Phase names at their boundaries.
  const struct { long double angle; const char* name; } kPhases[] = {
      {9.99, "New Moon"}, {10, "Waxing Crescent"}, {80, "Waxing Crescent"}, {80.01, "First Quarter"},
      {100, "Waxing Gibbous"}, {170, "Waxing Gibbous"}, {180, "Full Moon"}, {190, "Waning Gibbous"},
      {270, "Last Quarter"}, {280, "Waning Crescent"}, {350, "Waning Crescent"}, {350.01, "New Moon"},
  };
  for (const auto& p : kPhases) {
    moon.MoonAge = p.angle;
    const ObjectDescription m = DescribeObject(1024, 1, 0, d.Sources(bodies));
    ASSERT_EQ(m.lines.size(), 4u);
    EXPECT_EQ(m.lines[1], std::string("Phase: ") + p.name) << double(p.angle);
  }
  moon.MoonAge = 90;
  const ObjectDescription m = DescribeObject(1024, 1, 0, d.Sources(bodies));
  EXPECT_EQ(m.caption, "Moon");
  EXPECT_EQ(m.riseSet, RiseSetMethod::Moon);
  EXPECT_EQ(m.lines[0], "Distance: 384400 km  Size: 31.20'");
  // The age is the angle's share of a lunation of about 29.53 days: 90 / 360 x 29.53 = 7.38. The
  // degree sign is the single byte 0xB0, so the two-byte UTF-8 form would not match.
  EXPECT_EQ(m.lines[2], "Phase Angle: 90.00" + kDeg + " (7.38 days old)");
  EXPECT_EQ(m.lines[3], "Illumination: 50.00%");

  // With Precess To Sky Display off the bodies but not the orbits are of the date.
  d.settings.PrecessToDisplay = false;
  EXPECT_TRUE(DescribeObject(512, 3, 0, d.Sources(bodies)).placeOfDate);
  EXPECT_FALSE(DescribeObject(512, 12, 0, d.Sources(bodies)).placeOfDate);
  // Puts the shared setting back. The checks above are non-fatal, so this line is reached even
  // when one of them fails.
  d.settings.PrecessToDisplay = true;
}

TEST(Identify, UserObjectsAndCatalogueStarsThatCannotBeRead) {
  Shipped& d = Data();
  // User objects are numbered from one, so index 1 is users[0]. The magnitude 115 comes out as
  // 9.5, which fits (115 - 20) / 10, whereas deep-sky magnitudes are plain tenths.
  const ObjectDescription barnard = DescribeObject(0x1100 + 115, 1, 0, d.Sources());
  EXPECT_EQ(barnard.caption, "User # 1 (Barnard's Star)");
  EXPECT_EQ(barnard.selectedName, "User # 1");
  EXPECT_EQ(barnard.lines, std::vector<std::string>{"Description: Star"});
  EXPECT_NEAR(barnard.magnitude, 9.5, 1e-9);
  const ObjectDescription galaxy = DescribeObject(0x1100, 2, 0, d.Sources());
  EXPECT_EQ(galaxy.caption, "User # 2");
  EXPECT_EQ(galaxy.lines, std::vector<std::string>{"Description: Galaxy"});

  // No catalogue database open: the star's place is unknown, its designation stays.
  const ObjectDescription gsc = DescribeObject(0x1000 + 100, 17, 1234, d.Sources());
  EXPECT_EQ(gsc.caption, "Hubble Star: GSC 01234 00017");
  EXPECT_FALSE(gsc.positionKnown);
  const ObjectDescription sao = DescribeObject(0x0800 + 100, 5, 3, d.Sources());
  EXPECT_EQ(sao.caption, "SAO Catalog Star");
  EXPECT_FALSE(sao.positionKnown);
}

TEST(IdentifyTexts, TypesSizesLinesAndMagnitudes) {
  EXPECT_EQ(DeepSkyTypeText("GALXY"), "Galaxy");
  EXPECT_EQ(DeepSkyTypeText("GALXYZ"), "Galaxy") << "cut to five characters";
  EXPECT_EQ(DeepSkyTypeText("3STAR"), "Multiple Star");
  EXPECT_EQ(DeepSkyTypeText("G+C+N"), "Nebulous Cluster in a Galaxy");
  EXPECT_EQ(DeepSkyTypeText("XXXXX"), "Unknown Object");
  EXPECT_EQ(GreekLetterName("Alp"), "Alpha");
  EXPECT_EQ(GreekLetterName("Ome"), "Omega");
  EXPECT_EQ(GreekLetterName("Xyz"), "Xyz");

  // major, minor, text
  const struct { int major, minor; const char* text; } kSizes[] = {
      {45, 75, "0.8'x1.3'"},    {750, 240, "12.5'x4.0'"}, {45, 30, "45\"x30\""}, {45, 45, "45\""},
      {90, 90, "1.5'"},         {60, 60, "60\""},         {61, -1, "1.0'"},      {-1, 30, ""},
  };
  for (const auto& s : kSizes) EXPECT_EQ(DeepSkySizeText(s.major, s.minor), s.text) << s.major << "x" << s.minor;

  // The limit of 28 counts the text without its heading, so exactly 28 characters still fit on one
  // line.
  const std::string exactly28(28, 'a');
  EXPECT_EQ(SplitInfoLines("Description:", exactly28, 28), std::vector<std::string>{"Description: " + exactly28});
  // "Bright, large, very much " takes 25 characters and the next word would make 33, so the break
  // falls before it. The space at the break stays on the first line, and the continuation is
  // indented by three.
  const std::vector<std::string> split = SplitInfoLines("Description:", "Bright, large, very much extended", 28);
  EXPECT_EQ(split, (std::vector<std::string>{"Description: Bright, large, very much ", "   extended"}));
  // Without a space to break at, 29 characters must still be divided.
  EXPECT_EQ(SplitInfoLines("Description:", std::string(29, 'b'), 28).size(), 2u);

  // 20 and 21 are markers here, not brightnesses: the first is an unknown magnitude, the second
  // one that does not apply, as for the Sun.
  EXPECT_EQ(MagnitudeText(20), "??.?");
  EXPECT_EQ(MagnitudeText(21), "n/a");
  EXPECT_EQ(MagnitudeText(3.44), "3.4");
}

TEST(IdentifyTexts, NameKeysStayInsideTheirFolder) {
  // designation, key, older key
  const struct { const char* designation; const char* key; const char* legacy; } kKeys[] = {
      {"M 31/NGC 224", "M31-NGC224", "M31-NGC2"},
      {"SAO 100001", "SAO100001", "SAO10000"},
      {"../../etc/passwd", "------ETC-PASSWD", "------ET"},
      {"NGC*[12]", "NGC--12-", "NGC--12-"},
      {"a\"b+c.d<e>f?g\\h|i", "A-B-C-D-E-F-G-H-I", "A-B-C-D-"},
  };
  for (const auto& k : kKeys) {
    EXPECT_EQ(NameKey(k.designation), k.key);
    EXPECT_EQ(LegacyNameKey(k.designation), k.legacy);
  }
}

TEST(IdentifyFiles, NotesFallBackToTheOlderKeyOnlyWhenTheFullOneIsMissing) {
  ScratchDir dir;
  const std::string notes = dir.Path().string();
  // With no file present the full key's path is returned, so new notes are started under the full
  // key. The files are then written in steps, older key first, to show each stage of the choice.
  EXPECT_EQ(NotesFilePath(notes, "M 31/NGC 224"), (dir / "M31-NGC224.txt").string());
  WriteText(dir / "M31-NGC2.txt", "old notes\n");
  EXPECT_EQ(NotesFilePath(notes, "M 31/NGC 224"), (dir / "M31-NGC2.txt").string());
  WriteText(dir / "M31-NGC224.txt", "new notes\n");
  EXPECT_EQ(NotesFilePath(notes, "M 31/NGC 224"), (dir / "M31-NGC224.txt").string());
  // A name of blanks leaves an empty key, and the empty path stands for no file at all.
  EXPECT_EQ(NotesFilePath(notes, "   "), "");
}

TEST(IdentifyFiles, NotesAreAppendedWithTheirHeading) {
  ScratchDir dir;
  // The test does not create the notes folder itself, so the first append has to.
  const std::string path = (dir / "notes" / "M31-NGC224.txt").string();
  // The first argument asks for the heading with both names, wanted once at the top of a file. The
  // second entry passes false and adds only a blank line, its time and the NOTES line.
  ASSERT_TRUE(AppendNotes(path, NotesEntry(true, "M 31", "NGC 224", "LMT: 2024/09/01 22:00 (UTC: 2024/09/02 02:00)")));
  ASSERT_TRUE(AppendNotes(path, NotesEntry(false, "M 31", "NGC 224", "LMT: 2024/09/02 21:30 (UTC: 2024/09/03 01:30)")));
  // Comparing raw bytes also fixes the line ends as a bare line feed.
  const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "Object Name: M 31\nOther Name: NGC 224\n\nLMT: 2024/09/01 22:00 (UTC: 2024/09/02 02:00)\nNOTES:\n"
            "\nLMT: 2024/09/02 21:30 (UTC: 2024/09/03 01:30)\nNOTES:\n");
  EXPECT_FALSE(AppendNotes(dir.Path().string(), "x")) << "a folder is no notes file";
}

TEST(IdentifyFiles, PicturesByKeyInBothFolders) {
  ScratchDir one, two;
  // M31 in either letter case should match, with a picture extension or none. M31.txt is left out
  // for its extension, and M310 and M31-NGC2 because the key must match the whole stem.
  for (const char* name : {"M31.jpg", "m31.png", "M31", "M31.txt", "M310.jpg", "M31-NGC2.gif", "NGC224.tif"})
    WriteText(one / name, "x");
  WriteText(two / "M31.bmp", "x");
  WriteText(two / "NGC*.jpg", "x");  // a key with a star matches only itself
  // The last folder does not exist, and it must add nothing without stopping the search in the
  // others.
  const std::vector<std::string> dirs{one.Path().string(), two.Path().string(), (one / "missing").string()};
  const std::vector<std::string> found = FindImageFiles(dirs, "M 31", "NGC 224");
  // Order matters: the first name's pictures from every folder come before those of the second
  // name, and within a folder capitals sort ahead of small letters.
  EXPECT_EQ(found, (std::vector<std::string>{(one / "M31").string(), (one / "M31.jpg").string(),
                                             (one / "m31.png").string(), (two / "M31.bmp").string(),
                                             (one / "NGC224.tif").string()}));
  // The star must not act as a wildcard, which would bring in NGC224.tif.
  EXPECT_TRUE(FindImageFiles(dirs, "NGC*", "").empty());
  // The older key serves only a name with no picture under its full key.
  EXPECT_EQ(FindImageFiles(dirs, "M 31/NGC 224", ""), std::vector<std::string>{(one / "M31-NGC2.gif").string()});
  // Thirty matching files go past the cap. The check holds only while kMaxImageFiles is 30 or
  // less.
  for (int i = 0; i < 30; ++i) WriteText(two / ("SAO5." + std::to_string(i)), "x");
  EXPECT_EQ(FindImageFiles(dirs, "SAO 5", "").size(), kMaxImageFiles);
}

}  // namespace
}  // namespace yot
