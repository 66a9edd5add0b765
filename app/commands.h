// The main window's commands: their numbers, menu texts and accelerator keys, and the
// layout of the menu bar. The texts are the program's own and are used as they stand.
#pragma once

#include <span>
#include <string_view>

namespace yot {

// Command numbers of the main window. Menu items, accelerators, toolbar buttons and
// status line hot spots all issue these.
enum CommandId : int {
  CmdExit = 100,
  CmdAbout = 101,
  CmdSave = 102,
  CmdSaveAs = 103,
  CmdOpen = 104,
  CmdGeographicLocation = 109,
  CmdEnterLocalTime = 110,
  CmdUseSystemTime = 111,
  CmdMagnitudeLimits = 112,
  CmdDeepSkyDialog = 113,
  CmdZoomInFull = 116,
  CmdZoomOutFull = 117,
  CmdForward = 125,
  CmdReverse = 126,
  CmdStart = 127,
  CmdStop = 128,
  CmdAnimationSpeed = 129,
  CmdFastUpdate = 130,
  CmdContinuousDrawing = 131,
  CmdLabelsDialog = 132,
  CmdAmPm = 138,
  Cmd24Hour = 139,
  CmdDaylightSavings = 140,
  CmdEnterUniversalTime = 141,
  CmdOnConstellation = 143,
  CmdOnBrightStar = 144,
  CmdOnMessier = 145,
  CmdCentreMercury = 146,
  CmdDatabaseSearch = 148,
  CmdUndo = 150,
  CmdNorth = 151,  // ..158 North West, 45 degrees apart
  CmdNorthWest = 158,
  CmdZenith = 159,
  CmdPlanetsDialog = 160,
  CmdCentreVenus = 161,  // ..167 Pluto
  CmdCentrePluto = 167,
  CmdCentreSun = 168,
  CmdCentreMoon = 169,
  CmdSunOn = 170,
  CmdMoonOn = 171,
  CmdForwardOneStep = 172,
  CmdReverseOneStep = 173,
  CmdIncreaseStep = 174,
  CmdDecreaseStep = 175,
  CmdLockOnRaDec = 177,
  CmdLockOnAzAlt = 178,
  CmdLockOnSun = 179,
  CmdLockOnMoon = 180,
  CmdLockOnMercury = 181,  // ..188 Pluto
  CmdLockOnPluto = 188,
  CmdPrecessToDisplay = 189,
  CmdCentreOnRaDec = 191,
  CmdHighAccuracy = 192,
  CmdNutation = 193,
  CmdAberration = 194,
  CmdLightTime = 195,
  CmdParallax = 196,
  CmdCentreOnAzAlt = 198,
  CmdFieldSize = 201,
  CmdTrailsOn = 210,
  CmdTrailSettings = 211,
  CmdZoom90 = 212,
  CmdRefraction = 213,
  CmdScrollModeRaDec = 214,
  CmdScrollModeAzAlt = 215,
  CmdHistoryRaDec = 216,
  CmdHistoryAzAlt = 217,
  CmdStars = 218,
  CmdDeepSky = 219,
  CmdSolarSystem = 220,
  CmdGrid = 221,
  CmdLines = 222,
  CmdLabels = 223,
  CmdZoom15 = 224,
  CmdZoom45 = 225,
  CmdEnterTimeStep = 227,
  CmdSetSkyColours = 228,
  CmdFlipHorizontal = 229,
  CmdFlipVertical = 230,
  CmdPrinterSetup = 236,
  CmdPrintChart = 237,
  CmdSetTimeToSystem = 238,
  CmdDirectorySetup = 239,
  CmdJulianDate = 240,
  CmdChartSetup = 241,
  CmdSunMoonData = 242,
  CmdRevert = 243,
  CmdLoadOrbits = 244,
  CmdSaveOrbits = 245,
  CmdEnableTelescope = 246,
  CmdShowScopePosition = 248,
  CmdShowScopeCoordinates = 249,
  CmdTrackTelescope = 250,
  CmdTelescopeControl = 251,
  CmdSetTelescopeTime = 252,
  CmdSetTelescopeSite = 253,
  CmdTelescopeSettings = 254,
  CmdEncoderSettings = 255,
  CmdSetFieldOfView = 256,
  CmdRestoreDefaults = 257,
  CmdEncoderResolution = 258,
  CmdAlignStar1 = 259,
  CmdAlignStar2 = 260,
  CmdScopeAcknowledge = 261,
  CmdPageUp = 262,
  CmdPageDown = 263,
  CmdDrawGscNow = 264,
  CmdGscSettings = 265,
  CmdMoveTelescope = 267,
  CmdPcClockIsUtc = 268,
  CmdReadGscRegions = 269,
  CmdStarAtlas = 270,
  CmdLocalHorizon = 271,
  CmdObjectList272 = 272,
  CmdObjectList273 = 273,
  CmdObjectListNext = 274,
  CmdObjectListPrevious = 275,
  CmdUseFieldsOfView = 277,
  CmdSyncTelescope = 278,
  CmdSetScreenFonts = 281,
  CmdUseFonts = 282,
  CmdSetPrinterFonts = 283,
  CmdCometsAsteroids = 284,
  CmdToolbarOn = 285,
  CmdNoStatusBox = 286,
  CmdSmallStatusBox = 287,
  CmdLargeStatusBox = 288,
  CmdToggleStatusBox = 289,
  CmdScrollBarsOn = 290,
  CmdTrailLinesOn = 291,
  CmdOnNamedDeepSky = 292,
  CmdClearTrails = 293,
  CmdLinesPoints = 294,
  CmdStatusLineOn = 295,
  CmdRunImageViewer = 296,
  CmdUserObjects = 297,
  CmdStatusLineDialog = 298,
  CmdRestoreDateTime = 299,
  CmdDefineOrbits = 300,
  CmdCentreCometAsteroid = 301,
  CmdLockOnCometAsteroid = 302,
  CmdRunTextEditor = 303,
};

// One command as the menu and the accelerator table show it. key is the accelerator in
// the portable form "Alt+E", "Shift+Z", "Esc", "+", "Ins", "PgUp" (empty when none);
// a command with a key but no text is a hidden accelerator.
struct CommandInfo {
  int id;
  std::string_view text;
  std::string_view key;
};

// Every command of the main window, in number order.
std::span<const CommandInfo> CommandTable();
// The entry of a command number; nullptr when the number is not a command.
const CommandInfo* FindCommandInfo(int id);

// The menu bar: each entry is a command, a separator, the start of a sub-menu (with its
// title) or the end of one. The first level are the menu titles.
enum class MenuEntryKind { Command, Separator, SubMenu, EndSubMenu };
struct MenuEntry {
  MenuEntryKind kind;
  int id = 0;                  // Command
  std::string_view title = {}; // SubMenu
};
std::span<const MenuEntry> MenuBarLayout();

}  // namespace yot
