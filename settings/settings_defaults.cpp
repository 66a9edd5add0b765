/*
 * Builds the settings a new configuration starts from. SetDefaults clears the whole record,
 * assigns the fields by name and fills the arrays from the tables at the top and the orbit slots
 * through ResetOrbits. Clearing first is what makes every byte without a default zero, so it must
 * stay ahead of the assignments. The values also serve as replacements when a stored setting is
 * invalid, so a changed default has to stay inside the ranges kept in settings_fields.cpp.
 */
#include "settings/settings_defaults.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/messages.h"

namespace yot {

namespace {

// Packs red into the lowest byte, then green, then blue: Rgb(128, 128, 0) is 128 + 256 * 128 =
// 32896. The largest result is 0xFFFFFF, the upper limit of the ChartColours range.
constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red + 256 * green + 65536 * blue;
}

// In the order of ChartColour.
constexpr std::uint32_t kDefaultColours[kChartColourCount] = {
    Rgb(128, 0, 0),     Rgb(255, 255, 255), Rgb(128, 128, 0),   Rgb(0, 128, 0),
    Rgb(0, 0, 128),     Rgb(128, 128, 0),   Rgb(128, 128, 128), Rgb(255, 0, 0),
    Rgb(128, 128, 128), Rgb(255, 255, 0),   Rgb(0, 0, 255),     Rgb(0, 0, 255),
    Rgb(255, 255, 255), Rgb(192, 192, 192), Rgb(255, 255, 255), Rgb(255, 255, 0),
    Rgb(255, 255, 0),   Rgb(192, 192, 192), Rgb(255, 255, 0),   Rgb(255, 0, 255),
    Rgb(0, 255, 255),   Rgb(0, 0, 255),     Rgb(255, 0, 0),     Rgb(0, 255, 0),
    Rgb(255, 255, 0),   Rgb(128, 128, 128),
};

// In the order of LabelOption.
constexpr std::uint8_t kDefaultLabelOptions[26] = {
    1, 0, 0, 0, 0, 0, 0, 0,  // stars: only the proper names
    1, 0, 1, 0, 0, 1,        // deep sky: name and magnitude, Messiers only
    1, 1, 1, 1, 1, 0,        // solar system, constellations, grid, horizon, ecliptic
    0, 0, 0, 0, 0, 0,        // planets and orbits: nothing extra
};

// The two font properties that have a default; MakeFont expands them into a full FontEntry whose
// other bytes are 0.
struct FontDefault {
  const char* face;
  std::int16_t height;
};

// Row i becomes ScreenFonts[i], so the rows cannot be reordered without giving fonts to the wrong
// texts. A row left out would not fail to compile: it would have a null face, which MakeFont
// cannot copy.
constexpr FontDefault kScreenFonts[kScreenFontCount] = {
    {"Times New Roman", 24}, {"Times New Roman", 16}, {"Times New Roman", 16},
    {"Arial", 14},           {"Arial", 16},           {"Arial", 16},
    {"Arial", 14},           {"Arial", 14},           {"Times New Roman", 0},
};

// Matched to PrinterFonts by position, like the screen table, but with its own length and heights:
// the eighth row is 24 high here and 14 on the screen.
constexpr FontDefault kPrinterFonts[kPrinterFontCount] = {
    {"Times New Roman", 24}, {"Times New Roman", 16}, {"Times New Roman", 16},
    {"Arial", 14},           {"Arial", 16},           {"Arial", 16},
    {"Arial", 14},           {"Arial", 24},           {"Times New Roman", 16},
    {"Arial", 24},           {"Times New Roman", 16}, {"Arial", 14},
};

FontEntry MakeFont(const FontDefault& d) {
  FontEntry font{};  // every byte 0
  font.Height = d.height;
  // One byte less than the array is copied, so the last byte keeps the 0 set above and ends even a
  // face name that fills the field.
  std::strncpy(font.Face, d.face, sizeof font.Face - 1);
  return font;
}

template <std::size_t N>
void SetText(CountedString<N>& field, std::string_view text) {
  field.AssignClean(text);
}

}  // namespace

// The slot number goes into the name and nothing else, so the default slots differ only there. It
// is not checked here; ResetOrbits does the clipping.
OrbitElements DefaultOrbitSlot(int slot) {
  OrbitElements o{};  // every byte 0, byte 94 and the name's unused bytes too
  o.Enabled = false;
  o.Kind = static_cast<Byte>(OrbitKind::Comet);
  // The text comes from the message table, so slot 7 is named with message 246, a blank and "7".
  SetText(o.Name, std::string(Message(246)) + " " + std::to_string(slot));
  o.Year = 1995.0L;
  o.Month = 1;
  o.Day = 1.0L;
  o.MeanAnomaly = 0.0L;
  o.Q = 1.0L;
  // An eccentricity of exactly 1 is a parabola, which has no finite semi-major axis; its size is
  // given by Q instead.
  o.Eccentricity = 1.0L;
  o.Perihelion = 0.0L;
  o.Node = 90.0L;
  o.Inclination = 45.0L;
  o.Equinox = static_cast<Byte>(OrbitEquinox::J2000);
  o.MagH = 5.0L;
  o.MagG = 10.0L;
  return o;
}

// Clipping keeps Orbit() within its numbering from 1: a request for 0 to 60 resets 1 to 50. A
// range wholly outside, such as 60 to 70, becomes 60 to 50 and the loop does nothing.
void ResetOrbits(SettingsRecord& settings, int firstSlot, int lastSlot) {
  firstSlot = std::max(firstSlot, 1);
  lastSlot = std::min(lastSlot, kOrbitSlots);
  for (int slot = firstSlot; slot <= lastSlot; ++slot) settings.Orbit(slot) = DefaultOrbitSlot(slot);
}

void SetDefaults(SettingsRecord& s) {
  // Taken before the clearing below, which covers these three bytes as well; the end of the
  // function puts them back. The record must therefore hold defined values on entry.
  const std::uint8_t telescopeBytes[3] = {s.BgoFocusMode.value, s.BgoPulse.value,
                                          s.BgoRate30x.value};
  std::memset(s.Bytes(), 0, kSettingsRecordSize);

  // Has to follow the clearing. The stored-value check accepts no other value for this field.
  s.Magic = kSettingsMagic;
  s.LocationSet = true;
  s.Latitude = 44.6L;
  // West is positive, so this is 63.6 degrees west. The time zone below is likewise added to local
  // time: the default chart time of 21:00 is 01:00 UT on the next day.
  s.Longitude = 63.6L;
  s.TimeZone = 4.0L;
  SetText(s.LocationName, "Canada:Halifax NS");
  s.ChartMode = 1;
  // This must be a real calendar date, since ResetInvalidSettings copies the whole of it over a
  // date that the calendar lacks.
  s.SetChartTime(DateTime{1999, 1, 1, 21, 0});
  s.ManualTime = true;
  s.PcClockIsUtc = false;
  // The highest limit that ApplySetting accepts; a stored record may go up to 16.
  s.StarMagLimit = 10.0L;
  s.DeepSkyMagLimit = 12.0L;
  s.AutoStarLimit = true;
  s.StarBrightness = 0;
  s.ShowGalaxies = true;
  s.ShowGlobularClusters = true;
  s.ShowOpenClusters = true;
  s.ShowBrightNebulae = true;
  s.ShowPlanetaryNebulae = true;
  s.ShowOtherDeepSky = true;
  s.ShowUnknownMagnitudes = false;
  s.OnlyMessiers = false;
  s.ShowSizesShapes = true;
  s.FilledGalaxies = true;
  s.DashedOpenClusters = true;
  // 5.5 h as 15015 means 2730 units an hour. A full 24 h would be 65520, one more than the largest
  // value the field accepts, so the circle just fits 16 bits.
  s.CentreRa = 15015;  // 5.5 h
  s.CentreDec = 0;
  s.CentreAlt = 45.0L;
  s.CentreAz = 180.0L;
  s.FieldSize = 35.0L;
  s.StarsOn = true;
  s.DeepSkyOn = true;
  s.SolarSystemOn = true;
  s.GridOn = false;
  s.LinesOn = true;
  s.LabelsOn = true;
  s.ShowConstellationLines = true;
  s.ShowBoundaries = false;
  s.ShowEcliptic = true;
  s.ShowHorizon = true;
  s.ShowZenith = true;
  s.ShowPoles = true;
  s.TimeStepIndex = 12;  // "1 day"
  s.TimeStepUnit = 0;
  s.TimeStepCount = 1.0L;
  s.AnimationRunning = false;
  s.AnimationDelay = 0;
  s.ReverseTime = false;
  s.ContinuousDrawing = true;
  for (int i = 0; i < 26; ++i) s.LabelOptions[i] = kDefaultLabelOptions[i] != 0;
  s.StarLabelMagLimit = 4.0L;
  s.DeepSkyLabelMagLimit = 10.0L;
  s.Use24Hour = false;
  s.DaylightSaving = false;
  for (int i = 0; i < 8; ++i) {
    s.PlanetShown[i] = true;
    s.PlanetLabelled[i] = true;
  }
  s.SunOn = true;
  s.MoonOn = true;
  s.CometsAsteroidsOn = false;
  s.LockOnMode = 0;
  s.LockOnObject = 0;
  s.TrailsOn = false;
  s.TrailLinesOn = false;
  s.TrailCount = 50;
  s.TrailDateMonthDayOnly = false;
  s.TrailTimeHourOnly = true;
  s.TrailLabelInterval = 2;
  s.TrailDateLabel = true;
  s.TrailTimeLabel = true;
  s.TrailTimeInUt = false;
  // A new configuration starts with the series theory: the mean elements put Uranus a
  // degree and the Moon a fifth of a degree from their places, and the accurate places
  // now cost a few tens of microseconds a chart. A stored configuration keeps its own.
  s.HighAccuracy = true;
  s.PrecessToDisplay = true;
  s.NutationOn = false;
  s.AberrationOn = false;
  s.LightTimeOn = true;
  s.ParallaxOn = true;
  // The clearing alone would leave the slots with empty names and zero elements, among them a Day
  // and a Q below their ranges.
  ResetOrbits(s, 1, kOrbitSlots);
  s.RefractionOn = true;
  s.ScrollBarsRaDec = true;
  s.HistoryRaDec = true;
  s.ColourScheme = 0;
  for (int i = 0; i < kChartColourCount; ++i) s.ChartColours[i] = kDefaultColours[i];
  s.FlipHorizontal = false;
  s.FlipVertical = false;
  s.PrintUseFonts = true;
  s.PrintLegendBox = true;
  s.PrintTitleBox = true;
  for (auto& border : s.PrintBorders) border = 0.625L;
  s.PrintStandardTitle = true;
  SetText(s.PrintTitle, "Your Title Here!");
  for (auto& note : s.PrintLegendNotes) SetText(note, "");
  s.PrintScale = 1.0L;
  s.TelescopeType = 0;
  s.ShowScopePosition = true;
  s.UseFieldsOfView = false;
  s.ShowScopeCoordinates = true;
  s.ShowScopeControl = false;
  s.PcSound = true;
  s.GuiderSound = true;
  s.ComPort = 1;
  s.UpdateDelayIndex = 0;
  s.AzResolution = 32768;
  s.AltResolution = 32768;
  s.AzReverse = false;
  s.AltReverse = false;
  s.ClockOn = true;
  s.TrackTelescope = false;
  s.TestMode = false;
  SetText(s.AlignStar1Name, "Capella");
  SetText(s.AlignStar2Name, "Polaris");
  s.AlignStar1Ra = 5.2783L;
  s.AlignStar2Ra = 2.53L;
  s.AlignStar1Dec = 46.0L;
  s.AlignStar2Dec = 89.266L;
  s.AltEncoderChoice = 0;
  s.FovCircle1Diameter = 1.0L;
  s.FovCircle2Diameter = 4.0L;
  s.FovRectWidth = 1.5L;
  s.FovRectHeight = 1.0L;
  s.FovCircle1On = false;
  s.FovCircle2On = false;
  s.FovRectOn = false;
  // Needs a real letter: the cleared value 0 would fail the check for A to Z.
  s.GscCdDrive = 'D';
  s.GscPlotNonGsc = false;
  s.GscEnabled = false;
  s.GscMagLimit = 16.0L;
  s.GscRamCacheRegions = 8;
  s.GscCacheToDisk = true;
  s.GscUseStsciCd = false;
  s.GscUseOwnCd = true;
  s.GscOnDemand = false;
  SetText(s.LastSearchText, "");
  SetText(s.ObjectListFile, "");
  // MakeFont returns a complete entry, so nothing of an earlier font survives in the bytes that
  // have no default.
  for (int i = 0; i < kScreenFontCount; ++i) s.ScreenFonts[i] = MakeFont(kScreenFonts[i]);
  s.UseScreenFonts = true;
  for (int i = 0; i < kPrinterFontCount; ++i) s.PrinterFonts[i] = MakeFont(kPrinterFonts[i]);
  s.StatusBoxKind = 0;
  s.StatusLineOn = true;
  constexpr std::uint8_t kStatusItems[9] = {1, 1, 0, 1, 0, 1, 1, 1, 1};
  for (int i = 0; i < 9; ++i) s.StatusLineItems[i] = kStatusItems[i] != 0;
  s.ToolbarOn = true;
  s.ScrollBarsOn = false;
  s.UserObjectsOn = false;
  s.LabelMaxField = 30.0L;

  // Restores the bytes saved at the top, so resetting the settings leaves these three as the
  // caller had them.
  s.BgoFocusMode.value = telescopeBytes[0];
  s.BgoPulse.value = telescopeBytes[1];
  s.BgoRate30x.value = telescopeBytes[2];
}

SettingsRecord DefaultSettings() {
  // The braces zero the record first. SetDefaults reads three bytes before it clears anything, so
  // they would otherwise be indeterminate and two default records could differ.
  SettingsRecord settings{};
  SetDefaults(settings);
  return settings;
}

}  // namespace yot
