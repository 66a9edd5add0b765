#include "text/format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/messages.h"
#include "base/number_text.h"

namespace yot {

namespace {

// Nearest integer, ties to even (the default rounding mode of the floating-point unit).
long double RoundHalfEven(long double x) { return std::nearbyintl(x); }

// Whole part toward zero and the fraction x − Int(x).
long double IntPart(long double x) { return std::truncl(x); }
long double FracPart(long double x) { return x - std::truncl(x); }

// The whole part as an integer, held within ±9e18 (NaN gives 0): a value far beyond any
// angle or time, as a corrupt record may hold, still reads as one plain number rather
// than as the wrapped value of an integer conversion that does not fit.
std::int64_t Whole(long double x) {
  if (std::isnan(x)) return 0;
  constexpr long double kLimit = 9.0e18L;
  return static_cast<std::int64_t>(std::clamp(std::truncl(x), -kLimit, kLimit));
}

std::string PadLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// Two-digit (or wider) zero-padded integer field.
std::string Field(std::int64_t value, int width) { return BlanksToZeros(Str(value, width)); }
std::string Field(long double value, int width, int decimals) {
  return BlanksToZeros(Str(value, width, decimals));
}

// Integer division and remainder toward zero, as the program's div and mod.
std::int64_t Div(std::int64_t a, std::int64_t b) { return a / b; }
std::int64_t Mod(std::int64_t a, std::int64_t b) { return a % b; }

// Hours and minutes with a carry threshold on the fraction of the hour.
std::string HoursAndMinutes(long double hours, long double threshold, int minuteWidth,
                            int minuteDecimals, std::string_view separator,
                            std::string_view suffix) {
  long double h = IntPart(hours);
  long double f = FracPart(hours);
  if (f > threshold) {
    f = 0;
    h += 1;
    if (h == 24) h = 0;
  }
  std::string text = Field(Whole(h), 2);
  text += separator;
  text += Field(f * 60, minuteWidth, minuteDecimals);
  text += suffix;
  return text;
}

// Signed degrees and minutes with a carry threshold on the fraction of the degree.
struct DegreesMinutes {
  long double degrees;
  long double minutes;
};
DegreesMinutes SplitWithCarry(long double magnitude, long double threshold) {
  long double d = IntPart(magnitude);
  long double f = FracPart(magnitude);
  if (f > threshold) {
    f = 0;
    d += 1;
  }
  return {d, f * 60};
}

// Minutes, seconds and 10^-decimals of a second of a fraction of a unit, rounded once to
// the last decimal and held at or below capUnits (of 10^-decimals second), so that the
// seconds field can never read 60.
struct MinutesSeconds {
  std::int64_t minutes;
  std::int64_t secondUnits;  // seconds × 10^decimals
};
MinutesSeconds SplitSeconds(long double fraction, int decimals, long double capSeconds) {
  const std::int64_t scale = decimals == 1 ? 10 : 100;
  long double s = std::min(fraction * 3600, capSeconds);
  std::int64_t units = Whole(RoundHalfEven(s * scale));
  units = std::clamp<std::int64_t>(units, 0, static_cast<std::int64_t>(
                                                  RoundHalfEven(capSeconds * scale)));
  return {units / (60 * scale), units % (60 * scale)};
}

std::string SecondsField(std::int64_t secondUnits, int decimals) {
  const std::int64_t scale = decimals == 1 ? 10 : 100;
  std::string text = Field(secondUnits / scale, 2);
  text += '.';
  std::string digits = std::to_string(secondUnits % scale);
  text += std::string(static_cast<std::size_t>(decimals) - digits.size(), '0') + digits;
  return text;
}

// Minutes of a clock time: round(hours × 60) held within 0..1439.
std::int64_t ClockMinutes(long double hourOfDay) {
  long double t = RoundHalfEven(hourOfDay * 60);
  if (!(t >= 0)) return 0;  // also NaN
  if (t > 1439) return 1439;
  return static_cast<std::int64_t>(t);
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
  return std::string(text.substr(0, std::min(count, text.size())));
}

char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// ---------------------------------------------------------------------------

std::string Str(long double value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, 18);
  if (!std::isfinite(value)) return PadLeft(std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF", width);
  long double scale = std::pow(10.0L, decimals);
  long double scaled = RoundHalfEven(value * scale);
  std::string text;
  if (std::fabs(scaled) < 9.0e18L) {
    std::int64_t units = static_cast<std::int64_t>(scaled);
    const bool negative = units < 0;
    std::string digits = std::to_string(negative ? -units : units);
    if (decimals > 0) {
      if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
      digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    }
    text = (negative ? "-" : "") + digits;
  } else {
    // Beyond 64-bit units the decimal conversion of the C library serves.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
    text = buffer;
  }
  return PadLeft(std::move(text), width);
}

std::string Str(std::int64_t value, int width) { return PadLeft(std::to_string(value), width); }

std::string BlanksToZeros(std::string_view text) {
  std::string result(text);
  std::replace(result.begin(), result.end(), ' ', '0');
  return result;
}

// ---------------------------------------------------------------------------

std::string HoursToHm(long double hours) {
  return HoursAndMinutes(hours, 0.998L, 4, 1, ":", "");
}

std::string HoursToHmLetters(long double hours) {
  return HoursAndMinutes(hours, 0.998L, 4, 1, "h", "m");
}

std::string HoursToHmPrecise(long double hours) {
  return HoursAndMinutes(hours, 0.99983L, 5, 2, "h", "m");
}

std::string HoursToHms(long double hours) {
  const std::int64_t h = Whole(hours);
  // The seconds are rounded once, to the hundredth, before they are split into minutes,
  // so that 59.996 s reads as the next minute rather than as "60.00".
  const MinutesSeconds ms = SplitSeconds(FracPart(hours), 2, 3599.99L);
  return Field(h, 2) + ":" + Field(ms.minutes, 2) + ":" + SecondsField(ms.secondUnits, 2);
}

std::string DegreesToDms(long double degrees) {
  const std::string sign = degrees >= 0 ? "+" : "-";
  const long double x = std::fabs(degrees);
  const std::int64_t d = Whole(x);
  // Rounded once to the tenth before the split, as in HoursToHms.
  const MinutesSeconds ms = SplitSeconds(FracPart(x), 1, 3599.9L);
  return sign + Field(d, 2) + kDegreeMark + Field(ms.minutes, 2) + kMinuteMark +
         SecondsField(ms.secondUnits, 1) + kSecondMark;
}

std::string DegreesToDm(long double degrees) {
  const std::string sign = degrees < 0 ? "-" : "+";
  const DegreesMinutes dm = SplitWithCarry(std::fabs(degrees), 0.983L);
  return sign + Field(Whole(dm.degrees), 2) + kDegreeMark +
         Field(dm.minutes, 2, 0) + kMinuteMark;
}

std::string DegreesToDmDecimal(long double degrees) {
  const std::string sign = degrees < 0 ? "-" : "+";
  const DegreesMinutes dm = SplitWithCarry(std::fabs(degrees), 0.9983L);
  return sign + Field(Whole(dm.degrees), 2) + kDegreeMark +
         Field(dm.minutes, 4, 1) + kMinuteMark;
}

std::string AzimuthToDm(long double azimuthDegrees) {
  std::int64_t t = Whole(RoundHalfEven(azimuthDegrees * 60));
  if (t > 21599) t = 0;
  const std::int64_t d = Div(t, 60);
  const std::int64_t m = std::llabs(Mod(t, 60));
  // A negative azimuth is written with its sign in front of two digits: zero-filling a
  // three-character field would otherwise put a zero before the sign ("0-5°").
  std::string degreesText = t < 0 ? "-" + Field(std::llabs(d), 2) : Field(d, 3);
  return degreesText + kDegreeMark + Field(m, 2) + kMinuteMark;
}

std::string LongitudeToText(long double longitudeDegrees) {
  const bool west = longitudeDegrees > 0;
  std::int64_t t = Whole(RoundHalfEven(std::fabs(longitudeDegrees) * 60));
  if (t > 21599) t = 0;
  return Str(Div(t, 60), 0) + kDegreeMark + Field(Mod(t, 60), 2) + kMinuteMark +
         std::string(Message(west ? 203 : 199));
}

std::string LatitudeToText(long double latitudeDegrees) {
  const bool south = latitudeDegrees < 0;
  const DegreesMinutes dm = SplitWithCarry(std::fabs(latitudeDegrees), 0.983L);
  return Field(Whole(dm.degrees), 2) + kDegreeMark +
         Field(dm.minutes, 2, 0) + kMinuteMark + std::string(Message(south ? 201 : 197));
}

// ---------------------------------------------------------------------------

std::string ClockTime24(long double hourOfDay) {
  const std::int64_t t = ClockMinutes(hourOfDay);
  return Field(t / 60, 2) + ":" + Field(t % 60, 2);
}

std::string ClockTime12(long double hourOfDay) {
  const std::int64_t t = ClockMinutes(hourOfDay);
  std::int64_t h = t / 60;
  std::string suffix;
  if (h == 0) {
    h = 12;
    suffix = Message(180);
  } else if (h == 12) {
    suffix = "pm";
  } else if (h > 12) {
    h -= 12;
    suffix = "pm";
  } else {
    suffix = Message(180);
  }
  return Field(h, 2) + ":" + Field(t % 60, 2) + suffix;
}

std::string DateToText(int a, int b, int c) {
  return Field(std::int64_t{a}, 2) + "/" + Field(std::int64_t{b}, 2) + "/" +
         Field(std::int64_t{c}, 2);
}

// ---------------------------------------------------------------------------

std::string SqueezeUpper(std::string_view text) {
  std::string result;
  for (char c : text.substr(0, std::min<std::size_t>(25, text.size())))
    if (c != ' ') result += UpperLetter(c);
  return result;
}

std::string Squeeze(std::string_view text) {
  std::string result;
  for (char c : text.substr(0, std::min<std::size_t>(25, text.size())))
    if (c != ' ') result += c;
  return result;
}

std::string UpperCase(std::string_view text) {
  std::string result = FirstCharacters(text, 255);
  for (char& c : result) c = UpperLetter(c);
  return result;
}

char GreekLetterCode(std::string_view abbreviation) {
  struct Letter {
    std::string_view abbreviation;
    char code;
  };
  static constexpr Letter kLetters[] = {
      {"Alp", 'a'}, {"Bet", 'b'}, {"Gam", 'g'}, {"Del", 'd'}, {"Eps", 'e'}, {"Zet", 'z'},
      {"Eta", 'h'}, {"The", 'q'}, {"Iot", 'i'}, {"Kap", 'k'}, {"Lam", 'l'}, {"Mu", 'm'},
      {"Nu", 'n'},  {"Xi", 'x'},  {"Omi", 'o'}, {"Pi", 'p'},  {"Rho", 'r'}, {"Sig", 's'},
      {"Tau", 't'}, {"Ups", 'u'}, {"Phi", 'f'}, {"Chi", 'c'}, {"Psi", 'y'}, {"Ome", 'w'},
  };
  const std::string_view key = abbreviation.substr(0, std::min<std::size_t>(5, abbreviation.size()));
  for (const Letter& letter : kLetters)
    if (letter.abbreviation == key) return letter.code;
  return 'a';
}

std::string SplitLine(std::string& text, int length) {
  if (length < 1 || text.size() <= static_cast<std::size_t>(length)) return {};
  for (int k = length; k >= std::max(1, length - 7); --k) {
    const char c = text[static_cast<std::size_t>(k - 1)];
    if (c == ' ' || c == ',' || c == '-') {
      std::string rest = text.substr(static_cast<std::size_t>(k));
      text.resize(static_cast<std::size_t>(k));
      return rest;
    }
  }
  const std::size_t cut = static_cast<std::size_t>(std::max(1, length - 7));
  std::string rest = text.substr(cut);
  text.resize(cut);
  return rest;
}

bool ReadDecimalNumber(std::string_view line, std::size_t& pos, long double& value) {
  if (pos > line.size()) return false;
  std::size_t at = pos;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  std::size_t start = at;
  if (start < line.size() && line[start] == '+') ++start;  // from_chars takes no plus sign
  const char* first = line.data() + start;
  const char* last = line.data() + line.size();
  if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' ||
                         *first == '.'))
    return false;  // also keeps out "inf" and "nan"
  long double read = 0;
  auto [end, ec] = LongDoubleFromChars(first, last, read);
  if (ec != std::errc() || !std::isfinite(read)) return false;
  value = read;
  pos = static_cast<std::size_t>(end - line.data());
  return true;
}

}  // namespace yot
