// The report of a measuring drag.
#include <gtest/gtest.h>

#include "app/separation_report.h"

namespace yot {
namespace {

TEST(SeparationReport, DifferencesTakeTheShortWayRound) {
  // Two points on the equator 1 h apart across 0 h, the second lower and west of south.
  const SkyPlace a{23.5L, 0, {350, 30}};
  const SkyPlace b{0.5L, 0, {10, 20}};
  EXPECT_EQ(AngularSeparationReport(a, b),
            "The angular separation is: 15\xB0" "00'\r\n"
            " (15.00\xB0) (RA: +01h00.0m  Dec: +00\xB0" "00')\r\n"
            "(Azim: +20\xB0" "00'  Alt: -10\xB0" "00')");
  // Reversed: the right ascension difference carries its own sign.
  EXPECT_NE(AngularSeparationReport(b, a).find("RA: -01h00.0m"), std::string::npos);
}

TEST(SeparationReport, ASmallSeparationAlongTheMeridian) {
  const SkyPlace a{6, 44.6L, {0, 0}};
  const SkyPlace b{6, 45.1L, {0, 0}};
  const std::string text = AngularSeparationReport(a, b);
  EXPECT_EQ(text.substr(0, 33), "The angular separation is: 00\xB0" "30'");
  EXPECT_NE(text.find(" (0.50\xB0)"), std::string::npos);
  EXPECT_NE(text.find("Dec: +00\xB0" "30'"), std::string::npos);
}

}  // namespace
}  // namespace yot
