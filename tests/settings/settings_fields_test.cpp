// Name=Value access to the settings record.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "settings/settings_defaults.h"
#include "settings/settings_fields.h"
#include "support/guarded_text.h"

namespace yot {
namespace {

// EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
// value. After a failed read the caller goes on with whatever the string holds, and the failure is
// already recorded.
std::string ValueOf(const SettingsRecord& s, const std::string& name) {
  std::string value = "<unset>", error;
  EXPECT_TRUE(SettingValue(s, name, value, error)) << name << ": " << error;
  return value;
}

TEST(SettingsFields, ShowListsEveryFieldInRecordOrder) {
  std::vector<std::string> lines = ShowSettings(DefaultSettings());
  // Fatal, since front() and back() on an empty vector are undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Magic=50101");
  EXPECT_EQ(lines.back(), "LabelMaxField=30");
  // Lines that must appear, in this order.
  const char* expected[] = {
      "LocationSet=1",
      "Latitude=44.6",
      "Longitude=63.6",
      "LocationName=Canada:Halifax NS",
      "ChartDateTime[0]=1999",
      "ChartDateTime[4]=0",
      "CentreRa=15015",
      "LabelOptions[0]=1",
      "LabelOptions[25]=0",
      "OrbitTable[1].Enabled=0",
      "OrbitTable[1].Name=Comet/Asteroid 1",
      "OrbitTable[1].Year=1995",
      "OrbitTable[1].Reserved94=0",
      "OrbitTable[1].MagG=10",
      "OrbitTable[50].Name=Comet/Asteroid 50",
      "ChartColours[0]=128",
      "ChartColours[13]=12632256",
      "PrintBorders[3]=0.625",
      "PrintTitle=Your Title Here!",
      "PrintLegendNotes[6]=",
      "AlignStar1Ra=5.2783",
      "AlignStar2Dec=89.266",
      "GscCdDrive=D",
      "ScreenFonts[1].Height=24",
      "ScreenFonts[1].Face=Times New Roman",
      "ScreenFonts[9].Height=0",
      "PrinterFonts[12].Face=Arial",
      "StatusLineItems[8]=1",
  };
  // The cursor never moves back: each expected line is searched for from where the previous one
  // was found. A line that is present but too early therefore runs the cursor to the end and fails
  // like a missing one.
  std::size_t at = 0;
  for (const char* line : expected) {
    while (at < lines.size() && lines[at] != line) ++at;
    ASSERT_LT(at, lines.size()) << "missing or out of order: " << line;
  }
}

// Round trip through text: every line shown from one record is applied to another, and the two
// must end up identical.
TEST(SettingsFields, ShownLinesApplyBackToTheSameBytes) {
  SettingsRecord source = DefaultSettings();
  // A fixed seed, so a failure can be repeated.
  std::mt19937 random(1234);
  // Reals of every magnitude and sign, texts, flags: whatever Show writes must read back.
  auto randomReal = [&random] {
    std::uint8_t bytes[6];
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    // An exponent byte of 0 means zero whatever the other five bytes are, and such a pattern would
    // not come back byte for byte. random() % 255 gives 0 to 254, so adding 1 keeps the byte
    // within 1 to 255.
    bytes[0] = static_cast<std::uint8_t>(1 + random() % 255);
    return Float48::FromBytes(bytes);
  };
  source.PrintScale = randomReal();
  for (auto& border : source.PrintBorders) border = randomReal();
  source.FovRectWidth = randomReal();
  source.AlignStar2Ra = randomReal();
  // Holds both '=' and ',': the line has to be split at its first '=' only, and a text must not be
  // taken for a list of values.
  source.LocationName.AssignClean("Chile:Cerro Tololo = high & dry, 2200 m");
  source.TimeZone = -5.5L;
  source.ScreenFonts[3].Weight = 700;

  SettingsRecord target = DefaultSettings();
  // Makes the target differ in a field that the source leaves at its default. Otherwise a Latitude
  // line that was accepted but not stored would go unnoticed.
  target.Latitude = -1.0L;
  for (const std::string& line : ShowSettings(source)) {
    // ApplySetting refuses Magic. Both records start from the same defaults, so the final
    // comparison still covers its bytes.
    if (line.rfind("Magic=", 0) == 0) continue;
    std::string error;
    ASSERT_TRUE(ApplySetting(target, line, error)) << line << ": " << error;
  }
  EXPECT_EQ(std::memcmp(source.Bytes(), target.Bytes(), kSettingsRecordSize), 0);
}

// One row of the table: an assignment applied to a fresh default record and what must come of it.
struct AssignCase {
  const char* assignment;
  const char* name;      // the element to look at afterwards
  // Compared in full for a good row. For a refused row it only has to occur somewhere in the
  // message, so a row may quote just the start of it.
  const char* expected;  // its value, or a part of the error when the assignment fails
  bool ok;
};

// Accepted rows come first, then refused ones, whose name stays empty because nothing is read
// back. Orbit and font entries count from 1, the other arrays from 0. Blanks around a number are
// dropped, while a text keeps its leading blank. Range errors come at two levels: 70000 fails
// TrailCount's 16-bit range, 5 fits that but fails the field's own 10 to 100. The refused font
// face has 26 + 7 = 33 characters against a limit of 31.
const AssignCase kAssignments[] = {
    {"Latitude=-33.5", "Latitude", "-33.5", true},
    {" latitude = 12 ", "Latitude", "12", true},
    {"TimeZone=+5.5", "TimeZone", "5.5", true},
    {"FieldSize=1e1", "FieldSize", "10", true},
    {"ChartDateTime=1992,12,20,0,0", "ChartDateTime[2]", "20", true},
    {"ChartDateTime[3]=23", "ChartDateTime[3]", "23", true},
    {"ManualTime=0", "ManualTime", "0", true},
    {"CentreDec=-32760", "CentreDec", "-32760", true},
    {"AzResolution=4096", "AzResolution", "4096", true},
    {"AzResolution=-5", "", "AzResolution: -5 is out of range 1024 to 65535", false},
    {"ChartColours[13]=16777215", "ChartColours[13]", "16777215", true},
    {"LabelOptions=0,1,0,0,0,0,0,0,1,0,1,0,0,1,1,1,1,1,1,0,0,0,0,0,0,1", "LabelOptions[25]", "1", true},
    {"OrbitTable[2].Name=1P/Halley", "OrbitTable[2].Name", "1P/Halley", true},
    {"OrbitTable[50].Eccentricity=0.967", "OrbitTable[50].Eccentricity", "0.967", true},
    {"ScreenFonts[1].Face=DejaVu Sans", "ScreenFonts[1].Face", "DejaVu Sans", true},
    {"PrinterFonts[12].Height=-20", "PrinterFonts[12].Height", "-20", true},
    {"PrintLegendNotes[6]= seen from the garden", "PrintLegendNotes[6]", " seen from the garden", true},
    {"LocationName=", "LocationName", "", true},
    {"GscCdDrive=E", "GscCdDrive", "E", true},

    {"Nonsense=1", "", "unknown setting 'Nonsense'", false},
    {"Latitude", "", "not of the form Name=Value", false},
    {"Latitude=north", "", "Latitude: a decimal number expected", false},
    {"Latitude=91", "", "Latitude: 91 is out of range -90 to 90", false},
    {"Latitude=nan", "", "Latitude: a decimal number expected", false},
    {"FieldSize=inf", "", "FieldSize: a decimal number expected", false},
    {"FieldSize=0.4", "", "FieldSize: 0.4 is out of range", false},
    {"FieldSize=12,5", "", "FieldSize: a decimal number expected", false},
    {"ManualTime=2", "", "ManualTime: a flag is 0 or 1", false},
    {"ManualTime=yes", "", "ManualTime: a flag is 0 or 1", false},
    {"TrailCount=70000", "", "TrailCount: 70000 is out of range -32768 to 32767", false},
    {"TrailCount=7.5", "", "TrailCount: a whole number expected", false},
    {"TrailCount=5", "", "TrailCount: 5 is out of range 10 to 100", false},
    {"ComPort=5", "", "ComPort: 5 is out of range 1 to 4", false},
    {"ChartDateTime[1]=13", "", "ChartDateTime[1]: 13 is out of range 1 to 12", false},
    {"ChartDateTime=1992,12,20", "", "ChartDateTime: 5 values expected, 3 given", false},
    {"ChartDateTime=1992,12,20,0,99", "", "ChartDateTime[4]: 99 is out of range", false},
    {"ChartDateTime[5]=1", "", "ChartDateTime: index 5 out of range 0 to 4", false},
    {"LabelOptions[26]=1", "", "LabelOptions: index 26 out of range 0 to 25", false},
    {"Latitude[0]=1", "", "Latitude is not an array", false},
    {"OrbitTable[51].Name=x", "", "OrbitTable: index 51 out of range 1 to 50", false},
    {"OrbitTable[0].Name=x", "", "OrbitTable: index 0 out of range 1 to 50", false},
    {"OrbitTable[2].Bogus=1", "", "OrbitTable has no field 'Bogus'", false},
    {"OrbitTable=1", "", "OrbitTable: name one field of an entry", false},
    {"OrbitTable[2].Node=360", "", "OrbitTable[2].Node: 360 is out of range 0 to 360 (excluded)", false},
    {"ScreenFonts[10].Face=Arial", "", "ScreenFonts: index 10 out of range 1 to 9", false},
    {"ScreenFonts[1].Face=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", "", "ScreenFonts[1].Face: text longer than 31", false},
    {"PrintLegendNotes=a,b", "", "PrintLegendNotes: set one text at a time", false},
    {"ChartColours[0]=16777216", "", "ChartColours[0]: 16777216 is out of range 0 to 16777215", false},
    {"GscCdDrive=EF", "", "GscCdDrive: one character expected", false},
    {"GscCdDrive=1", "", "GscCdDrive: a drive letter A to Z expected", false},
    {"Magic=50101", "", "Magic: the file identification cannot be changed", false},
};

TEST(SettingsFields, AssignmentsTakeGoodValuesAndRefuseTheRestUntouched) {
  for (const AssignCase& c : kAssignments) {
    // A new record for each row, so no assignment can influence the next.
    SettingsRecord s = DefaultSettings();
    // Kept to prove that a refusal leaves no partial change, for instance the first four values of
    // a ChartDateTime list whose fifth is out of range.
    const SettingsRecord before = s;
    std::string error;
    bool ok = ApplySetting(s, c.assignment, error);
    EXPECT_EQ(ok, c.ok) << c.assignment << " -> " << error;
    // A row accepted against expectation has already failed above and has no name to read back, so
    // it skips both branches. One refused against expectation still goes through the message and
    // untouched checks.
    if (ok && c.ok) {
      EXPECT_EQ(ValueOf(s, c.name), c.expected) << c.assignment;
    } else if (!ok) {
      EXPECT_NE(error.find(c.expected), std::string::npos) << c.assignment << " -> " << error;
      EXPECT_EQ(std::memcmp(s.Bytes(), before.Bytes(), kSettingsRecordSize), 0) << c.assignment;
    }
  }
}

TEST(SettingsFields, TextsAreStoredCleanAndWhole) {
  SettingsRecord s = DefaultSettings();
  std::string error;
  ASSERT_TRUE(ApplySetting(s, "LocationName=Ab", error));
  // The field starts at byte 21 with its length, followed by room for 80 characters, 22 to 101.
  EXPECT_EQ(s.Bytes()[21], 2);
  EXPECT_EQ(s.Bytes()[22], 'A');
  // The default name has 17 characters, so shortening it to two must also clear the tail of the
  // old one.
  for (int i = 24; i < 102; ++i) ASSERT_EQ(s.Bytes()[i], 0) << i;
  // Exactly 80 characters still fit. One more is refused with an error, not cut off.
  ASSERT_TRUE(ApplySetting(s, "LocationName=" + std::string(80, 'x'), error));
  EXPECT_FALSE(ApplySetting(s, "LocationName=" + std::string(81, 'x'), error));
  EXPECT_NE(error.find("LocationName: text longer than 80 characters"), std::string::npos);
}

// The two good assignments ahead of the bad one must not take effect, so Latitude keeps its
// default. The same pair without the bad one is then accepted, which shows that it alone caused
// the refusal.
TEST(SettingsFields, ApplySettingsIsAllOrNothing) {
  SettingsRecord s = DefaultSettings();
  std::string error;
  EXPECT_FALSE(ApplySettings(s, {"Latitude=10", "Longitude=20", "Bogus=1"}, error));
  EXPECT_EQ(ValueOf(s, "Latitude"), "44.6");
  EXPECT_NE(error.find("Bogus"), std::string::npos);
  EXPECT_TRUE(ApplySettings(s, {"Latitude=10", "Longitude=20"}, error));
  EXPECT_EQ(ValueOf(s, "Longitude"), "20");
}

// Each element here is within its own range; it is the combination that decides. Cases that set
// only month and day keep the default year 1999, so their February has 28 days.
TEST(SettingsFields, TheChartDateMustBeADateOfTheCalendar) {
  // assignments, accepted, source
  const struct {
    std::vector<std::string> assignments;
    bool accepted;
    const char* why;
  } kCases[] = {
      {{"ChartDateTime[1]=2", "ChartDateTime[2]=31"}, false, "31 February, each element in range"},
      {{"ChartDateTime=1900,2,29,21,0"}, false, "1900 is no Gregorian leap year"},
      {{"ChartDateTime=1500,2,29,21,0"}, true, "1500 is a Julian leap year"},
      {{"ChartDateTime=1582,10,10,21,0"}, false, "one of the ten days the reform dropped"},
      {{"ChartDateTime[1]=2", "ChartDateTime[2]=28"}, true, "28 February"},
  };
  for (const auto& c : kCases) {
    SettingsRecord s = DefaultSettings();
    const SettingsRecord before = s;
    std::string error;
    EXPECT_EQ(ApplySettings(s, c.assignments, error), c.accepted) << c.why;
    if (!c.accepted) {
      // The message has to name the field, since no single element is out of range.
      EXPECT_NE(error.find("ChartDateTime"), std::string::npos) << c.why;
      EXPECT_EQ(std::memcmp(s.Bytes(), before.Bytes(), kSettingsRecordSize), 0) << c.why << ": untouched";
    }
  }
}

TEST(SettingsFields, RealsShowTheFewestDigitsThatReadBack) {
  std::mt19937 random(99);
  SettingsRecord s = DefaultSettings();
  for (int i = 0; i < 2000; ++i) {
    std::uint8_t bytes[6];
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    Float48 value = Float48::FromBytes(bytes);
    // About one pattern in 256 has exponent byte 0 and stands for zero with stray bits in the
    // rest. It is replaced by the plain zero so that the equality below can hold.
    if (bytes[0] == 0) value = Float48();  // zero has one form
    std::string text = FormatFloat48(value);
    std::string error;
    ASSERT_TRUE(ApplySetting(s, "PrintScale=" + text, error)) << text << ": " << error;
    // Exact equality, not a tolerance: the text must carry enough digits to identify this one
    // Float48.
    ASSERT_EQ(s.PrintScale, value) << text;
  }
  // Fixed texts pin down the shortness, which reading back alone does not test. One third is
  // stored as about 0.33333333333348, in steps of 2^-41 or 4.5e-13. Thirteen digits therefore end
  // in 5, and the twelve-digit 0.333333333333 would read back as a different value.
  const std::pair<long double, const char*> cases[] = {
      {44.6L, "44.6"}, {0.625L, "0.625"}, {-1.0L, "-1"}, {0, "0"}, {1995, "1995"},
      {1.0L / 3, "0.3333333333335"}, {1e-30L, "1e-30"}, {123456.5L, "123456.5"},
      {1e20L, "1e+20"}, {0.0001L, "0.0001"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatFloat48(value), text);
}

}  // namespace
}  // namespace yot

namespace yot {
namespace {

// An assignment is a view that need not end in a NUL: a number at its end is read no
// further than the view.
TEST(SettingsFields, ANumberAtTheEndOfTheAssignmentIsReadNoFurther) {
  // Words that common number parsers accept, here with a sign and ending exactly at the end of the
  // view. All of them have to be refused as values.
  for (const char* assignment : {"Latitude=-nan", "Latitude=-inf", "Latitude=-infinity"}) {
    test::GuardedText text(assignment);
    ASSERT_TRUE(text.ok());
    SettingsRecord s{};
    std::string error;
    EXPECT_FALSE(ApplySetting(s, text.view(), error)) << assignment;
  }
  // The counterpart: a valid number that ends where the view ends must still be accepted, so
  // refusing everything at the edge would not pass.
  test::GuardedText good("Latitude=-33.9");
  SettingsRecord s{};
  std::string error;
  EXPECT_TRUE(ApplySetting(s, good.view(), error)) << error;
}

}  // namespace
}  // namespace yot
