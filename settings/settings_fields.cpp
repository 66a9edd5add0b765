/*
 * Gives access to the settings record by field name, as text. Tables generated from the record's
 * field lists hold each field's offset and kind; ParseName finds the table entry, MakeElement
 * turns it into a byte position with a range, and FormatValue, StoreValue or StoredValueValid then
 * works on the bytes there. Changes by name are made on a copy that replaces the caller's record
 * only when all of them succeed. Checking a stored record works the other way:
 * ResetInvalidSettings repairs it in place, value by value, and reports what it replaced.
 */
#include "settings/settings_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

#include "base/calendar_days.h"
#include "base/number_text.h"
#include "settings/settings_defaults.h"

namespace yot {

namespace {

// How a value lies in the record, which selects its reader, writer and checks. A new kind needs a
// case in FormatValue, StoreValue and StoredValueValid, because their switches would not all
// reject it: StoredValueValid, for one, takes an unknown kind as valid.
enum class Kind { Flag, Byte, Char, I16, U16, I32, U32, Real, Text, Chars, Orbit, Font };

// Where one field lies and how to read it. Offsets count from the start of the record, but for the
// members of an orbit slot or font from the start of that entry; MakeElement adds the two.
struct Field {
  std::string_view name;
  Kind kind;
  std::size_t offset;
  int count;              // elements of an array; 0 for a single value
  std::size_t size;       // bytes of one element
  std::size_t capacity;   // characters of a text
};

// The kind of a record type, and the characters a text type holds.
template <Kind K, std::size_t Capacity = 0>
struct KindIs {
  static constexpr Kind kind = K;
  static constexpr std::size_t capacity = Capacity;
};
// Left without a definition on purpose of use: a field whose type has no specialization below
// stops the build instead of being read wrongly.
template <class T> struct KindOf;
template <> struct KindOf<Flag> : KindIs<Kind::Flag> {};
template <> struct KindOf<Byte> : KindIs<Kind::Byte> {};
template <> struct KindOf<Char> : KindIs<Kind::Char> {};
template <> struct KindOf<I16> : KindIs<Kind::I16> {};
template <> struct KindOf<U16> : KindIs<Kind::U16> {};
template <> struct KindOf<I32> : KindIs<Kind::I32> {};
template <> struct KindOf<U32> : KindIs<Kind::U32> {};
template <> struct KindOf<Float48> : KindIs<Kind::Real> {};
template <> struct KindOf<OrbitElements> : KindIs<Kind::Orbit> {};
template <> struct KindOf<FontEntry> : KindIs<Kind::Font> {};
// The capacity comes from the type itself, so a CountedString<25> takes texts of up to 25
// characters without a separate table of lengths.
template <std::size_t N> struct KindOf<CountedString<N>> : KindIs<Kind::Text, N> {};

// Character arrays become a single value with count 0, so they are set and shown without an index.
// An array of 32 gets size 32 and capacity 31, the last byte being kept for the NUL. Other arrays
// keep their count, and size is then that of one element.
template <class T>
constexpr Field MakeField(std::string_view name, std::size_t offset, int count) {
  if constexpr (KindOf<T>::kind == Kind::Char) {
    // An array of characters is a text ended by a NUL.
    if (count > 0) return Field{name, Kind::Chars, offset, 0, std::size_t(count), std::size_t(count - 1)};
  }
  return Field{name, KindOf<T>::kind, offset, count, sizeof(T), KindOf<T>::capacity};
}

// The member's identifier is also the setting's public name, so renaming a field in the list
// changes what users have to type.
#define YOT_FIELD_INFO(T, N, O) MakeField<T>(#N, O, 0),
#define YOT_ARRAY_INFO(T, N, C, O) MakeField<T>(#N, O, C),
// The order of the list is the order in which ShowSettings prints and ResetInvalidSettings checks.
constexpr Field kRecordFields[] = {YOT_SETTINGS_FIELDS(YOT_FIELD_INFO, YOT_ARRAY_INFO)};
constexpr Field kOrbitFields[] = {YOT_ORBIT_FIELDS(YOT_FIELD_INFO, YOT_ARRAY_INFO)};
constexpr Field kFontFields[] = {YOT_FONT_FIELDS(YOT_FIELD_INFO, YOT_ARRAY_INFO)};
#undef YOT_FIELD_INFO
#undef YOT_ARRAY_INFO

bool IsStruct(Kind kind) { return kind == Kind::Orbit || kind == Kind::Font; }

// Kinds without members give an empty span, so callers test IsStruct before they take the first
// member.
std::span<const Field> MembersOf(Kind kind) {
  if (kind == Kind::Orbit) return kOrbitFields;
  if (kind == Kind::Font) return kFontFields;
  return {};
}

// Orbit slots and font entries are numbered from 1, as the program numbers them; plain
// arrays are indexed from 0.
int FirstIndex(const Field& f) { return IsStruct(f.kind) ? 1 : 0; }

// The ranges that the program's dialogs and readers accept for a field.
struct Range {
  std::string_view key;  // "Name", "Name[i]" for one element, "Parent.Member"
  long double min;
  long double max;
  bool maxExcluded = false;
};

// Keys must match the field names exactly, case included. A key without an index covers every
// element or slot, and a field with no row is limited by its type alone. With maxExcluded, as for
// CentreAz, 359.9 is accepted and 360 is not.
const Range kRanges[] = {
    {"Magic", kSettingsMagic, kSettingsMagic},
    {"Latitude", -90, 90},
    {"Longitude", -180, 180},
    {"TimeZone", -14, 14},
    {"ChartMode", 0, 1},
    {"ChartDateTime[0]", -4713, 9999},
    {"ChartDateTime[1]", 1, 12},
    {"ChartDateTime[2]", 1, 31},
    {"ChartDateTime[3]", 0, 23},
    {"ChartDateTime[4]", 0, 59},
    {"StarMagLimit", 0, 10},
    {"DeepSkyMagLimit", 5, 20},
    {"StarBrightness", 0, 2},
    {"CentreRa", 0, 65519},
    {"CentreDec", -32760, 32760},
    {"CentreAlt", -90, 90},
    {"CentreAz", 0, 360, true},
    {"FieldSize", 0.5L, 180},
    {"TimeStepIndex", 0, 23},
    {"TimeStepUnit", 0, 5},
    {"AnimationDelay", 0, 60},
    {"StarLabelMagLimit", 0, 16},
    {"DeepSkyLabelMagLimit", 0, 20},
    {"LockOnMode", 0, 4},
    {"LockOnObject", 0, 59},
    {"TrailCount", 10, 100},
    {"TrailLabelInterval", 1, 10},
    {"ColourScheme", 0, 4},
    {"ChartColours", 0, 0xFFFFFF},
    {"TelescopeType", 0, 9},
    {"ComPort", 1, 4},
    {"UpdateDelayIndex", 0, 3},
    {"AzResolution", 1024, 65535},
    {"AltResolution", 1024, 65535},
    {"GscMagLimit", 0, 16},
    {"GscRamCacheRegions", 4, 32},
    {"StatusBoxKind", 0, 2},
    {"LabelMaxField", 0.5L, 180},
    {"OrbitTable.Kind", 0, 1},
    {"OrbitTable.Year", -4713, 9999},
    {"OrbitTable.Month", 0, 12},
    {"OrbitTable.Day", 1, 32},
    {"OrbitTable.MeanAnomaly", 0, 360, true},
    {"OrbitTable.Q", 0.001L, 1000},
    {"OrbitTable.Eccentricity", 0, 2},
    {"OrbitTable.Perihelion", 0, 360, true},
    {"OrbitTable.Node", 0, 360, true},
    {"OrbitTable.Inclination", -90, 180},
    {"OrbitTable.Equinox", 0, 1},
    {"OrbitTable.MagH", -50, 50},
    {"OrbitTable.MagG", -50, 50},
};

// What a stored file is checked against beyond the ranges above: a star limit of 12 that
// an earlier magnitude dialog stored stays in force, and the values that only the dialogs
// bound (time step, printed page, telescope alignment, fields of view) are held to the
// dialogs' ranges, so that no file can hand the animation, the page or the alignment a
// value they were never meant to see.
const Range kLoadRanges[] = {
    {"StarMagLimit", 0, 16},
    {"TimeStepCount", 0, 1000},
    {"PrintBorders", 0, 10},
    {"PrintScale", 0.5L, 2},
    {"AlignStar1Ra", 0, 24},
    {"AlignStar2Ra", 0, 24},
    {"AlignStar1Dec", -90, 90},
    {"AlignStar2Dec", -90, 90},
    {"AltEncoderChoice", -1, 90},
    {"FovCircle1Diameter", 0.05L, 10},
    {"FovCircle2Diameter", 0.05L, 10},
    {"FovRectWidth", 0.05L, 10},
    {"FovRectHeight", 0.05L, 10},
};

bool SameName(std::string_view a, std::string_view b) {
  // The lengths are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Null means that no special range exists, not that the key is wrong. Case counts here, as the
// keys are built from table names and not from what the user typed.
const Range* FindRange(std::string_view key) {
  for (const Range& r : kRanges)
    if (r.key == key) return &r;
  return nullptr;
}

// One addressed value of the record: a field, or an element of an array, or a member of
// an orbit slot or font entry.
struct Element {
  // Points into the static field tables, so it stays valid for as long as the program runs.
  const Field* field = nullptr;   // the field holding the value (the member for a struct)
  std::size_t offset = 0;         // of the value in the record
  std::string name;               // as ShowSettings writes it
  const Range* range = nullptr;
};

// Combines a field, an index and an optional member into one position. The index must already be
// in range, as nothing is checked here; it is ignored for a single value. With slots of 107 bytes
// numbered from 1, a member of OrbitTable[3] lies 2 * 107 bytes plus its own offset past the start
// of the table.
Element MakeElement(const Field& top, int index, const Field* member) {
  Element e;
  std::string topName(top.name);
  if (top.count > 0) {
    e.offset = top.offset + static_cast<std::size_t>(index - FirstIndex(top)) * top.size;
    e.name = topName + "[" + std::to_string(index) + "]";
  } else {
    e.offset = top.offset;
    e.name = topName;
  }
  if (member != nullptr) {
    e.field = member;
    e.offset += member->offset;
    e.name += "." + std::string(member->name);
    // The range key leaves the index out, so one row such as "OrbitTable.Month" serves all slots,
    // while the name shown to the user keeps it.
    e.range = FindRange(topName + "." + std::string(member->name));
  } else {
    e.field = &top;
    // The element's own row goes before that of the array: "ChartDateTime[1]" finds 1 to 12,
    // whereas "ChartColours[5]" has no row and falls back to "ChartColours".
    e.range = FindRange(e.name);
    if (e.range == nullptr) e.range = FindRange(topName);
  }
  return e;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// For CentreAz this gives "0 to 360 (excluded)".
std::string FormatRange(const Range& r) {
  return FormatFloat48(r.min) + " to " + FormatFloat48(r.max) + (r.maxExcluded ? " (excluded)" : "");
}

// ---------------------------------------------------------------------------
// Reading and writing one value.

std::string FormatValue(const std::uint8_t* record, const Element& e) {
  const std::uint8_t* p = record + e.offset;
  switch (e.field->kind) {
    case Kind::Flag:
    // Flags print their raw byte, so a damaged flag of 7 shows as 7 and not as 1.
    case Kind::Byte: return std::to_string(p[0]);
    case Kind::Char: return p[0] == 0 ? std::string() : std::string(1, static_cast<char>(p[0]));
    case Kind::I16: return std::to_string(ReadI16(p));
    case Kind::U16: return std::to_string(ReadU16(p));
    case Kind::I32: return std::to_string(ReadI32(p));
    case Kind::U32: return std::to_string(ReadU32(p));
    case Kind::Real: return FormatFloat48(Float48::FromBytes(p));
    case Kind::Text: return ReadCountedString(p, e.field->capacity);
    case Kind::Chars: {
      const char* text = reinterpret_cast<const char*>(p);
      // strnlen stops at the end of the field, since a stored array need not contain a NUL.
      return std::string(text, strnlen(text, e.field->size));
    }
    case Kind::Orbit:
    case Kind::Font: break;
  }
  return std::string();
}

std::optional<long double> ParseNumber(std::string_view text, bool integer) {
  text = Trim(text);
  // from_chars does not take a leading plus, so "+5" is passed on as "5".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // from_chars would also take "inf" and "nan".
  char c = text.front();
  if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.')) return std::nullopt;
  const char* end = text.data() + text.size();
  if (integer) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Requiring the whole text to be used refuses "12abc", and also "3.5" for an integer, where
    // reading stops at the point.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return static_cast<long double>(v);
  }
  long double v = 0;
  auto [ptr, ec] = LongDoubleFromChars(text.data(), end, v);
  // The test of the first character lets "-inf" through, so the result must be checked for being
  // finite as well.
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool InRange(long double v, long double min, long double max, bool maxExcluded) {
  return v >= min && (maxExcluded ? v < max : v <= max);
}

// Stores text as the value of e; false with error on a value the field cannot take.
bool StoreValue(std::uint8_t* record, const Element& e, std::string_view text, std::string& error) {
  // All checks for a value come before its first byte is written, so a refusal leaves the field as
  // it was. For numbers the order is syntax, limits of the type, range of the field, then the
  // write.
  std::uint8_t* p = record + e.offset;
  const Kind kind = e.field->kind;
  auto refuse = [&](const std::string& why) {
    error = e.name + ": " + why;
    return false;
  };
  // Refused even when the value given equals the present one.
  if (e.field->name == "Magic") return refuse("the file identification cannot be changed");

  if (kind == Kind::Text || kind == Kind::Chars) {
    if (text.size() > e.field->capacity)
      return refuse("text longer than " + std::to_string(e.field->capacity) + " characters");
    // Reading stops at the first NUL, so the rest of such a text would be lost. A counted text has
    // a length byte and does not need this.
    if (kind == Kind::Chars && text.find('\0') != std::string_view::npos)
      return refuse("text holds a NUL character");
    // Clears the rest of a longer earlier text, so that equal texts also have equal bytes behind
    // them.
    std::memset(p, 0, e.field->size);
    if (kind == Kind::Text) {
      p[0] = static_cast<std::uint8_t>(text.size());
      std::memcpy(p + 1, text.data(), text.size());
    } else {
      std::memcpy(p, text.data(), text.size());
    }
    return true;
  }
  if (kind == Kind::Char) {
    // The text is not trimmed, so a single blank is a valid character while " D" is refused as
    // two.
    if (text.size() != 1) return refuse("one character expected, not '" + std::string(text) + "'");
    if (e.field->name == "GscCdDrive" && !(text[0] >= 'A' && text[0] <= 'Z'))
      return refuse("a drive letter A to Z expected, not '" + std::string(text) + "'");
    p[0] = static_cast<std::uint8_t>(text[0]);
    return true;
  }
  if (kind == Kind::Flag) {
    std::string_view t = Trim(text);
    if (t != "0" && t != "1") return refuse("a flag is 0 or 1, not '" + std::string(text) + "'");
    p[0] = t == "1" ? 1 : 0;
    return true;
  }

  const bool integer = kind != Kind::Real;
  std::optional<long double> value = ParseNumber(text, integer);
  if (!value)
    return refuse(std::string(integer ? "a whole number" : "a decimal number") + " expected, not '" +
                  std::string(text) + "'");
  long double typeMin = 0, typeMax = 0;
  // The limits of the type are tested even where a field has its own range, because not every
  // field has one: without this, 300 would be stored in a byte as 44.
  switch (kind) {
    case Kind::Byte: typeMin = 0; typeMax = 255; break;
    case Kind::I16: typeMin = -32768; typeMax = 32767; break;
    case Kind::U16: typeMin = 0; typeMax = 65535; break;
    case Kind::I32: typeMin = -2147483648.0L; typeMax = 2147483647.0L; break;
    case Kind::U32: typeMin = 0; typeMax = 4294967295.0L; break;
    default: break;
  }
  // Reals are left out, since their limits above stay 0 and 0; TryEncode decides whether they fit.
  if (integer && !InRange(*value, typeMin, typeMax, false))
    return refuse(std::string(text) + " is out of range " + FormatFloat48(typeMin) + " to " +
                  FormatFloat48(typeMax));
  if (e.range != nullptr && !InRange(*value, e.range->min, e.range->max, e.range->maxExcluded))
    return refuse(std::string(Trim(text)) + " is out of range " + FormatRange(*e.range));

  switch (kind) {
    case Kind::Byte: p[0] = static_cast<std::uint8_t>(*value); break;
    // Going through the signed type keeps the two's complement pattern: -1 is written as 65535 and
    // reads back as -1.
    case Kind::I16: WriteU16(p, static_cast<std::uint16_t>(static_cast<std::int16_t>(*value))); break;
    case Kind::U16: WriteU16(p, static_cast<std::uint16_t>(*value)); break;
    case Kind::I32: WriteU32(p, static_cast<std::uint32_t>(static_cast<std::int32_t>(*value))); break;
    case Kind::U32: WriteU32(p, static_cast<std::uint32_t>(*value)); break;
    case Kind::Real: {
      // The value may lie within its range and still have no 48-bit form, so encoding is tried
      // before the bytes are touched.
      std::optional<Float48> stored = Float48::TryEncode(*value);
      if (!stored) return refuse(std::string(text) + " does not fit a stored real");
      std::memcpy(p, stored->Bytes().data(), 6);
      break;
    }
    default: break;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Names.

struct ParsedName {
  // Result of ParseName. A missing index means either a single value or a whole array, which the
  // caller tells apart by count; member is set for orbit slots and fonts alone.
  const Field* top = nullptr;
  std::optional<int> index;
  const Field* member = nullptr;
};

// Parses "Name", "Name[i]" or "Name[i].Member"; false with error when it names nothing.
bool ParseName(std::string_view name, ParsedName& parsed, std::string& error) {
  std::string_view full = Trim(name);
  // Without a bracket or point cut is npos, and substr then takes the whole text as the field
  // name.
  std::size_t cut = full.find_first_of("[.");
  std::string_view base = full.substr(0, cut);
  for (const Field& f : kRecordFields)
    if (SameName(f.name, base)) parsed.top = &f;
  if (parsed.top == nullptr || base.empty()) {
    error = "unknown setting '" + std::string(full) + "'";
    return false;
  }
  const Field& top = *parsed.top;
  std::string_view rest = cut == std::string_view::npos ? std::string_view() : full.substr(cut);
  if (!rest.empty() && rest.front() == '[') {
    std::size_t close = rest.find(']');
    if (close == std::string_view::npos) {
      error = std::string(full) + ": missing ']'";
      return false;
    }
    std::string_view digits = Trim(rest.substr(1, close - 1));
    int index = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole text between the brackets must be a number. A negative one passes here and is
    // refused by the range test below.
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) {
      error = std::string(full) + ": index '" + std::string(digits) + "' is not a number";
      return false;
    }
    if (top.count == 0) {
      error = std::string(top.name) + " is not an array";
      return false;
    }
    int first = FirstIndex(top);
    // With 50 orbit slots numbered from 1 the valid indexes are 1 to 50; a plain array of 26 takes
    // 0 to 25.
    if (index < first || index > first + top.count - 1) {
      error = std::string(top.name) + ": index " + std::to_string(index) + " out of range " +
              std::to_string(first) + " to " + std::to_string(first + top.count - 1);
      return false;
    }
    parsed.index = index;
    rest = rest.substr(close + 1);
  }
  if (!rest.empty()) {
    // Catches three cases: stray text after the bracket, a member asked of a field that has none,
    // and a member without an index, such as "OrbitTable.Name".
    if (rest.front() != '.' || !IsStruct(top.kind) || !parsed.index) {
      error = "unknown setting '" + std::string(full) + "'";
      return false;
    }
    std::string_view memberName = Trim(rest.substr(1));
    for (const Field& m : MembersOf(top.kind))
      if (SameName(m.name, memberName)) parsed.member = &m;
    if (parsed.member == nullptr) {
      error = std::string(top.name) + " has no field '" + std::string(memberName) + "'";
      return false;
    }
  } else if (IsStruct(top.kind)) {
    // An orbit slot or font has no text form as a whole, so the name must go down to a member.
    // This also keeps arrays of them out of the comma-separated form in ApplySetting.
    std::string example = std::string(top.name) + "[1]." + std::string(MembersOf(top.kind)[0].name);
    error = std::string(top.name) + ": name one field of an entry, e.g. " + example;
    return false;
  }
  return true;
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    // Empty parts are kept: "1,,2" gives three and an empty text gives one. The caller's count
    // therefore matches the commas typed, and the empty part is refused as a number.
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

// These kinds may contain commas themselves, so an array of them cannot be given as a
// comma-separated list.
bool IsTextKind(Kind kind) { return kind == Kind::Text || kind == Kind::Chars || kind == Kind::Char; }

}  // namespace

std::string FormatFloat48(Float48 value) {
  const long double v = value.Value();
  char buffer[80];
  // Compares after rounding to the stored form, not as long double, so the short decimal the user
  // typed is found again although the stored number differs from it slightly.
  auto readsBack = [&](const char* end) {
    long double back = 0;
    LongDoubleFromChars(buffer, end, back);
    return Float48(back) == value;
  };
  // The fewest significant digits that read back; 14 always do for 40 bits.
  for (int digits = 1; digits <= 21; ++digits) {
    // For 44.6 one digit gives 4e+01 and two give 4.5e+01, which do not read back; three give
    // 4.46e+01, which does. Its exponent 1 then leaves 3 - 1 - 1 = 1 decimal, and the result is
    // "44.6".
    auto sci = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific,
                             digits - 1);
    if (!readsBack(sci.ptr)) continue;
    // Plain decimals for everyday magnitudes, the exponent form for the others.
    const char* e = std::find(buffer, sci.ptr, 'e');
    int exponent = 0;
    // from_chars refuses a plus sign, so the one in "e+01" is stepped over; a minus is left for it
    // to read.
    std::from_chars(e + 1 + (e[1] == '+'), sci.ptr, exponent);
    if (exponent < -5 || exponent >= 17) return std::string(buffer, sci.ptr);
    // Overwrites the scientific text, whose exponent has been read by now. For 1200, two digits
    // and exponent 3 would give -2 decimals, hence the lower bound of 0.
    auto fixed = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed,
                               std::max(0, digits - 1 - exponent));
    return std::string(buffer, fixed.ptr);
  }
  // Reached only when none of the lengths tried reads back.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

bool ApplySetting(SettingsRecord& settings, std::string_view assignment, std::string& error) {
  // The first equals sign divides name from value, so a text value may contain further ones.
  std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) {
    error = "'" + std::string(assignment) + "' is not of the form Name=Value";
    return false;
  }
  ParsedName parsed;
  if (!ParseName(assignment.substr(0, equals), parsed, error)) return false;
  // Left untrimmed, because blanks belong to a text; the number and flag readers trim for
  // themselves.
  std::string_view value = assignment.substr(equals + 1);
  const Field& top = *parsed.top;

  // An array is stored element by element, and a bad fifth value would otherwise leave the first
  // four changed.
  SettingsRecord edited = settings;
  std::uint8_t* bytes = edited.Bytes();
  if (top.count > 0 && !parsed.index) {
    // The whole array, its values comma-separated.
    if (IsTextKind(top.kind)) {
      error = std::string(top.name) + ": set one text at a time, e.g. " + std::string(top.name) +
              "[0]=text";
      return false;
    }
    std::vector<std::string_view> parts = SplitCommas(value);
    // An array is set completely or not at all, so a list that is too short does not keep old
    // values at its end.
    if (parts.size() != static_cast<std::size_t>(top.count)) {
      error = std::string(top.name) + ": " + std::to_string(top.count) + " values expected, " +
              std::to_string(parts.size()) + " given";
      return false;
    }
    for (int i = 0; i < top.count; ++i)
      if (!StoreValue(bytes, MakeElement(top, i, nullptr), parts[i], error)) return false;
  } else {
    // For a single value the index is missing and the 0 passed in its place is ignored by
    // MakeElement.
    Element e = MakeElement(top, parsed.index.value_or(0), parsed.member);
    if (!StoreValue(bytes, e, value, error)) return false;
  }
  settings = edited;
  return true;
}

// Looks at year, month and day only; the hour and minute have their own ranges.
bool HasCalendarChartDate(const SettingsRecord& settings) {
  const DateTime t = settings.ChartTime();
  return IsCalendarDate(t.Year, t.Month, t.Day);
}

bool ApplySettings(SettingsRecord& settings, const std::vector<std::string>& assignments,
                   std::string& error) {
  // The assignments are applied in order on one copy, and the date is judged after the last. Going
  // from 31 January to 28 February may thus set the month first and pass through 31 February. A
  // record whose date was already impossible does not block other changes.
  SettingsRecord edited = settings;
  for (const std::string& a : assignments)
    if (!ApplySetting(edited, a, error)) return false;
  // Each element of the chart date has its own range; the date as a whole must also be
  // one the calendar has, or the chart would show 31 February as 3 March.
  if (!HasCalendarChartDate(settings) || HasCalendarChartDate(edited)) {
    settings = edited;
    return true;
  }
  const DateTime t = edited.ChartTime();
  error = "ChartDateTime: " + std::to_string(t.Year) + "/" + std::to_string(t.Month) + "/" +
          std::to_string(t.Day) + " is not a date of the calendar";
  return false;
}

// Gives one "Name=Value" line for each value, with arrays written element by element and entries
// member by member, as in "OrbitTable[1].Kind=0". The names have the form that ApplySetting reads.
std::vector<std::string> ShowSettings(const SettingsRecord& settings) {
  std::vector<std::string> lines;
  const std::uint8_t* bytes = settings.Bytes();
  auto show = [&](const Element& e) { lines.push_back(e.name + "=" + FormatValue(bytes, e)); };
  for (const Field& top : kRecordFields) {
    const int first = FirstIndex(top);
    // A single value has count 0 in the table but still takes one pass.
    const int count = top.count > 0 ? top.count : 1;
    for (int i = first; i < first + count; ++i) {
      if (IsStruct(top.kind)) {
        for (const Field& m : MembersOf(top.kind)) show(MakeElement(top, i, &m));
      } else {
        show(MakeElement(top, i, nullptr));
      }
    }
  }
  return lines;
}

namespace {

// True when the stored value of e is one the program accepts for it.
bool StoredValueValid(const std::uint8_t* record, const Element& e) {
  const std::uint8_t* p = record + e.offset;
  const Range* range = e.range;
  // Cuts "PrintBorders[2]" to "PrintBorders", so one row of kLoadRanges covers a whole array.
  const std::string topName = e.name.substr(0, e.name.find('['));
  // A row found here replaces the usual range instead of adding to it: a stored StarMagLimit of 12
  // passes 0 to 16 although ApplySetting would refuse it.
  for (const Range& load : kLoadRanges)
    if (load.key == topName) range = &load;
  long double v = 0;
  switch (e.field->kind) {
    case Kind::Flag: return p[0] <= 1;
    case Kind::Char:
      // Other single characters have no rule and are accepted as they are.
      return e.field->name != "GscCdDrive" || (p[0] >= 'A' && p[0] <= 'Z');
    case Kind::Byte: v = p[0]; break;
    case Kind::I16: v = ReadI16(p); break;
    case Kind::U16: v = ReadU16(p); break;
    case Kind::I32: v = ReadI32(p); break;
    case Kind::U32: v = ReadU32(p); break;
    case Kind::Real: v = Float48::FromBytes(p).Value(); break;
    default: return true;  // texts are read up to their capacity whatever their length byte
  }
  if (!std::isfinite(v)) return false;
  return range == nullptr || InRange(v, range->min, range->max, range->maxExcluded);
}

}  // namespace

// Returns the names of the replaced values in record order, empty when nothing was wrong;
// ResetSettingsWarning turns them into a message.
std::vector<std::string> ResetInvalidSettings(SettingsRecord& settings) {
  SettingsRecord defaults{};
  SetDefaults(defaults);
  std::uint8_t* bytes = settings.Bytes();
  const std::uint8_t* fallback = defaults.Bytes();
  std::vector<std::string> reset;
  auto check = [&](const Element& e) {
    if (StoredValueValid(bytes, e)) return;
    // Both records have the same layout, so one offset serves for source and target. The size is
    // that of the single element, so its neighbours keep their stored values.
    std::memcpy(bytes + e.offset, fallback + e.offset, e.field->size);
    reset.push_back(e.name);
  };
  for (const Field& top : kRecordFields) {
    // The defaults leave these bytes as they were, so there is nothing to reset them to.
    if (top.name == "BgoFocusMode" || top.name == "BgoPulse" || top.name == "BgoRate30x") continue;
    const int first = FirstIndex(top);
    const int count = top.count > 0 ? top.count : 1;
    for (int i = first; i < first + count; ++i) {
      if (IsStruct(top.kind)) {
        for (const Field& m : MembersOf(top.kind)) check(MakeElement(top, i, &m));
      } else {
        check(MakeElement(top, i, nullptr));
      }
    }
  }
  // Must follow the loop, which can itself produce such a date: 29 February with a year of 12000
  // gets the default year 1999, which has no such day. The time of day is replaced along with the
  // date, and the list may then name both the element and the whole.
  if (!HasCalendarChartDate(settings)) {
    settings.SetChartTime(defaults.ChartTime());
    reset.push_back("ChartDateTime");
  }
  return reset;
}

std::string ResetSettingsWarning(const std::vector<std::string>& names) {
  if (names.empty()) return std::string();
  // A box holds 255 characters: a long list ends with the number left out.
  constexpr std::size_t kListRoom = 180;
  std::string text = "Settings out of range were reset to their defaults: ";
  std::string list;
  std::size_t shown = 0;
  for (const std::string& name : names) {
    // The first name goes in whatever its length; the 2 is for the comma and blank. The list stops
    // at the first name that does not fit, so the names shown are an unbroken start of the full
    // list.
    if (shown > 0 && list.size() + name.size() + 2 > kListRoom) break;
    list += (shown > 0 ? ", " : "") + name;
    ++shown;
  }
  text += list;
  // The opening text takes 52 characters and a full list 180, which leaves 23 of the 255 for this
  // ending and the final point.
  if (shown < names.size()) text += " and " + std::to_string(names.size() - shown) + " more";
  return text + ".";
}

// On failure value is left untouched and error says why.
bool SettingValue(const SettingsRecord& settings, std::string_view name, std::string& value,
                  std::string& error) {
  ParsedName parsed;
  if (!ParseName(name, parsed, error)) return false;
  // A whole array can be set in one assignment but is read one element at a time. Character arrays
  // have count 0 and pass as single values.
  if (parsed.top->count > 0 && !parsed.index) {
    error = std::string(parsed.top->name) + ": name one element, e.g. " +
            std::string(parsed.top->name) + "[" + std::to_string(FirstIndex(*parsed.top)) + "]";
    return false;
  }
  value = FormatValue(settings.Bytes(), MakeElement(*parsed.top, parsed.index.value_or(0), parsed.member));
  return true;
}

}  // namespace yot
