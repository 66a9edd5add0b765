// What the Identify Object window says about one plotted object: its caption, names,
// information lines, position and magnitude, composed from the catalogue records and the
// chart's last solar-system places. Also the selected object that the telescope's
// alignment commands read, and the texts the window's parts share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/body_place.h"
#include "base/types.h"
#include "catalog/catalog_files.h"
#include "catalog/gsc.h"
#include "catalog/sao.h"
#include "catalog/user_objects.h"
#include "settings/settings_record.h"

namespace yot {

// The object the Identify window shows, for the telescope's alignment-star commands:
// its name and J2000.0 place; valid only while the window shows it.
struct SelectedObject {
  CountedString<40> name;
  Float48 raHours;     // J2000.0
  Float48 decDegrees;  // J2000.0
  bool valid = false;
};

// Object kinds by the high byte of a plotted entry's kind.
enum class IdentifiedKind {
  BrightStar,  // 0x20
  SaoStar,     // 0x08
  GscStar,     // 0x10
  DeepSky,     // 0x01, the deep-sky file
  Messier,     // 0x80, the in-memory Messier list
  Planet,      // 0x02, index 0..7; comets and asteroids index − 9 = orbit slot
  SunMoon,     // 0x04, index 0 Sun, 1 Moon
  UserObject,  // 0x11
  Other,
};
IdentifiedKind KindOfPlotted(std::int32_t kind);

// How rising and setting are computed for the object.
enum class RiseSetMethod { Fixed, Body, Moon };

// Magnitude values that are shown as text rather than a number.
constexpr long double kMagnitudeUnknown = 20;       // "??.?"
constexpr long double kMagnitudeNotApplicable = 21;  // "n/a"

struct ObjectDescription {
  std::string caption;
  std::vector<std::string> lines;
  std::string primaryName;    // for notes and images
  std::string secondaryName;
  std::string selectedName;   // the SelectedObject name
  // The place as the chart drew it: the catalogue's J2000.0 integers, or the solar-system
  // place in the chart's frame (of date when PrecessToDisplay is off).
  long double raHours = 0;
  long double decDegrees = 0;
  bool positionKnown = true;  // false: a catalogue star whose record could not be read
  bool secondsFormat = false; // planets, comets, asteroids, Sun, Moon and catalogue stars
  bool solarSystem = false;   // planets, comets, asteroids, Sun and Moon
  bool placeOfDate = false;   // the place is of the chart's date, not J2000.0
  long double magnitude = kMagnitudeNotApplicable;
  RiseSetMethod riseSet = RiseSetMethod::Fixed;
  int body = 0;                   // BodyRiseSet body number for RiseSetMethod::Body
  long double diameterDegrees = 0;
  IdentifiedKind kind = IdentifiedKind::Other;
};

// What the descriptions are made from; the shell owns all of it. Absent parts are null
// and leave their lines out.
struct IdentifySources {
  const CatalogueData* catalogues = nullptr;
  StarDetailsFile* starDetails = nullptr;
  DeepSkyDetailsFile* deepSkyDetails = nullptr;
  SaoDatabase* sao = nullptr;
  GscDatabase* gsc = nullptr;
  const GscPaths* gscPaths = nullptr;
  SettingsRecord* settings = nullptr;  // the orbit names, PrecessToDisplay, the catalogue sources
  const std::vector<UserObject>* userObjects = nullptr;
  // The chart's last place of a body: 0..7 the planets, 8 the Moon, 9 the Sun, 10..59
  // orbit slots 1..50 (BodyRiseSet's numbers).
  std::function<BodyPlace(int body)> bodyPlace;
};

// The description of one plotted entry.
ObjectDescription DescribeObject(std::int32_t kind, std::int32_t index, std::int32_t extra,
                                 const IdentifySources& sources);

// --- Texts ------------------------------------------------------------------------

// The text of a deep-sky type code ("GALXY" gives "Galaxy"; "2STAR" "Multiple Star");
// message 271 "Unknown Object" for any other code.
std::string DeepSkyTypeText(std::string_view code);
// The text of a deep-sky class 1..6; empty for any other.
std::string DeepSkyClassText(int objectClass);
// The Greek letter's name of a three-letter abbreviation ("Alp" gives "Alpha"); any
// other text unchanged.
std::string GreekLetterName(std::string_view abbreviation);
// A size in arcseconds as shown: "45\"", "1.5'", "12.5'x4.0'", "45\"x30\""; minutes are
// rounded to the tenth, halves up. Empty when the major size is unknown.
std::string DeepSkySizeText(int majorArcsec, int minorArcsec);
// label + " " + text, cut into two lines when text is longer than limit characters (the
// second line starting with three blanks).
std::vector<std::string> SplitInfoLines(std::string_view label, std::string_view text, int limit);
// The magnitude field: one decimal, "??.?" for 20, "n/a" for 21.
std::string MagnitudeText(long double magnitude);

// The file-name key of a designation: squeezed (blanks removed, upper-cased, from its first
// 25 characters), every character that could leave the folder or that a file name cannot
// hold replaced by "-". "M 31/NGC 224" gives "M31-NGC224".
std::string NameKey(std::string_view designation);
// The key that older notes and pictures were filed under: the same, cut to 8 characters
// ("M31-NGC2").
std::string LegacyNameKey(std::string_view designation);

}  // namespace yot
