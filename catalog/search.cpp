#include "catalog/search.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "text/format.h"

namespace yot {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A whole number that is all of text: an optional sign, then digits. Nothing for an
// empty text, any other character, or a value beyond 32 bits.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A decimal number that is all of text.
std::optional<long double> DecimalNumber(std::string_view text) {
  if (text.empty() || text.front() == ' ' || text.front() == '\t') return std::nullopt;
  std::size_t pos = 0;
  long double value = 0;
  if (!ReadDecimalNumber(text, pos, value) || pos != text.size()) return std::nullopt;
  return value;
}

SearchResult Found(SkyPoint point) { return SearchResult{true, point}; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// SqueezeUpper(raw) == t, without building the squeezed text: a search compares it with
// every name of every catalogue.
bool SqueezedEquals(std::string_view raw, std::string_view t) {
  std::size_t j = 0;
  for (const char c : raw.substr(0, std::min<std::size_t>(25, raw.size()))) {
    if (c == ' ') continue;
    if (j == t.size() || Upper(c) != t[j]) return false;
    ++j;
  }
  return j == t.size();
}

// The text upper-cased equals t.
bool UpperEquals(std::string_view raw, std::string_view t) {
  if (raw.size() != t.size()) return false;
  for (std::size_t i = 0; i < raw.size(); ++i)
    if (Upper(raw[i]) != t[i]) return false;
  return true;
}

// "#" + right ascension in hours + "," + declination in degrees. The comma is required:
// without it a text such as "#5.5" would be split into 5 h and +5°, a place the user never
// typed.
SearchResult ExplicitPosition(std::string_view t) {
  if (t.size() < 4) return {};
  const std::size_t comma = t.find(',');
  if (comma == std::string_view::npos) return {};
  const std::optional<long double> hours = DecimalNumber(t.substr(1, comma - 1));
  const std::optional<long double> degrees = DecimalNumber(t.substr(comma + 1));
  if (!hours || !degrees) return {};
  if (!(*hours >= 0 && *hours < 24) || !(*degrees >= -90 && *degrees <= 90)) return {};
  return Found(SkyPoint{SkyRa::FromHours(*hours), SkyDec::FromDegrees(*degrees)});
}

SearchResult MessierByName(std::string_view t, const CatalogueData& c) {
  for (const MessierRecord& m : c.messier)
    if (SqueezedEquals(m.Name.Str(), t) || SqueezedEquals(m.OtherName.Str(), t)) return Found(m.Point());
  return {};
}

SearchResult LabelByText(std::string_view t, const CatalogueData& c, int first, int last) {
  for (int i = first; i <= last && i < int(c.labels.size()); ++i)
    if (SqueezedEquals(c.labels[std::size_t(i)].Text.Str(), t)) return Found(c.labels[std::size_t(i)].Point());
  return {};
}

// Characters from..to (1-based, both included) of text; what lies beyond its end is absent.
std::string_view Characters(std::string_view text, std::size_t from, std::size_t to) {
  if (from > text.size() || to < from) return {};
  return text.substr(from - 1, to - from + 1);
}

// The star rules over the 9110 bright stars. SAO, HD and HR texts are handled by their
// own rule alone; nothing found there goes on with the deep-sky names.
SearchResult StarByDesignation(std::string_view t, const CatalogueData& c, StarDetailsFile& details) {
  const int stars = int(c.stars.size());
  StarDetailRecord d;
  // Numbers of 0 and below are "none" in the detail records (a star without an SAO or HD
  // number carries 0), so they name no star.
  const auto byNumber = [&](std::string_view rest, bool sao) -> SearchResult {
    const std::optional<std::int32_t> n = WholeNumber(rest);
    if (!n || *n <= 0) return {};
    for (int i = 0; i < stars; ++i) {
      if (!details.ReadStarDetails(i, d)) continue;
      if ((sao ? d.Sao.Get() : d.Hd.Get()) == *n) return Found(c.stars[std::size_t(i)].Point());
    }
    return {};
  };
  if (StartsWith(t, "SAO") && t.size() > 3) return byNumber(t.substr(3), true);
  if (StartsWith(t, "HD")) return byNumber(t.substr(2), false);
  if (StartsWith(t, "HR")) {
    const std::optional<std::int32_t> n = WholeNumber(t.substr(2));
    if (!n || *n < 1 || *n > stars) return {};
    return Found(c.stars[std::size_t(*n - 1)].Point());
  }

  // Bayer ("BALPAND") and Flamsteed ("F21AND"): the letter or number between the rule's
  // letter and the constellation must not be empty, or a bare constellation abbreviation
  // such as "BOO" would find a star that has no Bayer letter at all.
  // The designation rule goes over every star before the proper names do; one pass reads
  // each record once and keeps the first proper name that matches.
  const bool bayer = t.front() == 'B', flamsteed = t.front() == 'F';
  const bool designationRule = (bayer || flamsteed) && t.size() > 4;
  const std::string_view wanted = designationRule ? Characters(t, 2, t.size() - 3) : std::string_view();
  const std::string_view constellation = designationRule ? t.substr(t.size() - 3) : std::string_view();
  std::optional<int> properName;
  for (int i = 0; i < stars; ++i) {
    if (!details.ReadStarDetails(i, d)) continue;
    if (designationRule) {
      const std::string designation = d.Designation.Str();
      const std::string_view part = bayer ? Characters(designation, 4, 6) : Characters(designation, 1, 3);
      if (SqueezedEquals(part, wanted) && UpperEquals(Characters(designation, 8, 10), constellation))
        return Found(c.stars[std::size_t(i)].Point());
    }
    if (!properName && d.ProperName.Length() > 0 && SqueezedEquals(d.ProperName.Str(), t)) {
      properName = i;
      if (!designationRule) break;
    }
  }
  if (properName) return Found(c.stars[std::size_t(*properName)].Point());
  return {};
}

SearchResult DeepSkyByName(std::string_view t, const CatalogueData& c, DeepSkyDetailsFile& details) {
  DeepSkyDetailRecord d;
  for (int i = 0; i < int(c.deepSky.size()); ++i) {
    if (!details.ReadDeepSkyDetails(i, d)) continue;
    if (SqueezedEquals(d.Name.Str(), t) || SqueezedEquals(d.OtherName.Str(), t))
      return Found(c.deepSky[std::size_t(i)].Point());
  }
  return {};
}

SearchResult UserObjectByNumberOrName(std::string_view t, const std::vector<UserObject>& objects) {
  if (StartsWith(t, "U")) {
    const std::optional<std::int32_t> n = WholeNumber(t.substr(1));
    if (n && *n >= 1 && std::size_t(*n) <= objects.size()) return Found(objects[std::size_t(*n - 1)].point);
  }
  for (const UserObject& o : objects)
    if (o.name.Length() > 0 && SqueezedEquals(o.name.Str(), t)) return Found(o.point);
  return {};
}

}  // namespace

std::string NormaliseSearchText(std::string_view text) {
  std::string t = SqueezeUpper(text);
  const std::size_t semicolon = t.find(';');
  if (semicolon != std::string::npos) t.resize(semicolon);
  return t;
}

SearchResult SearchObject(std::string_view text, const SearchSources& sources) {
  const std::string t = NormaliseSearchText(text);
  if (t.empty()) return {};
  if (t.front() == '#') return ExplicitPosition(t);

  const bool starDetails = sources.starDetails && sources.starDetails->IsOpen();
  if (const CatalogueData* c = sources.catalogues) {
    if (SearchResult r = MessierByName(t, *c); r.found) return r;
    if (!starDetails)
      if (SearchResult r = LabelByText(t, *c, kFirstStarLabel, kLastStarLabel); r.found) return r;
    if (SearchResult r = LabelByText(t, *c, kFirstConstellationLabel, kLastConstellationLabel); r.found) return r;
    if (starDetails && t.size() > 2)
      if (SearchResult r = StarByDesignation(t, *c, *sources.starDetails); r.found) return r;
    if (sources.deepSkyDetails && sources.deepSkyDetails->IsOpen())
      if (SearchResult r = DeepSkyByName(t, *c, *sources.deepSkyDetails); r.found) return r;
  }
  if (sources.userObjects && !sources.userObjects->empty())
    return UserObjectByNumberOrName(t, *sources.userObjects);
  return {};
}

}  // namespace yot
