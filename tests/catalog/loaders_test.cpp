// The loading order's failures and the readers' edges, on copies of the shipped files
// that each case shortens, lengthens or replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "app/data_files.h"
#include "test_support.h"

namespace yot {
namespace {

using test::ScratchDir;

// Runs LoadDataFiles on scratch copies of the shipped files, each damaged in one chosen way, and
// checks the result: whether loading succeeded, which step and file stopped it, the message
// numbers, and the star databases left out. A broken required file ends the loading, while a
// missing or unusable optional one only leaves its part out. The later tests call the single
// readers and small helpers directly, at the edges of their records, blocks and limits. The
// options made here report 1 << 20 KB free, so that memory decides nothing except where a test
// lowers it.
DataLoadOptions PlentyOfMemory() {
  DataLoadOptions o;
  o.startFreeKb = 1 << 20;
  return o;
}

// Cuts the file or extends it with zero bytes. This form of resize_file throws on an error, so a
// wrong file name ends the test and does not pass unnoticed.
void Resize(const std::filesystem::path& file, std::uintmax_t size) { std::filesystem::resize_file(file, size); }

// A required file with the least it must hold, count records of recordSize bytes, and the step and
// two message numbers expected when it does not.
struct RequiredFile {
  const char* file;
  std::uintmax_t recordSize, count;
  DataFileStep step;
  int first, second;
};
// YBSC1.YOT, for example, needs 5 x 9110 = 45550 bytes. A change to the shipped record counts has
// to be made here as well.
const RequiredFile kRequired[] = {
    {"YBSC1.YOT", 5, 9110, DataFileStep::BrightStars, 11, 12},
    {"DEEPSKY1.YOT", 6, 10507, DataFileStep::DeepSky, 15, 16},
    {"MESSIER.YOT", 188, 110, DataFileStep::Messier, 15, 16},
    {"CONS.YOT", 4, 1090, DataFileStep::Figures, 19, 20},
    {"BOUNDS.YOT", 8, 3507, DataFileStep::Boundaries, 21, 20},
    {"LABELS.YOT", 30, 275, DataFileStep::Labels, 22, 20},
};

TEST(LoadDataFiles, RequiredFileShortMissingOrADirectoryFailsWithItsMessages) {
  for (const auto& r : kRequired) {
    // Each variant starts from a fresh copy, so exactly one file is damaged and the reported step
    // can only be due to that one.
    for (int variant = 0; variant < 4; ++variant) {
      ScratchDir dir;
      test::CopyShippedData(dir.Path());
      const auto file = dir / r.file;
      const char* what[] = {"one record short", "missing", "a directory", "empty"};
      // For YBSC1.YOT this leaves 5 x 9109 = 45545 bytes, still a whole number of records, so only
      // a check of the count can notice it.
      if (variant == 0) Resize(file, r.recordSize * (r.count - 1));
      if (variant == 1) std::filesystem::remove(file);
      // A directory of the right name passes a mere test for existence and fails only when it is
      // opened or read.
      if (variant == 2) {
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
      }
      if (variant == 3) Resize(file, 0);
      DataFiles files;
      DataLoadResult res = LoadDataFiles(dir.Path(), PlentyOfMemory(), files);
      EXPECT_FALSE(res.ok) << r.file << " " << what[variant];
      EXPECT_EQ(res.failedStep, r.step) << r.file << " " << what[variant];
      EXPECT_EQ(res.failedFile, r.file);
      EXPECT_EQ(res.firstMessage, r.first) << r.file;
      EXPECT_EQ(res.secondMessage, r.second) << r.file;
    }
  }
}

TEST(LoadDataFiles, LongerFilesAreAcceptedAndTheRestIgnored) {
  ScratchDir dir;
  test::CopyShippedData(dir.Path());
  for (const auto& r : kRequired) {
    // Eight bytes make a whole extra record for the stars, whose records take 5, but only part of
    // one for the labels, whose records take 30. A reader that took its count from the file size
    // would return 9111 stars.
    std::ofstream(dir / r.file, std::ios::binary | std::ios::app).write("\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f", 8);
  }
  DataFiles files;
  DataLoadResult res = LoadDataFiles(dir.Path(), PlentyOfMemory(), files);
  ASSERT_TRUE(res.ok) << res.failedFile;
  EXPECT_EQ(files.catalogues.stars.size(), 9110u);
  EXPECT_EQ(files.catalogues.labels.size(), 275u);
}

TEST(LoadDataFiles, SineTableFailureStopsAfterTheDeepSkyFiles) {
  ScratchDir dir;
  test::CopyShippedData(dir.Path());
  Resize(dir / "MATH.YOT", 0);  // an empty table is not made again
  DataFiles files;
  DataLoadResult res = LoadDataFiles(dir.Path(), PlentyOfMemory(), files);
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(res.failedStep, DataFileStep::SineTable);
  EXPECT_EQ(res.firstMessage, 17);
  EXPECT_EQ(res.secondMessage, 18);
  // What is already loaded and what is still empty together show where the loading stopped.
  EXPECT_EQ(files.catalogues.messier.size(), 110u) << "MESSIER.YOT is read before MATH.YOT";
  EXPECT_TRUE(files.catalogues.figures.empty()) << "CONS.YOT is read after it";
}

TEST(LoadDataFiles, OptionalFilesMayBeMissing) {
  ScratchDir dir;
  test::CopyShippedData(dir.Path());
  for (const char* f : {"YBSC2.YOT", "DEEPSKY2.YOT", "DSNAMES.YOT", "SAO1.YOT", "SAO2.YOT"})
    std::filesystem::remove(dir / f);
  DataFiles files;
  DataLoadResult res = LoadDataFiles(dir.Path(), PlentyOfMemory(), files);
  ASSERT_TRUE(res.ok);
  EXPECT_TRUE(files.catalogues.dsNames.empty());
  // A missing detail file leaves a reader that can still be called and simply reports no record.
  StarDetailRecord s;
  DeepSkyDetailRecord d;
  EXPECT_FALSE(files.starDetails.ReadStarDetails(0, s));
  EXPECT_FALSE(files.deepSkyDetails.ReadDeepSkyDetails(0, d));
  EXPECT_FALSE(files.sao.Enabled());
  EXPECT_EQ(files.sao.FetchSaoZone(1), 0);
  // A fatal check on the size, since the loop below would pass on an empty list without checking
  // anything.
  ASSERT_EQ(res.leftOut.size(), 2u);
  for (const auto& l : res.leftOut) {
    EXPECT_EQ(l.reason, LeftOutDatabase::Reason::NotPresent);
    EXPECT_EQ(l.firstMessage, 0) << "an absent database is not announced";
  }
}

// Writes a region index of `regions` equal regions of zone code 0.
void WriteIndex(const std::filesystem::path& file) {
  // Each array gets one entry per region, so that the encoded index has the full size the loader
  // expects.
  GscRegionIndex index;
  index.zoneCode.assign(kGscRegionCount, 0);
  index.raLow.assign(kGscRegionCount, 0);
  index.raHigh.assign(kGscRegionCount, 100);
  index.decLow.assign(kGscRegionCount, 0);
  index.decHigh.assign(kGscRegionCount, 100);
  test::WriteBytes(file, EncodeGscRegionIndex(index));
}

// startKb is the free memory given at the start, which decides on the SAO files. nowKb is what the
// callback reports during loading, which decides on the GSC together with the number of cache
// slots.
struct MemoryCase {
  std::int64_t startKb, nowKb;
  int slots;
  bool saoOn, gscOn;
  const char* why;
};
// The GSC needs 95 KB for each slot plus 584: one slot takes 95 + 584 = 679, so 678 is refused.
// The SAO limit is a fixed 684 and does not depend on the slots. Rows differ by a single KB to
// show that the limit itself is enough.
const MemoryCase kMemory[] = {
    {684, 1344, 8, true, true, "both exactly at their thresholds (8 x 95 + 584 = 1344)"},
    {683, 1344, 8, false, true, "SAO one KB short"},
    {684, 1343, 8, true, false, "GSC one KB short"},
    {100000, 678, 1, true, false, "one slot needs 679"},
    {100000, 679, 0, true, true, "no slots is taken as one"},
};

TEST(LoadDataFiles, MemoryChecksLeaveOutTheStarDatabasesWithMessages13And14) {
  ScratchDir dir;
  test::CopyShippedData(dir.Path());
  // Without an index the GSC would be left out as not present, and its memory check could not be
  // seen.
  WriteIndex(dir / "REGIONS.YOT");
  for (const auto& m : kMemory) {
    DataLoadOptions o = PlentyOfMemory();
    o.startFreeKb = m.startKb;
    // The lambda refers to the loop's current row, which is valid because the options live no
    // longer than that pass.
    o.freeKbNow = [&] { return m.nowKb; };
    o.gscRamCacheRegions = m.slots;
    DataFiles files;
    DataLoadResult res = LoadDataFiles(dir.Path(), o, files);
    // Too little memory is no failure: loading succeeds and only the database is left out.
    ASSERT_TRUE(res.ok) << m.why;
    EXPECT_EQ(files.sao.Enabled(), m.saoOn) << m.why;
    EXPECT_EQ(files.gsc.Enabled(), m.gscOn) << m.why;
    std::size_t warned = 0;
    for (const auto& l : res.leftOut) {
      EXPECT_EQ(l.reason, LeftOutDatabase::Reason::LowMemory) << m.why;
      EXPECT_EQ(l.firstMessage, 13);
      EXPECT_EQ(l.secondMessage, 14);
      ++warned;
    }
    // Each negated flag counts as 0 or 1, so a row with only the SAO off expects one warning.
    // Counting catches a database that was switched off without an entry, which the loop alone
    // would miss.
    EXPECT_EQ(warned, std::size_t(!m.saoOn) + std::size_t(!m.gscOn)) << m.why;
  }
}

TEST(LoadDataFiles, CorruptRegionIndexLeavesTheCatalogueOut) {
  ScratchDir dir;
  test::CopyShippedData(dir.Path());
  // One byte short of the full size, so the length alone must have it refused.
  test::WriteBytes(dir / "REGIONS.YOT", std::vector<std::uint8_t>(kGscIndexBytes - 1, 0));
  GscRegionIndex index;
  EXPECT_FALSE(LoadGscRegionIndex(dir / "REGIONS.YOT", index));
  // The size is right this time, so the refusal has to come from the contents.
  std::vector<std::uint8_t> badCode(kGscIndexBytes, 0);
  badCode[17] = 24;  // names no zone directory
  test::WriteBytes(dir / "REGIONS.YOT", badCode);
  EXPECT_FALSE(LoadGscRegionIndex(dir / "REGIONS.YOT", index));
  DataFiles files;
  // The bad index is still in place. An optional catalogue that cannot be read must not stop the
  // program's data from loading.
  DataLoadResult res = LoadDataFiles(dir.Path(), PlentyOfMemory(), files);
  ASSERT_TRUE(res.ok);
  EXPECT_FALSE(files.gsc.Enabled());
}

TEST(DsNames, LinesAreCutIntoNameAndDesignation) {
  std::string text;
  // The name is padded to column 40, where the designation begins: "Name 499" has 8 characters and
  // gets 32 spaces. The lines end in CR LF, while the next sample uses LF alone.
  for (int i = 0; i < 600; ++i) text += "Name " + std::to_string(i) + std::string(40 - 5 - std::to_string(i).size(), ' ') + "NGC " + std::to_string(i) + "   rest ignored\r\n";
  auto entries = ParseDsNames(text);
  // Of the 600 lines only the first 500 are kept.
  ASSERT_EQ(entries.size(), 500u);
  EXPECT_EQ(entries[0].Name.Str(), "Name 0");
  EXPECT_EQ(entries[499].Designation.Str(), "NGC 499   rest ignor") << "20 characters, padding kept inside";

  auto shortLine = ParseDsNames("Short line\nA name exactly forty characters long....M 31\n");
  // A line shorter than 40 columns gives a name with an empty designation, and one whose name
  // fills all 40 is cut right after it without needing a space.
  ASSERT_EQ(shortLine.size(), 2u);
  EXPECT_EQ(shortLine[0].Name.Str(), "Short line");
  EXPECT_EQ(shortLine[0].Designation.Length(), 0u);
  EXPECT_EQ(shortLine[1].Designation.Str(), "M 31");
  EXPECT_EQ(ParseDsNames("no final line end").size(), 1u);
  EXPECT_TRUE(ParseDsNames("").empty());
}

TEST(DsNames, TheFileIsReadWholeUpToItsLimitAndCutAtALineEnd) {
  test::ScratchDir dir;
  constexpr std::size_t kLimit = 1 << 20;
  const std::string line = "Late Name" + std::string(31, ' ') + "M 31\n";
  struct Case { std::size_t blankLines; std::size_t names; };
  // A name after blank lines that fill the first pieces read, and past the limit.
  const Case cases[] = {{0, 1}, {16383, 1}, {16384, 1}, {49151, 1}, {300000, 1}, {kLimit - line.size(), 1},
                        {kLimit - 10, 0}, {kLimit + 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blankLines);
    // The same file is rewritten for each case. The unnamed stream closes at the end of this
    // statement, so everything is on disk before LoadDsNames reads it.
    std::ofstream(dir / "DSNAMES.YOT", std::ios::binary | std::ios::trunc) << std::string(c.blankLines, '\n') << line;
    const auto entries = LoadDsNames(dir.Path());
    ASSERT_EQ(entries.size(), c.names);
    if (c.names) {
      EXPECT_EQ(entries[0].Designation.Str(), "M 31");
    }
  }
}

TEST(DeepSkyDetails, BlockCacheReadsEachBlockOnce) {
  DeepSkyDetailsFile f;
  ASSERT_TRUE(f.Open(test::ShippedData() / "DEEPSKY2.YOT"));
  DeepSkyDetailRecord a, b;
  // Blocks hold 100 records, so 10506 lies in block 105, which has only records 10500 to 10506.
  ASSERT_TRUE(f.ReadDeepSkyDetails(10506, a)) << "the last record, in a block of 7";
  EXPECT_EQ(f.CachedBlock(), 105);
  EXPECT_EQ(f.BlockReads(), 1);
  ASSERT_TRUE(f.ReadDeepSkyDetails(10500, b));
  EXPECT_EQ(f.BlockReads(), 1) << "same block: no second read";
  EXPECT_NE(a.Name.Str(), b.Name.Str());
  // Record 10507 also belongs to block 105, so the block number alone does not rule it out; the
  // number of records actually read must.
  EXPECT_FALSE(f.ReadDeepSkyDetails(10507, a)) << "beyond the end of the short block";
  EXPECT_FALSE(f.ReadDeepSkyDetails(20000, a)) << "a block past the end of the file";
  EXPECT_FALSE(f.ReadDeepSkyDetails(-1, a));
  ASSERT_TRUE(f.ReadDeepSkyDetails(0, a)) << "a failed block does not spoil the next read";
  ASSERT_TRUE(f.ReadDeepSkyDetails(99, b));
  EXPECT_EQ(f.CachedBlock(), 0);
}

TEST(DeepSkyDetails, TruncatedFileGivesWhatIsThere) {
  ScratchDir dir;
  std::filesystem::copy_file(test::ShippedData() / "DEEPSKY2.YOT", dir / "DEEPSKY2.YOT");
  // That makes 27400 bytes. The second block then holds 50 whole records, 100 to 149, and the 100
  // bytes left over must not be handed out as record 150.
  Resize(dir / "DEEPSKY2.YOT", 182 * 150 + 100);  // 150 whole records and a torn one
  DeepSkyDetailsFile f;
  ASSERT_TRUE(f.Open(dir / "DEEPSKY2.YOT"));
  DeepSkyDetailRecord r;
  EXPECT_TRUE(f.ReadDeepSkyDetails(149, r));
  EXPECT_FALSE(f.ReadDeepSkyDetails(150, r));
}

TEST(StarDetails, KeptBlocksGiveTheFileRecords) {
  // The shipped file, and a copy cut to 300 whole records and a torn one: every record
  // as the file holds it, in a scattered order and again, and none beyond.
  ScratchDir dir;
  std::filesystem::copy_file(test::ShippedData() / "YBSC2.YOT", dir / "YBSC2.YOT");
  Resize(dir / "YBSC2.YOT", 68 * 300 + 30);
  for (const auto& path : {test::ShippedData() / "YBSC2.YOT", dir / "YBSC2.YOT"}) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Integer division drops the torn record: the copy has 20430 bytes, and 20430 / 68 gives 300.
    const int whole = int(bytes.size() / sizeof(StarDetailRecord));
    std::vector<int> order;
    for (int i = -2; i < whole + 3; ++i) order.push_back(i);
    // At 68 bytes a record this offset is exactly 17 x 2^32, so 32-bit arithmetic would wrap to 0
    // and return the first record.
    order.push_back(1 << 30);
    // The fixed seed repeats the same order on each run, so a failure can be reproduced.
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    order.insert(order.end(), order.begin(), order.end());
    StarDetailsFile f;
    ASSERT_TRUE(f.Open(path));
    for (const int i : order) {
      StarDetailRecord r;
      const bool there = i >= 0 && i < whole;
      ASSERT_EQ(f.ReadStarDetails(i, r), there) << path << " record " << i;
      // Comparing bytes relies on the struct having the same layout as the record in the file,
      // with no padding added.
      if (there) ASSERT_EQ(std::memcmp(&r, bytes.data() + std::size_t(i) * sizeof r, sizeof r), 0) << i;
    }
    f.Close();
    StarDetailRecord r;
    // Record 0 was read before, so this also shows that a block kept in memory does not answer
    // after Close.
    EXPECT_FALSE(f.ReadStarDetails(0, r));
  }
}

TEST(Figures, BreaksAtEitherEndDrawNothing) {
  auto point = [](std::uint16_t ra) { FigurePointRecord f; f.Ra = ra; f.Dec = 10; return f; };
  const std::vector<FigurePointRecord> figures = {point(0xFFFF), point(1), point(2), point(0xFFFF), point(3),
                                                  point(0xFFFF)};
  // Segment i runs from point i to point i + 1, and 0xFFFF as right ascension marks a break. Only
  // 1 to 2 joins two real points: entry 2 runs into a break, and entry 5 has no point after it.
  const bool drawn[] = {false, true, false, false, false, false};
  for (std::size_t i = 0; i < figures.size(); ++i) EXPECT_EQ(FigureSegmentDrawn(figures, i), drawn[i]) << i;
}

TEST(DeepSkyMagnitude, UnknownIsShownOnlyWithTheOption) {
  // mag10, option, cull code
  const struct { int mag10; bool option; int code; } cases[] = {
      {200, true, 0}, {200, false, 200}, {45, true, 45}, {0, false, 0}};
  for (const auto& c : cases) EXPECT_EQ(DeepSkyCullCode(std::uint8_t(c.mag10), c.option), c.code) << c.mag10;
  EXPECT_FALSE(DeepSkyMagnitude(200).has_value());
  // The value is in tenths, and the exact comparison needs the division done in long double.
  EXPECT_EQ(*DeepSkyMagnitude(34), 3.4L);
}

TEST(DeepSkyTypes, CodesAndMultipleStars) {
  // code, index in the type table; a digit before STAR is a multiple star
  const struct { const char* code; int index; } cases[] = {
      {"ASTER", 0}, {"GALXY", 5}, {"STAR", 24}, {"2STAR", 24}, {"9STAR", 24},
      {"XSTAR", -1}, {"STARS", -1}, {"12STAR", -1}, {"galxy", -1}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(DeepSkyTypeIndex(c.code), c.index) << c.code;
}

TEST(MemAvailable, ParsedFromMeminfo) {
  EXPECT_EQ(ParseMemAvailableKb("MemTotal:  16000 kB\nMemFree:    1200 kB\nMemAvailable:    8123 kB\n"), 8123);
  // -1 stands for a missing line as well as one without a number, which keeps unknown apart from a
  // true 0.
  EXPECT_EQ(ParseMemAvailableKb("MemTotal:  16000 kB\n"), -1);
  EXPECT_EQ(ParseMemAvailableKb("MemAvailable: x kB\n"), -1);
  // Reads the running system, so it needs a Linux kernel that reports MemAvailable.
  EXPECT_GT(ReadMemAvailableKb(), 0);
}

}  // namespace
}  // namespace yot
