// Shared value types of the core: the 6-byte real, counted strings, little-endian
// integers as they lie in records, civil instants and the packed sky coordinates.
//
// Every type that can appear inside a file record has alignment 1 and no padding,
// so a record struct built from them has exactly the layout of the file.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace yot {

// ---------------------------------------------------------------------------
// Float48: the 6-byte real of records and files.
// Byte 0 is the exponent biased by 129 (0 means the value 0); bytes 1..5 are the
// mantissa, least significant first; bit 7 of byte 5 is the sign and the other 39
// bits are the fraction below an implied leading 1.
//
// Encoding rounds to nearest, ties to even. Values that do not fit:
//  - magnitudes below 2^-128 after rounding become 0 (zero has no sign);
//  - magnitudes at or above 2^127 and infinities saturate to the largest value of
//    that sign (about 1.7e38), NaN becomes 0; TryEncode reports both as failures.
class Float48 {
public:
  constexpr Float48() = default;
  Float48(long double value) { bytes_ = Encode(value); }  // NOLINT: implicit by design

  operator long double() const { return Decode(bytes_); }  // NOLINT: implicit by design
  long double Value() const { return Decode(bytes_); }

  static std::array<std::uint8_t, 6> Encode(long double value);
  static long double Decode(const std::array<std::uint8_t, 6>& bytes);
  // Encodes only when the value is finite and in range; otherwise nothing.
  static std::optional<Float48> TryEncode(long double value);
  static Float48 FromBytes(const std::uint8_t* bytes);

  const std::array<std::uint8_t, 6>& Bytes() const { return bytes_; }
  bool operator==(const Float48& other) const = default;

private:
  std::array<std::uint8_t, 6> bytes_{};
};
static_assert(sizeof(Float48) == 6 && alignof(Float48) == 1);

// Rounds a value through Float48, as it is when stored in a record and read back.
inline long double RoundToFloat48(long double value) { return Float48(value).Value(); }

// ---------------------------------------------------------------------------
// Little-endian integers as stored in records.
template <typename T>
class LittleEndian {
public:
  constexpr LittleEndian() = default;
  constexpr LittleEndian(T value) { Set(value); }  // NOLINT: implicit by design
  constexpr operator T() const { return Get(); }   // NOLINT: implicit by design
  constexpr T Get() const {
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | (U(bytes_[i]) << (8 * i)));
    return static_cast<T>(u);
  }
  constexpr void Set(T value) {
    using U = std::make_unsigned_t<T>;
    U u = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes_[i] = static_cast<std::uint8_t>(u >> (8 * i));
  }
  LittleEndian& operator=(T value) { Set(value); return *this; }

private:
  std::uint8_t bytes_[sizeof(T)]{};
};
using I16 = LittleEndian<std::int16_t>;
using U16 = LittleEndian<std::uint16_t>;
using I32 = LittleEndian<std::int32_t>;
using U32 = LittleEndian<std::uint32_t>;
static_assert(sizeof(I16) == 2 && alignof(I16) == 1 && sizeof(U32) == 4 && alignof(U32) == 1);

// Reads little-endian integers at a byte position of a record.
inline std::uint16_t ReadU16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::int16_t ReadI16(const std::uint8_t* p) { return std::int16_t(ReadU16(p)); }
inline std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
inline std::int32_t ReadI32(const std::uint8_t* p) { return std::int32_t(ReadU32(p)); }
inline void WriteU16(std::uint8_t* p, std::uint16_t v) { p[0] = std::uint8_t(v); p[1] = std::uint8_t(v >> 8); }
inline void WriteU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

// A one-byte switch of a record: 0 off, 1 on.
struct Flag {
  std::uint8_t value = 0;
  constexpr Flag() = default;
  constexpr Flag(bool on) : value(on ? 1 : 0) {}  // NOLINT: implicit by design
  constexpr operator bool() const { return value != 0; }  // NOLINT: implicit by design
};
static_assert(sizeof(Flag) == 1);

// ---------------------------------------------------------------------------
// CountedString: a length byte and room for Capacity characters (Capacity + 1 bytes).
// Text is held as bytes of the Windows ANSI code page. A length byte larger than the
// capacity (a corrupt record) is read as the capacity.
template <std::size_t Capacity>
class CountedString {
  static_assert(Capacity >= 1 && Capacity <= 255);

public:
  constexpr CountedString() = default;
  CountedString(std::string_view text) { Assign(text); }  // NOLINT: implicit by design

  std::size_t Length() const { return std::min<std::size_t>(length_, Capacity); }
  std::string Str() const { return std::string(chars_, Length()); }
  operator std::string() const { return Str(); }  // NOLINT: implicit by design
  // Stores at most Capacity characters; the bytes after the text are left as they were,
  // as in a record that is edited in place.
  void Assign(std::string_view text) {
    std::size_t n = std::min(text.size(), Capacity);
    // An empty view may carry a null pointer, which memcpy must never be given.
    if (n > 0) std::memcpy(chars_, text.data(), n);
    length_ = static_cast<std::uint8_t>(n);
  }
  // Stores the text and clears the rest of the field.
  void AssignClean(std::string_view text) {
    std::memset(chars_, 0, Capacity);
    Assign(text);
  }
  CountedString& operator=(std::string_view text) { Assign(text); return *this; }
  static constexpr std::size_t kCapacity = Capacity;

private:
  std::uint8_t length_ = 0;
  char chars_[Capacity]{};
};
static_assert(sizeof(CountedString<80>) == 81 && alignof(CountedString<80>) == 1);

// Reads a counted string of the given capacity at a byte position of a record.
inline std::string ReadCountedString(const std::uint8_t* p, std::size_t capacity) {
  std::size_t n = std::min<std::size_t>(p[0], capacity);
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

// ---------------------------------------------------------------------------
// A civil instant to the minute; local or Universal Time as the caller states.
struct DateTime {
  std::int16_t Year = 0;
  std::int16_t Month = 0;
  std::int16_t Day = 0;
  std::int16_t Hour = 0;
  std::int16_t Minute = 0;
  bool operator==(const DateTime&) const = default;
};

// Argument and result of the Julian Day conversions; Day carries the fraction of the day
// and is held as a Float48, so that it rounds as it does in a record.
struct CalendarDate {
  std::int16_t Year = 0;
  std::int16_t Month = 0;
  Float48 Day;
};

// ---------------------------------------------------------------------------
// Packed sky coordinates of the chart and the catalogue files.

// Right ascension, 2730 units per hour, 65520 for 24 h.
struct SkyRa {
  std::uint16_t units = 0;
  static constexpr std::int32_t kPerHour = 2730;
  static constexpr std::int32_t kFullTurn = 65520;
  constexpr SkyRa() = default;
  constexpr explicit SkyRa(std::uint16_t u) : units(u) {}
  // round(hours × 2730), brought into 0..65519.
  static SkyRa FromHours(long double raHours);
  long double Hours() const { return static_cast<long double>(units) / kPerHour; }
  bool operator==(const SkyRa&) const = default;
};

// Declination, 364 units per degree, ±32760 at the poles.
struct SkyDec {
  std::int16_t units = 0;
  static constexpr std::int32_t kPerDegree = 364;
  static constexpr std::int32_t kPole = 32760;
  constexpr SkyDec() = default;
  constexpr explicit SkyDec(std::int16_t u) : units(u) {}
  // round(degrees × 364).
  static SkyDec FromDegrees(long double decDegrees);
  long double Degrees() const { return static_cast<long double>(units) / kPerDegree; }
  bool operator==(const SkyDec&) const = default;
};

// {ra, dec}: 4 bytes in every catalogue record, right ascension first.
struct SkyPoint {
  SkyRa ra;
  SkyDec dec;
  bool operator==(const SkyPoint&) const = default;
  static SkyPoint Read(const std::uint8_t* p) {
    return SkyPoint{SkyRa(ReadU16(p)), SkyDec(ReadI16(p + 2))};
  }
  void Write(std::uint8_t* p) const {
    WriteU16(p, ra.units);
    WriteU16(p + 2, static_cast<std::uint16_t>(dec.units));
  }
};

// Signed difference a − b of two right ascensions, in −32760..32760.
inline std::int32_t RaDifference(SkyRa a, SkyRa b) {
  std::int32_t d = std::int32_t(a.units) - std::int32_t(b.units);
  if (d < -32760) d += 65520;
  if (d > 32760) d -= 65520;
  return d;
}

// An angle in units of 1/182 degree, 65520 per full turn.
struct TableAngle {
  std::int32_t units = 0;
  static constexpr std::int32_t kPerDegree = 182;
  static constexpr std::int32_t kFullTurn = 65520;
  constexpr TableAngle() = default;
  constexpr explicit TableAngle(std::int32_t u) : units(u) {}
  // A right ascension is directly the table angle of the same hour angle.
  static constexpr TableAngle OfRa(SkyRa ra) { return TableAngle(ra.units); }
  // A declination halved (towards zero) is the table angle of the same angle.
  static constexpr TableAngle OfDec(SkyDec dec) { return TableAngle(dec.units / 2); }
  bool operator==(const TableAngle&) const = default;
};

// Star brightness code: 20 × (magnitude + 2) rounded, one unsigned byte.
struct MagCode {
  std::uint8_t code = 0;
  constexpr MagCode() = default;
  constexpr explicit MagCode(std::uint8_t c) : code(c) {}
  static MagCode FromMagnitude(long double magnitude);
  long double Magnitude() const { return static_cast<long double>(code) / 20 - 2; }
  bool operator==(const MagCode&) const = default;
};

}  // namespace yot
