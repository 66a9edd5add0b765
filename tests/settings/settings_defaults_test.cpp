// The built-in defaults, byte for byte against the record's tables.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "settings/settings_defaults.h"

namespace yot {
namespace {

// The expected image of a default record, written by raw offsets.
struct Image {
  // Zero-initialised, so an offset that ExpectedDefaults does not write is still an expectation:
  // the record must hold 0 there, gaps and field tails included.
  std::array<std::uint8_t, kSettingsRecordSize> b{};
  void Byte(std::size_t at, std::uint8_t v) { b[at] = v; }
  // The by-value offset doubles as the running cursor, so the values land on consecutive bytes
  // starting at the given one.
  void Bytes(std::size_t at, std::initializer_list<std::uint8_t> vs) {
    for (std::uint8_t v : vs) b[at++] = v;
  }
  // Low byte first whatever the host's byte order: 1999 is 0x07CF and lands as CF 07.
  void Word(std::size_t at, std::uint16_t v) { Bytes(at, {std::uint8_t(v), std::uint8_t(v >> 8)}); }
  void Long(std::size_t at, std::uint32_t v) {
    Bytes(at, {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)});
  }
  // These bytes come from Float48::Encode, so they check which value is stored, not the encoding
  // itself. The reals that ExpectedDefaults spells out as bytes do not depend on the encoder.
  void Real(std::size_t at, long double v) {
    auto bytes = Float48::Encode(v);
    std::memcpy(&b[at], bytes.data(), 6);
  }
  // A length byte, then the characters with no terminator. The rest of the field keeps the image's
  // zeros, so a default text with stale bytes behind it fails the comparison. The caller keeps the
  // text within its field.
  void Text(std::size_t at, const std::string& s) {
    b[at] = std::uint8_t(s.size());
    std::memcpy(&b[at + 1], s.data(), s.size());
  }
  // The face has no length byte, unlike Text; it ends at the zeros already in the image. Bytes 2
  // to 17 of the font stay zero as well.
  void Font(std::size_t at, std::int16_t height, const std::string& face) {
    Word(at, std::uint16_t(height));
    std::memcpy(&b[at + 18], face.data(), face.size());
  }
};

Image ExpectedDefaults() {
  Image x;
  // Reals whose bytes are given outright: the location and a border.
  x.Bytes(0, {0xB5, 0xC3});
  x.Byte(2, 1);
  x.Bytes(3, {0x86, 0x66, 0x66, 0x66, 0x66, 0x32});   // 44.6
  x.Bytes(9, {0x86, 0x66, 0x66, 0x66, 0x66, 0x7E});   // 63.6
  x.Bytes(15, {0x83, 0, 0, 0, 0, 0});                 // 4.0
  x.Text(21, "Canada:Halifax NS");
  x.Byte(102, 1);
  x.Word(103, 1999); x.Word(105, 1); x.Word(107, 1); x.Word(109, 21); x.Word(111, 0);
  x.Byte(113, 1);
  x.Real(115, 10); x.Real(121, 12);
  x.Byte(127, 1);
  const std::uint8_t deepSky[11] = {1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1};
  for (int i = 0; i < 11; ++i) x.Byte(129 + i, deepSky[i]);
  x.Word(140, 15015);
  x.Real(144, 45); x.Real(150, 180);
  // The first byte is the exponent with a bias of 129, the last holds the top mantissa bits: 0x86
  // gives 2^5 = 32, 0x0C gives 1 + 12/128, and 32 * 1.09375 = 35.
  x.Bytes(156, {0x86, 0, 0, 0, 0, 0x0C});             // 35.0
  x.Bytes(162, {1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1});  // 162..173
  x.Word(174, 12);
  x.Real(177, 1);
  x.Byte(187, 1);
  // 26 flags fill 188 to 213, right up to the real at 214.
  const std::uint8_t labels[26] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0,
                                   1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 26; ++i) x.Byte(188 + i, labels[i]);
  x.Real(214, 4); x.Real(220, 10);
  for (int i = 228; i < 244; ++i) x.Byte(i, 1);
  x.Byte(244, 1); x.Byte(245, 1);
  x.Word(251, 50);
  x.Byte(254, 1);
  x.Word(255, 2);
  x.Byte(257, 1); x.Byte(258, 1);
  x.Byte(260, 1);  // HighAccuracy: new configurations take the series theory
  x.Byte(261, 1); x.Byte(264, 1); x.Byte(265, 1);
  for (int slot = 1; slot <= 50; ++slot) {
    // Slots count from 1 and take 107 bytes each, hence the base of 159: slot 1 starts at 266,
    // slot 50 at 5509 and ends at 5615, just before the flags at 5616.
    std::size_t at = 159 + 107 * slot;
    x.Text(at + 2, "Comet/Asteroid " + std::to_string(slot));
    x.Bytes(at + 43, {0x8B, 0x00, 0x00, 0x00, 0x60, 0x79});  // 1995
    x.Word(at + 49, 1);
    x.Real(at + 51, 1);
    x.Real(at + 63, 1); x.Real(at + 69, 1);
    x.Real(at + 81, 90); x.Real(at + 87, 45);
    x.Real(at + 95, 5); x.Real(at + 101, 10);
  }
  x.Byte(5616, 1); x.Byte(5617, 1); x.Byte(5618, 1);
  const std::uint8_t colours[26][3] = {
      {128, 0, 0},     {255, 255, 255}, {128, 128, 0},   {0, 128, 0},     {0, 0, 128},
      {128, 128, 0},   {128, 128, 128}, {255, 0, 0},     {128, 128, 128}, {255, 255, 0},
      {0, 0, 255},     {0, 0, 255},     {255, 255, 255}, {192, 192, 192}, {255, 255, 255},
      {255, 255, 0},   {255, 255, 0},   {192, 192, 192}, {255, 255, 0},   {255, 0, 255},
      {0, 255, 255},   {0, 0, 255},     {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
      {128, 128, 128}};
  // Each colour takes four bytes, the last one 0. Read as a little-endian number, {192, 192, 192,
  // 0} is 12632256.
  for (int i = 0; i < 26; ++i)
    x.Bytes(5620 + 4 * i, {colours[i][0], colours[i][1], colours[i][2], 0});
  x.Byte(5726, 1); x.Byte(5727, 1); x.Byte(5728, 1);
  for (int i = 0; i < 4; ++i) x.Bytes(5729 + 6 * i, {0x80, 0, 0, 0, 0, 0x20});  // 0.625
  x.Byte(5753, 1);
  x.Text(5754, "Your Title Here!");
  // An empty text writes only a length of 0, which the image already holds; the loop records where
  // the seven texts lie. 5835 + 7 * 81 = 6402, the offset of the next real.
  for (int i = 0; i < 7; ++i) x.Text(5835 + 81 * i, "");
  x.Real(6402, 1);
  x.Byte(6410, 1); x.Byte(6412, 1); x.Byte(6414, 1); x.Byte(6415, 1);
  x.Word(6416, 1);
  x.Long(6420, 32768); x.Long(6424, 32768);
  x.Byte(6430, 1);
  x.Text(6433, "Capella");
  x.Text(6474, "Polaris");
  x.Bytes(6515, {0x83, 0xCF, 0x66, 0xD5, 0xE7, 0x28});  // 5.2783
  x.Bytes(6521, {0x82, 0xB8, 0x1E, 0x85, 0xEB, 0x21});  // 2.53
  x.Real(6527, 46);
  x.Bytes(6533, {0x87, 0xE9, 0x26, 0x31, 0x88, 0x32});  // 89.266
  x.Real(6544, 1); x.Real(6550, 4); x.Real(6556, 1.5L); x.Real(6562, 1);
  x.Byte(6571, 'D');
  x.Real(6574, 16);
  x.Byte(6580, 8); x.Byte(6581, 1); x.Byte(6583, 1);
  const char* tnr = "Times New Roman";
  const std::pair<int, const char*> screen[9] = {{24, tnr}, {16, tnr}, {16, tnr}, {14, "Arial"},
                                                 {16, "Arial"}, {16, "Arial"}, {14, "Arial"},
                                                 {14, "Arial"}, {0, tnr}};
  // Nine fonts of 50 bytes run from 6867 to 7316. The last has height 0 but still carries a face
  // name.
  for (int i = 0; i < 9; ++i) x.Font(6867 + 50 * i, std::int16_t(screen[i].first), screen[i].second);
  x.Byte(7317, 1);
  const std::pair<int, const char*> printer[12] = {
      {24, tnr}, {16, tnr}, {16, tnr}, {14, "Arial"}, {16, "Arial"}, {16, "Arial"},
      {14, "Arial"}, {24, "Arial"}, {16, tnr}, {24, "Arial"}, {16, tnr}, {14, "Arial"}};
  for (int i = 0; i < 12; ++i)
    x.Font(7318 + 50 * i, std::int16_t(printer[i].first), printer[i].second);
  x.Byte(7919, 1);
  const std::uint8_t status[9] = {1, 1, 0, 1, 0, 1, 1, 1, 1};
  for (int i = 0; i < 9; ++i) x.Byte(7920 + i, status[i]);
  x.Byte(7929, 1);
  x.Real(7932, 30);
  return x;
}

// Compares the whole record with the hand-written image, so a field at the wrong offset and a byte
// left unwritten both show up.
TEST(SettingsDefaults, EveryByteIsTheTablesAndTheTelescopeBytesStay) {
  SettingsRecord s;
  std::memset(s.Bytes(), 0xEE, kSettingsRecordSize);  // nothing may survive but 6541..6543
  // Three different values, so that bytes swapped or copied among themselves would be noticed too.
  s.Bytes()[6541] = 7;
  s.Bytes()[6542] = 8;
  s.Bytes()[6543] = 9;
  SetDefaults(s);

  Image expected = ExpectedDefaults();
  expected.Bytes(6541, {7, 8, 9});
  int mismatches = 0;
  for (std::size_t i = 0; i < kSettingsRecordSize; ++i) {
    // The counter moves only on a difference. The first ten are reported one by one, and counting
    // goes on so that the final check gives the total.
    if (s.Bytes()[i] != expected.b[i] && ++mismatches <= 10)
      ADD_FAILURE() << "offset " << i << ": got " << int(s.Bytes()[i]) << ", expected "
                    << int(expected.b[i]);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(SettingsDefaults, DescribeTheDefaultChart) {
  SettingsRecord s{};
  SetDefaults(s);
  EXPECT_EQ(s.CentreRa, 15015);  // 5.5 h
  // One hour is 2730 units: 15015 / 2730 = 5.5.
  EXPECT_NEAR(static_cast<double>(SkyRa(s.CentreRa).Hours()), 5.5, 1e-12);
  EXPECT_EQ(s.CentreDec, 0);
  EXPECT_EQ(static_cast<long double>(s.FieldSize), 35.0L);
  EXPECT_EQ(s.ChartMode, 1);  // Local Horizon
  EXPECT_EQ(s.ChartTime(), (DateTime{1999, 1, 1, 21, 0}));
  // 44.6 has no exact binary form. Between 32 and 64 a Float48 steps by 2^-34, about 5.8e-11, so
  // the nearest one is at most 2.9e-11 off. 35 is exact and can be compared for equality.
  EXPECT_NEAR(static_cast<double>(s.Latitude.Value()), 44.6, 3e-11);
  EXPECT_NEAR(static_cast<double>(s.Longitude.Value()), 63.6, 3e-11);
  EXPECT_TRUE(s.ManualTime);
}

// The record starts as one filler value, so any write outside the requested slots is visible.
TEST(SettingsDefaults, ResetOrbitsWritesOnlyItsSlotsAndClipsTheRange) {
  SettingsRecord s;
  std::memset(s.Bytes(), 0x5A, kSettingsRecordSize);
  ResetOrbits(s, 3, 5);
  SettingsRecord defaults{};
  SetDefaults(defaults);
  for (int slot = 1; slot <= 50; ++slot) {
    bool reset = slot >= 3 && slot <= 5;
    const std::uint8_t* got = reinterpret_cast<const std::uint8_t*>(&s.Orbit(slot));
    const std::uint8_t* want = reinterpret_cast<const std::uint8_t*>(&defaults.Orbit(slot));
    if (reset) {
      // Compares the raw bytes of the entry, which covers reserved bytes as well as named fields.
      EXPECT_EQ(std::memcmp(got, want, sizeof(OrbitElements)), 0) << "slot " << slot;
    } else {
      for (std::size_t i = 0; i < sizeof(OrbitElements); ++i)
        ASSERT_EQ(got[i], 0x5A) << "slot " << slot << " byte " << i;
    }
  }
  // The number in the name is the slot's own, not its position within the reset range.
  EXPECT_EQ(s.Orbit(4).Name.Str(), "Comet/Asteroid 4");
  // Bytes around the table stay as they were.
  EXPECT_EQ(s.Bytes()[265], 0x5A);
  EXPECT_EQ(s.Bytes()[5616], 0x5A);

  ResetOrbits(s, -4, 99);  // clipped to 1..50, no write outside the table
  EXPECT_EQ(s.Bytes()[265], 0x5A);
  EXPECT_EQ(s.Bytes()[5616], 0x5A);
  // Shows that the clipped call still did its work up to the last slot, rather than refusing the
  // range.
  EXPECT_EQ(s.Orbit(50).Name.Str(), "Comet/Asteroid 50");
}

}  // namespace
}  // namespace yot
