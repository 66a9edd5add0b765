/*
 * Turns a plotted entry, given as kind, index and extra, into the texts, names, place and
 * magnitude shown for it. DescribeObject maps the kind, sets a fallback caption and hands one
 * description to the helper for that kind, which fills it in place. A helper that cannot find its
 * record returns early, so whatever was set before that point is what the caller gets. The text
 * functions at the end serve these helpers and outside callers alike, and no state is kept between
 * calls.
 */
#include "catalog/identify.h"

#include <algorithm>
#include <cstdio>

#include "astro/riseset.h"
#include "astro/sun_moon.h"
#include "base/messages.h"
#include "text/format.h"

namespace yot {

namespace {

std::string M(int id) { return std::string(Message(id)); }

std::string Fixed(long double value, int decimals) { return Str(value, 0, decimals); }

// The texts of the type codes, in the order of kDeepSkyTypeCodes.
constexpr const char* kDeepSkyTypeTexts[kDeepSkyTypeCount] = {
    "Asterism", "Bright Nebula", "Cluster with Nebulosity", "Dark Nebula", "Galaxy Cluster",
    "Galaxy", "Globular Cluster", "Diffuse Nebula in a Galaxy", "Globular Cluster in a Galaxy",
    "Nebulous Cluster in a Galaxy", "Nebulous Cluster in the LMC", "Diffuse Nebula in the LMC",
    "Globular Cluster in the LMC", "Open Cluster in the LMC", "Nonexistant in the RNGC",
    "Open Cluster", "Planetary Nebula", "Supernova Remnant", "Nebulous Cluster in the SMC",
    "Diffuse Nebula in the SMC", "Globular Cluster in the SMC", "Open Cluster in the SMC", "Quasar",
    "Unverified Southern Object", "Multiple Star"};

// The abbreviations must be upper case, because GreekLetterName upper-cases its input before
// comparing.
constexpr struct {
  const char* abbreviation;
  const char* name;
} kGreekLetters[] = {
    {"ALP", "Alpha"}, {"BET", "Beta"},   {"GAM", "Gamma"},   {"DEL", "Delta"}, {"EPS", "Epsilon"},
    {"ZET", "Zeta"},  {"ETA", "Eta"},    {"THE", "Theta"},   {"IOT", "Iota"},  {"KAP", "Kappa"},
    {"LAM", "Lambda"}, {"MU", "Mu"},     {"NU", "Nu"},       {"XI", "Xi"},     {"OMI", "Omicron"},
    {"PI", "Pi"},     {"RHO", "Rho"},    {"SIG", "Sigma"},   {"TAU", "Tau"},   {"UPS", "Upsilon"},
    {"PHI", "Phi"},   {"CHI", "Chi"},    {"PSI", "Psi"},     {"OME", "Omega"},
};

// Tenths of an arc minute of a size in arcseconds, halves rounded up: 75" is 1.3'.
std::string ArcMinutes(int arcsec) {
  // Adding 30, half the divisor, does the rounding: 90 gives 930 / 60 = 15, shown as "1.5". Sizes
  // must not be negative, which DeepSkySizeText ensures before it calls.
  const int tenths = (arcsec * 10 + 30) / 60;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Place and magnitude come from the list in memory, names and further lines from the details file.
// Without the details the star still has its HR number as name and single line.
void DescribeBrightStar(ObjectDescription& d, int index, const IdentifySources& s) {
  const auto& stars = s.catalogues->stars;
  if (index < 0 || index >= int(stars.size())) return;
  const StarPositionRecord& star = stars[std::size_t(index)];
  d.raHours = star.Point().ra.Hours();
  d.decDegrees = star.Point().dec.Degrees();
  d.magnitude = star.Magnitude().Magnitude();
  const int hr = index + 1;
  // Stands only if the details cannot be read; both branches on the proper name below replace it.
  d.caption = M(122);
  d.primaryName = "HR" + std::to_string(hr);
  d.selectedName = d.primaryName;
  StarDetailRecord r;
  if (!s.starDetails || !s.starDetails->ReadStarDetails(index, r)) {
    d.lines.push_back("HR# " + std::to_string(hr));
    return;
  }
  const StarDesignation parts = SplitDesignation(r.Designation.Str());
  // GreekLetterName returns unknown text unchanged, so greek is empty exactly when there is no
  // Bayer part.
  const std::string greek = parts.bayer.empty() ? "" : GreekLetterName(parts.bayer);
  std::string designation;
  // With the parts "ALP", "58" and "Ori" this gives "Alpha (58) Ori"; without the Flamsteed number
  // "Alpha Ori", without the Bayer letter "58 Ori".
  if (!greek.empty() && !parts.flamsteed.empty())
    designation = greek + " (" + parts.flamsteed + ") " + parts.constellation;
  else if (!greek.empty())
    designation = greek + " " + parts.constellation;
  else if (!parts.flamsteed.empty())
    designation = parts.flamsteed + " " + parts.constellation;
  else
    designation = M(125);
  const std::string name = r.ProperName.Str();
  // primaryName stays the HR number in both cases, so the key for notes and images does not depend
  // on a proper name being present.
  if (name.empty()) {
    d.caption = M(124) + ": " + designation;
    d.selectedName = "[" + designation + "]";
  } else {
    d.caption = M(345) + ": " + name + " [" + designation + "]";
    d.selectedName = name;
    d.secondaryName = name;
  }
  // A star without an SAO or HD number (0 in the record) shows no such item.
  std::string numbers = "HR# " + std::to_string(hr);
  if (r.Sao.Get() > 0) numbers += "   SAO# " + std::to_string(r.Sao.Get());
  if (r.Hd.Get() > 0) numbers += "   HD# " + std::to_string(r.Hd.Get());
  d.lines.push_back(numbers);
  d.lines.push_back(M(128) + " " + r.SpectralType.Str() + "  " + M(129) + " " + Fixed(r.BMinusV.Get(), 2));
  d.lines.push_back(M(126) + " " + Fixed(r.PmRa.Get(), 3) + kSecondMark + "  " + M(127) + " " +
                    Fixed(r.PmDec.Get(), 3) + kSecondMark);
}

// Reads in two steps that may fail separately: without the position record the place is marked
// unknown, while without the details the place stays valid and only names and lines are left out.
void DescribeSaoStar(ObjectDescription& d, int index, int zone, const IdentifySources& s) {
  d.caption = M(131);
  StarPositionRecord star;
  if (!s.sao || !s.sao->ReadSaoRecord(zone, index, star)) {
    d.positionKnown = false;
    return;
  }
  d.raHours = star.Point().ra.Hours();
  d.decDegrees = star.Point().dec.Degrees();
  d.magnitude = star.Magnitude().Magnitude();
  SaoDetailRecord r;
  if (!s.sao->ReadSaoDetails(zone, index, r)) return;
  // The star list also holds stars the SAO catalogue lacks; they have no SAO number.
  if (r.HasSaoNumber()) {
    d.primaryName = "SAO" + std::to_string(r.Sao.Get());
    d.caption += ": " + d.primaryName;
    d.selectedName = d.primaryName;
  }
  d.lines.push_back(M(128) + " " + r.SpectralType.Str());
}

void DescribeGscStar(ObjectDescription& d, int number, int region, const IdentifySources& s) {
  d.secondsFormat = true;
  char designation[32];
  // Composed before any lookup, so the star is named even when the catalogue cannot be read.
  // Region 1234 and number 56 give "GSC 01234 00056". Two ints of eleven characters still fit: 4 +
  // 11 + 1 + 11 and the terminator make 28 of 32.
  std::snprintf(designation, sizeof designation, "GSC %05d %05d", region, number);
  d.caption = M(295) + ": " + designation;
  d.primaryName = designation;
  d.selectedName = designation;
  // Stays false through both early returns below and is set again only once the star is found.
  d.positionKnown = false;
  if (!s.gsc || !s.gscPaths || !s.settings) return;
  const GscStarDetailsResult r = s.gsc->GscStarDetails(region, number, *s.settings, *s.gscPaths);
  if (!r.found) return;
  d.positionKnown = true;
  d.raHours = r.raHours;
  d.decDegrees = r.decDegrees;
  d.magnitude = r.magnitude;
  // 255 is the largest value the byte holds, so it is shown as a lower bound: a position error of
  // 255 reads " >+/- 25.5", one of 12 reads " +/- 1.2".
  const auto error = [](std::uint8_t value) { return value == 255 ? std::string(" >+/- ") : std::string(" +/- "); };
  d.lines.push_back(M(353) + error(r.detail.PositionError) + Fixed(r.detail.PositionError / 10.0L, 1) + kSecondMark);
  d.lines.push_back(M(354) + error(r.detail.MagnitudeError) + Fixed(r.detail.MagnitudeError / 100.0L, 2));
  d.lines.push_back(M(355) + " " + std::string(r.detail.Band, 2));
  d.lines.push_back(M(356) + " " + std::string(r.detail.Plate, 4));
}

// The lines of a deep-sky record, from the file or from the Messier list.
template <typename Record>
void DeepSkyLines(ObjectDescription& d, const Record& r) {
  // Instantiated for DeepSkyDetailRecord and MessierRecord, so both must offer the field names
  // used here.
  const std::string name = r.Name.Str(), other = r.OtherName.Str();
  d.caption = DeepSkyTypeText(r.Type.Str()) + ": " + name;
  d.primaryName = name;
  d.secondaryName = other;
  d.selectedName = name;
  if (!other.empty()) d.lines.push_back(M(150) + " " + other);
  const std::string size = DeepSkySizeText(r.MajorSize.Get(), r.MinorSize.Get());
  const std::string cls = r.Class.Str();
  std::string sizeLine;
  // The four blanks separate the size from the class; when there is no class the loop below strips
  // them again.
  if (!size.empty()) sizeLine = M(134) + " " + size + "    ";
  if (!cls.empty()) sizeLine += M(152) + " " + cls;
  while (!sizeLine.empty() && sizeLine.back() == ' ') sizeLine.pop_back();
  if (!sizeLine.empty()) d.lines.push_back(sizeLine);
  if (r.Description.Length() > 0)
    for (const std::string& l : SplitInfoLines(M(151), r.Description.Str(), 28)) d.lines.push_back(l);
  if (r.Notes.Length() > 0)
    for (const std::string& l : SplitInfoLines(M(322) + ":", r.Notes.Str(), 30)) d.lines.push_back(l);
}

long double DeepSkyMagnitudeShown(std::uint8_t mag10) {
  const std::optional<long double> m = DeepSkyMagnitude(mag10);
  return m ? *m : kMagnitudeUnknown;
}

void DescribeDeepSky(ObjectDescription& d, int index, const IdentifySources& s) {
  const auto& records = s.catalogues->deepSky;
  if (index < 0 || index >= int(records.size())) return;
  const DeepSkyPositionRecord& p = records[std::size_t(index)];
  d.raHours = p.Point().ra.Hours();
  d.decDegrees = p.Point().dec.Degrees();
  d.magnitude = DeepSkyMagnitudeShown(p.Mag10);
  DeepSkyDetailRecord r;
  // The same index addresses the list in memory and the details file, so the two must be in the
  // same order.
  if (s.deepSkyDetails && s.deepSkyDetails->ReadDeepSkyDetails(index, r)) {
    DeepSkyLines(d, r);
  } else {
    // Without details the class text serves as caption; it is empty for a class outside 1..6,
    // hence the second fallback. The names stay empty here.
    d.caption = DeepSkyClassText(p.Class);
    if (d.caption.empty()) d.caption = M(271);
  }
}

void DescribeMessier(ObjectDescription& d, int index, const IdentifySources& s) {
  const auto& records = s.catalogues->messier;
  // Messier indexes count from 1, unlike those of the bright stars and the deep-sky file: 31 is
  // records[30].
  if (index < 1 || index > int(records.size())) return;
  const MessierRecord& m = records[std::size_t(index - 1)];
  d.raHours = m.Point().ra.Hours();
  d.decDegrees = m.Point().dec.Degrees();
  d.magnitude = DeepSkyMagnitudeShown(m.Mag10);
  DeepSkyLines(d, m);
}

// Fills the description from the chart's last place of the body. Single quantities may be unset
// there, so each is tested before use. The unit of Diameter depends on the body: degrees for Sun
// and Moon, arcseconds for the planets.
void DescribeBody(ObjectDescription& d, int body, const IdentifySources& s) {
  d.solarSystem = true;
  d.secondsFormat = true;
  d.riseSet = RiseSetMethod::Body;
  d.body = body;
  const bool orbit = body >= 10;
  // Orbits are always computed in J2000.0; the other bodies follow PrecessToDisplay.
  d.placeOfDate = !orbit && s.settings && !s.settings->PrecessToDisplay;
  // Calling an empty std::function throws, so a default BodyPlace stands in for a missing source.
  const BodyPlace p = s.bodyPlace ? s.bodyPlace(body) : BodyPlace{};
  if (!BodyPlace::IsSet(p.Ra) || !BodyPlace::IsSet(p.Dec)) d.positionKnown = false;
  else {
    d.raHours = p.Ra;
    d.decDegrees = p.Dec;
  }
  if (BodyPlace::IsSet(p.Magnitude)) d.magnitude = p.Magnitude;
  // Shows "?" for an unset quantity, so the line keeps its layout.
  const auto value = [](long double v, int decimals) { return BodyPlace::IsSet(v) ? Fixed(v, decimals) : "?"; };
  if (body == kBodySun) {
    d.caption = M(68);
    d.diameterDegrees = 0.5L;
    // Degrees to arc minutes, 0.53 becoming 31.80. An unset value passes unscaled so that value()
    // still recognises it.
    const long double minutes = BodyPlace::IsSet(p.Diameter) ? p.Diameter * 60 : p.Diameter;
    d.lines.push_back(M(132) + " " + value(p.Distance, 3) + " AU  " + M(134) + " " + value(minutes, 2) + "'");
    d.lines.push_back(M(333) + " " + value(p.SunLongitude, 3));
  } else if (body == kBodyMoon) {
    d.caption = M(69);
    d.riseSet = RiseSetMethod::Moon;
    const long double minutes = BodyPlace::IsSet(p.Diameter) ? p.Diameter * 60 : p.Diameter;
    d.lines.push_back(M(132) + " " + value(p.Distance, 0) + " km  " + M(134) + " " + value(minutes, 2) + "'");
    if (BodyPlace::IsSet(p.MoonAge)) {
      // MoonAge is an angle in degrees, not a time. The line below also converts it to days of a
      // 29.53-day synodic month: 90 degrees give 7.38.
      const long double phase = p.MoonAge;
      d.lines.push_back(M(138) + " " + std::string(MoonPhaseName(phase)));
      d.lines.push_back(M(346) + " " + Fixed(phase, 2) + kDegreeMark + " (" + Fixed(phase / 360 * 29.53L, 2) + " " +
                        M(347) + ")");
    }
    // Illumination is a fraction, shown as a percentage here and unscaled for the planets.
    const long double percent = BodyPlace::IsSet(p.Illumination) ? p.Illumination * 100 : p.Illumination;
    d.lines.push_back(M(343) + " " + value(percent, 2) + "%");
  } else if (orbit) {
    // Body 10 is orbit slot 1. For a slot out of range the caption stays the fallback set by
    // DescribeObject.
    const int slot = body - 9;
    if (s.settings && slot >= 1 && slot <= kOrbitSlots) d.caption = s.settings->Orbit(slot).Name.Str();
    d.lines.push_back(M(136) + " " + value(p.Distance, 3) + " AU");
    d.lines.push_back(M(137) + " " + value(p.SolarDistance, 3) + " AU");
  } else {
    // The planets' names must be consecutive messages in body order, from 162 for body 0 to 169
    // for body 7.
    d.caption = M(162 + body);
    d.lines.push_back(M(132) + " " + value(p.Distance, 3) + " " + M(133));
    d.lines.push_back(M(134) + " " + value(p.Diameter, 2) + kSecondMark + "  " + M(135) + " " +
                      value(p.Illumination, 3));
  }
  // Must follow the branches above, since each sets the caption that is copied here.
  d.primaryName = d.caption;
  d.selectedName = d.caption;
}

void DescribeUserObject(ObjectDescription& d, int number, const IdentifySources& s) {
  // User objects are numbered from 1, as they are shown in the label.
  if (!s.userObjects || number < 1 || number > int(s.userObjects->size())) return;
  const UserObject& o = (*s.userObjects)[std::size_t(number - 1)];
  d.raHours = o.point.ra.Hours();
  d.decDegrees = o.point.dec.Degrees();
  // The stored value is ten times the magnitude plus 2, so 0 means -2.0 and 85 means 6.5.
  d.magnitude = o.magnitude / 10.0L - 2;
  const std::string label = M(341) + " " + std::to_string(number);
  const std::string name = o.name.Str();
  d.caption = name.empty() ? label : label + " (" + name + ")";
  d.selectedName = label;
  // The name is what the user filed the object under; the number changes with the file.
  d.primaryName = name.empty() ? label : name;
  d.secondaryName = name.empty() ? "" : label;
  // Type 0 is not a deep-sky class and has its own text; types outside 0..6 get the text of class
  // 6.
  std::string description = o.type == 0 ? M(345) : DeepSkyClassText(o.type);
  if (description.empty()) description = M(149);
  d.lines.push_back(M(151) + " " + description);
}

}  // namespace

IdentifiedKind KindOfPlotted(std::int32_t kind) {
  // Compares the whole second byte, ignoring the bits around it. The codes are not flags to test
  // singly: 0x11 is a kind of its own, not 0x10 together with 0x01.
  switch ((kind >> 8) & 0xFF) {
    case 0x20: return IdentifiedKind::BrightStar;
    case 0x08: return IdentifiedKind::SaoStar;
    case 0x10: return IdentifiedKind::GscStar;
    case 0x01: return IdentifiedKind::DeepSky;
    case 0x80: return IdentifiedKind::Messier;
    case 0x02: return IdentifiedKind::Planet;
    case 0x04: return IdentifiedKind::SunMoon;
    case 0x11: return IdentifiedKind::UserObject;
    default: return IdentifiedKind::Other;
  }
}

// The meaning of index and extra depends on the kind. The index is a position from 0 for bright
// stars and the deep-sky file, a number from 1 for Messier and user objects, the star's number
// within its region for the GSC, and a body number for planets and orbits. The extra value is the
// SAO zone or the GSC region; other kinds ignore it.
ObjectDescription DescribeObject(std::int32_t kind, std::int32_t index, std::int32_t extra,
                                 const IdentifySources& sources) {
  ObjectDescription d;
  d.kind = KindOfPlotted(kind);
  d.caption = M(271);
  // The three helpers guarded by this flag dereference the catalogues without a test of their own;
  // the other helpers check their sources themselves.
  const bool catalogues = sources.catalogues != nullptr;
  switch (d.kind) {
    case IdentifiedKind::BrightStar: if (catalogues) DescribeBrightStar(d, index, sources); break;
    case IdentifiedKind::SaoStar: DescribeSaoStar(d, index, extra, sources); break;
    case IdentifiedKind::GscStar: DescribeGscStar(d, index, extra, sources); break;
    case IdentifiedKind::DeepSky: if (catalogues) DescribeDeepSky(d, index, sources); break;
    case IdentifiedKind::Messier: if (catalogues) DescribeMessier(d, index, sources); break;
    case IdentifiedKind::Planet: DescribeBody(d, index, sources); break;
    // Here the index is not a body number: 0 is the Sun and any other value the Moon.
    case IdentifiedKind::SunMoon: DescribeBody(d, index == 0 ? kBodySun : kBodyMoon, sources); break;
    case IdentifiedKind::UserObject: DescribeUserObject(d, index, sources); break;
    case IdentifiedKind::Other: d.positionKnown = false; break;
  }
  return d;
}

// --- Texts ------------------------------------------------------------------------

std::string DeepSkyTypeText(std::string_view code) {
  // Only the first five characters count, so longer text is matched by its beginning. The index
  // found also selects the text, so the two tables must keep the same order.
  const int i = DeepSkyTypeIndex(code.substr(0, 5));
  return i < 0 ? M(271) : std::string(kDeepSkyTypeTexts[i]);
}

std::string DeepSkyClassText(int objectClass) {
  switch (objectClass) {
    case 1: return M(102);
    case 2: return M(103);
    case 3: return M(112);
    case 4: return M(148);
    case 5: return M(113);
    case 6: return M(149);
    // Empty rather than a default text, because the callers choose different fallbacks.
    default: return {};
  }
}

std::string GreekLetterName(std::string_view abbreviation) {
  // The whole key must match: "Alp" becomes "ALP" and is found, but "Alp1" is not and comes back
  // as it was given, in its own case.
  const std::string key = UpperCase(abbreviation.substr(0, 5));
  for (const auto& g : kGreekLetters)
    if (key == g.abbreviation) return g.name;
  return std::string(abbreviation);
}

std::string DeepSkySizeText(int majorArcsec, int minorArcsec) {
  // Negative means unknown; a size of 0 is still shown.
  if (majorArcsec < 0) return {};
  // One figure is enough for a round object or an unknown minor size. Exactly 60 stays in seconds,
  // while 61 becomes "1.0'".
  if (minorArcsec < 0 || minorArcsec == majorArcsec)
    return majorArcsec > 60 ? ArcMinutes(majorArcsec) + "'" : std::to_string(majorArcsec) + kSecondMark;
  // One size above 60 puts both in minutes, so the units never mix: 90 by 30 gives "1.5'x0.5'".
  if (majorArcsec > 60 || minorArcsec > 60) return ArcMinutes(majorArcsec) + "'x" + ArcMinutes(minorArcsec) + "'";
  return std::to_string(majorArcsec) + kSecondMark + "x" + std::to_string(minorArcsec) + kSecondMark;
}

std::vector<std::string> SplitInfoLines(std::string_view label, std::string_view text, int limit) {
  std::string first(text);
  // The limit counts the text alone, without the label.
  if (int(first.size()) <= limit) return {std::string(label) + " " + first};
  // SplitLine leaves the head in first and returns the remainder, so it must run before first is
  // used. The remainder is not cut again and may exceed the limit.
  const std::string rest = SplitLine(first, limit);
  return {std::string(label) + " " + first, "   " + rest};
}

std::string MagnitudeText(long double magnitude) {
  // The exact comparison works because both markers are whole numbers, which a long double holds
  // exactly.
  if (magnitude == kMagnitudeUnknown) return "??.?";
  if (magnitude == kMagnitudeNotApplicable) return "n/a";
  return Fixed(magnitude, 1);
}

std::string NameKey(std::string_view designation) {
  std::string key = SqueezeUpper(designation);
  // Characters that a path or a pattern gives a meaning to, or that a file name cannot
  // hold on some system, become "-": a designation can never reach outside the folder.
  for (char& ch : key) {
    // Where char is signed, bytes from 128 up are negative and would pass the test for control
    // characters below; the cast keeps them in the key.
    const unsigned char u = static_cast<unsigned char>(ch);
    // Different designations can end in one key: "A+B" and "A/B" both give "A-B".
    if (u < 32 || u == 127 || std::string_view("\"+./<>?\\|*:[]").find(ch) != std::string_view::npos) ch = '-';
  }
  return key;
}

std::string LegacyNameKey(std::string_view designation) {
  std::string key = NameKey(designation);
  // Keys of up to 8 characters equal NameKey. Longer ones may coincide: "SAO123456" and
  // "SAO123457" both become "SAO12345".
  if (key.size() > 8) key.resize(8);
  return key;
}

}  // namespace yot
