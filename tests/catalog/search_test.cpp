// The database search against the shipped catalogues, its grammar and its catalogue
// order, and the object-list file.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "catalog/object_list.h"
#include "catalog/search.h"
#include "text/format.h"
#include "test_support.h"

namespace yot {
namespace {

using test::ScratchDir;
using test::ShippedData;
using test::WriteText;

// The shipped catalogues, loaded once.
struct Shipped {
  CatalogueData catalogues;
  StarDetailsFile starDetails;
  DeepSkyDetailsFile deepSkyDetails;
  // These are EXPECT checks because the ASSERT forms return from the function, which a constructor
  // does not allow. A load failure is reported in whichever test calls Data() first.
  Shipped() {
    const auto dir = ShippedData();
    EXPECT_TRUE(LoadBrightStars(dir, catalogues.stars));
    EXPECT_TRUE(LoadDeepSky(dir, catalogues.deepSky));
    EXPECT_TRUE(LoadMessier(dir, catalogues.messier));
    EXPECT_TRUE(LoadLabels(dir, catalogues.labels));
    EXPECT_TRUE(starDetails.Open(dir / kStarDetailFile));
    EXPECT_TRUE(deepSkyDetails.Open(dir / kDeepSkyDetailFile));
  }
  // The result only points at this object's catalogues and at the caller's user objects, so both
  // must outlive it. Each call builds a new set of pointers, which a test may clear without
  // touching the shared data.
  SearchSources Sources(const std::vector<UserObject>* users = nullptr) {
    return SearchSources{&catalogues, &starDetails, &deepSkyDetails, users};
  }
  // The HR number is the record's place in the star file counted from 1, so HR 2491 is
  // stars[2490]. Messier numbers work the same way.
  SkyPoint Hr(int hr) const { return catalogues.stars[std::size_t(hr - 1)].Point(); }
  SkyPoint Messier(int m) const { return catalogues.messier[std::size_t(m - 1)].Point(); }
  // The label must match exactly, case and blanks included, and the first match wins. A missing
  // label fails the test but still returns a default point, so the remaining checks run.
  SkyPoint Label(std::string_view text) const {
    for (const LabelRecord& l : catalogues.labels)
      if (l.Text.Str() == text) return l.Point();
    ADD_FAILURE() << "no label " << text;
    return {};
  }
};

// Loaded on the first call and kept until the program ends, so the tests share one set of
// catalogues and open detail files and must leave them as they are.
Shipped& Data() {
  static Shipped data;
  return data;
}

// Folds the found flag and the point into one value, so that a single comparison covers both the
// rows that expect a place and those that expect nothing.
std::optional<SkyPoint> Find(std::string_view text, const SearchSources& sources) {
  const SearchResult r = SearchObject(text, sources);
  if (!r.found) return std::nullopt;
  return r.point;
}

// Builds the expected point in packed units: At(5.5, -5) is 5.5 x 2730 = 15015 and -5 x 364 =
// -1820.
SkyPoint At(long double hours, long double degrees) {
  return SkyPoint{SkyRa::FromHours(hours), SkyDec::FromDegrees(degrees)};
}

// BALPCMA is B, ALP, CMA and F58ORI is F, 58, ORI. BOO and FOR are in the table because they begin
// with the same letters B and F but carry no designation, and must not match a star by accident.
TEST(SearchObject, FindsTheShippedObjectsByEveryForm) {
  Shipped& d = Data();
  const SkyPoint sirius = d.Hr(2491), betelgeuse = d.Hr(2061);
  // text, expected place (nothing: not found), why
  const struct {
    const char* text;
    std::optional<SkyPoint> expected;
    const char* why;
  } kCases[] = {
      {"m 31", d.Messier(31), "blanks and case do not count"},
      {"M31;comment", d.Messier(31), "a semicolon starts a comment"},
      {"  M 31  ; the Andromeda Galaxy", d.Messier(31), "a comment after blanks"},
      {"NGC 224", d.Messier(31), "the Messier record's other name"},
      {"HR1", d.Hr(1), "the first star"},
      {"HR 9110", d.Hr(9110), "the last star"},
      {"HR0", std::nullopt, "below the first HR number"},
      {"HR9111", std::nullopt, "beyond the last HR number"},
      {"HRX", std::nullopt, "an HR text that is not a number ends the star rules"},
      {"SAO 151881", sirius, "SAO number"},
      {"SAO 0", std::nullopt, "SAO 0 is no number"},
      {"SAO -5", std::nullopt, "no negative SAO numbers"},
      {"SAO99999999999", std::nullopt, "beyond any number"},
      {"HD 48915", sirius, "HD number"},
      {"HD0", std::nullopt, "HD 0 is no number"},
      {"BALPCMA", sirius, "Bayer letter and constellation"},
      {"balp cma", sirius, "Bayer, typed loosely"},
      {"F58ORI", betelgeuse, "Flamsteed number and constellation"},
      {"Betelgeuse", betelgeuse, "proper name"},
      {"BOO", std::nullopt, "a bare constellation is no Bayer designation"},
      {"FOR", std::nullopt, "nor a Flamsteed one"},
      {"Andromeda", d.Label("Andromeda"), "constellation label"},
      {"#5.5,-5", At(5.5, -5), "explicit position"},
      {"#5.5,-16.7", At(5.5, -16.7), "explicit position with decimals"},
      {"#0,90", At(0, 90), "the north pole"},
      {"#24,0", std::nullopt, "right ascension must be below 24 h"},
      {"#5.5,95", std::nullopt, "declination beyond the pole"},
      {"#5.5,x", std::nullopt, "not a number"},
      {"#5.5", std::nullopt, "a position needs its comma"},
      {"#,5", std::nullopt, "no right ascension"},
      {"#1,", std::nullopt, "no declination"},
      {"", std::nullopt, "empty"},
      {";only a comment", std::nullopt, "nothing before the comment"},
      {"NoSuchThing", std::nullopt, "every catalogue scanned"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Find(c.text, d.Sources()), c.expected) << c.text << ": " << c.why;

  // A deep-sky name gives the place of the same record of the position file.
  DeepSkyDetailRecord r;
  int doubleCluster = -1;
  for (int i = 0; i < int(kDeepSkyCount) && doubleCluster < 0; ++i)
    if (d.deepSkyDetails.ReadDeepSkyDetails(i, r) && SqueezeUpper(r.Name.Str()) == "NGC869") doubleCluster = i;
  // Stops the test here, since -1 turned into an index would read far outside the position table.
  ASSERT_GE(doubleCluster, 0);
  EXPECT_EQ(Find("ngc 869", d.Sources()), d.catalogues.deepSky[std::size_t(doubleCluster)].Point());
}

// Every proper name of the bright stars and the deep-sky names are found as the files
// write them, at the first record that carries it, unless an earlier catalogue holds the
// same text.
TEST(SearchObject, EveryShippedNameFindsItsFirstRecord) {
  Shipped& d = Data();
  std::set<std::string> earlier;  // Messier names and labels, searched before the stars
  for (const MessierRecord& m : d.catalogues.messier) {
    earlier.insert(SqueezeUpper(m.Name.Str()));
    earlier.insert(SqueezeUpper(m.OtherName.Str()));
  }
  for (const LabelRecord& l : d.catalogues.labels) earlier.insert(SqueezeUpper(l.Text.Str()));

  std::map<std::string, SkyPoint> first;
  StarDetailRecord star;
  int names = 0;
  for (int i = 0; i < int(d.catalogues.stars.size()); ++i) {
    // Unreadable records are passed over like unnamed ones; the minimum count after the loop is
    // what catches a detail file that gives no names.
    if (!d.starDetails.ReadStarDetails(i, star) || star.ProperName.Length() == 0) continue;
    const std::string key = SqueezeUpper(star.ProperName.Str());
    // emplace keeps the first star of a repeated name, so later carriers are also expected to lead
    // to that one. It comes before the skips below because skipped names must still count as taken
    // when the deep-sky names are checked.
    first.emplace(key, d.catalogues.stars[std::size_t(i)].Point());
    // Texts that other rules read first (an SAO, HD or HR number) are left to the table
    // above; names starting with B or F go through the Bayer and Flamsteed rules first.
    if (earlier.count(key) || key.size() <= 2 || key.rfind("HR", 0) == 0 || key.rfind("HD", 0) == 0 ||
        key.rfind("SAO", 0) == 0)
      continue;
    EXPECT_EQ(Find(star.ProperName.Str(), d.Sources()), first.at(key)) << star.ProperName.Str();
    ++names;
  }
  EXPECT_GT(names, 100);
  // The stars are searched before the deep-sky objects, so their names now join the texts that an
  // earlier catalogue answers.
  for (const auto& [key, point] : first) earlier.insert(key);

  std::map<std::string, SkyPoint> deepSky;
  DeepSkyDetailRecord r;
  for (int i = 0; i < int(d.catalogues.deepSky.size()); ++i) {
    if (!d.deepSkyDetails.ReadDeepSkyDetails(i, r)) continue;
    // Both names lead to the same record. Empty ones are left out, or all unnamed objects would
    // share one key.
    for (const std::string& name : {r.Name.Str(), r.OtherName.Str()})
      if (!name.empty()) deepSky.emplace(SqueezeUpper(name), d.catalogues.deepSky[std::size_t(i)].Point());
  }
  // Each search reads the whole deep-sky file: every 40th name stands for the rest.
  int deepSkyNames = 0, seen = 0;
  for (const auto& [key, point] : deepSky) {
    // The count runs over all names, skipped or not, so names 0, 40, 80 and so on are tried. The
    // map is sorted, which spreads them over the alphabet and makes the choice the same on each
    // run.
    if (seen++ % 40 != 0) continue;
    // A leading # would be read as an explicit position. The length test stands before front(),
    // which must not be called on an empty key.
    if (earlier.count(key) || key.size() <= 2 || key.rfind("HR", 0) == 0 || key.rfind("HD", 0) == 0 ||
        key.rfind("SAO", 0) == 0 || key.front() == '#')
      continue;
    EXPECT_EQ(Find(key, d.Sources()), point) << key;
    ++deepSkyNames;
  }
  // More than 100 checks at every 40th name need at least 4001 different names, so a largely
  // unread file fails here.
  EXPECT_GT(deepSkyNames, 100);
}

TEST(SearchObject, WithoutTheStarDetailsTheBrightStarLabelsStandIn) {
  Shipped& d = Data();
  SearchSources sources = d.Sources();
  // Changes this test's own copy of the pointers; the shared star file stays open for the other
  // tests.
  sources.starDetails = nullptr;
  EXPECT_EQ(Find("Betelgeuse", sources), d.Label("Betelgeuse")) << "the label's own place";
  // The star positions are still loaded, yet numbers are not looked up without the detail file,
  // not even HR numbers, which are plain record places.
  EXPECT_EQ(Find("HR1", sources), std::nullopt);
  EXPECT_EQ(Find("SAO 151881", sources), std::nullopt);
  EXPECT_EQ(Find("HD 48915", sources), std::nullopt);
  EXPECT_EQ(Find("M 42", sources), d.Messier(42));
  // With the details, the star's own place is found and the labels are not searched.
  EXPECT_EQ(Find("Betelgeuse", d.Sources()), d.Hr(2061));
  // Without the deep-sky details, only the Messier records know NGC 224.
  sources.deepSkyDetails = nullptr;
  // The name comes from the OtherName field of the Messier record, so it survives the loss of both
  // detail files.
  EXPECT_EQ(Find("NGC 224", sources), d.Messier(31));
  EXPECT_EQ(Find("NGC 869", sources), std::nullopt);
}

TEST(SearchObject, UserObjectsByNumberThenByName) {
  // Each entry gets its own right ascension, half an hour apart from 1 h, so the point found tells
  // which entry matched: entry 3 lies at 2 h, entry 12 at 6.5 h. The names set below need a count
  // of at least 3.
  const auto objects = [](int count) {
    std::vector<UserObject> v(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) v[std::size_t(i)].point = At(1 + i * 0.5, 10);
    v[1].name = "U12";  // entry 2 is named like entry 12
    v[2].name = "Tabby's Star";
    return v;
  };
  Shipped& d = Data();
  const std::vector<UserObject> few = objects(5), many = objects(12);
  EXPECT_EQ(Find("U3", d.Sources(&few)), few[2].point);
  EXPECT_EQ(Find("tabbys tar", d.Sources(&few)), std::nullopt) << "the apostrophe counts";
  EXPECT_EQ(Find("Tabby's Star", d.Sources(&few)), few[2].point);
  // Entry 12 does not exist among five, so the text falls through to the names and finds entry 2.
  // With twelve objects the same text gives entry 12, although entry 2 still bears that name.
  EXPECT_EQ(Find("U12", d.Sources(&few)), few[1].point) << "fewer than 12 objects: by name";
  EXPECT_EQ(Find("U12", d.Sources(&many)), many[11].point) << "12 objects: the number wins";
  EXPECT_EQ(Find("U6", d.Sources(&few)), std::nullopt);
  // User objects are numbered from 1, and no entry is named U0 either.
  EXPECT_EQ(Find("U0", d.Sources(&few)), std::nullopt);
  // The catalogues come first: a user object named like a Messier object is not reached.
  std::vector<UserObject> named = objects(3);
  named[0].name = "M 31";
  EXPECT_EQ(Find("M31", d.Sources(&named)), d.Messier(31));
}

TEST(SearchObject, NormalisedText) {
  EXPECT_EQ(NormaliseSearchText(" m 31 ; Andromeda"), "M31");
  EXPECT_EQ(NormaliseSearchText("ngc 7000"), "NGC7000");
  // The squeeze keeps what was in the first 25 characters.
  EXPECT_EQ(NormaliseSearchText("a                        b"), "A");
}

// --- Object lists -----------------------------------------------------------------

TEST(ObjectList, CommentsAndBlankLinesAreNotEntries) {
  ScratchDir dir;
  // The folder does not exist yet; WriteText creates it.
  const auto path = (dir / "My Lists" / "Autumn Sky.OBJ").string();  // case and blanks kept
  // Mixes both kinds of line end with an empty line, an indented comment and an unfinished last
  // line. The file is written in binary, so these bytes reach the reader unchanged on every
  // platform.
  WriteText(path, "; heading\r\n\r\nM 31   ; Andromeda\r\n   ; indented comment\r\n  ngc 869\r\nBetelgeuse");
  const std::vector<ObjectListLine> lines = ReadObjectList(path);
  ASSERT_EQ(lines.size(), 3u);
  // The line member keeps the entry as written, with its comment; the text member holds the
  // normalised form to search for.
  EXPECT_EQ(lines[0].line, "M 31   ; Andromeda");
  EXPECT_EQ(lines[0].text, "M31");
  EXPECT_EQ(lines[1].text, "NGC869");
  EXPECT_EQ(lines[2].text, "BETELGEUSE") << "the last line needs no line end";
}

// Any number past the end goes to the first entry and is not counted round: 99 in a list of three
// gives M1, where a remainder would give M3. Position 0, a step back from the first, gives the
// last.
TEST(ObjectList, EntriesWrapAtBothEnds) {
  ScratchDir dir;
  const auto path = (dir / "list.obj").string();
  WriteText(path, "M1\nM2\nM3\n");
  // position asked, entry, position after
  const struct { int asked; const char* text; int position; } kCases[] = {
      {1, "M1", 1}, {3, "M3", 3}, {4, "M1", 1}, {0, "M3", 3}, {99, "M1", 1},
  };
  for (const auto& c : kCases) {
    const ObjectListEntry e = ReadObjectListEntry(path, c.asked);
    EXPECT_TRUE(e.found);
    EXPECT_EQ(e.text, c.text) << c.asked;
    EXPECT_EQ(e.position, c.position) << c.asked;
  }
}

// A list without entries leaves the wrap nowhere to land, so it must report not found, just as a
// path that cannot be read does.
TEST(ObjectList, NoUsableListGivesNoEntry) {
  ScratchDir dir;
  WriteText(dir / "comments.obj", "; only\n;comments\n\n");
  EXPECT_FALSE(ReadObjectListEntry((dir / "comments.obj").string(), 1).found);
  EXPECT_FALSE(ReadObjectListEntry((dir / "missing.obj").string(), 1).found);
  EXPECT_FALSE(ReadObjectListEntry("", 1).found);
  EXPECT_FALSE(ReadObjectListEntry(dir.Path().string(), 1).found) << "a directory";
}

TEST(ObjectList, TheShippedListsAllFindTheirObjects) {
  Shipped& d = Data();
  for (const char* name : {"showpieces.obj", "messier.obj"}) {
    const std::vector<ObjectListLine> lines = ReadObjectList((ShippedData() / "examples" / name).string());
    // Without this check an unread list would pass, as the loop below would have nothing to test.
    EXPECT_FALSE(lines.empty()) << name;
    for (const ObjectListLine& l : lines) EXPECT_TRUE(SearchObject(l.text, d.Sources()).found) << name << ": " << l.line;
  }
}

}  // namespace
}  // namespace yot
