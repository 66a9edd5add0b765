/*
 * Builds the region index from the bytes of a FITS ASCII table that gives the bounds of the
 * regions. The header cards are read first, then the columns are found by name, and each row
 * becomes packed bounds and a zone code. The table is taken whole or refused: the first problem
 * ends the build with a message, and each region must appear exactly once.
 */
#include "catalog/gsc_index.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>

namespace yot {

namespace {

constexpr std::size_t kCard = 80;
constexpr std::size_t kBlock = 2880;

// Strips blanks only, the padding of fixed-width fields.
std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

// Keyword and value of one header card; string values lose their quotes.
struct Card {
  std::string keyword;
  std::string value;
};
Card ParseCard(std::string_view card) {
  Card c;
  c.keyword = Trim(card.substr(0, 8));
  // Cards without "= " in columns 9 and 10, such as END, keep an empty value.
  if (card.size() < 10 || card.substr(8, 2) != "= ") return c;
  std::string_view v = card.substr(10);
  if (!v.empty() && Trim(v).rfind('\'', 0) == 0) {
    std::string t = Trim(v);
    // A quoted value ends at the next quote, so a slash inside it is not taken for the start of
    // the comment.
    std::size_t end = t.find('\'', 1);
    c.value = Trim(t.substr(1, end == std::string::npos ? std::string::npos : end - 1));
  } else {
    std::size_t slash = v.find('/');
    c.value = Trim(v.substr(0, slash));
  }
  return c;
}

std::optional<long> ToLong(const std::string& s) {
  long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be used up, so "12a" and an empty string are refused.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<long double> ToReal(std::string s) {
  s = Trim(s);
  if (s.empty()) return std::nullopt;
  for (char& ch : s)
    if (ch == 'D' || ch == 'd') ch = 'E';  // Fortran exponent
  // from_chars knows neither a leading plus nor a D exponent: "+1.5D2" is read as "1.5E2", which
  // is 150. It does accept "inf" and "nan", hence the test for a finite value.
  if (s[0] == '+') s.erase(0, 1);
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

struct Column {
  std::size_t start = 0;  // 0-based
  std::size_t width = 0;
};

// Width of a TFORM (Aw, Iw, Fw.d, Ew.d, Dw.d).
std::optional<std::size_t> FormWidth(const std::string& form) {
  if (form.size() < 2) return std::nullopt;
  std::string digits;
  // Stops at the first character that is not a digit, so "F5.2" gives 5.
  for (std::size_t i = 1; i < form.size() && std::isdigit(static_cast<unsigned char>(form[i])); ++i) digits += form[i];
  auto w = ToLong(digits);
  if (!w || *w <= 0) return std::nullopt;
  return std::size_t(*w);
}

}  // namespace

// The middle of the region picks a band of 7.5°: 80 to 82 has its middle at 81, band 10, so code
// 1, "N7500"; a middle of -10 is band 1, code 13, "S0730". The clamp keeps a middle at the pole
// itself in the last band.
int GscZoneCodeForDeclination(long double decLowDegrees, long double decHighDegrees) {
  const long double mid = (decLowDegrees + decHighDegrees) / 2;
  const int band = std::clamp(static_cast<int>(std::floor(std::fabs(mid) / 7.5L)), 0, 11);
  return mid >= 0 ? 11 - band : 12 + band;
}

std::filesystem::path FindGscRegionTable(const std::filesystem::path& dir) {
  std::error_code ec;
  // The path may name the table file itself instead of a directory. An empty result means no table
  // was found.
  if (std::filesystem::is_regular_file(dir, ec)) return dir;
  for (const auto& p : {dir / "TABLES" / "REGIONS.TBL", dir / "tables" / "regions.tbl", dir / "REGIONS.TBL",
                        dir / "regions.tbl"})
    if (std::filesystem::is_regular_file(p, ec)) return p;
  return {};
}

GscIndexBuild BuildGscRegionIndex(const std::vector<std::uint8_t>& table) {
  GscIndexBuild out;
  const std::string_view text(reinterpret_cast<const char*>(table.data()), table.size());
  // The index may be partly filled when this is returned, so ok has to be looked at first.
  auto fail = [&](std::string why) {
    out.ok = false;
    out.error = std::move(why);
    return out;
  };

  // Headers: the primary one, then the ASCII-table extension.
  std::size_t pos = 0;
  std::map<std::string, std::string> keys;
  bool inTable = false;
  for (;;) {
    // Tested for each card, so a header without END ends in an error and not in a read past the
    // data.
    if (pos + kCard > text.size()) return fail("the table header ends early");
    Card c = ParseCard(text.substr(pos, kCard));
    pos += kCard;
    if (c.keyword == "XTENSION") {
      if (c.value != "TABLE") return fail("the extension is not an ASCII table");
      inTable = true;
      // Values of the primary header are dropped so that they cannot stand in for ones the table's
      // header lacks.
      keys.clear();
    }
    if (c.keyword == "END") {
      // What follows a header starts on a block boundary: 3000 is moved up to 5760, while 2880
      // stays.
      pos = (pos + kBlock - 1) / kBlock * kBlock;
      if (inTable) break;
      continue;
    }
    if (!c.keyword.empty()) keys[c.keyword] = c.value;
  }
  auto number = [&](const std::string& key) -> std::optional<long> {
    auto it = keys.find(key);
    return it == keys.end() ? std::nullopt : ToLong(it->second);
  };
  const auto rowBytes = number("NAXIS1"), rows = number("NAXIS2"), fields = number("TFIELDS");
  if (!rowBytes || !rows || !fields || *rowBytes <= 0 || *rows < 0 || *fields <= 0 || *fields > 999)
    return fail("the table header lacks NAXIS1, NAXIS2 or TFIELDS");
  // Compared by division: a hostile header's product could wrap round.
  const std::uint64_t available = text.size() - std::min(pos, text.size());
  if (*rows > 0 && std::uint64_t(*rowBytes) > available / std::uint64_t(*rows))
    return fail("the table has fewer rows than its header says");

  std::map<std::string, Column> columns;
  for (long i = 1; i <= *fields; ++i) {
    const std::string n = std::to_string(i);
    auto name = keys.find("TTYPE" + n);
    auto form = keys.find("TFORM" + n);
    auto start = number("TBCOL" + n);
    // An incompletely described column is passed over here and matters only if it is one of those
    // needed below.
    if (name == keys.end() || form == keys.end() || !start) continue;
    auto width = FormWidth(form->second);
    // TBCOL counts from 1: start 10 with width 5 covers bytes 9..13, so the row must have at least
    // 14.
    if (!width || *start < 1 || std::size_t(*start - 1) + *width > std::size_t(*rowBytes))
      return fail("column " + name->second + " lies outside the row");
    std::string upper = name->second;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    columns[upper] = Column{std::size_t(*start - 1), *width};
  }
  const char* needed[] = {"REG_NO",   "RA_H_LOW", "RA_M_LOW", "RA_S_LOW", "RA_H_HI",  "RA_M_HI",  "RA_S_HI",
                          "DECSI_LO", "DEC_D_LO", "DEC_M_LO", "DECSI_HI", "DEC_D_HI", "DEC_M_HI"};
  for (const char* n : needed)
    if (!columns.count(n)) return fail(std::string("the table has no column ") + n);

  GscRegionIndex& index = out.index;
  index.zoneCode.assign(kGscRegionCount, 0);
  index.raLow.assign(kGscRegionCount, 0);
  index.raHigh.assign(kGscRegionCount, 0);
  index.decLow.assign(kGscRegionCount, 0);
  index.decHigh.assign(kGscRegionCount, 0);
  std::vector<bool> seen(kGscRegionCount, false);
  for (long r = 0; r < *rows; ++r) {
    const std::string_view row = text.substr(pos + std::size_t(r) * std::size_t(*rowBytes), std::size_t(*rowBytes));
    auto field = [&](const char* name) {
      const Column& c = columns[name];
      return std::string(row.substr(c.start, c.width));
    };
    auto real = [&](const char* name) { return ToReal(field(name)); };
    const auto reg = ToLong(Trim(field("REG_NO")));
    const auto rh0 = real("RA_H_LOW"), rm0 = real("RA_M_LOW"), rs0 = real("RA_S_LOW");
    const auto rh1 = real("RA_H_HI"), rm1 = real("RA_M_HI"), rs1 = real("RA_S_HI");
    const auto dd0 = real("DEC_D_LO"), dm0 = real("DEC_M_LO"), dd1 = real("DEC_D_HI"), dm1 = real("DEC_M_HI");
    const std::string s0 = Trim(field("DECSI_LO")), s1 = Trim(field("DECSI_HI"));
    if (!reg || !rh0 || !rm0 || !rs0 || !rh1 || !rm1 || !rs1 || !dd0 || !dm0 || !dd1 || !dm1)
      return fail("row " + std::to_string(r + 1) + " holds a field that is not a number");
    if (*reg < 1 || *reg > kGscRegionCount) return fail("row " + std::to_string(r + 1) + ": no region " + std::to_string(*reg));
    if (seen[std::size_t(*reg - 1)]) return fail("region " + std::to_string(*reg) + " appears twice");
    seen[std::size_t(*reg - 1)] = true;
    long double raLow = *rh0 + *rm0 / 60 + *rs0 / 3600, raHigh = *rh1 + *rm1 / 60 + *rs1 / 3600;
    // Both ends are checked before the end is carried past 24 h: a table's 100 h to -5 h
    // would otherwise become a region from 100 h to 19 h.
    if (raLow < 0 || raLow >= 24 || raHigh < 0 || raHigh > 24)
      return fail("region " + std::to_string(*reg) + " has bounds outside the sky");
    // An end of 0 h after a start of 23.5 h becomes 24 h. A region that really crosses 0 h, say 23
    // to 1, becomes 25 and is refused below.
    if (raHigh <= raLow) raHigh += 24;  // a region that ends at 24 h
    // The sign has a column of its own, so that 0° 30' south is not lost: degrees of 0 carry no
    // sign, but "-" makes it -0.5.
    long double decLow = (*dd0 + *dm0 / 60) * (s0 == "-" ? -1 : 1);
    long double decHigh = (*dd1 + *dm1 / 60) * (s1 == "-" ? -1 : 1);
    // South of the equator the sign can turn the order round: 0 and 7.5 become 0 and -7.5.
    if (decLow > decHigh) std::swap(decLow, decHigh);
    if (raLow < 0 || raHigh > 24.0001L || decLow < -90 || decHigh > 90)
      return fail("region " + std::to_string(*reg) + " has bounds outside the sky");
    const std::size_t n = std::size_t(*reg - 1);
    index.raLow[n] = static_cast<std::uint16_t>(std::lround(raLow * SkyRa::kPerHour));
    index.raHigh[n] = static_cast<std::uint16_t>(std::min<long>(std::lround(raHigh * SkyRa::kPerHour), SkyRa::kFullTurn));
    index.decLow[n] = static_cast<std::int16_t>(std::lround(decLow * SkyDec::kPerDegree));
    index.decHigh[n] = static_cast<std::int16_t>(std::lround(decHigh * SkyDec::kPerDegree));
    index.zoneCode[n] = static_cast<std::uint8_t>(GscZoneCodeForDeclination(decLow, decHigh));
  }
  // Repeats were refused above, so none missing means each region was seen exactly once.
  const long missing = std::count(seen.begin(), seen.end(), false);
  if (missing) return fail(std::to_string(missing) + " regions are missing from the table");
  out.ok = true;
  return out;
}

}  // namespace yot
