/*
 * Serves the stars of one sky region at a time from a ring of memory slots, falling back to the
 * disk cache, then the program's own CD directory, then the catalogue CD. The readers report a
 * GscReadStatus, and FetchGscRegion turns it into a star count, 0 or -1; whether a file was absent
 * or could not be opened decides if the search goes on. Text rows of the catalogue CD are
 * converted once to packed records, and the cache files hold those same records. GscDatabase
 * yields nothing until Enable has given it an index and at least one slot.
 */
#include "catalog/gsc.h"

#include "base/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace yot {

namespace {

// The position is the zone code: 0..11 run from the north pole down to the equator, 12..23 from
// the equator to the south pole. GscZoneCodeForDeclination computes codes in this same order, so
// the two must change together.
constexpr const char* kZoneDirectories[24] = {
    "N8230", "N7500", "N6730", "N6000", "N5230", "N4500", "N3730", "N3000", "N2230", "N1500", "N0730", "N0000",
    "S0000", "S0730", "S1500", "S2230", "S3000", "S3730", "S4500", "S5230", "S6000", "S6730", "S7500", "S8230"};

// Each of the four bound arrays takes two bytes per region, 19074 in all; 9537 codes plus 4 ×
// 19074 gives the 85833 bytes of the index file.
constexpr std::size_t kIndexArrayBytes = 2 * kGscRegionCount;
static_assert(kGscRegionCount + 4 * kIndexArrayBytes == kGscIndexBytes);

// A region file never holds more than a few thousand rows; this bounds what a hostile
// file can make the reader allocate.
constexpr std::uintmax_t kMaxCdFileBytes = 16u << 20;

// The clamp keeps the number to four digits, so it fits the buffer; region 17 gives "0017".
std::string RegionFileStem(int region) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04d", std::clamp(region, 0, 9999));
  return buf;
}

std::string Lower(std::string s) {
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Opens a file for reading and says why it did not open. A directory or a file that
// cannot be read is an open error; a missing file or directory is "not found".
GscReadStatus OpenRegionFile(const std::filesystem::path& path, FileHandle& out) {
  // A missing path may show up in the error code, in the file type or in both, so both are looked
  // at.
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) {
    return (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
               ? GscReadStatus::OpenError
               : GscReadStatus::NotFound;
  }
  if (status.type() != std::filesystem::file_type::regular) return GscReadStatus::OpenError;
  // Cleared so that an old value is not taken for the reason of this failure. The file can vanish
  // after the status call, which is why "not found" is tested for a second time.
  errno = 0;
  out.reset(std::fopen(path.c_str(), "rb"));
  if (!out) return (errno == ENOENT || errno == ENOTDIR) ? GscReadStatus::NotFound : GscReadStatus::OpenError;
  return GscReadStatus::Ok;
}

// A copy of the CD on a case-sensitive file system may carry the names in lower case.
GscReadStatus OpenCdFile(const std::filesystem::path& root, int zoneCode, int region, FileHandle& out) {
  GscReadStatus s = OpenRegionFile(GscCdFile(root, zoneCode, region), out);
  // Only a missing file leads to the lower-case names. An open error is passed on at once, so that
  // it is not hidden by a "not found" from the second attempt.
  if (s != GscReadStatus::NotFound) return s;
  std::filesystem::path lower = root / "gsc" / Lower(std::string(GscZoneDirectory(zoneCode))) /
                                (RegionFileStem(region) + ".gsc");
  return OpenRegionFile(lower, out);
}

// The digits of a fixed-format number with the blanks and the decimal point skipped;
// false when the field holds anything else or no digit.
bool FieldDigits(std::string_view field, std::int64_t& value) {
  // The decimal point leaves no trace in the result, so the caller must know how many decimals the
  // column has: "12.34" gives 1234. On failure value is left as it was.
  bool negative = false, any = false;
  std::int64_t v = 0;
  for (char c : field) {
    if (c == ' ' || c == '.') continue;
    // A sign counts only before the first digit; a later one fails the digit test below and
    // refuses the field.
    if (c == '-' && !any) { negative = true; continue; }
    if (c == '+' && !any) continue;
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    any = true;
    // Tested after each digit, so v × 10 stays far below the 64-bit limit however long the field
    // is.
    if (v > (std::int64_t(1) << 40)) return false;
  }
  if (!any) return false;
  value = negative ? -v : v;
  return true;
}

// The same with the last digit rounded away (half away from zero).
bool FieldRounded(std::string_view field, std::int64_t& value) {
  std::int64_t v = 0;
  if (!FieldDigits(field, v)) return false;
  // Integer division cuts toward zero, so a negative number is rounded by its magnitude: 12345
  // gives 1235 and -12345 gives -1235.
  value = v >= 0 ? (v + 5) / 10 : -((-v + 5) / 10);
  return true;
}

// Columns first..last of a 45-byte record, counted from 1.
std::string_view Cols(const std::uint8_t* rec, int first, int last) {
  // The view points into the record and copies nothing, so it lives only as long as the file's
  // bytes. Columns 1..5 are rec[0] to rec[4].
  return std::string_view(reinterpret_cast<const char*>(rec) + first - 1, std::size_t(last - first + 1));
}

bool ReadExactly(std::FILE* f, void* out, std::size_t bytes) {
  // A region without stars asks for zero bytes, and the data pointer of its empty vector may be
  // null, so fread is not called then.
  return bytes == 0 || std::fread(out, 1, bytes, f) == bytes;
}

constexpr char kCacheNotice[] =
    "Guide Star Catalog 1.1 region, copied from the catalogue CD-ROM. The catalogue is a product of the "
    "Space Telescope Science Institute, operated by AURA for NASA.";
// sizeof counts the closing zero of the literal, so the text plus the two bytes that
// WriteGscCacheRegion puts behind it needs sizeof + 1.
static_assert(sizeof kCacheNotice + 1 <= kGscCacheHeaderBytes);

// Whether two directory paths name the same directory ("gsc/" and "gsc" do).
bool SameDirectory(const std::filesystem::path& a, const std::filesystem::path& b) {
  // weakly_canonical resolves links and relative parts even when the tail of the path does not
  // exist. If it fails, the path is tidied as text only. The root "/" keeps its slash because of
  // the size test.
  auto normal = [](const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path n = std::filesystem::weakly_canonical(p, ec);
    if (ec) n = p.lexically_normal();
    std::string s = n.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  return normal(a) == normal(b);
}

}  // namespace

std::string_view GscZoneDirectory(int code) {
  if (code < 0 || code > 23) return {};
  return kZoneDirectories[code];
}

bool LoadGscRegionIndex(const std::filesystem::path& path, GscRegionIndex& out) {
  // Emptied first, so that after any failure Loaded() is false and no earlier index is left in
  // use.
  out = GscRegionIndex{};
  std::vector<std::uint8_t> bytes;
  if (!LoadRecordBlock(path, kGscIndexBytes, 1, bytes)) return false;
  GscRegionIndex index;
  index.zoneCode.assign(bytes.begin(), bytes.begin() + kGscRegionCount);
  // A zone code outside the table would name no directory.
  if (std::any_of(index.zoneCode.begin(), index.zoneCode.end(), [](std::uint8_t c) { return c > 23; }))
    return false;
  // The arrays follow one another whole: low right ascension, high right ascension, low
  // declination, high declination. The high right ascension of region 2 (n = 1) thus lies at byte
  // 9537 + 19074 + 2 = 28613.
  const std::uint8_t* p = bytes.data() + kGscRegionCount;
  index.raLow.resize(kGscRegionCount);
  index.raHigh.resize(kGscRegionCount);
  index.decLow.resize(kGscRegionCount);
  index.decHigh.resize(kGscRegionCount);
  for (int n = 0; n < kGscRegionCount; ++n) {
    index.raLow[n] = ReadU16(p + 2 * n);
    index.raHigh[n] = ReadU16(p + kIndexArrayBytes + 2 * n);
    index.decLow[n] = ReadI16(p + 2 * kIndexArrayBytes + 2 * n);
    index.decHigh[n] = ReadI16(p + 3 * kIndexArrayBytes + 2 * n);
  }
  out = std::move(index);
  return true;
}

// The inverse of LoadGscRegionIndex, with the same offsets. Loaded() looks at zoneCode alone, so
// the caller must have filled the four bound arrays to the same length. An index that is not
// loaded gives a block of zeros of full size.
std::vector<std::uint8_t> EncodeGscRegionIndex(const GscRegionIndex& index) {
  std::vector<std::uint8_t> bytes(kGscIndexBytes, 0);
  if (!index.Loaded()) return bytes;
  std::copy(index.zoneCode.begin(), index.zoneCode.end(), bytes.begin());
  std::uint8_t* p = bytes.data() + kGscRegionCount;
  for (int n = 0; n < kGscRegionCount; ++n) {
    WriteU16(p + 2 * n, index.raLow[n]);
    WriteU16(p + kIndexArrayBytes + 2 * n, index.raHigh[n]);
    WriteU16(p + 2 * kIndexArrayBytes + 2 * n, static_cast<std::uint16_t>(index.decLow[n]));
    WriteU16(p + 3 * kIndexArrayBytes + 2 * n, static_cast<std::uint16_t>(index.decHigh[n]));
  }
  return bytes;
}

std::filesystem::path GscCdFile(const std::filesystem::path& cdRoot, int zoneCode, int region) {
  return cdRoot / "GSC" / std::string(GscZoneDirectory(zoneCode)) / (RegionFileStem(region) + ".GSC");
}

// Serves the disk cache and the program's own CD alike, since both share one layout: zone
// directory, then the four-digit region number.
std::filesystem::path GscCacheFile(const std::filesystem::path& dir, int zoneCode, int region) {
  return dir / std::string(GscZoneDirectory(zoneCode)) / (RegionFileStem(region) + ".YOT");
}

int GscCodeLimit(long double magLimit) {
  // In the unit of the magnitude byte, which is tenths of a magnitude plus 20: a limit of 14.5
  // gives 165. Limits below 10 count as 10, so 8 gives 120.
  return static_cast<int>(std::lround((std::max(magLimit, 10.0L) + 2) * 10));
}

GscReadStatus ReadGscCdRegionFrom(std::FILE* f, int codeLimit, GscRegionStars& out);

GscReadStatus ReadGscCdRegion(const std::filesystem::path& file, int codeLimit, GscRegionStars& out) {
  FileHandle f;
  GscReadStatus s = OpenRegionFile(file, f);
  if (s != GscReadStatus::Ok) return s;
  return ReadGscCdRegionFrom(f.get(), codeLimit, out);
}

// Takes an open file, so that one opened under its lower-case name can be parsed too. It reads
// from the current position to the end and leaves closing to the caller. On failure out stays
// empty.
GscReadStatus ReadGscCdRegionFrom(std::FILE* f, int codeLimit, GscRegionStars& out) {
  out = GscRegionStars{};
  std::vector<std::uint8_t> bytes;
  std::uint8_t buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    bytes.insert(bytes.end(), buf, buf + n);
    // Checked after each block, so memory goes past the bound by one 64 KiB buffer at most.
    if (bytes.size() > kMaxCdFileBytes) return GscReadStatus::BadFile;
  }
  // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
  if (std::ferror(f)) return GscReadStatus::BadFile;
  // Bytes after the last full record are dropped by the division. Records count from 0, so the row
  // count in record 71 starts at byte 3195, and more than 71 records must be there before it is
  // read.
  const std::size_t records = bytes.size() / kGscCdRecordBytes;
  if (records <= std::size_t(kGscCdRowCountRecord)) return GscReadStatus::BadFile;
  auto record = [&](std::size_t r) { return bytes.data() + r * kGscCdRecordBytes; };
  std::int64_t rows = 0;
  if (!FieldDigits(Cols(record(kGscCdRowCountRecord), 31, 35), rows) || rows < 0) return GscReadStatus::BadFile;
  // This keeps every record the loop below reads inside the buffer: 100 rows need at least 292
  // records.
  if (std::size_t(kGscCdFirstRowRecord) + std::size_t(rows) > records) return GscReadStatus::BadFile;

  GscRegionStars region;
  bool havePrevious = false;
  std::int64_t previousNumber = 0;
  // Stopping at the star limit still counts as success, and it keeps the region within what
  // ReadGscCacheRegion accepts.
  for (std::int64_t r = 0; r < rows && region.stars.size() < std::size_t(kGscMaxStarsPerRegion); ++r) {
    const std::uint8_t* rec = record(std::size_t(kGscCdFirstRowRecord + r));
    if (Cols(rec, 40, 40) != "0") continue;  // non-stellar entries are not stars
    std::int64_t number = 0, mag = 0, ra = 0, dec = 0, posErr = 0, magErr = 0;
    // A stellar row with one unreadable field refuses the whole region, even if the row would be
    // dropped below as a repeat or as too faint.
    if (!FieldDigits(Cols(rec, 1, 5), number) || !FieldRounded(Cols(rec, 29, 33), mag) ||
        !FieldRounded(Cols(rec, 6, 14), ra) || !FieldRounded(Cols(rec, 15, 23), dec) ||
        !FieldDigits(Cols(rec, 24, 28), posErr) || !FieldDigits(Cols(rec, 34, 37), magErr))
      return GscReadStatus::BadFile;
    // One star seen on several plates is kept once, from its first row.
    if (havePrevious && number == previousNumber) continue;
    // Remembered before the magnitude test, so a star whose first row is too faint is dropped
    // altogether instead of coming back through its second row. Only the last number is kept, so
    // the rows of one star must follow each other.
    havePrevious = true;
    previousNumber = number;
    // mag is in tenths here: "09.87" becomes 987, is rounded to 99 and gives the byte 119.
    const std::int64_t magByte = mag + 20;
    if (magByte > codeLimit) continue;
    if (ra < 0 || ra > 3600000 || dec < -900000 || dec > 900000 || number < -32768 || number > 32767)
      return GscReadStatus::BadFile;
    // Degrees × 10^4: × 182 gives right-ascension units × 10^4, × 364 declination units × 10^4.
    const std::int64_t raScaled = ra * 182, decScaled = dec * 364;
    GscStarRecord s;
    s.Ra = static_cast<std::uint16_t>((raScaled / 10000) % SkyRa::kFullTurn);
    s.RaFraction = static_cast<std::uint16_t>(raScaled % 10000);
    s.Dec = static_cast<std::int16_t>(decScaled / 10000);
    s.DecFraction = static_cast<std::int16_t>(decScaled % 10000);
    s.Mag = static_cast<std::uint8_t>(std::clamp<std::int64_t>(magByte, 0, 255));
    s.Number = static_cast<std::int16_t>(number);
    GscDetailRecord d;
    d.PositionError = static_cast<std::uint8_t>(std::clamp<std::int64_t>(posErr, 0, 255));
    d.MagnitudeError = static_cast<std::uint8_t>(std::clamp<std::int64_t>(magErr, 0, 255));
    // Columns 38..39 and 41..44 are copied as raw characters, without a closing zero.
    std::memcpy(d.Band, rec + 37, 2);
    std::memcpy(d.Plate, rec + 40, 4);
    region.stars.push_back(s);
    region.details.push_back(d);
  }
  // Handed over only when complete; stars[i] and details[i] describe the same star.
  out = std::move(region);
  return GscReadStatus::Ok;
}

GscReadStatus ReadGscCacheRegion(const std::filesystem::path& file, GscRegionStars& out) {
  out = GscRegionStars{};
  FileHandle f;
  GscReadStatus s = OpenRegionFile(file, f);
  if (s != GscReadStatus::Ok) return s;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size < kGscCacheHeaderBytes) return GscReadStatus::BadFile;
  // The file stores no count; it follows from the size, which is why both arrays must have the
  // same length. The bound is tested before anything is allocated.
  const std::uintmax_t count = (size - kGscCacheHeaderBytes) / (sizeof(GscStarRecord) + sizeof(GscDetailRecord));
  if (count > std::uintmax_t(kGscMaxStarsPerRegion)) return GscReadStatus::BadFile;
  std::uint8_t header[kGscCacheHeaderBytes];
  GscRegionStars region;
  region.stars.resize(count);
  region.details.resize(count);
  // The order is the one WriteGscCacheRegion uses: header, all stars, then all details. The
  // records are read as raw bytes, so a change to their layout changes the file format.
  if (!ReadExactly(f.get(), header, sizeof header) ||
      !ReadExactly(f.get(), region.stars.data(), count * sizeof(GscStarRecord)) ||
      !ReadExactly(f.get(), region.details.data(), count * sizeof(GscDetailRecord)))
    return GscReadStatus::BadFile;
  out = std::move(region);
  return GscReadStatus::Ok;
}

bool WriteGscCacheRegion(const std::filesystem::path& file, const GscRegionStars& region) {
  // With unequal lengths the reader would work out a wrong count from the file size and split
  // stars from details at the wrong place.
  if (region.stars.size() != region.details.size()) return false;
  std::error_code ec;
  const std::filesystem::path dir = file.parent_path();
  if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    if (ec) return false;
  }
  std::uint8_t header[kGscCacheHeaderBytes] = {};
  std::memcpy(header, kCacheNotice, sizeof kCacheNotice - 1);
  header[sizeof kCacheNotice - 1] = 0x1A;
  header[sizeof kCacheNotice] = 0x00;
  const std::size_t n = region.stars.size();
  std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(region.stars.data()), n * sizeof(GscStarRecord));
  bytes.append(reinterpret_cast<const char*>(region.details.data()), n * sizeof(GscDetailRecord));
  // Whole or not at all: an incomplete region is never left behind for the next start.
  return WriteFileAtomically(file.string(), bytes);
}

GscRangeField CheckGscRange(long double raFromHours, long double raToHours, long double decFromDegrees,
                            long double decToDegrees) {
  // The tests are written as negated ranges so that a NaN, for which every comparison is false, is
  // refused too.
  if (!(raFromHours >= 0 && raFromHours <= 24)) return GscRangeField::RaFrom;
  // The end must lie above the start, so a range across 0 h, such as 23 to 1, is refused and has
  // to be given as two.
  if (!(raToHours >= 0 && raToHours <= 24 && raToHours > raFromHours)) return GscRangeField::RaTo;
  if (!(decFromDegrees >= -90 && decFromDegrees <= 90)) return GscRangeField::DecFrom;
  if (!(decToDegrees >= -90 && decToDegrees <= 90 && decToDegrees > decFromDegrees)) return GscRangeField::DecTo;
  return GscRangeField::None;
}

// ---------------------------------------------------------------------------
void GscDatabase::Enable(GscRegionIndex index, int slots) {
  index_ = std::move(index);
  AllocateSlots(slots);
}

void GscDatabase::ResizeCache(int slots) {
  // An unchanged count keeps the regions in memory; any other count drops them all.
  if (slots == SlotCount()) return;
  AllocateSlots(slots);
}

void GscDatabase::AllocateSlots(int slots) {
  // A negative count becomes 0, which leaves Enabled() false. Spans handed out earlier are no
  // longer valid after this.
  slots_.assign(static_cast<std::size_t>(std::max(0, slots)), Slot{});
  for (Slot& s : slots_) {
    s.data.stars.reserve(kGscMaxStarsPerRegion);
    s.data.details.reserve(kGscMaxStarsPerRegion);
  }
  nextSlot_ = 0;
  lastSlot_ = 0;
}

std::span<const GscStarRecord> GscDatabase::SlotStars(int slot) const {
  // Slots count from 1, so 0 can mean "none". The span points into the slot and holds until that
  // slot is refilled or the slots are allocated again.
  if (slot < 1 || slot > SlotCount() || slots_[slot - 1].region == 0) return {};
  return slots_[slot - 1].data.stars;
}

std::span<const GscDetailRecord> GscDatabase::SlotDetails(int slot) const {
  if (slot < 1 || slot > SlotCount() || slots_[slot - 1].region == 0) return {};
  return slots_[slot - 1].data.details;
}

int GscDatabase::FetchGscRegion(int region, long double magLimit, SettingsRecord& settings, const GscPaths& paths) {
  if (!Enabled() || region < 1 || region > kGscRegionCount) return 0;
  // Used only when parsing the catalogue CD; cache files come back with the stars they were
  // written with.
  const int codeLimit = GscCodeLimit(magLimit);
  for (int i = 0; i < SlotCount(); ++i) {
    if (slots_[i].region == region) {
      lastSlot_ = i + 1;
      return static_cast<int>(slots_[i].data.stars.size());
    }
  }
  // The oldest filled slot goes first: with three slots the order is 0, 1, 2, 0. Enabled()
  // guarantees at least one slot, so the remainder never divides by zero. The slot is emptied
  // before any file is opened, so a failed fetch cannot leave old stars behind as if they were
  // current.
  const int index = nextSlot_;
  nextSlot_ = (nextSlot_ + 1) % SlotCount();
  Slot& slot = slots_[index];
  slot.region = 0;
  slot.data.stars.clear();
  slot.data.details.clear();
  lastSlot_ = 0;
  const int zone = index_.zoneCode[std::size_t(region - 1)];

  // Every successful source ends here. A region without stars returns 0 like a failure, but it
  // keeps its slot and sets lastSlot_, which is how ReadGscRegions tells the two apart.
  auto loaded = [&](GscRegionStars&& data) {
    slot.data = std::move(data);
    slot.region = region;
    lastSlot_ = index + 1;
    return static_cast<int>(slot.data.stars.size());
  };

  GscRegionStars data;
  if (!paths.cacheDir.empty()) {
    ++fileOpens_;
    // An absent or unopenable cache file lets the search go on to the CDs; a damaged one ends it
    // with 0.
    GscReadStatus s = ReadGscCacheRegion(GscCacheFile(paths.cacheDir, zone, region), data);
    if (s == GscReadStatus::Ok) return loaded(std::move(data));
    if (s == GscReadStatus::BadFile) return 0;
  }
  bool fromCd = false;
  // A region missing from the program's own CD is looked for on the catalogue's CD when
  // that source is on too, so that a user with both switched on still gets the region.
  if (settings.GscUseOwnCd && !paths.ownCdDir.empty()) {
    ++fileOpens_;
    GscReadStatus s = ReadGscCacheRegion(GscCacheFile(paths.ownCdDir, zone, region), data);
    if (s == GscReadStatus::OpenError) {
      // Switched off so that the next fetch does not run into the same error; -1 tells the caller
      // to stop.
      settings.GscUseOwnCd = false;
      return -1;
    }
    if (s == GscReadStatus::BadFile) return 0;
    fromCd = s == GscReadStatus::Ok;
  }
  if (!fromCd && settings.GscUseStsciCd) {
    ++fileOpens_;
    FileHandle f;
    // An empty root counts as "not found", so the source stays switched on and the result is 0,
    // not an error.
    GscReadStatus s = paths.cdRoot.empty() ? GscReadStatus::NotFound : OpenCdFile(paths.cdRoot, zone, region, f);
    if (s == GscReadStatus::OpenError) {
      settings.GscUseStsciCd = false;
      return -1;
    }
    if (s == GscReadStatus::Ok) s = ReadGscCdRegionFrom(f.get(), codeLimit, data);
    if (s != GscReadStatus::Ok) return 0;
    fromCd = true;
  }
  if (!fromCd) return 0;
  // The copy must be written before loaded() moves the data away. When both directories are the
  // same one, nothing is written among the program's own region files.
  if (settings.GscCacheToDisk && !paths.cacheDir.empty() && !SameDirectory(paths.cacheDir, paths.ownCdDir)) {
    // A failed write leaves no file; the region is still shown from memory.
    (void)WriteGscCacheRegion(GscCacheFile(paths.cacheDir, zone, region), data);
  }
  return loaded(std::move(data));
}

GscStarDetailsResult GscDatabase::GscStarDetails(int region, int starNumber, SettingsRecord& settings,
                                                 const GscPaths& paths) {
  GscStarDetailsResult result;
  // Covers a missing region, an empty one and an error alike; found stays false. The fetch may
  // also switch a source off in settings.
  if (FetchGscRegion(region, settings.GscMagLimit, settings, paths) <= 0) return result;
  auto stars = SlotStars(lastSlot_);
  auto details = SlotDetails(lastSlot_);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (stars[i].Number.Get() != starNumber) continue;
    result.found = true;
    result.raHours = stars[i].RaHours();
    result.decDegrees = stars[i].DecDegrees();
    result.magnitude = stars[i].Magnitude();
    result.detail = details[i];
    break;
  }
  return result;
}

// The stored units are turned into hours and degrees first. The ends count as inside, so a region
// from 1 h to 2 h overlaps a range that starts at 2 h. The region number must be valid and the
// index loaded; neither is tested here.
bool GscDatabase::RegionOverlaps(int region, long double raFromHours, long double raToHours,
                                 long double decFromDegrees, long double decToDegrees) const {
  const std::size_t n = std::size_t(region - 1);
  const long double raLow = index_.raLow[n] / (long double)SkyRa::kPerHour;
  const long double raHigh = index_.raHigh[n] / (long double)SkyRa::kPerHour;
  const long double decLow = index_.decLow[n] / (long double)SkyDec::kPerDegree;
  const long double decHigh = index_.decHigh[n] / (long double)SkyDec::kPerDegree;
  return raHigh >= raFromHours && raLow <= raToHours && decHigh >= decFromDegrees && decLow <= decToDegrees;
}

bool GscDatabase::ReadGscRegions(long double raFromHours, long double raToHours, long double decFromDegrees,
                                 long double decToDegrees, GscSource source, SettingsRecord& settings,
                                 const GscPaths& paths, const std::function<void(int)>& progress) {
  if (!Enabled() || CheckGscRange(raFromHours, raToHours, decFromDegrees, decToDegrees) != GscRangeField::None)
    return false;
  // FetchGscRegion takes its sources from settings, so they are changed for the time of the loop,
  // with just the chosen CD switched on. The loop leaves by break, not return, so that the values
  // are put back, including a source that an open error switched off.
  const Flag cacheToDisk = settings.GscCacheToDisk, ownCd = settings.GscUseOwnCd, stsciCd = settings.GscUseStsciCd;
  settings.GscCacheToDisk = true;
  settings.GscUseOwnCd = source == GscSource::OwnCd;
  settings.GscUseStsciCd = source == GscSource::CatalogueCd;
  bool ok = true;
  for (int n = 1; n <= kGscRegionCount && ok; ++n) {
    if (!RegionOverlaps(n, raFromHours, raToHours, decFromDegrees, decToDegrees)) continue;
    if (progress) progress(n);
    // Only -1 stops the run; a region that is not available gives 0 and is passed over.
    if (FetchGscRegion(n, settings.GscMagLimit, settings, paths) == -1) {
      ok = false;
      break;
    }
    // A region already in memory is not fetched again, so it is not written on the way:
    // it is written here, so that the whole range the user asked for is on disk.
    const std::filesystem::path file = GscCacheFile(paths.cacheDir, index_.zoneCode[std::size_t(n - 1)], n);
    std::error_code ec;
    // lastSlot_ is 0 after a failed fetch, so nothing is written then. The test for an existing
    // file avoids writing again what the fetch has just saved.
    if (lastSlot_ > 0 && !paths.cacheDir.empty() && !SameDirectory(paths.cacheDir, paths.ownCdDir) &&
        !std::filesystem::exists(file, ec))
      (void)WriteGscCacheRegion(file, slots_[std::size_t(lastSlot_ - 1)].data);
  }
  settings.GscCacheToDisk = cacheToDisk;
  settings.GscUseOwnCd = ownCd;
  settings.GscUseStsciCd = stsciCd;
  return ok;
}

void GscDatabase::PurgeGscRegions(long double raFromHours, long double raToHours, long double decFromDegrees,
                                  long double decToDegrees, const GscPaths& paths,
                                  const std::function<void(int)>& progress) {
  // Needs the index but no memory slots, and leaves regions already in memory alone.
  if (!index_.Loaded() || paths.cacheDir.empty()) return;
  for (int n = 1; n <= kGscRegionCount; ++n) {
    if (!RegionOverlaps(n, raFromHours, raToHours, decFromDegrees, decToDegrees)) continue;
    std::error_code ec;
    // The error code keeps a file that is absent or cannot be removed from throwing; the loop goes
    // on, and progress hears the number either way.
    std::filesystem::remove(GscCacheFile(paths.cacheDir, index_.zoneCode[std::size_t(n - 1)], n), ec);
    if (progress) progress(n);
  }
}

}  // namespace yot
