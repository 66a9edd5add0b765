// The catalogue files of the program directory: the whole-file loaders with their
// required record counts, the two random-access detail readers and the common-name list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalog/records.h"

namespace yot {

// File names, as looked up in the program data directory.
inline constexpr const char* kBrightStarFile = "YBSC1.YOT";
inline constexpr const char* kStarDetailFile = "YBSC2.YOT";
inline constexpr const char* kDeepSkyFile = "DEEPSKY1.YOT";
inline constexpr const char* kDeepSkyDetailFile = "DEEPSKY2.YOT";
inline constexpr const char* kMessierFile = "MESSIER.YOT";
inline constexpr const char* kFigureFile = "CONS.YOT";
inline constexpr const char* kBoundaryFile = "BOUNDS.YOT";
inline constexpr const char* kLabelFile = "LABELS.YOT";
inline constexpr const char* kDsNameFile = "DSNAMES.YOT";

// A std::FILE that closes itself.
struct FileCloser {
  void operator()(std::FILE* f) const { if (f) std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for binary reading; nothing for a missing file, a directory
// or a file that cannot be read.
FileHandle OpenForReading(const std::filesystem::path& path);

// Reads exactly count records of sizeof(Record) bytes from the start of the file in one
// block. A shorter file fails; bytes beyond the count are ignored. On failure `out` is
// left empty.
[[nodiscard]] bool LoadRecordBlock(const std::filesystem::path& path, std::size_t recordSize,
                                   std::size_t count, std::vector<std::uint8_t>& out);

template <typename Record>
[[nodiscard]] bool LoadRecords(const std::filesystem::path& path, std::size_t count,
                               std::vector<Record>& out) {
  static_assert(alignof(Record) == 1, "records are byte layouts");
  std::vector<std::uint8_t> bytes;
  out.clear();
  if (!LoadRecordBlock(path, sizeof(Record), count, bytes)) return false;
  out.resize(count);
  std::memcpy(static_cast<void*>(out.data()), bytes.data(), bytes.size());
  return true;
}

// The whole-file loaders; `dir` is the program data directory.
[[nodiscard]] bool LoadBrightStars(const std::filesystem::path& dir, std::vector<StarPositionRecord>& out);
[[nodiscard]] bool LoadDeepSky(const std::filesystem::path& dir, std::vector<DeepSkyPositionRecord>& out);
[[nodiscard]] bool LoadMessier(const std::filesystem::path& dir, std::vector<MessierRecord>& out);
[[nodiscard]] bool LoadFigures(const std::filesystem::path& dir, std::vector<FigurePointRecord>& out);
[[nodiscard]] bool LoadBoundaries(const std::filesystem::path& dir, std::vector<BoundarySegmentRecord>& out);
[[nodiscard]] bool LoadLabels(const std::filesystem::path& dir, std::vector<LabelRecord>& out);

// "DSNAMES.YOT": at most 500 lines; of each line the first 40 characters are the name
// and the next 20 the designation. Never fails: a missing file gives no entries and an
// I/O error ends the reading with what was read so far.
std::vector<DsNameEntry> LoadDsNames(const std::filesystem::path& dir);
std::vector<DsNameEntry> ParseDsNames(std::string_view text);

// "YBSC2.YOT", open for the run; records read on demand, a block at a time, and kept:
// every chart labels the same bright stars again, and a seek and a read for each label
// cost more than drawing it.
class StarDetailsFile {
public:
  // Opens the file; a missing file is not an error, the reader then reports false.
  bool Open(const std::filesystem::path& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // Record i of the file; false when the file is not open or the record cannot be read.
  [[nodiscard]] bool ReadStarDetails(int i, StarDetailRecord& out);

private:
  static constexpr std::size_t kBlockRecords = 128;
  static constexpr std::uint16_t kUnread = 0xFFFF;
  FileHandle file_;
  std::vector<StarDetailRecord> records_;  // one place for each whole record of the file
  std::vector<std::uint16_t> blockRecords_;  // records read of each block, kUnread before its read
};

// "DEEPSKY2.YOT", open for the run, read through a cache of one block of 100 records.
class DeepSkyDetailsFile {
public:
  bool Open(const std::filesystem::path& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // Record i through the block cache. False when the file is not open, the seek fails
  // or the record lies beyond the end of the file (a short final block is accepted).
  [[nodiscard]] bool ReadDeepSkyDetails(int i, DeepSkyDetailRecord& out);
  // Block reads done so far (each miss of the cache is one).
  int BlockReads() const { return blockReads_; }
  int CachedBlock() const { return cachedBlock_; }

private:
  FileHandle file_;
  std::vector<DeepSkyDetailRecord> block_ = std::vector<DeepSkyDetailRecord>(kDeepSkyBlockRecords);
  int cachedBlock_ = -1;
  std::size_t recordsInBlock_ = 0;
  int blockReads_ = 0;
};

// The whole-file catalogues held for the run.
struct CatalogueData {
  std::vector<StarPositionRecord> stars;          // 9110, record i is HR i + 1
  std::vector<DeepSkyPositionRecord> deepSky;     // 10507, by right ascension
  std::vector<MessierRecord> messier;             // 110
  std::vector<FigurePointRecord> figures;         // 1090
  std::vector<BoundarySegmentRecord> boundaries;  // 3507
  std::vector<LabelRecord> labels;                // 275
  std::vector<DsNameEntry> dsNames;               // up to 500
};

// Indexes i of the figure records for which a line is drawn from record i to i + 1.
inline bool FigureSegmentDrawn(const std::vector<FigurePointRecord>& figures, std::size_t i) {
  return i + 1 < figures.size() && !figures[i].IsBreak() && !figures[i + 1].IsBreak();
}

}  // namespace yot
