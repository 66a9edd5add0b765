// The program's text formats: every angle, time and date shown, printed or sent to a
// telescope is made here, and object names are normalised here before they are compared.
//
// Texts are byte strings in the Windows ANSI code page (text/ansi.h converts at the
// platform boundary): the degree mark is the single byte 176 (kDegreeMark), the minute
// mark is "'" and the second mark is the double-quote character.
//
// Numeric fields follow two rules. Str(value, width, decimals) rounds value × 10^decimals
// to the nearest integer (ties to even) and right-justifies the result in at least width
// characters with leading blanks; a longer result is never cut. BlanksToZeros then turns
// those blanks into zeros, so that a minutes field of 5.3 reads "05.3".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace yot {

constexpr char kDegreeMark = '\xB0';  // "°" in the ANSI code page
constexpr char kMinuteMark = '\'';
constexpr char kSecondMark = '"';

// ---------------------------------------------------------------------------
// Field helpers.

// value rounded to decimals places (ties to even), right-justified in at least width
// characters. A value that rounds to zero is written without a sign.
std::string Str(long double value, int width, int decimals);
// An integer right-justified in at least width characters.
std::string Str(std::int64_t value, int width);
// Every blank becomes the digit "0".
std::string BlanksToZeros(std::string_view text);

// ---------------------------------------------------------------------------
// Right ascension and hours.

// HH:MM.M ("05:16.7" for 5.2783 h). hours: 0 <= hours < 24. A fraction above 0.998 h
// carries into the hours, and 24 becomes 0 ("00:00.0" for 23.9995 h).
std::string HoursToHm(long double hours);
// HHhMM.Mm ("05h16.7m"), with the carry of HoursToHm.
std::string HoursToHmLetters(long double hours);
// HHhMM.MMm ("05h16.70m"); the carry starts above 0.99983 h ("23h59.97m" for 23.9995 h).
std::string HoursToHmPrecise(long double hours);
// HH:MM:SS.SS ("05:16:41.88"). The seconds never carry into the hours: the last second of
// the day reads at most 23:59:59.99.
std::string HoursToHms(long double hours);

// ---------------------------------------------------------------------------
// Declination, altitude and other signed angles; azimuth; the site.

// sign DD°MM'SS.S" ("-16°42'58.0"" for -16.7161°); "+" for zero and above. The seconds
// never show 60: the last tenth of a degree reads at most DD°59'59.9".
std::string DegreesToDms(long double degrees);
// sign DD°MM' ("+44°36'" for 44.6°). A fraction above 0.983° carries into the degrees
// (46.983° gives +46°59', 46.99° gives +47°00').
std::string DegreesToDm(long double degrees);
// sign DD°MM.M' ("+44°36.0'"); the carry starts above 0.9983°.
std::string DegreesToDmDecimal(long double degrees);
// DDD°MM' ("004°30'" for 4.5°), rounded to the minute of arc; 359°59'30" and above read
// 000°00'. A negative azimuth keeps its sign in front of two degree digits ("-63°36'").
std::string AzimuthToDm(long double azimuthDegrees);
// D°MM'W or D°MM'E ("63°36'W" for 63.6°); longitudeDegrees is west positive, 0 is east.
std::string LongitudeToText(long double longitudeDegrees);
// DD°MM'N or DD°MM'S ("44°36'N" for 44.6°); latitudeDegrees is north positive. The carry
// of DegreesToDm applies.
std::string LatitudeToText(long double latitudeDegrees);

// ---------------------------------------------------------------------------
// Clock times and dates.

// HH:MM of hours of the day, rounded to the minute and held within 00:00..23:59
// ("21:00" for 21.0 h, "23:59" for 23.9999 h).
std::string ClockTime24(long double hourOfDay);
// HH:MMam or HH:MMpm ("09:00pm" for 21.0 h, "12:15am" for 0.25 h, "12:00pm" at noon).
std::string ClockTime12(long double hourOfDay);
// a/b/c, each at least two digits. The caller chooses the order; the program passes
// year, month, day ("1999/01/01", or "99/12/31" with a two-digit year).
std::string DateToText(int a, int b, int c);

// ---------------------------------------------------------------------------
// Names.

// The first 25 characters of text without their blanks, letters upper-cased: the form in
// which object names and designations are compared (" m 31" gives "M31").
std::string SqueezeUpper(std::string_view text);
// The first 25 characters of text without their blanks ("Alp And" gives "AlpAnd").
std::string Squeeze(std::string_view text);
// The first 255 characters of text with the letters a..z upper-cased.
std::string UpperCase(std::string_view text);
// The character that draws the Greek letter of a three-letter abbreviation in the Symbol
// font ("Bet" gives 'b', "Ome" gives 'w'). The abbreviation is cut to 5 characters and
// compared exactly, case included; anything else gives 'a'.
char GreekLetterCode(std::string_view abbreviation);

// Wraps a long description: looks at positions length, length - 1, ... length - 7
// (1-based) of text for the rightmost blank, comma or hyphen and cuts after it, the break
// character staying at the end of the first line. Without one the first line is the first
// length - 7 characters (at least one). text becomes the first line; the rest is returned.
// Positions past the end of text are not looked at; a text of at most length characters
// is left whole and the rest is empty.
std::string SplitLine(std::string& text, int length);

// ---------------------------------------------------------------------------
// Reading text files.

// A decimal number at pos after any blanks or tabs, as "-12.5", "+3", "4.", "1e2"; pos
// moves past it. Infinities, NaNs and anything else that is not a finite number are
// refused, pos unchanged.
bool ReadDecimalNumber(std::string_view line, std::size_t& pos, long double& value);

}  // namespace yot
