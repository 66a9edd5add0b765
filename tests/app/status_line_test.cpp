// Status line and status box texts and the line's columns.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "settings/settings_defaults.h"
#include "app/status_line.h"

namespace yot {
namespace {

// Builds status texts from default settings with every line item switched on, so that an empty
// text comes from the case and not from a hidden item. The line texts are checked through a table
// of small changes to those settings, and the box texts directly, since the box shortens some
// fields that the line shows in full. Placement is checked apart from the texts, with a made-up
// character width.
SettingsRecord Defaults() {
  SettingsRecord s = DefaultSettings();
  for (auto& item : s.StatusLineItems) item = true;
  return s;
}

// This is the universal time of the default chart time, 21:00 on 1 January, in a zone of 4 hours.
// The local texts do not follow from it: with daylight saving on they still show 21:00.
const StatusInputs kUt{{1999, 1, 2, 1, 0}};

// Each case changes a fresh copy of the defaults and compares one item, so no case depends on the
// one before.
struct LineCase {
  const char* what;
  std::function<void(SettingsRecord&)> setUp;
  int item;
  std::string text;
};
// The stored centre has 2730 units an hour and 364 a degree: 14410 / 2730 is 5.278 h, or 05:16.7,
// and -6085 / 364 is -16.717 degrees, or -16 degrees 43 minutes.
const LineCase kLine[] = {
    {"location", [](SettingsRecord&) {}, StatusLocation, "Canada:Halifax NS"},
    {"local time, am/pm", [](SettingsRecord& s) { s.Use24Hour = false; }, StatusLocalTime,
     "LMT: 1999/01/01 09:00pm"},
    {"daylight time, 24 hours", [](SettingsRecord& s) { s.Use24Hour = true; s.DaylightSaving = true; },
     StatusLocalTime, "LDT: 1999/01/01 21:00"},
    {"universal time is always 24 hours", [](SettingsRecord& s) { s.Use24Hour = false; },
     StatusUniversalTime, "UTC: 1999/01/02 01:00"},
    {"centre", [](SettingsRecord& s) { s.CentreRa = 14410; s.CentreDec = -6085; }, StatusRaDec,
     "RA: 05:16.7 Dec: -16\xB0" "43'"},
    {"horizon", [](SettingsRecord& s) { s.CentreAz = 4.5L; s.CentreAlt = 44.6L; }, StatusAzAlt,
     "Azim: 004\xB0" "30' Alt: +44\xB0" "36'"},
    {"field", [](SettingsRecord& s) { s.FieldSize = 12.25L; }, StatusFieldSize, "Field: 12.2"},
    {"table step", [](SettingsRecord&) {}, StatusAnimationStep, "Step: 1 day"},
    {"entered hours", [](SettingsRecord& s) { s.TimeStepUnit = 2; s.TimeStepCount = 2.5L; },
     StatusAnimationStep, "Step: 2.500 Hour(s)"},
    {"entered years", [](SettingsRecord& s) { s.TimeStepUnit = 5; s.TimeStepCount = 1; },
     StatusAnimationStep, "Step: 1.000 Year(s)"},
    {"index outside the table", [](SettingsRecord& s) { s.TimeStepIndex = 24; }, StatusAnimationStep,
     "Step: Error"},
    {"limits with deep sky", [](SettingsRecord&) {}, StatusLimitingMagnitude, "Mag: 10.0/12.0"},
    {"limits without deep sky", [](SettingsRecord& s) { s.DeepSkyOn = false; }, StatusLimitingMagnitude,
     "Mag: 10.0"},
    {"no flip", [](SettingsRecord&) {}, StatusFlipStatus, ""},
    {"both flips", [](SettingsRecord& s) { s.FlipHorizontal = true; s.FlipVertical = true; },
     StatusFlipStatus, "H Flip/V Flip"},
    {"vertical flip", [](SettingsRecord& s) { s.FlipVertical = true; }, StatusFlipStatus, "V Flip"},
    {"item off", [](SettingsRecord& s) { s.StatusLineItems[StatusFieldSize] = false; }, StatusFieldSize, ""},
};

TEST(StatusLineTexts, EachItem) {
  for (const LineCase& c : kLine) {
    SettingsRecord s = Defaults();
    c.setUp(s);
    EXPECT_EQ(StatusLineTexts(s, kUt)[c.item], c.text) << c.what;
  }
}

TEST(StatusBoxTexts, FieldsAndTheirLimit) {
  SettingsRecord s = Defaults();
  s.Use24Hour = false;
  // The field and magnitude texts are the caller's and come out unchanged.
  StatusBoxTexts b = MakeStatusBoxTexts(s, kUt, "35.0\xB0", "6.5/12.0");
  EXPECT_EQ(b.location, "Canada:Halifax NS");
  EXPECT_EQ(b.latLong, "44\xB0" "36'N 63\xB0" "36'W");
  EXPECT_EQ(b.timeLabel, "LMT");
  EXPECT_EQ(b.localTime, "99/01/01 09:00pm") << "two-digit year with the am/pm clock";
  EXPECT_EQ(b.universalTime, "1999/01/02 01:00");
  EXPECT_EQ(b.raDec, "05:30.0 +00\xB0" "00'");
  EXPECT_EQ(b.field, "35.0\xB0");
  EXPECT_EQ(b.mag, "6.5/12.0");
  EXPECT_EQ(b.step, "1 day");

  s.Use24Hour = true;
  s.TimeStepUnit = 2;
  s.TimeStepCount = 2.5L;
  s.LocationName = "A place whose name runs past the box";
  b = MakeStatusBoxTexts(s, kUt, "", "");
  EXPECT_EQ(b.localTime, "1999/01/01 21:00");
  // The box only says that a step was entered; the line spells it out as "2.500 Hour(s)".
  EXPECT_EQ(b.step, "(Manual)");
  // The box keeps the first 25 characters of the name.
  EXPECT_EQ(b.location, "A place whose name runs p");
  EXPECT_EQ(StatusLineTexts(s, kUt)[StatusLocation], "A place whose name runs past the box")
      << "the line keeps the whole name";
  // The long name is still stored, but it no longer counts once the location is not set.
  s.LocationSet = false;
  EXPECT_EQ(MakeStatusBoxTexts(s, kUt, "", "").location, "By Lat/Long");
}

TEST(StatusLinePlacement, ItemsFollowEachOtherWithSeparators) {
  SettingsRecord s = Defaults();
  s.StatusLineItems[StatusUniversalTime] = false;
  std::array<std::string, kStatusLineItems> texts{"ab", "cdef", "", "g", "", "", "", "", ""};
  for (int i = 4; i < kStatusLineItems; ++i) s.StatusLineItems[i] = false;
  // Each item: its left column 3 before its text, the separator 3 after it.
  auto tenPerCharacter = [](std::string_view t) { return int(t.size()) * 10; };
  // At 10 a character, "ab" takes 3 + 20 + 3 = 26, and "cdef" runs from 26 to 26 + 3 + 40 + 3 =
  // 72. The hidden third item takes no room, so "g" starts at 72 and ends at 88.
  const StatusLinePlacement p = PlaceStatusLine(texts, s, 400, 420, tenPerCharacter);
  EXPECT_EQ(p.layout.left, (std::array<int, 9>{0, 26, -1, 72, -1, -1, -1, -1, -1}));
  EXPECT_EQ(p.layout.right, (std::array<int, 9>{26, 72, -1, 88, -1, -1, -1, -1, -1}));
  EXPECT_EQ(p.textX[1], 29);
  EXPECT_EQ(p.separatorX[1], 72);

  // The texts are still filled, so the switches alone decide that no item gets a column; the line
  // itself stays shown.
  for (auto& item : s.StatusLineItems) item = false;
  const StatusLinePlacement empty = PlaceStatusLine(texts, s, 400, 420, tenPerCharacter);
  for (int i = 0; i < kStatusLineItems; ++i) EXPECT_EQ(empty.layout.left[i], -1);
  EXPECT_TRUE(empty.layout.shown);
}

}  // namespace
}  // namespace yot
