/*
 * Cuts star designations at fixed columns and finds the index of deep-sky type codes.
 */
#include "catalog/records.h"

namespace yot {

namespace {

std::string Trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::string_view Columns(std::string_view s, std::size_t first, std::size_t count) {
  // substr throws when its start lies past the end; this test makes a short designation give empty
  // parts.
  if (first >= s.size()) return {};
  return s.substr(first, count);
}

}  // namespace

// " 58Alp Ori" gives "58", "Alp", "" and "Ori".
StarDesignation SplitDesignation(std::string_view designation) {
  StarDesignation d;
  d.flamsteed = Trimmed(Columns(designation, 0, 3));
  d.bayer = Trimmed(Columns(designation, 3, 3));
  d.superscript = Trimmed(Columns(designation, 6, 1));
  d.constellation = Trimmed(Columns(designation, 7, 3));
  return d;
}

// The match is exact: "GALXY" gives 5, while "2STAR" misses the table and gives 24.
int DeepSkyTypeIndex(std::string_view code) {
  for (int i = 0; i < kDeepSkyTypeCount; ++i)
    if (kDeepSkyTypeCodes[i] == code) return i;
  // A multiple star carries its number of components before the code ("2STAR").
  if (code.size() == 5 && code[0] >= '0' && code[0] <= '9' && code.substr(1) == "STAR") return kDeepSkyTypeCount - 1;
  return -1;
}

}  // namespace yot
