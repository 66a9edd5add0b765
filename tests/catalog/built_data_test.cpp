// The shipped catalogue files, read back through the program's own loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/data_files.h"
#include "test_support.h"

namespace yot {
namespace {

using test::ShippedData;

// Loads the shipped data files once through LoadDataFiles and checks them against known stars and
// objects, fixed counts and the links between lists. The tests share one DataFiles and one
// DataLoadResult through static pointers, so the load runs once for the whole suite. A record's
// index is the link between a list in memory and its detail file: the tests take a position from
// the catalogues and read the details of the same index.
class ShippedFiles : public ::testing::Test {
protected:
  // Static because GoogleTest runs it once, before the first fixture object exists. files_ has to
  // be allocated before the load, which fills it through the reference.
  static void SetUpTestSuite() {
    files_ = new DataFiles;
    DataLoadOptions options;
    options.startFreeKb = 1 << 20;
      result_ = new DataLoadResult(LoadDataFiles(ShippedData(), options, *files_));
  }
  static void TearDownTestSuite() {
    delete files_;
    delete result_;
  }
  static DataFiles* files_;
  static DataLoadResult* result_;
};
// Static data members need these definitions outside the class; both stay null until
// SetUpTestSuite runs.
DataFiles* ShippedFiles::files_ = nullptr;
DataLoadResult* ShippedFiles::result_ = nullptr;

// Makes names comparable however they are spaced or cased: "NGC 224" and "Ngc224" both become
// "NGC224". Only the space character is dropped, so tabs and punctuation still count. The cast to
// unsigned char keeps toupper defined for characters above 127.
std::string Squeeze(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

TEST_F(ShippedFiles, LoadWithTheRequiredCounts) {
  // An ASSERT, because the counts below mean nothing after a failed load; the message then names
  // the file that stopped it.
  ASSERT_TRUE(result_->ok) << result_->failedFile;
  const CatalogueData& c = files_->catalogues;
  EXPECT_EQ(c.stars.size(), 9110u);
  EXPECT_EQ(c.deepSky.size(), 10507u);
  EXPECT_EQ(c.messier.size(), 110u);
  EXPECT_EQ(c.figures.size(), 1090u);
  EXPECT_EQ(c.boundaries.size(), 3507u);
  EXPECT_EQ(c.labels.size(), 275u);
  EXPECT_GT(c.dsNames.size(), 100u);
  EXPECT_LE(c.dsNames.size(), 500u);
  EXPECT_TRUE(files_->starDetails.IsOpen());
  EXPECT_TRUE(files_->deepSkyDetails.IsOpen());
  EXPECT_TRUE(files_->sao.Enabled());
  EXPECT_TRUE(files_->sao.DetailsAvailable());
  // The exact product leaves no room for a header or a partial record: 9110 * 68 is 619480 bytes.
  EXPECT_EQ(std::filesystem::file_size(ShippedData() / "YBSC2.YOT"), 9110u * 68);
  EXPECT_EQ(std::filesystem::file_size(ShippedData() / "DEEPSKY2.YOT"), 10507u * 182);
  // Both SAO files must hold the same 245654 stars, 5 bytes each here and 8 bytes each in SAO2.
  EXPECT_EQ(std::filesystem::file_size(ShippedData() / "SAO1.YOT"), 245654u * 5);
  EXPECT_EQ(std::filesystem::file_size(ShippedData() / "SAO2.YOT"), 245654u * 8);
}

// Expected values of one star. hr counts from 1, so the star sits at index hr - 1 both in the star
// list and in the detail file.
struct KnownStar {
  int hr;
  long double raHours, decDegrees, vmag;
  const char* properName;
  const char* designation;
  int hd, sao;
};
// Positions J2000 and V from the bright star catalogue's own lines.
const KnownStar kKnownStars[] = {
    {2491, 6 + 45 / 60.0L + 8.9L / 3600, -(16 + 42 / 60.0L + 58 / 3600.0L), -1.46L, "Sirius", "  9Alp CMa", 48915, 151881},
    {7001, 18 + 36 / 60.0L + 56.3L / 3600, 38 + 47 / 60.0L + 1 / 3600.0L, 0.03L, "Vega", "  3Alp Lyr", 172167, 67174},
    {424, 2 + 31 / 60.0L + 48.7L / 3600, 89 + 15 / 60.0L + 51 / 3600.0L, 2.02L, "Polaris", "  1Alp UMi", 8890, 308},
    {2061, 5 + 55 / 60.0L + 10.3L / 3600, 7 + 24 / 60.0L + 25 / 3600.0L, 0.50L, "Betelgeuse", " 58Alp Ori", 39801, 113271},
};

TEST_F(ShippedFiles, KnownBrightStars) {
  for (const auto& k : kKnownStars) {
    const StarPositionRecord& p = files_->catalogues.stars.at(k.hr - 1);
    // Right ascension is stored at 2730 units an hour. Sirius at 6h 45m 8.9s is 6.75247 h, which
    // gives 18434.2 and rounds to 18434; one unit either way is accepted.
    EXPECT_NEAR(p.Point().ra.units, std::lround(k.raHours * 2730), 1) << k.properName;
    // Declination is stored at 364 units a degree: Sirius at -16.7161 degrees gives -6084.7,
    // rounded to -6085.
    EXPECT_NEAR(p.Point().dec.units, std::lround(k.decDegrees * 364), 1) << k.properName;
    EXPECT_NEAR(double(p.Magnitude().Magnitude()), double(k.vmag), 0.026) << k.properName;
    StarDetailRecord d;
    // A value no star in the table has, so the Hd check below can pass only if the read really
    // filled the record.
    d.Hd = -7;
    ASSERT_TRUE(files_->starDetails.ReadStarDetails(k.hr - 1, d)) << k.properName;
    EXPECT_EQ(d.ProperName.Str(), k.properName);
    EXPECT_EQ(d.Designation.Str(), k.designation);
    EXPECT_EQ(d.Hd.Get(), k.hd);
    EXPECT_EQ(d.Sao.Get(), k.sao);
    StarDesignation parts = SplitDesignation(d.Designation.Str());
    EXPECT_EQ(parts.bayer, "Alp");
    // The designation has fixed columns: three for the number, three for the Greek letter, a
    // space, then the constellation. In "  9Alp CMa" position 7 is therefore the C of "CMa".
    EXPECT_EQ(parts.constellation, std::string(k.designation).substr(7));
  }
  // The catalogue's V 2.0 of T CrB is its outburst; the star list gives its usual 10.05.
  EXPECT_NEAR(double(files_->catalogues.stars.at(5957).Magnitude().Magnitude()), 10.05, 0.026) << "T CrB";
  StarDetailRecord d;
  // Valid indices run from 0 to 9109; the reader must return false on either side of that range.
  EXPECT_FALSE(files_->starDetails.ReadStarDetails(9110, d)) << "one past the last star";
  EXPECT_FALSE(files_->starDetails.ReadStarDetails(-1, d));
}

// Expected values of one Messier object. cls is checked against the class the record works out,
// type against the text stored in it.
struct KnownObject {
  int messier;
  const char* otherName;
  long double raHours, decDegrees, magnitude;
  DeepSkyClass cls;
  const char* type;
};
// Positions J2000 and magnitudes as published for these objects (rounded to the catalogue's precision).
const KnownObject kKnownObjects[] = {
    {31, "NGC 224", 0 + 42 / 60.0L + 44.3L / 3600, 41 + 16 / 60.0L + 9 / 3600.0L, 3.4L, DeepSkyClass::Galaxy, "GALXY"},
    {42, "NGC 1976", 5 + 35 / 60.0L + 17 / 3600.0L, -(5 + 23 / 60.0L + 28 / 3600.0L), 4.0L, DeepSkyClass::BrightNebula, "CL+NB"},
    {13, "NGC 6205", 16 + 41 / 60.0L + 41.6L / 3600, 36 + 27 / 60.0L + 37 / 3600.0L, 5.8L, DeepSkyClass::GlobularCluster, "GLOCL"},
    {57, "NGC 6720", 18 + 53 / 60.0L + 35.1L / 3600, 33 + 1 / 60.0L + 45 / 3600.0L, 8.8L, DeepSkyClass::PlanetaryNebula, "PLNNB"},
    {45, "Mel 22", 3 + 47 / 60.0L + 28.6L / 3600, 24 + 6 / 60.0L + 19 / 3600.0L, 1.2L, DeepSkyClass::OpenCluster, "OPNCL"},
};

TEST_F(ShippedFiles, KnownMessierObjectsInBothFiles) {
  const CatalogueData& c = files_->catalogues;
  for (const auto& k : kKnownObjects) {
    // Messier number n is at index n - 1. at() throws if the list is too short, where [] would
    // read past its end.
    const MessierRecord& m = c.messier.at(k.messier - 1);
    EXPECT_EQ(m.Name.Str(), "M " + std::to_string(k.messier));
    EXPECT_EQ(m.OtherName.Str(), k.otherName);
    // Three units are about 4 seconds of time in right ascension and about 30 arc seconds in
    // declination. M 31 at 0.71231 h gives 1944.6, so 1945 is expected.
    EXPECT_NEAR(m.Point().ra.units, std::lround(k.raHours * 2730), 3) << k.messier;
    EXPECT_NEAR(m.Point().dec.units, std::lround(k.decDegrees * 364), 3) << k.messier;
    // The magnitude is optional and is dereferenced on the next line, so the test has to stop here
    // if it is absent.
    ASSERT_TRUE(m.Magnitude().has_value());
    EXPECT_NEAR(double(*m.Magnitude()), double(k.magnitude), 0.35) << k.messier;
    EXPECT_EQ(m.ObjectClass(), k.cls) << k.messier;
    EXPECT_EQ(m.Type.Str(), k.type) << k.messier;
    EXPECT_GT(m.MajorSize.Get(), 0) << k.messier;

    // The same object in the deep-sky files, found as the search finds it.
    int found = -1;
    DeepSkyDetailRecord d;
    // The loop ends as soon as found is set, so d still holds the matching record when its type is
    // compared further down.
    for (int i = 0; i < int(kDeepSkyCount) && found < 0; ++i) {
      ASSERT_TRUE(files_->deepSkyDetails.ReadDeepSkyDetails(i, d));
      // Either name field may carry the designation, so both are tried.
      if (Squeeze(d.Name.Str()) == Squeeze(k.otherName) || Squeeze(d.OtherName.Str()) == Squeeze(k.otherName))
        found = i;
    }
    // found is used as an index next; going on with -1 would read outside the list.
    ASSERT_GE(found, 0) << k.otherName;
    // Unlike the published values above, the two shipped lists must agree with each other exactly,
    // without a tolerance.
    EXPECT_EQ(c.deepSky[found].Point(), m.Point()) << k.otherName;
    EXPECT_EQ(c.deepSky[found].Mag10, m.Mag10);
    EXPECT_EQ(d.Type.Str(), k.type);
  }
  EXPECT_EQ(c.messier[101].OtherName.Str(), "NGC 5866") << "M 102 is taken as NGC 5866";
}

// Expected details of one object. mag10 is in tenths of a magnitude, so 101 means 10.1. source is
// never compared; it is printed on failure to explain the expected value.
struct KnownDetail {
  const char* name;
  const char* otherName;
  const char* type;
  const char* description;
  int mag10;
  const char* source;
};
// Values of the deep-sky database (OpenNGC, NGC.csv and addendum.csv) as the records must carry them.
const KnownDetail kKnownDetails[] = {
    {"NGC 650", "M 76", "PLNNB", "Barbell Nebula, Cork Nebula", 101,
     "three common names; the third does not fit the 50 characters whole"},
    {"M 40", "WDS J12222+5805AB", "2STAR", "", 80, "addendum: a double star"},
    {"IC 2", "IRAS 00084-1306", "GALXY", "", 155, "the first identifier that fits 18 characters (2MASX does not)"},
    {"NGC 7114", "UCAC2 46600206", "STAR", "Schmidt's Nova Cygni", 154, "B 15.40; its V 3.00 is the nova's outburst"},
};

TEST_F(ShippedFiles, DeepSkyDetailsFromTheSource) {
  // The records are in order of right ascension, so an object's index has to be looked up by name.
  std::map<std::string, int> byName;
  DeepSkyDetailRecord d;
  for (int i = 0; i < int(kDeepSkyCount); ++i) {
    ASSERT_TRUE(files_->deepSkyDetails.ReadDeepSkyDetails(i, d));
    byName[d.Name.Str()] = i;
  }
  for (const auto& k : kKnownDetails) {
    // Checked first because byName[] would insert a missing name with index 0 and the wrong record
    // would be compared.
    ASSERT_TRUE(byName.count(k.name)) << k.name;
    const int i = byName[k.name];
    // d still holds the last record of the sweep above, so the wanted one is read again.
    ASSERT_TRUE(files_->deepSkyDetails.ReadDeepSkyDetails(i, d));
    EXPECT_EQ(d.OtherName.Str(), k.otherName) << k.source;
    EXPECT_EQ(d.Type.Str(), k.type) << k.source;
    EXPECT_EQ(DeepSkyTypeIndex(d.Type.Str()), DeepSkyTypeIndex(std::string(k.type))) << k.source;
    EXPECT_EQ(d.Description.Str(), k.description) << k.source;
    EXPECT_EQ(files_->catalogues.deepSky[i].Mag10, k.mag10) << k.source;
  }
}

TEST_F(ShippedFiles, DeepSkyRecordsAreSortedAndValid) {
  const auto& ds = files_->catalogues.deepSky;
  std::set<std::string> names;
  DeepSkyDetailRecord d;
  for (std::size_t i = 0; i < ds.size(); ++i) {
    if (i > 0) {
      // Equal right ascensions are allowed; only a step backwards fails. The first record has no
      // predecessor, and i - 1 would wrap round there.
      EXPECT_LE(ds[i - 1].Ra.Get(), ds[i].Ra.Get()) << i;
    }
    EXPECT_GE(ds[i].Class, 1);
    EXPECT_LE(ds[i].Class, 6);
    EXPECT_LE(ds[i].Mag10, 200);
    ASSERT_TRUE(files_->deepSkyDetails.ReadDeepSkyDetails(int(i), d));
    EXPECT_GE(DeepSkyTypeIndex(d.Type.Str()), 0) << d.Name.Str() << " " << d.Type.Str();
    // -1 is accepted beside 0 to 359, while 360 is refused.
    EXPECT_GE(d.PositionAngle.Get(), -1);
    EXPECT_LT(d.PositionAngle.Get(), 360);
    // insert gives false in second when the name is already in the set, which is how a duplicate
    // shows up.
    EXPECT_TRUE(names.insert(d.Name.Str()).second) << "twice: " << d.Name.Str();
  }
  for (const auto& m : files_->catalogues.messier) EXPECT_GE(DeepSkyTypeIndex(m.Type.Str()), 0) << m.Name.Str();
}

TEST_F(ShippedFiles, CommonNamesFindTheirObjects) {
  const CatalogueData& c = files_->catalogues;
  // Holds both names of each Messier and deep-sky record, squeezed. A common name whose
  // designation is not in this set would lead the user to nothing.
  std::set<std::string> findable;
  for (const auto& m : c.messier) {
    findable.insert(Squeeze(m.Name.Str()));
    findable.insert(Squeeze(m.OtherName.Str()));
  }
  DeepSkyDetailRecord d;
  for (int i = 0; i < int(kDeepSkyCount); ++i) {
    ASSERT_TRUE(files_->deepSkyDetails.ReadDeepSkyDetails(i, d));
    findable.insert(Squeeze(d.Name.Str()));
    findable.insert(Squeeze(d.OtherName.Str()));
  }
  std::map<std::string, std::string> byName;
  for (const auto& e : c.dsNames) {
    EXPECT_TRUE(findable.count(Squeeze(e.Designation.Str()))) << e.Name.Str() << " -> " << e.Designation.Str();
    byName[e.Name.Str()] = e.Designation.Str();
  }
  EXPECT_EQ(byName["Andromeda Galaxy"], "M 31");
  EXPECT_EQ(byName["Pleiades"], "M 45");
}

TEST_F(ShippedFiles, FiguresJoinBrightStars) {
  const CatalogueData& c = files_->catalogues;
  // Raw stored coordinates are used as keys, so a figure point must equal a star's position to the
  // unit.
  std::set<std::pair<int, int>> starPoints;
  for (const auto& s : c.stars) starPoints.insert({s.Ra.Get(), s.Dec.Get()});
  int segments = 0;
  // Written as i + 1 < size() because size() - 1 would wrap round for an empty list. Each drawn
  // segment adds 1.
  for (std::size_t i = 0; i + 1 < c.figures.size(); ++i) segments += FigureSegmentDrawn(c.figures, i);
  // A polyline of n stars has n - 1 segments, so 840 stars in 90 polylines give 840 - 90 = 750.
  // The other 250 of the 1090 entries are breaks.
  EXPECT_EQ(segments, 750) << "840 figure stars in 90 polylines";
  for (const auto& f : c.figures)
    if (!f.IsBreak()) {
      EXPECT_TRUE(starPoints.count({f.Ra.Get(), f.Dec.Get()}));
    }
  EXPECT_TRUE(c.figures.back().IsBreak()) << "padded with breaks";
}

TEST_F(ShippedFiles, BoundariesFormAClosedNetwork) {
  // Every corner of a boundary is shared by at least two segments: no loose ends.
  std::map<std::pair<int, int>, int> degree;
  int empty = 0;
  for (const auto& b : files_->catalogues.boundaries) {
    // Skipped before counting, or the coordinates of an empty entry would pass for a corner.
    if (b.IsEmpty()) { ++empty; continue; }
    degree[{b.StartRa.Get(), b.StartDec.Get()}]++;
    degree[{b.EndRa.Get(), b.EndDec.Get()}]++;
    // No chord is longer than a few degrees of declination.
    EXPECT_LE(std::abs(b.StartDec.Get() - b.EndDec.Get()), 30 * 364);
  }
  EXPECT_LT(empty, 10);
  int loose = 0;
  for (const auto& [p, n] : degree) loose += n < 2;
  EXPECT_EQ(loose, 0);
}

TEST_F(ShippedFiles, LabelsInTheirRanges) {
  const auto& labels = files_->catalogues.labels;
  std::set<std::string> cons;
  for (int i = kFirstConstellationLabel; i <= kLastConstellationLabel; ++i) cons.insert(labels[i].Text.Str());
  // The 88 constellations give 89 names because Serpens is labelled in two parts, Caput and Cauda.
  // The set would shrink if a name came twice.
  EXPECT_EQ(cons.size(), 89u);
  EXPECT_TRUE(cons.count("Serpens Caput") && cons.count("Serpens Cauda") && cons.count("Andromeda"));
  for (int i = kLastConstellationLabel + 1; i < kFirstStarLabel; ++i) EXPECT_EQ(labels[i].Text.Length(), 0u);
  bool sirius = false;
  for (int i = kFirstStarLabel; i <= kLastStarLabel; ++i) {
    EXPECT_GT(labels[i].Text.Length(), 0u) << i;
    if (labels[i].Text.Str() == "Sirius") {
      sirius = true;
      // Sirius is HR 2491, index 2490; its label must sit exactly on the star.
      EXPECT_EQ(labels[i].Point(), files_->catalogues.stars[2490].Point());
    }
  }
  EXPECT_TRUE(sirius);
}

TEST_F(ShippedFiles, SaoZonesHoldTheirOwnStarsInRaOrder) {
  SaoDatabase& sao = files_->sao;
  bool vega = false;
  for (int zone = 1; zone <= kSaoZoneCount; ++zone) {
    const SaoZone* z = SaoZoneInfo(zone);
    int slot = sao.FetchSaoZone(zone);
    ASSERT_GT(slot, 0) << zone;
    auto records = sao.SlotRecords(slot);
    // The detail loop below indexes records up to z->count, so a shorter slot must end the test
    // here.
    ASSERT_EQ(int(records.size()), z->count);
    for (std::size_t i = 0; i < records.size(); ++i) {
      SkyPoint p = records[i].Point();
      if (i > 0) {
        EXPECT_LE(records[i - 1].Ra.Get(), p.ra.units);
      }
      // The zone's right ascension range is half open: a star exactly on the upper edge belongs to
      // the next zone. Declination includes both edges.
      EXPECT_GE(p.ra.units, z->raFromHours * 2730);
      EXPECT_LT(p.ra.units, z->raToHours * 2730);
      EXPECT_GE(p.dec.units, z->decFromDegrees * 364);
      EXPECT_LE(p.dec.units, z->decToDegrees * 364);
    }
    if (zone == 19) {  // Vega: RA 18h37m, Dec +38.8
      // Record i of the zone and detail i of the same zone describe one star, which lets the
      // position be checked once the number is found.
      for (int i = 0; i < z->count && !vega; ++i) {
        SaoDetailRecord d;
        ASSERT_TRUE(sao.ReadSaoDetails(zone, i, d));
        if (d.Sao.Get() != 67174) continue;
        vega = true;
        EXPECT_TRUE(d.HasSaoNumber());
        EXPECT_EQ(d.SpectralType.Str(), "A0");
        // Index 7000 is HR 7001, Vega in the bright star list. The two catalogues may differ by
        // two units.
        EXPECT_NEAR(records[i].Point().ra.units, files_->catalogues.stars[7000].Point().ra.units, 2);
        EXPECT_NEAR(records[i].Point().dec.units, files_->catalogues.stars[7000].Point().dec.units, 2);
      }
    }
  }
  EXPECT_TRUE(vega);
  EXPECT_TRUE(sao.Enabled());

  // The star list repeats a double star's number on every component; one star keeps it.
  const std::vector<std::uint8_t> details = test::ReadBytes(ShippedData() / "SAO2.YOT");
  std::set<std::int32_t> numbers;
  // The condition asks for a whole record to be left, so the loop cannot read past the end of the
  // bytes.
  for (std::size_t i = 0; i + sizeof(SaoDetailRecord) <= details.size(); i += sizeof(SaoDetailRecord)) {
    const std::int32_t n = ReadI32(details.data() + i);
    // Zero stands for a component without a number of its own and may occur many times, so it is
    // left out of the duplicate check.
    if (n != 0) {
      EXPECT_TRUE(numbers.insert(n).second) << "SAO " << n << " twice";
    }
  }
  // Without this, a file full of zeros would pass the duplicate check.
  EXPECT_GT(numbers.size(), 90000u);
}

}  // namespace
}  // namespace yot
