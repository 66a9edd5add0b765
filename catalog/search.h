// Finding an object by what the user types: a Messier or other deep-sky designation, a
// label, an HR, HD or SAO number, a Bayer or Flamsteed designation, a proper name, a user
// object, or an explicit position "#ra,dec".
//
//   SearchSources sources{&catalogues, &starDetails, &deepSkyDetails, &userObjects};
//   SearchResult r = SearchObject("M 31", sources);
//   if (r.found) centre on r.RaHours(), r.DecDegrees();   // J2000
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"
#include "catalog/catalog_files.h"
#include "catalog/user_objects.h"

namespace yot {

// What the search looks through; the shell owns all of it. A null or closed detail file
// leaves out the rules that need it: without "YBSC2.YOT" the bright-star labels stand in
// for the star rules, without "DEEPSKY2.YOT" the deep-sky names are not searched.
struct SearchSources {
  const CatalogueData* catalogues = nullptr;
  StarDetailsFile* starDetails = nullptr;
  DeepSkyDetailsFile* deepSkyDetails = nullptr;
  const std::vector<UserObject>* userObjects = nullptr;
};

struct SearchResult {
  bool found = false;
  // The catalogue's stored integers (J2000.0); for an explicit position the rounded
  // conversions of the text.
  SkyPoint point{};
  long double RaHours() const { return point.ra.Hours(); }
  long double DecDegrees() const { return point.dec.Degrees(); }
};

// Longest text the search keeps, after the squeeze.
constexpr std::size_t kSearchTextLength = 25;

// The text as the search compares it: squeezed (first 25 characters, blanks removed,
// letters upper-cased) and cut at its first ";", which starts a comment.
std::string NormaliseSearchText(std::string_view text);

// Searches the catalogues in their fixed order until one matches: Messier names, the
// bright-star labels (only without "YBSC2.YOT"), the constellation labels, the star rules
// (SAO, HD, HR numbers, Bayer and Flamsteed designations, proper names; only with
// "YBSC2.YOT"), the deep-sky names (only with "DEEPSKY2.YOT"), then the user objects by
// number ("U12") or name. A text that starts with "#" is an explicit position only:
// "#5.5,-16.7" is 5.5 h, −16.7°. An empty text finds nothing.
SearchResult SearchObject(std::string_view text, const SearchSources& sources);

}  // namespace yot
