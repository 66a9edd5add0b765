// The settings record: everything the user can set, 7938 bytes, saved byte for byte
// as the configuration file. The layout below is the file format; every field is
// checked against its offset at compile time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/types.h"

namespace yot {

using Byte = std::uint8_t;
using Char = char;

// One orbit slot of the settings record, 107 bytes.
struct OrbitElements {
// The list is written once and expanded twice, first to declare the members and later to check
// their offsets. Offsets count from the start of a slot, and each must equal the previous offset
// plus the previous size: Name starts at 2 and takes 41 bytes, 40 of capacity and one more, so
// Year starts at 43. Reserved94 has to stay in the list, since without it MagH would move from 95
// to 94. The A parameter is unused here, but every list takes the same pair so that one set of
// macros fits them all.
#define YOT_ORBIT_FIELDS(F, A)         \
  F(Flag, Enabled, 0)                  \
  F(Byte, Kind, 1)                     \
  F(CountedString<40>, Name, 2)        \
  F(Float48, Year, 43)                 \
  F(I16, Month, 49)                    \
  F(Float48, Day, 51)                  \
  F(Float48, MeanAnomaly, 57)          \
  F(Float48, Q, 63)                    \
  F(Float48, Eccentricity, 69)         \
  F(Float48, Perihelion, 75)           \
  F(Float48, Node, 81)                 \
  F(Float48, Inclination, 87)          \
  F(Byte, Equinox, 93)                 \
  F(Byte, Reserved94, 94)              \
  F(Float48, MagH, 95)                 \
  F(Float48, MagG, 101)
// Drops the offset O, which plays no part in the declaration. It is in the parameter list because
// the same F(...) entries are expanded again by the offset checks. Both declaring macros stay
// defined, as the font entry and the settings record use them too.
#define YOT_DECLARE_FIELD(T, N, O) T N;
// A(I16, ChartDateTime, 5, 103) becomes I16 ChartDateTime[5]; which fills bytes 103 to 112 and
// puts ManualTime at 113.
#define YOT_DECLARE_ARRAY(T, N, C, O) T N[C];
  // Members come out in list order, so the order of the list is the order of the bytes.
  YOT_ORBIT_FIELDS(YOT_DECLARE_FIELD, YOT_DECLARE_ARRAY)
};
// MagG starts at 101 and takes 6 bytes, which gives 107. The size matters beyond this struct: 50
// slots of 107 bytes are 5350, and with OrbitTable at 266 that puts RefractionOn at 5616.
static_assert(sizeof(OrbitElements) == 107);

// The values are written out and the type is one byte, the width of the Byte field Kind. A scoped
// enum does not convert to or from a Byte by itself, so comparing it with a stored byte takes a
// cast.
enum class OrbitKind : std::uint8_t { Comet = 0, Asteroid = 1 };
enum class OrbitEquinox : std::uint8_t { J2000 = 0, B1950 = 1 };

// A logical font description, 50 bytes.
struct FontEntry {
// Five 16-bit numbers fill bytes 0 to 9, eight single bytes fill 10 to 17, and Face takes the 32
// from 18 to 49. The order is that of the Windows LOGFONT structure, but Win32 has 32-bit numbers
// in the first five places, so an entry must be converted field by field and not copied as a
// block. Face is a plain character array, unlike the counted strings used for the other texts.
#define YOT_FONT_FIELDS(F, A)   \
  F(I16, Height, 0)             \
  F(I16, Width, 2)              \
  F(I16, Escapement, 4)         \
  F(I16, Orientation, 6)        \
  F(I16, Weight, 8)             \
  F(Byte, Italic, 10)           \
  F(Byte, Underline, 11)        \
  F(Byte, StrikeOut, 12)        \
  F(Byte, CharSet, 13)          \
  F(Byte, OutPrecision, 14)     \
  F(Byte, ClipPrecision, 15)    \
  F(Byte, Quality, 16)          \
  F(Byte, PitchAndFamily, 17)   \
  A(Char, Face, 32, 18)
  YOT_FONT_FIELDS(YOT_DECLARE_FIELD, YOT_DECLARE_ARRAY)
};
// Nine entries of 50 bytes from 6867 end at 7317, where UseScreenFonts starts; twelve from 7318
// end at 7918, where StatusBoxKind starts.
static_assert(sizeof(FontEntry) == 50);

// The last field, LabelMaxField, starts at 7932 and takes 6 bytes, which gives 7938.
constexpr std::size_t kSettingsRecordSize = 7938;
// Above 32767, so it has to be held and compared as an unsigned 16-bit value; in a signed one it
// would turn negative.
constexpr std::uint16_t kSettingsMagic = 0xC3B5;
// This count and the three below must agree with the array sizes in the field list, which are
// written there as plain numbers. A change to one needs the same change to the other.
constexpr int kOrbitSlots = 50;
constexpr int kScreenFontCount = 9;
constexpr int kPrinterFontCount = 12;
constexpr int kChartColourCount = 26;

// Field list in record order: F(type, name, offset) or A(type, name, count, offset).
#define YOT_SETTINGS_FIELDS(F, A)                        \
  F(U16, Magic, 0)                                       \
  F(Flag, LocationSet, 2)                                \
  F(Float48, Latitude, 3)                                \
  F(Float48, Longitude, 9)                               \
  F(Float48, TimeZone, 15)                               \
  F(CountedString<80>, LocationName, 21)                 \
  F(Byte, ChartMode, 102)                                \
  A(I16, ChartDateTime, 5, 103)                          \
  F(Flag, ManualTime, 113)                               \
  F(Flag, PcClockIsUtc, 114)                             \
  F(Float48, StarMagLimit, 115)                          \
  F(Float48, DeepSkyMagLimit, 121)                       \
  F(Flag, AutoStarLimit, 127)                            \
  F(Byte, StarBrightness, 128)                           \
  F(Flag, ShowGalaxies, 129)                             \
  F(Flag, ShowGlobularClusters, 130)                     \
  F(Flag, ShowOpenClusters, 131)                         \
  F(Flag, ShowBrightNebulae, 132)                        \
  F(Flag, ShowPlanetaryNebulae, 133)                     \
  F(Flag, ShowOtherDeepSky, 134)                         \
  F(Flag, ShowUnknownMagnitudes, 135)                    \
  F(Flag, OnlyMessiers, 136)                             \
  F(Flag, ShowSizesShapes, 137)                          \
  F(Flag, FilledGalaxies, 138)                           \
  F(Flag, DashedOpenClusters, 139)                       \
  F(U16, CentreRa, 140)                                  \
  F(I16, CentreDec, 142)                                 \
  F(Float48, CentreAlt, 144)                             \
  F(Float48, CentreAz, 150)                              \
  F(Float48, FieldSize, 156)                             \
  F(Flag, StarsOn, 162)                                  \
  F(Flag, DeepSkyOn, 163)                                \
  F(Flag, SolarSystemOn, 164)                            \
  F(Flag, GridOn, 165)                                   \
  F(Flag, LinesOn, 166)                                  \
  F(Flag, LabelsOn, 167)                                 \
  F(Flag, ShowConstellationLines, 168)                   \
  F(Flag, ShowBoundaries, 169)                           \
  F(Flag, ShowEcliptic, 170)                             \
  F(Flag, ShowHorizon, 171)                              \
  F(Flag, ShowZenith, 172)                               \
  F(Flag, ShowPoles, 173)                                \
  F(U16, TimeStepIndex, 174)                             \
  F(Byte, TimeStepUnit, 176)                             \
  F(Float48, TimeStepCount, 177)                         \
  F(Flag, AnimationRunning, 183)                         \
  F(I16, AnimationDelay, 184)                            \
  F(Flag, ReverseTime, 186)                              \
  F(Flag, ContinuousDrawing, 187)                        \
  A(Flag, LabelOptions, 26, 188)                         \
  F(Float48, StarLabelMagLimit, 214)                     \
  F(Float48, DeepSkyLabelMagLimit, 220)                  \
  F(Flag, Use24Hour, 226)                                \
  F(Flag, DaylightSaving, 227)                           \
  A(Flag, PlanetShown, 8, 228)                           \
  A(Flag, PlanetLabelled, 8, 236)                        \
  F(Flag, SunOn, 244)                                    \
  F(Flag, MoonOn, 245)                                   \
  F(Flag, CometsAsteroidsOn, 246)                        \
  F(Byte, LockOnMode, 247)                               \
  F(Byte, LockOnObject, 248)                             \
  F(Flag, TrailsOn, 249)                                 \
  F(Flag, TrailLinesOn, 250)                             \
  F(I16, TrailCount, 251)                                \
  F(Flag, TrailDateMonthDayOnly, 253)                    \
  F(Flag, TrailTimeHourOnly, 254)                        \
  F(I16, TrailLabelInterval, 255)                        \
  F(Flag, TrailDateLabel, 257)                           \
  F(Flag, TrailTimeLabel, 258)                           \
  F(Flag, TrailTimeInUt, 259)                            \
  F(Flag, HighAccuracy, 260)                             \
  F(Flag, PrecessToDisplay, 261)                         \
  F(Flag, NutationOn, 262)                               \
  F(Flag, AberrationOn, 263)                             \
  F(Flag, LightTimeOn, 264)                              \
  F(Flag, ParallaxOn, 265)                               \
  A(OrbitElements, OrbitTable, 50, 266)                  \
  F(Flag, RefractionOn, 5616)                            \
  F(Flag, ScrollBarsRaDec, 5617)                         \
  F(Flag, HistoryRaDec, 5618)                            \
  F(Byte, ColourScheme, 5619)                            \
  A(U32, ChartColours, 26, 5620)                         \
  F(Flag, FlipHorizontal, 5724)                          \
  F(Flag, FlipVertical, 5725)                            \
  F(Flag, PrintUseFonts, 5726)                           \
  F(Flag, PrintLegendBox, 5727)                          \
  F(Flag, PrintTitleBox, 5728)                           \
  A(Float48, PrintBorders, 4, 5729)                      \
  F(Flag, PrintStandardTitle, 5753)                      \
  F(CountedString<80>, PrintTitle, 5754)                 \
  A(CountedString<80>, PrintLegendNotes, 7, 5835)        \
  F(Float48, PrintScale, 6402)                           \
  F(I16, TelescopeType, 6408)                            \
  F(Flag, ShowScopePosition, 6410)                       \
  F(Flag, UseFieldsOfView, 6411)                         \
  F(Flag, ShowScopeCoordinates, 6412)                    \
  F(Flag, ShowScopeControl, 6413)                        \
  F(Flag, PcSound, 6414)                                 \
  F(Flag, GuiderSound, 6415)                             \
  F(I16, ComPort, 6416)                                  \
  F(I16, UpdateDelayIndex, 6418)                         \
  F(I32, AzResolution, 6420)                             \
  F(I32, AltResolution, 6424)                            \
  F(Flag, AzReverse, 6428)                               \
  F(Flag, AltReverse, 6429)                              \
  F(Flag, ClockOn, 6430)                                 \
  F(Flag, TrackTelescope, 6431)                          \
  F(Flag, TestMode, 6432)                                \
  F(CountedString<40>, AlignStar1Name, 6433)             \
  F(CountedString<40>, AlignStar2Name, 6474)             \
  F(Float48, AlignStar1Ra, 6515)                         \
  F(Float48, AlignStar2Ra, 6521)                         \
  F(Float48, AlignStar1Dec, 6527)                        \
  F(Float48, AlignStar2Dec, 6533)                        \
  F(I16, AltEncoderChoice, 6539)                         \
  F(Flag, BgoFocusMode, 6541)                            \
  F(Flag, BgoPulse, 6542)                                \
  F(Flag, BgoRate30x, 6543)                              \
  F(Float48, FovCircle1Diameter, 6544)                   \
  F(Float48, FovCircle2Diameter, 6550)                   \
  F(Float48, FovRectWidth, 6556)                         \
  F(Float48, FovRectHeight, 6562)                        \
  F(Flag, FovCircle1On, 6568)                            \
  F(Flag, FovCircle2On, 6569)                            \
  F(Flag, FovRectOn, 6570)                               \
  F(Char, GscCdDrive, 6571)                              \
  F(Flag, GscPlotNonGsc, 6572)                           \
  F(Flag, GscEnabled, 6573)                              \
  F(Float48, GscMagLimit, 6574)                          \
  F(Byte, GscRamCacheRegions, 6580)                      \
  F(Flag, GscCacheToDisk, 6581)                          \
  F(Flag, GscUseStsciCd, 6582)                           \
  F(Flag, GscUseOwnCd, 6583)                             \
  F(Flag, GscOnDemand, 6584)                             \
  F(CountedString<25>, LastSearchText, 6585)             \
  F(CountedString<255>, ObjectListFile, 6611)            \
  A(FontEntry, ScreenFonts, 9, 6867)                     \
  F(Flag, UseScreenFonts, 7317)                          \
  A(FontEntry, PrinterFonts, 12, 7318)                   \
  F(Byte, StatusBoxKind, 7918)                           \
  F(Flag, StatusLineOn, 7919)                            \
  A(Flag, StatusLineItems, 9, 7920)                      \
  F(Flag, ToolbarOn, 7929)                               \
  F(Flag, ScrollBarsOn, 7930)                            \
  F(Flag, UserObjectsOn, 7931)                           \
  F(Float48, LabelMaxField, 7932)

// Holds its data directly, with no pointers in the field list, so its bytes can be saved and
// loaded as they are. Inserting, removing or resizing a field moves everything after it and
// changes the meaning of files already saved. The member functions add no data and none is
// virtual, so they leave the layout alone.
struct SettingsRecord {
  YOT_SETTINGS_FIELDS(YOT_DECLARE_FIELD, YOT_DECLARE_ARRAY)

  std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(this); }
  // Gives a view of the record itself, not a copy, so it is valid only as long as the record is.
  // Reading any object through an unsigned byte pointer is allowed by the language. The view
  // covers kSettingsRecordSize bytes, beginning with Magic.
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(this); }

  // Slot n of the orbit table, n = 1..50.
  OrbitElements& Orbit(int slot) { return OrbitTable[slot - 1]; }
  // Slots count from 1 and the array from 0, so Orbit(1) is OrbitTable[0] and Orbit(50) is
  // OrbitTable[49]. The slot is not checked: the caller must keep it within 1 to 50, as 0 or 51
  // would fall outside the table.
  const OrbitElements& Orbit(int slot) const { return OrbitTable[slot - 1]; }

  // The chart's local date and time.
  DateTime ChartTime() const {
    // The values are passed by position, so the members of DateTime must stay in the order year,
    // month, day, hour, minute. SetChartTime goes by member name instead, and the two must agree
    // for a time to survive being stored and read back.
    return DateTime{ChartDateTime[0], ChartDateTime[1], ChartDateTime[2], ChartDateTime[3],
                    ChartDateTime[4]};
  }
  // Stores the five numbers as given, without testing that they form a real date;
  // HasCalendarChartDate is the test for that. Related fields such as TimeZone, DaylightSaving and
  // ManualTime are left alone.
  void SetChartTime(const DateTime& t) {
    // The element order is also what a user types: ChartDateTime=1992,12,20,0,0 is midnight on 20
    // December 1992.
    ChartDateTime[0] = t.Year;
    ChartDateTime[1] = t.Month;
    ChartDateTime[2] = t.Day;
    ChartDateTime[3] = t.Hour;
    ChartDateTime[4] = t.Minute;
  }
};
// Catches what the offset checks cannot: a wrong size of the last field, or padding after it.
static_assert(sizeof(SettingsRecord) == kSettingsRecordSize);
// Many wider fields start at odd offsets, such as Latitude at 3 and the I16 ChartDateTime at 103.
// That works only while every field type has an alignment of 1; a type that needed even addresses
// would make the compiler insert padding and shift the fields behind it.
static_assert(alignof(SettingsRecord) == 1);

// Must come after the struct, because offsetof needs a complete type. The field's name becomes the
// message, so a failed build says which field moved. When several fail at once, the cause lies at
// or just before the first, since each later field is pushed along by it.
#define YOT_CHECK_OFFSET(T, N, O) static_assert(offsetof(SettingsRecord, N) == (O), #N);
// Checks only where the array starts and ignores the count C. A wrong count shows up at the next
// field instead: with 6 elements in ChartDateTime, ManualTime would land on 115 and not 113.
#define YOT_CHECK_ARRAY_OFFSET(T, N, C, O) static_assert(offsetof(SettingsRecord, N) == (O), #N);
// The expansion yields one assertion per field. The two check macros are then undefined and
// defined anew for the orbit slot and the font entry, whose offsets count from their own start.
YOT_SETTINGS_FIELDS(YOT_CHECK_OFFSET, YOT_CHECK_ARRAY_OFFSET)
#undef YOT_CHECK_OFFSET
#undef YOT_CHECK_ARRAY_OFFSET
#define YOT_CHECK_OFFSET(T, N, O) static_assert(offsetof(OrbitElements, N) == (O), #N);
#define YOT_CHECK_ARRAY_OFFSET(T, N, C, O) static_assert(offsetof(OrbitElements, N) == (O), #N);
YOT_ORBIT_FIELDS(YOT_CHECK_OFFSET, YOT_CHECK_ARRAY_OFFSET)
#undef YOT_CHECK_OFFSET
#undef YOT_CHECK_ARRAY_OFFSET
#define YOT_CHECK_OFFSET(T, N, O) static_assert(offsetof(FontEntry, N) == (O), #N);
#define YOT_CHECK_ARRAY_OFFSET(T, N, C, O) static_assert(offsetof(FontEntry, N) == (O), #N);
YOT_FONT_FIELDS(YOT_CHECK_OFFSET, YOT_CHECK_ARRAY_OFFSET)
#undef YOT_CHECK_OFFSET
#undef YOT_CHECK_ARRAY_OFFSET

// Indices into LabelOptions, in record order.
enum LabelOption : int {
  // Later values follow by counting, so a new name in the middle would renumber the rest and make
  // saved flags apply to the wrong labels. Flag n is byte 188 + n of the record. The enum is
  // unscoped so that a name can index the array directly, which is why the names carry a prefix.
  LabelStarNames = 0,       // "Bright Stars" (proper names)
  LabelStarBayerFlamsteed,  // "Bayer/Flamsteed Desig."
  LabelStarMagnitude,
  LabelStarYaleNumber,
  LabelStarSaoNumber,
  LabelStarHdNumber,
  LabelStarSpectralType,
  LabelStarColour,          // "B-V (Colour)"
  LabelDeepSkyName,         // "Object Name"
  LabelDeepSkyOtherName,
  LabelDeepSkyMagnitude,
  LabelDeepSkySize,
  LabelDeepSkyClass,        // "Classification"
  // Index 13, byte 201. This is a separate flag from the OnlyMessiers field at byte 136.
  LabelOnlyMessiers,
  LabelSolarSystem,
  LabelConstellations,
  LabelGrid,
  LabelZenithHorizon,
  LabelEclipticPoints,
  LabelZoomedOut,           // "Draw Labels Zoomed Out"
  LabelBodyDateTime,        // planets/orbits: "Date/Time "
  LabelBodyMagnitude,
  LabelBodyEarthDistance,
  LabelBodySunDistance,
  LabelBodyPhase,
  // Index 25, the last of the 26 flags, at byte 213; StarLabelMagLimit follows at 214.
  LabelBodySize,
};

// Indices into ChartColours and the element names of messages 70..95.
enum ChartColour : int {
  // A colour's message number is its index plus 70, so the order here is tied both to the saved
  // record and to the message table. Each colour takes four bytes, which puts colour n at byte
  // 5620 + 4n.
  ColourConstellationLabels = 0,
  ColourStarDeepSkyLabels,
  ColourSolarSystemLabels,
  ColourExtendedObjectLabels,
  ColourHorizonLabels,
  ColourEclipticPointLabels,
  ColourGridLabels,
  ColourConstellationLines,
  ColourBoundaryLines,
  ColourEclipticLine,
  ColourHorizonLine,
  ColourZenithPoint,
  ColourCelestialPoles,
  // Index 13, so its name is message 83 and its value starts at byte 5672.
  ColourGrid,
  ColourTelescopeFieldLines,
  ColourPlanets,
  ColourSun,
  ColourMoon,
  ColourComets,
  ColourGalaxies,
  ColourGlobularClusters,
  ColourOpenClusters,
  ColourBrightNebulae,
  ColourPlanetaryNebulae,
  ColourOtherDeepSky,
  // Index 25 gives message 95, the end of that range, and kChartColourCount is one more than this
  // value. The colour fills bytes 5720 to 5723, just before FlipHorizontal.
  ColourTrails,
};

// Indices into StatusLineItems.
enum StatusLineItem : int {
  // Item n is the flag at byte 7920 + n. These flags are apart from StatusLineOn, the single flag
  // at 7919.
  StatusLocation = 0,
  StatusLocalTime,
  StatusUniversalTime,
  StatusRaDec,
  StatusAzAlt,
  StatusFieldSize,
  StatusAnimationStep,
  StatusLimitingMagnitude,
  // Index 8 is the last of the nine flags, at byte 7928. A tenth item would need a longer array
  // and would push ToolbarOn off 7929.
  StatusFlipStatus,
};

}  // namespace yot
