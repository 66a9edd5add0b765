// The text formats: each formatter against the outputs the program must produce.
#include "text/format.h"
#include "support/guarded_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace yot {
namespace {

// "°" in the program's code page.
std::string D(const std::string& text) {
  // With '@' in place of the mark the tables stay plain ASCII; an expected text can therefore not
  // contain a real '@'.
  std::string out;
  for (char c : text) {
    if (c == '@') out += kDegreeMark;
    else out += c;
  }
  return out;
}

// One row of a table; source is only printed, to tell which case failed.
struct FormatCase {
  long double value;
  const char* expected;  // '@' stands for the degree mark
  const char* source;
};

// The formatter gets the full long double. Only the failure message narrows it to double, so a
// value printed there may look rounded.
void Check(std::string (*format)(long double), const FormatCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(format(cases[i].value), D(cases[i].expected))
        << "value " << static_cast<double>(cases[i].value) << " (" << cases[i].source << ")";
}
// std::size needs the array itself, which has already become a pointer inside Check, so the count
// is taken at the call.
#define CHECK_TABLE(format, table) Check(format, table, std::size(table))

TEST(StrTest, RoundsPadsAndNeverCuts) {
  EXPECT_EQ(Str(5.3L, 4, 1), " 5.3");
  EXPECT_EQ(Str(16.698L, 4, 1), "16.7");
  // The width is a minimum: 1234.56 tenths round to 1235, which gives five characters despite a
  // width of 2.
  EXPECT_EQ(Str(123.456L, 2, 1), "123.5") << "a longer result is not cut";
  EXPECT_EQ(Str(2.5L, 0, 0), "2") << "ties to even";
  EXPECT_EQ(Str(3.5L, 0, 0), "4") << "ties to even";
  // 4 hundredths are filled to "004" before the point goes in, and the width of 5 then adds one
  // blank.
  EXPECT_EQ(Str(0.04L, 5, 2), " 0.04") << "leading zero before the point";
  // -0.4 tenths round to zero units, and the sign is taken from the units, not from the value.
  EXPECT_EQ(Str(-0.04L, 4, 1), " 0.0") << "no sign on a zero";
  EXPECT_EQ(Str(-12.25L, 6, 2), "-12.25");
  // The explicit type selects the integer overload, which has no decimals.
  EXPECT_EQ(Str(std::int64_t{5}, 2), " 5");
  EXPECT_EQ(Str(std::int64_t{-5}, 3), " -5");
  EXPECT_EQ(Str(std::int64_t{1999}, 2), "1999");
  EXPECT_EQ(BlanksToZeros(" 5.3"), "05.3");
  EXPECT_EQ(BlanksToZeros(" 5"), "05");
}

TEST(HoursFormatTest, HoursAndMinutes) {
  // The minutes are the fraction times 60: 0.2783 gives 16.698 and reads 16.7. A fraction above
  // 0.998 (59.88 minutes) moves to the next hour before rounding can produce 60.0, and hour 24
  // becomes 0.
  const FormatCase kHoursToHm[] = {
      {5.2783L, "05:16.7", "formats table"},
      {23.9995L, "00:00.0", "carry past the end of the day"},
      {12.25L, "12:15.0", "quarter hour"},
      {0.05L, "00:03.0", "minutes zero-filled"},
      {23.99L, "23:59.4", "fraction 0.99 is below the carry"},
      {9.9985L, "10:00.0", "carry into the next hour"},
      {9.9979L, "09:59.9", "just below the carry at 0.998"},
      {9.9981L, "10:00.0", "just above the carry at 0.998"},
  };
  CHECK_TABLE(HoursToHm, kHoursToHm);

  const FormatCase kHoursToHmLetters[] = {
      {5.2783L, "05h16.7m", "formats table"},
      {23.9995L, "00h00.0m", "same carry as HH:MM.M"},
      {9.9979L, "09h59.9m", "just below the carry at 0.998"},
      {9.9981L, "10h00.0m", "just above the carry at 0.998"},
  };
  CHECK_TABLE(HoursToHmLetters, kHoursToHmLetters);

  // With two decimals the carry can wait until 0.99983, which is 59.9898 minutes. So 23.9995 still
  // reads 59.97 here, although HoursToHm already turns it into midnight.
  const FormatCase kHoursToHmPrecise[] = {
      {5.2783L, "05h16.70m", "formats table"},
      {23.9995L, "23h59.97m", "its threshold is not reached"},
      {23.9999L, "00h00.00m", "above 0.99983 it carries"},
      {7.001L, "07h00.06m", "two decimals zero-filled"},
      {7.99982L, "07h59.99m", "just below the carry at 0.99983"},
      {7.99984L, "08h00.00m", "just above the carry at 0.99983"},
  };
  CHECK_TABLE(HoursToHmPrecise, kHoursToHmPrecise);
}

TEST(HoursFormatTest, HoursMinutesSeconds) {
  // The fraction becomes seconds first: 0.2783 h is 1001.88 s, or 16 min 41.88 s. There is no
  // carry into the hour: 0.9999999 h is 3599.99964 s and is held at 3599.99. Within the hour
  // 59.996 s rounds to 6000 hundredths, exactly one minute.
  const FormatCase kHoursToHms[] = {
      {5.2783L, "05:16:41.88", "formats table"},
      {23.9995L, "23:59:58.20", "no carry at the end of the day"},
      {0.5L, "00:30:00.00", "half hour"},
      {23.9999999L, "23:59:59.99", "seconds held at 3599.99"},
      // 2 h 0 min 59.996 s: rounded before the split, it reads as the next minute.
      {2.0L + 59.996L / 3600, "02:01:00.00", "seconds never read 60"},
      {2.0L + 59.994L / 3600, "02:00:59.99", "just below the minute"},
  };
  CHECK_TABLE(HoursToHms, kHoursToHms);
}

TEST(AngleFormatTest, DegreesMinutesSeconds) {
  // For -16.7161 the fraction is 2577.96 s, rounded to 25780 tenths: 42 minutes and 58.0 seconds.
  // The sign comes from the whole value, since -0.5 has zero degrees that could not carry one.
  const FormatCase kDegreesToDms[] = {
      {-16.7161L, "-16@42'58.0\"", "formats table"},
      {46.0L, "+46@00'00.0\"", "whole degree"},
      {-0.5L, "-00@30'00.0\"", "negative below one degree"},
      {45.99999L, "+45@59'59.9\"", "never 60 seconds at the end of the degree"},
      {10.0L + 59.97L / 3600, "+10@01'00.0\"", "never 60 seconds within the degree"},
      {0.0L, "+00@00'00.0\"", "zero is positive"},
  };
  CHECK_TABLE(DegreesToDms, kDegreesToDms);
}

TEST(AngleFormatTest, DegreesMinutes) {
  // A fraction of 0.983 is 58.98 minutes and rounds to 59. Above it the degree is raised at once,
  // so 46.9831 skips from 58.986 minutes to 47 degrees and the field cannot read 60.
  const FormatCase kDegreesToDm[] = {
      {44.6L, "+44@36'", "formats table"},
      {46.983L, "+46@59'", "fraction at the threshold: minutes rounded by Str"},
      {46.99L, "+47@00'", "fraction above 0.983 carries"},
      {46.9831L, "+47@00'", "just above the carry at 0.983"},
      {89.999L, "+90@00'", "carry to the pole"},
      {-16.7161L, "-16@43'", "negative"},
      {-0.25L, "-00@15'", "negative below one degree"},
      {123.5L, "+123@30'", "three-digit degrees are not cut"},
  };
  CHECK_TABLE(DegreesToDm, kDegreesToDm);

  // Here the carry lies near 59.9 minutes: 0.9982 gives 59.892 and stays, 0.9984 gives 59.904 and
  // moves on. The 5.4 minutes of -5.09 are padded to four characters, then zero-filled.
  const FormatCase kDegreesToDmDecimal[] = {
      {44.6L, "+44@36.0'", "formats table"},
      {46.9982L, "+46@59.9'", "below 0.9983 no carry"},
      {46.9984L, "+47@00.0'", "above 0.9983 carries"},
      {-5.09L, "-05@05.4'", "minutes zero-filled"},
  };
  CHECK_TABLE(DegreesToDmDecimal, kDegreesToDmDecimal);
}

TEST(AngleFormatTest, Azimuth) {
  // The azimuth is rounded to whole minutes before it is split: 359.99 gives 21599 and stays,
  // 359.999 gives 21600 and wraps to 0. A negative value takes its sign outside the zero-filled
  // field, so -330 minutes read "-05" and "30".
  const FormatCase kAzimuthToDm[] = {
      {4.5L, "004@30'", "formats table"},
      {63.6L, "063@36'", "three-digit field"},
      {180.0L, "180@00'", "south"},
      {359.99L, "359@59'", "last minute"},
      {359.999L, "000@00'", "rounds past 359 59 to north"},
      {-63.6L, "-63@36'", "negative keeps its sign"},
      {-5.5L, "-05@30'", "negative: sign before two digits, never 0-5"},
  };
  CHECK_TABLE(AzimuthToDm, kAzimuthToDm);
}

TEST(AngleFormatTest, Site) {
  // Positive longitudes are west, and zero counts as east because west needs a value above 0. For
  // -359.995 the minutes round to 21600 and wrap to 0, but the letter still follows the sign of
  // the input.
  const FormatCase kLongitude[] = {
      {63.6L, "63@36'W", "formats table"},
      {0.0L, "0@00'E", "zero is east"},
      {-75.25L, "75@15'E", "east negative"},
      {-359.995L, "0@00'E", "above 359 59 reads 0"},
      {5.0083L, "5@00'W", "no padding of the degrees"},
  };
  CHECK_TABLE(LongitudeToText, kLongitude);

  // The magnitude is split with the same 0.983 threshold as in DegreesToDm, and the letter is
  // chosen from the original sign, so -0.99 becomes one degree south.
  const FormatCase kLatitude[] = {
      {44.6L, "44@36'N", "formats table"},
      {-16.7161L, "16@43'S", "south"},
      {0.0L, "00@00'N", "equator"},
      {-0.99L, "01@00'S", "carry above 0.983"},
      {44.983L, "44@59'N", "at the carry threshold: no carry"},
      {44.9831L, "45@00'N", "just above the carry at 0.983"},
  };
  CHECK_TABLE(LatitudeToText, kLatitude);
}

// A corrupt record may hold any stored real: far beyond every angle and time, the
// degrees or hours still read as one plain number, never a wrapped negative one.
TEST(AngleFormatTest, ValuesFarOutOfRangeStayPlainNumbers) {
  // The whole part is held at 9e18 before it becomes an integer; a value this large has no
  // fraction, hence zero minutes.
  const FormatCase kDegreesToDm[] = {
      {1e30L, "+9000000000000000000@00'", "huge positive"},
      {-1e30L, "-9000000000000000000@00'", "huge negative"},
  };
  CHECK_TABLE(DegreesToDm, kDegreesToDm);
  // The minute count, also held at 9e18, lies above 21599 and is therefore set to 0, while W still
  // follows from the positive value.
  const FormatCase kLongitude[] = {{1e30L, "0@00'W", "above 359 59 reads 0"}};
  CHECK_TABLE(LongitudeToText, kLongitude);
  const FormatCase kAzimuth[] = {{1e30L, "000@00'", "above 359 59 reads 0"}};
  CHECK_TABLE(AzimuthToDm, kAzimuth);
  // The leading digit is enough here: a wrapped integer would begin with a minus sign.
  EXPECT_EQ(HoursToHm(1e30L).substr(0, 1), "9");
  EXPECT_EQ(DegreesToDms(-1e30L).substr(0, 2), "-9");
  EXPECT_EQ(HoursToHms(NAN).substr(0, 3), "00:") << "not a number: no hours";
}

TEST(ClockFormatTest, TwentyFourAndTwelveHour) {
  struct ClockCase {
    long double hours;
    const char* clock24;
    const char* clock12;
    const char* source;
  };
  // Both clocks share one minute count, rounded and held within 0..1439. So 13.999 h is 839.94
  // minutes and reads 14:00, while 23.9999 h would round to 1440 and stays at 23:59 instead of
  // starting another day. Hours 0 and 12 both show as 12 on the twelve-hour clock.
  const ClockCase kCases[] = {
      {21.0L, "21:00", "09:00pm", "formats table"},
      {0.25L, "00:15", "12:15am", "after midnight"},
      {12.5L, "12:30", "12:30pm", "after noon"},
      {13.999L, "14:00", "02:00pm", "rounded to the minute"},
      {23.9999L, "23:59", "11:59pm", "held at 23:59"},
      {12.0L, "12:00", "12:00pm", "noon"},
      {0.0L, "00:00", "12:00am", "midnight"},
      {11.99L, "11:59", "11:59am", "last minute of the morning"},
      {-0.5L, "00:00", "12:00am", "held at 00:00"},
  };
  for (const ClockCase& c : kCases) {
    EXPECT_EQ(ClockTime24(c.hours), c.clock24) << c.source;
    EXPECT_EQ(ClockTime12(c.hours), c.clock12) << c.source;
  }
}

TEST(DateFormatTest, TwoDigitFields) {
  // Each field is filled to at least two digits and never shortened, so a year of four digits
  // stays whole.
  EXPECT_EQ(DateToText(1999, 1, 1), "1999/01/01");
  EXPECT_EQ(DateToText(99, 12, 31), "99/12/31");
  EXPECT_EQ(DateToText(5, 1, 9), "05/01/09");
}

TEST(NameHelperTest, SqueezeAndUpperCase) {
  EXPECT_EQ(SqueezeUpper(" m 31"), "M31");
  EXPECT_EQ(Squeeze("Alp And"), "AlpAnd");
  // 30 characters: only what lies in the first 25 is kept.
  EXPECT_EQ(SqueezeUpper("ngc 1234 abcdefghijklmnopqrstu"), "NGC1234ABCDEFGHIJKLMNOP");
  // The first 25 characters end at "p"; the two blanks among them count toward the limit, which
  // leaves 23.
  EXPECT_EQ(Squeeze("ngc 1234 abcdefghijklmnopqrstu"), "ngc1234abcdefghijklmnop");
  EXPECT_EQ(SqueezeUpper("                         M31"), "") << "only blanks in the first 25";
  // The byte 0xE9 is a letter in the code page, but it passes through unchanged.
  EXPECT_EQ(SqueezeUpper("caf\xE9"), "CAF\xE9") << "only a..z change case";
  EXPECT_EQ(UpperCase("hr 7001, vega"), "HR 7001, VEGA");
  EXPECT_EQ(UpperCase(std::string(300, 'x')), std::string(255, 'X'));
}

TEST(NameHelperTest, GreekLetterCodes) {
  // The match is exact and respects case. Only the first five characters are compared, which still
  // leaves "Bet  " with its blanks and "Betel" from "Betelgeuse" unlike "Bet", so both fall back
  // to alpha.
  const struct {
    const char* abbreviation;
    char code;
  } kLetters[] = {
      {"Alp", 'a'}, {"Bet", 'b'}, {"Gam", 'g'}, {"Del", 'd'}, {"Eps", 'e'}, {"Zet", 'z'},
      {"Eta", 'h'}, {"The", 'q'}, {"Iot", 'i'}, {"Kap", 'k'}, {"Lam", 'l'}, {"Mu", 'm'},
      {"Nu", 'n'},  {"Xi", 'x'},  {"Omi", 'o'}, {"Pi", 'p'},  {"Rho", 'r'}, {"Sig", 's'},
      {"Tau", 't'}, {"Ups", 'u'}, {"Phi", 'f'}, {"Chi", 'c'}, {"Psi", 'y'}, {"Ome", 'w'},
      // Unknown inputs all draw alpha.
      {"alp", 'a'}, {"bet", 'a'}, {"BET", 'a'}, {"Bet  ", 'a'}, {"Betelgeuse", 'a'}, {"", 'a'},
  };
  for (const auto& letter : kLetters)
    EXPECT_EQ(GreekLetterCode(letter.abbreviation), letter.code) << '"' << letter.abbreviation << '"';
}

TEST(SplitLineTest, BreaksNearTheLength) {
  struct SplitCase {
    const char* text;
    int length;
    const char* first;
    const char* rest;
    const char* source;
  };
  // The search runs back from the length over eight positions, for 20 from the 20th character to
  // the 13th. The break character stays at the end of the first part. A blank at the 12th is not
  // seen, so the text is cut after 13 characters, which leaves "l" behind the blank.
  const SplitCase kCases[] = {
      {"The quick brown fox jumps over the lazy dog", 28, "The quick brown fox jumps ", "over the lazy dog",
       "rightmost blank in the window"},
      {"Bright nebula,veryfaintandlarge", 20, "Bright nebula,", "veryfaintandlarge", "comma"},
      {"Cluster-with-nebulosityxxxxxxxx", 20, "Cluster-with-", "nebulosityxxxxxxxx", "hyphen"},
      {"abcdefghijklmnopqrs tuvwxyz", 20, "abcdefghijklmnopqrs ", "tuvwxyz", "blank at the length itself"},
      {"abcdefghijklmnopqrstuvwxyz", 20, "abcdefghijklm", "nopqrstuvwxyz", "no break: length - 7 characters"},
      {"abcdefghijkl mnopqrstuvwxyz", 20, "abcdefghijkl ", "mnopqrstuvwxyz", "blank at length - 7, the window's end"},
      {"abcdefghijk lmnopqrstuvwxyz", 20, "abcdefghijk l", "mnopqrstuvwxyz", "blank just outside the window"},
      {"short text", 20, "short text", "", "fits: left whole"},
  };
  for (const SplitCase& c : kCases) {
    std::string text = c.text;
    // The old content shows that a text that fits really returns an empty rest.
    std::string rest = "never produced";
    rest = SplitLine(text, c.length);
    EXPECT_EQ(text, c.first) << c.source;
    EXPECT_EQ(rest, c.rest) << c.source;
    EXPECT_EQ(text + rest, c.text) << c.source << ": nothing lost";
  }
}

}  // namespace
}  // namespace yot

namespace yot {
namespace {

// A number at the very end of a line that is not followed by a NUL, as a reader's view
// into a file buffer is: nothing past the line is looked at.
TEST(ReadDecimalNumber, ReadsNothingPastTheEndOfTheLine) {
  // The words after a minus sign pass the check of the first character, which admits '-', so it is
  // the conversion itself that runs up to the end of the line. A lone "-" ends there at once.
  const struct {
    const char* text;
    bool read;
  } cases[] = {{"-nan", false}, {"-inf", false}, {"-infinity", false}, {" 12.5", true}, {"-", false}};
  for (const auto& c : cases) {
    test::GuardedText line(c.text);
    // Without the mapping the view would be empty and the case would test nothing, so the test
    // stops here.
    ASSERT_TRUE(line.ok());
    std::size_t pos = 0;
    long double value = 0;
    EXPECT_EQ(ReadDecimalNumber(line.view(), pos, value), c.read) << c.text;
  }
}

}  // namespace
}  // namespace yot
