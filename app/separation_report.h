// The report of a right-button drag across the chart: the angular separation of its two
// end points, with the differences in right ascension, declination, azimuth and altitude.
#pragma once

#include <string>

#include "astro/coordinates.h"

namespace yot {

struct SkyPlace {
  long double raHours = 0;
  long double decDegrees = 0;
  HorizontalPlace horizon;  // at the chart instant and site
};

// The text of the box (caption message 47, information icon): from start a to end b.
std::string AngularSeparationReport(const SkyPlace& a, const SkyPlace& b);

}  // namespace yot
