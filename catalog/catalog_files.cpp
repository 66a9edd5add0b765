/*
 * Reads the catalogue files in three ways: whole blocks of a fixed record count, a text list of
 * names, and single detail records fetched on demand. Each way starts at OpenForReading, whose
 * null handle stands for a file that cannot be used. The two detail readers keep what they read in
 * blocks and must be opened before a record is asked for; until then a read returns false.
 */
#include "catalog/catalog_files.h"

#include <algorithm>
#include <system_error>

namespace yot {

// The error_code overload turns a failed status query into a plain false instead of an exception.
// The check comes first because fopen can succeed on a directory on some platforms.
FileHandle OpenForReading(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  return FileHandle(std::fopen(path.c_str(), "rb"));
}

bool LoadRecordBlock(const std::filesystem::path& path, std::size_t recordSize, std::size_t count,
                     std::vector<std::uint8_t>& out) {
  out.clear();
  FileHandle f = OpenForReading(path);
  if (!f) return false;
  // Filled apart from the result, so that a short read leaves the caller's vector empty and not
  // half filled.
  std::vector<std::uint8_t> block(recordSize * count);
  if (std::fread(block.data(), 1, block.size(), f.get()) != block.size()) return false;
  out = std::move(block);
  return true;
}

// The count is a requirement, not a limit: a file one record short loads nothing at all. The
// loaders below work the same way.
bool LoadBrightStars(const std::filesystem::path& dir, std::vector<StarPositionRecord>& out) {
  return LoadRecords(dir / kBrightStarFile, kBrightStarCount, out);
}
bool LoadDeepSky(const std::filesystem::path& dir, std::vector<DeepSkyPositionRecord>& out) {
  return LoadRecords(dir / kDeepSkyFile, kDeepSkyCount, out);
}
bool LoadMessier(const std::filesystem::path& dir, std::vector<MessierRecord>& out) {
  return LoadRecords(dir / kMessierFile, kMessierCount, out);
}
bool LoadFigures(const std::filesystem::path& dir, std::vector<FigurePointRecord>& out) {
  return LoadRecords(dir / kFigureFile, kFigurePointCount, out);
}
bool LoadBoundaries(const std::filesystem::path& dir, std::vector<BoundarySegmentRecord>& out) {
  return LoadRecords(dir / kBoundaryFile, kBoundarySegmentCount, out);
}
bool LoadLabels(const std::filesystem::path& dir, std::vector<LabelRecord>& out) {
  return LoadRecords(dir / kLabelFile, kLabelCount, out);
}

namespace {

// Trailing blanks are padding of the fixed columns, not part of the name.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<DsNameEntry> ParseDsNames(std::string_view text) {
  std::vector<DsNameEntry> entries;
  std::size_t pos = 0;
  // Blank lines add no entry, so they do not count towards the limit.
  while (pos < text.size() && entries.size() < kDsNameMax) {
    std::size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // A last line without a newline is still taken, and the position then moves to the end of the
    // text to stop the loop.
    pos = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (TrimRight(line).empty()) continue;  // a blank line names nothing
    DsNameEntry e;
    e.Name.AssignClean(TrimRight(line.substr(0, 40)));
    // The length test is needed because substr throws when its start lies beyond the end. A line
    // of 45 characters gives a designation of 5, one of 30 gives an empty one.
    e.Designation.AssignClean(TrimRight(line.size() > 40 ? line.substr(40, 20) : std::string_view()));
    entries.push_back(e);
  }
  return entries;
}

std::vector<DsNameEntry> LoadDsNames(const std::filesystem::path& dir) {
  FileHandle f = OpenForReading(dir / kDsNameFile);
  if (!f) return {};
  // 500 lines of the longest useful form are far below this; the rest of an
  // oversized file is never needed.
  constexpr std::size_t kMaxBytes = 1 << 20;
  // Read in pieces: the file is a few kilobytes, and a buffer of the whole limit would be
  // cleared for nothing.
  std::string text;
  std::size_t n = 0;
  // The pieces double from 16384 and the last is cut to the room left: after six of them 1032192
  // bytes are held, so the seventh is 16384 and reaches the limit exactly.
  for (std::size_t piece = 16384; n < kMaxBytes; piece = std::min(piece * 2, kMaxBytes - n)) {
    text.resize(n + piece);
    const std::size_t got = std::fread(text.data() + n, 1, piece, f.get());
    n += got;
    if (got < piece) break;
  }
  // Drops the unfilled tail of the last piece, which would otherwise be parsed as zero characters.
  text.resize(n);
  if (n == kMaxBytes) {
    // Keep whole lines only.
    std::size_t last = text.rfind('\n');
    text.resize(last == std::string::npos ? 0 : last + 1);
  }
  return ParseDsNames(text);
}

// ---------------------------------------------------------------------------
bool StarDetailsFile::Open(const std::filesystem::path& path) {
  Close();
  file_ = OpenForReading(path);
  if (!file_) return false;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The division leaves out an incomplete record at the end; a size that cannot be found counts as
  // no records.
  const std::size_t count = ec ? 0 : std::size_t(size / sizeof(StarDetailRecord));
  records_.resize(count);
  // Rounded up so that a short last block has its entry: 300 records need (300 + 127) / 128 = 3
  // blocks.
  blockRecords_.assign((count + kBlockRecords - 1) / kBlockRecords, kUnread);
  return true;
}

void StarDetailsFile::Close() {
  file_.reset();
  records_.clear();
  blockRecords_.clear();
}

bool StarDetailsFile::ReadStarDetails(int i, StarDetailRecord& out) {
  if (!file_ || i < 0 || std::size_t(i) >= records_.size()) return false;
  // Record 300 lies in block 2, which starts at record 256; in a file of 310 records that block
  // reads 54.
  const std::size_t block = std::size_t(i) / kBlockRecords, first = block * kBlockRecords;
  if (blockRecords_[block] == kUnread) {
    const std::size_t wanted = std::min(kBlockRecords, records_.size() - first);
    if (std::fseek(file_.get(), long(first * sizeof(StarDetailRecord)), SEEK_SET) != 0) return false;
    const std::size_t got = std::fread(&records_[first], sizeof(StarDetailRecord), wanted, file_.get());
    // A failed read is tried again on the next request; an end of file reached early
    // (a file cut short since it was opened) keeps what was there.
    const bool failed = std::ferror(file_.get()) != 0;
    // Clears the sticky error and end-of-file flags, so that the next block's read is judged by
    // its own result. It must follow the ferror test.
    std::clearerr(file_.get());
    if (failed) return false;
    blockRecords_[block] = std::uint16_t(got);
  }
  if (std::size_t(i) - first >= blockRecords_[block]) return false;
  out = records_[std::size_t(i)];
  return true;
}

bool DeepSkyDetailsFile::Open(const std::filesystem::path& path) {
  file_ = OpenForReading(path);
  // The cached block belongs to the file open before, so it is forgotten even when the new one
  // fails to open. The count of block reads runs on.
  cachedBlock_ = -1;
  recordsInBlock_ = 0;
  return IsOpen();
}

void DeepSkyDetailsFile::Close() {
  file_.reset();
  cachedBlock_ = -1;
  recordsInBlock_ = 0;
}

bool DeepSkyDetailsFile::ReadDeepSkyDetails(int i, DeepSkyDetailRecord& out) {
  if (!file_ || i < 0) return false;
  const int block = i / int(kDeepSkyBlockRecords);
  if (block != cachedBlock_) {
    // Forgotten before the seek, so that a failed seek leaves no block marked as held and the next
    // request tries again.
    cachedBlock_ = -1;
    recordsInBlock_ = 0;
    const long offset = long(block) * long(kDeepSkyBlockRecords) * long(sizeof(DeepSkyDetailRecord));
    if (std::fseek(file_.get(), offset, SEEK_SET) != 0) return false;
    ++blockReads_;
    recordsInBlock_ = std::fread(block_.data(), sizeof(DeepSkyDetailRecord), kDeepSkyBlockRecords, file_.get());
    std::clearerr(file_.get());
    cachedBlock_ = block;
  }
  // A record past the end of the file was never read: it is not there.
  const std::size_t k = static_cast<std::size_t>(i) % kDeepSkyBlockRecords;
  if (k >= recordsInBlock_) return false;
  out = block_[k];
  return true;
}

}  // namespace yot
