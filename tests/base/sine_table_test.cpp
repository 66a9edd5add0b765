// The sine table: its values, the table sine and cosine, and the file "MATH.YOT".
#include "base/sine_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace yot {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as stored. A file that cannot be opened yields an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// can be read back at once.
void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class SineTableFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "yot-sine-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the string must be writable and
    // dir_ can be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// A turn has 65520 units, or 182 to the degree, so entry 5460 is 30 degrees and entry 16380 is the
// last of the quarter wave.
TEST(SineTableTest, Entries) {
  const SineTable table = SineTable::Generate();
  const struct {
    int index;
    int value;
    const char* source;
  } kEntries[] = {
      {0, 0, "sin 0"},
      {182, 572, "round(sin 1 degree x 32760)"},
      {5460, 16380, "sin 30 degrees is one half"},
      {8190, 23165, "sin 45 degrees x 32760 = 23164.87"},
      {16380, 32760, "sin 90 degrees"},
  };
  for (const auto& e : kEntries) EXPECT_EQ(table.Entry(e.index), e.value) << e.source;
  // Equal neighbours are allowed: close to 90 degrees the sine changes by less than one unit from
  // entry to entry.
  for (int i = 1; i < SineTable::kEntries; ++i)
    ASSERT_GE(table.Entry(i), table.Entry(i - 1)) << "the quarter wave rises, entry " << i;
}

// Covers the quarter points, a negative angle and one three turns too large; each must be brought
// back into a single turn first.
TEST(SineTableTest, SineAndCosineOverTheTurn) {
  const SineTable& table = StandardSineTable();
  const struct {
    std::int32_t angle;
    std::int32_t sine;
    std::int32_t cosine;
  } kAngles[] = {
      {0, 0, 32760},          {16380, 32760, 0},       {32760, 0, -32760},
      {49140, -32760, 0},     {65520, 0, 32760},       {-16380, -32760, 0},
      {16380 + 3 * 65520, 32760, 0},
  };
  for (const auto& a : kAngles) {
    EXPECT_EQ(TableSin(table, TableAngle(a.angle)), a.sine) << "angle " << a.angle;
    EXPECT_EQ(TableCos(table, TableAngle(a.angle)), a.cosine) << "angle " << a.angle;
  }
  // One value in each quadrant, by the symmetries of the quarter wave.
  EXPECT_EQ(TableSin(table, TableAngle(20000)), table.Entry(12760));
  // 40000 is 7240 past the half turn, where the sine is negative.
  EXPECT_EQ(TableSin(table, TableAngle(40000)), -table.Entry(7240));
  // 60000 is 5520 short of a full turn, so the quarter wave is read backwards and negated.
  EXPECT_EQ(TableSin(table, TableAngle(60000)), -table.Entry(5520));
  // Adding a quarter turn to the largest 32-bit angle would overflow. The expected value reduces
  // it first: the remainder is 127, so the sine is taken at 16507.
  EXPECT_EQ(TableCos(table, TableAngle(INT32_MAX)), TableSin(table, TableAngle(INT32_MAX % 65520 + 16380)));
  // sin² + cos² stays within the rounding of the two entries (half a unit each) all
  // round the circle.
  for (std::int32_t a = 0; a < 65520; a += 7) {
    // An entry off by up to half a unit changes its square by at most |s| + 0.25; the two together
    // give the tolerance below.
    const long double s = TableSin(table, TableAngle(a)), c = TableCos(table, TableAngle(a));
    ASSERT_NEAR(s * s + c * c, 32760.0L * 32760.0L, std::fabs(s) + std::fabs(c) + 0.5L) << "angle " << a;
  }
}

// Entry i occupies bytes 2i and 2i + 1, so entry 182 is found at 364.
TEST(SineTableTest, BytesAreLittleEndianInIndexOrder) {
  const SineTable::FileBytes bytes = StandardSineTable().ToBytes();
  EXPECT_EQ(bytes[364], 0x3C);  // entry 182 = 572 = 0x023C
  EXPECT_EQ(bytes[365], 0x02);
  EXPECT_EQ(bytes[32760], 0xF8);  // entry 16380 = 32760 = 0x7FF8
  EXPECT_EQ(bytes[32761], 0x7F);
  EXPECT_EQ(SineTable::FromBytes(bytes), StandardSineTable());
}

TEST(SineTableTest, TheRunsTableIsTheGeneratorsEntryForEntry) {
  // The run's table is made by a quicker route; every one of its entries must be the
  // extended-precision generator's.
  const SineTable reference = SineTable::Generate();
  const SineTable& quick = StandardSineTable();
  for (int i = 0; i < SineTable::kEntries; ++i) ASSERT_EQ(quick.Entry(i), reference.Entry(i)) << "entry " << i;
}

// Comparing the full strings checks the length too: 16381 entries of 2 bytes make 32762.
TEST(SineTableTest, ShippedFileIsTheGeneratorsOutput) {
  const std::string shipped = ReadAll(fs::path(YOT_SOURCE_DATA_DIR) / "MATH.YOT");
  const SineTable::FileBytes bytes = SineTable::Generate().ToBytes();
  EXPECT_EQ(shipped, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The first call finds nothing and writes the file; the second must take the table from it and get
// the same entries.
TEST_F(SineTableFileTest, AbsentFileIsCreatedThenRead) {
  const fs::path path = dir_ / "MATH.YOT";
  const SineTableLoad first = LoadOrCreateSineTable(path.string());
  EXPECT_EQ(first.status, SineTableStatus::Created);
  EXPECT_EQ(fs::file_size(path), 32762u);
  const SineTableLoad second = LoadOrCreateSineTable(path.string());
  EXPECT_EQ(second.status, SineTableStatus::Read);
  EXPECT_EQ(second.table, first.table);
  EXPECT_EQ(second.table, SineTable::Generate());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "no temporary file left behind";
}

TEST_F(SineTableFileTest, ExistingFileIsReadAsItIs) {
  // A longer file is accepted and its first 32762 bytes are the table, whatever they hold.
  std::string bytes(32762 + 10, '\0');
  // Low byte 01 and high byte 02 of entry 182 make 0x0201, a value no generated table has there,
  // so it can only come from the file.
  bytes[364] = 0x01;
  bytes[365] = 0x02;
  const fs::path path = dir_ / "MATH.YOT";
  WriteAll(path, bytes);
  const SineTableLoad load = LoadOrCreateSineTable(path.string());
  ASSERT_EQ(load.status, SineTableStatus::Read);
  EXPECT_EQ(load.table.Entry(182), 0x0201);
  EXPECT_EQ(load.table.Entry(183), 0);
}

// The largest size is one byte short of a table. The filler bytes would vanish if the loader wrote
// the file anew.
TEST_F(SineTableFileTest, ShortOrEmptyFileFailsAndIsNotRegenerated) {
  for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{32761}}) {
    const fs::path path = dir_ / "MATH.YOT";
    WriteAll(path, std::string(size, 'z'));
    const SineTableLoad load = LoadOrCreateSineTable(path.string());
    EXPECT_EQ(load.status, SineTableStatus::ReadFailed) << size << " bytes";
    EXPECT_FALSE(load.ok());
    EXPECT_EQ(ReadAll(path), std::string(size, 'z')) << "the file stays as it was";
  }
}

// Creation fails when the parent directory does not exist. A directory in place of the file counts
// as present, so the failure is one of reading.
TEST_F(SineTableFileTest, UnwritableOrOddPlacesFail) {
  EXPECT_EQ(LoadOrCreateSineTable((dir_ / "missing" / "MATH.YOT").string()).status,
            SineTableStatus::WriteFailed);
  fs::create_directory(dir_ / "MATH.YOT");
  EXPECT_EQ(LoadOrCreateSineTable((dir_ / "MATH.YOT").string()).status, SineTableStatus::ReadFailed)
      << "a directory of that name";
}

}  // namespace
}  // namespace yot
