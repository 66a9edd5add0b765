// Record layouts of the catalogue files and of the SAO and Guide Star Catalog
// databases, with the decoding helpers the chart, the search and the identification
// use. Every record is built from alignment-1 fields, and every field is checked
// against its file offset below, so the structs are the file formats.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/types.h"

namespace yot {

// A 4-byte IEEE single as it lies in a record, little-endian.
class LeSingle {
public:
  constexpr LeSingle() = default;
  LeSingle(float value) { Set(value); }  // NOLINT: implicit by design
  float Get() const { return std::bit_cast<float>(bits_.Get()); }
  void Set(float value) { bits_ = std::bit_cast<std::uint32_t>(value); }
  operator float() const { return Get(); }  // NOLINT: implicit by design

private:
  U32 bits_;
};
static_assert(sizeof(LeSingle) == 4 && alignof(LeSingle) == 1);

// ---------------------------------------------------------------------------
// Record sizes and the counts the whole-file loaders require.
constexpr std::size_t kBrightStarCount = 9110;    // "YBSC1.YOT", record i is HR i + 1
constexpr std::size_t kDeepSkyCount = 10507;      // "DEEPSKY1.YOT"
constexpr std::size_t kMessierCount = 110;        // "MESSIER.YOT"
constexpr std::size_t kFigurePointCount = 1090;   // "CONS.YOT"
constexpr std::size_t kBoundarySegmentCount = 3507;  // "BOUNDS.YOT"
constexpr std::size_t kLabelCount = 275;          // "LABELS.YOT"
constexpr std::size_t kDsNameMax = 500;           // "DSNAMES.YOT", lines kept
constexpr std::size_t kDeepSkyBlockRecords = 100; // "DEEPSKY2.YOT" cache block

// Label records: the constellations, then (after an unused stretch) the bright-star names.
constexpr int kFirstConstellationLabel = 0;
constexpr int kLastConstellationLabel = 88;
constexpr int kFirstStarLabel = 199;
constexpr int kLastStarLabel = 274;

// ---------------------------------------------------------------------------
// "YBSC1.YOT" and "SAO1.YOT": position and brightness, 5 bytes.
//   +0 SkyRa  +2 SkyDec  +4 MagCode
struct StarPositionRecord {
  U16 Ra;
  I16 Dec;
  std::uint8_t Mag = 0;

  SkyPoint Point() const { return SkyPoint{SkyRa(Ra), SkyDec(Dec)}; }
  MagCode Magnitude() const { return MagCode(Mag); }
};

// "YBSC2.YOT": bright-star details, 68 bytes.
//   +0 proper name  +16 designation  +27 HD  +31 SAO  +35 B−V  +39 spectral type
//   +60 proper motion RA  +64 proper motion Dec (arcsec per year, RA as μα·cos δ)
struct StarDetailRecord {
  CountedString<15> ProperName;
  // Characters 1–3 Flamsteed number right-aligned, 4–6 Bayer letter ("Alp"),
  // 7 the Bayer superscript digit (not interpreted), 8–10 constellation.
  CountedString<10> Designation;
  I32 Hd;
  I32 Sao;
  LeSingle BMinusV;
  CountedString<20> SpectralType;
  LeSingle PmRa;
  LeSingle PmDec;
};

// The designation field taken apart; each part is empty when the star has none.
struct StarDesignation {
  std::string flamsteed;      // "58"
  std::string bayer;          // "Alp"
  std::string superscript;    // "1" of "Kap1", or empty
  std::string constellation;  // "Ori"
};
StarDesignation SplitDesignation(std::string_view designation);

// ---------------------------------------------------------------------------
// Deep-sky object class byte.
enum class DeepSkyClass : std::uint8_t {
  Galaxy = 1,
  GlobularCluster = 2,
  OpenCluster = 3,
  BrightNebula = 4,
  PlanetaryNebula = 5,
  Other = 6,
};

constexpr std::uint8_t kUnknownMagnitude10 = 200;

// Magnitude × 10 as stored; nothing for the "unknown" value 200.
inline std::optional<long double> DeepSkyMagnitude(std::uint8_t mag10) {
  if (mag10 >= kUnknownMagnitude10) return std::nullopt;
  return static_cast<long double>(mag10) / 10;
}

// The code compared with round(limit × 10) when culling: 200 is always shown
// (0) with the Unknown Magnitudes option, otherwise it behaves as magnitude 20.
inline int DeepSkyCullCode(std::uint8_t mag10, bool showUnknownMagnitudes) {
  if (mag10 == kUnknownMagnitude10 && showUnknownMagnitudes) return 0;
  return mag10;
}

// "DEEPSKY1.YOT": 6 bytes.  +0 SkyRa  +2 SkyDec  +4 magnitude × 10  +5 class
struct DeepSkyPositionRecord {
  U16 Ra;
  I16 Dec;
  std::uint8_t Mag10 = kUnknownMagnitude10;
  std::uint8_t Class = 0;

  SkyPoint Point() const { return SkyPoint{SkyRa(Ra), SkyDec(Dec)}; }
  std::optional<long double> Magnitude() const { return DeepSkyMagnitude(Mag10); }
  DeepSkyClass ObjectClass() const { return static_cast<DeepSkyClass>(Class); }
};

// The type codes of the details records, in the order their texts are numbered.
constexpr std::string_view kDeepSkyTypeCodes[] = {
    "ASTER", "BRTNB", "CL+NB", "DRKNB", "GALCL", "GALXY", "GLOCL", "GX+DN", "GX+GC",
    "G+C+N", "LMCCN", "LMCDN", "LMCGC", "LMCOC", "NONEX", "OPNCL", "PLNNB", "SNREM",
    "SMCCN", "SMCDN", "SMCGC", "SMCOC", "QUASR", "UVSOB", "STAR"};
constexpr int kDeepSkyTypeCount = 25;
// Index of a type code in kDeepSkyTypeCodes, or −1 for a code that is not one of them.
// A digit followed by "STAR" (a multiple star, "2STAR") is the "STAR" entry.
int DeepSkyTypeIndex(std::string_view code);

constexpr std::int16_t kUnknownSize = -1;
constexpr std::int16_t kUnknownPositionAngle = -1;

// Sizes in arcseconds; nothing when unknown (negative).
inline std::optional<int> SizeArcsec(std::int16_t stored) {
  if (stored < 0) return std::nullopt;
  return stored;
}

// "DEEPSKY2.YOT": deep-sky details, 182 bytes.
//   +0 name  +18 other name  +37 type  +43 major  +45 minor  +47 PA
//   +49 description  +100 class  +111 notes
struct DeepSkyDetailRecord {
  CountedString<17> Name;
  CountedString<18> OtherName;
  CountedString<5> Type;
  I16 MajorSize;      // arcseconds, −1 unknown
  I16 MinorSize;      // arcseconds, −1 unknown
  I16 PositionAngle;  // degrees north through east, −1 unknown
  CountedString<50> Description;
  CountedString<10> Class;
  CountedString<70> Notes;
};

// "MESSIER.YOT": 188 bytes, one per Messier object, loaded whole.
//   +0 SkyRa  +2 SkyDec  +4 magnitude × 10  +5 class  +6 major  +8 minor  +10 PA
//   +12 name  +30 other name  +49 type  +55 description  +106 class  +117 notes
struct MessierRecord {
  U16 Ra;
  I16 Dec;
  std::uint8_t Mag10 = kUnknownMagnitude10;
  std::uint8_t ObjectClassByte = 0;
  I16 MajorSize;
  I16 MinorSize;
  I16 PositionAngle;
  CountedString<17> Name;
  CountedString<18> OtherName;
  CountedString<5> Type;
  CountedString<50> Description;
  CountedString<10> Class;
  CountedString<70> Notes;

  SkyPoint Point() const { return SkyPoint{SkyRa(Ra), SkyDec(Dec)}; }
  std::optional<long double> Magnitude() const { return DeepSkyMagnitude(Mag10); }
  DeepSkyClass ObjectClass() const { return static_cast<DeepSkyClass>(ObjectClassByte); }
};

// "DSNAMES.YOT" in memory: one 62-byte slot a line.
struct DsNameEntry {
  CountedString<40> Name;
  CountedString<20> Designation;
};

// "CONS.YOT": one SkyPoint; a right-ascension word of 0xFFFF is a break.
struct FigurePointRecord {
  U16 Ra;
  I16 Dec;

  static constexpr std::uint16_t kBreak = 0xFFFF;
  bool IsBreak() const { return Ra.Get() == kBreak; }
  SkyPoint Point() const { return SkyPoint{SkyRa(Ra), SkyDec(Dec)}; }
};

// "BOUNDS.YOT": one boundary segment, start and end SkyPoint, 8 bytes.
struct BoundarySegmentRecord {
  U16 StartRa;
  I16 StartDec;
  U16 EndRa;
  I16 EndDec;

  SkyPoint Start() const { return SkyPoint{SkyRa(StartRa), SkyDec(StartDec)}; }
  SkyPoint End() const { return SkyPoint{SkyRa(EndRa), SkyDec(EndDec)}; }
  bool IsEmpty() const { return Start() == End(); }
};

// "LABELS.YOT": SkyPoint then the text, 30 bytes.
struct LabelRecord {
  U16 Ra;
  I16 Dec;
  CountedString<25> Text;

  SkyPoint Point() const { return SkyPoint{SkyRa(Ra), SkyDec(Dec)}; }
};

// "SAO2.YOT": SAO number and spectral type, 8 bytes. SAO 0 means the star has no
// SAO number (the star list also holds stars that the SAO catalogue lacks).
struct SaoDetailRecord {
  I32 Sao;
  CountedString<3> SpectralType;
  bool HasSaoNumber() const { return Sao.Get() > 0; }
};

// A Guide Star Catalog star in memory and in cache files, 11 bytes.
//   +0 SkyRa  +2 SkyDec (integer parts)  +4 magnitude byte = round(10 × mag) + 20
//   +5 star number in the region  +7 RA fraction  +9 Dec fraction (1/10000 unit)
struct GscStarRecord {
  U16 Ra;
  I16 Dec;
  std::uint8_t Mag = 0;
  I16 Number;
  U16 RaFraction;
  I16 DecFraction;

  SkyPoint Point() const { return SkyPoint{SkyRa(Ra), SkyDec(Dec)}; }
  long double RaHours() const {
    return (static_cast<long double>(Ra.Get()) + static_cast<long double>(RaFraction.Get()) / 10000) /
           SkyRa::kPerHour;
  }
  long double DecDegrees() const {
    return (static_cast<long double>(Dec.Get()) + static_cast<long double>(DecFraction.Get()) / 10000) /
           SkyDec::kPerDegree;
  }
  long double Magnitude() const { return 2.0L * Mag / 20 - 2; }
  // The chart plots a catalogue star with code 2 × byte on the MagCode scale.
  MagCode PlotCode() const { return MagCode(static_cast<std::uint8_t>(std::min(255, 2 * Mag))); }
};

// Guide Star Catalog details, 8 bytes, one per star in the same order.
struct GscDetailRecord {
  std::uint8_t PositionError = 0;  // the catalogue's digits without the point, ≤ 255
  std::uint8_t MagnitudeError = 0;
  char Band[2] = {' ', ' '};
  char Plate[4] = {' ', ' ', ' ', ' '};
};

// ---------------------------------------------------------------------------
// The layouts, field by field.
#define YOT_AT(R, F, O) static_assert(offsetof(R, F) == (O), #R "." #F)
static_assert(sizeof(StarPositionRecord) == 5);
YOT_AT(StarPositionRecord, Ra, 0); YOT_AT(StarPositionRecord, Dec, 2); YOT_AT(StarPositionRecord, Mag, 4);

static_assert(sizeof(StarDetailRecord) == 68);
YOT_AT(StarDetailRecord, ProperName, 0); YOT_AT(StarDetailRecord, Designation, 16);
YOT_AT(StarDetailRecord, Hd, 27); YOT_AT(StarDetailRecord, Sao, 31);
YOT_AT(StarDetailRecord, BMinusV, 35); YOT_AT(StarDetailRecord, SpectralType, 39);
YOT_AT(StarDetailRecord, PmRa, 60); YOT_AT(StarDetailRecord, PmDec, 64);

static_assert(sizeof(DeepSkyPositionRecord) == 6);
YOT_AT(DeepSkyPositionRecord, Ra, 0); YOT_AT(DeepSkyPositionRecord, Dec, 2);
YOT_AT(DeepSkyPositionRecord, Mag10, 4); YOT_AT(DeepSkyPositionRecord, Class, 5);

static_assert(sizeof(DeepSkyDetailRecord) == 182);
YOT_AT(DeepSkyDetailRecord, Name, 0); YOT_AT(DeepSkyDetailRecord, OtherName, 18);
YOT_AT(DeepSkyDetailRecord, Type, 37); YOT_AT(DeepSkyDetailRecord, MajorSize, 43);
YOT_AT(DeepSkyDetailRecord, MinorSize, 45); YOT_AT(DeepSkyDetailRecord, PositionAngle, 47);
YOT_AT(DeepSkyDetailRecord, Description, 49); YOT_AT(DeepSkyDetailRecord, Class, 100);
YOT_AT(DeepSkyDetailRecord, Notes, 111);

static_assert(sizeof(MessierRecord) == 188);
YOT_AT(MessierRecord, Ra, 0); YOT_AT(MessierRecord, Dec, 2); YOT_AT(MessierRecord, Mag10, 4);
YOT_AT(MessierRecord, ObjectClassByte, 5); YOT_AT(MessierRecord, MajorSize, 6);
YOT_AT(MessierRecord, MinorSize, 8); YOT_AT(MessierRecord, PositionAngle, 10);
YOT_AT(MessierRecord, Name, 12); YOT_AT(MessierRecord, OtherName, 30); YOT_AT(MessierRecord, Type, 49);
YOT_AT(MessierRecord, Description, 55); YOT_AT(MessierRecord, Class, 106); YOT_AT(MessierRecord, Notes, 117);

static_assert(sizeof(DsNameEntry) == 62);
YOT_AT(DsNameEntry, Name, 0); YOT_AT(DsNameEntry, Designation, 41);

static_assert(sizeof(FigurePointRecord) == 4);
static_assert(sizeof(BoundarySegmentRecord) == 8);
YOT_AT(BoundarySegmentRecord, EndRa, 4); YOT_AT(BoundarySegmentRecord, EndDec, 6);
static_assert(sizeof(LabelRecord) == 30);
YOT_AT(LabelRecord, Text, 4);

static_assert(sizeof(SaoDetailRecord) == 8);
YOT_AT(SaoDetailRecord, SpectralType, 4);

static_assert(sizeof(GscStarRecord) == 11);
YOT_AT(GscStarRecord, Mag, 4); YOT_AT(GscStarRecord, Number, 5);
YOT_AT(GscStarRecord, RaFraction, 7); YOT_AT(GscStarRecord, DecFraction, 9);
static_assert(sizeof(GscDetailRecord) == 8);
YOT_AT(GscDetailRecord, Band, 2); YOT_AT(GscDetailRecord, Plate, 4);
#undef YOT_AT

}  // namespace yot
