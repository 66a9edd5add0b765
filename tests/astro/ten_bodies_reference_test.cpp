// The high-accuracy places of the ten bodies and of two orbits at a few hundred instants,
// against a table of the values the program computed before the series were evaluated in
// double precision and the Earth was shared between the bodies. Each value must agree
// within 1e-12 × max(|x|, 1) in its own unit (hours, degrees, AU, km, arcseconds).
//
// YOT_WRITE_TEN_BODIES=FILE writes the table of the present code to FILE instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/apparent.h"
#include "astro/orbits.h"
#include "astro/planets.h"
#include "astro/sun_moon.h"
#include "settings/settings_defaults.h"

namespace yot {
namespace {

const char* const kTablePath = YOT_TEST_DATA_DIR "/astro/ten_bodies.txt";
constexpr int kInstants = 240;
constexpr int kBodies = 12;  // 8 planets, the Sun, the Moon, a comet, an asteroid

const PlanetTheory& ShippedTheory() {
  static const PlanetTheory theory = [] {
    PlanetTheory t;
    EXPECT_TRUE(LoadPlanetTheory(YOT_SOURCE_DATA_DIR, t));
    return t;
  }();
  return theory;
}

SettingsRecord OrbitSettings() {
  SettingsRecord s{};
  SetDefaults(s);
  OrbitElements& comet = s.Orbit(1);  // the example orbit of the orbit file format
  comet.Enabled = true;
  comet.Kind = static_cast<Byte>(OrbitKind::Comet);
  comet.Year = 1992.0L;
  comet.Month = 10;
  comet.Day = 29.234L;
  comet.Q = 0.98251L;
  comet.Eccentricity = 0.9288L;
  comet.Perihelion = 41.468L;
  comet.Node = 329.43L;
  comet.Inclination = 19.19L;
  OrbitElements& asteroid = s.Orbit(2);  // Ceres-like elements
  asteroid.Enabled = true;
  asteroid.Kind = static_cast<Byte>(OrbitKind::Asteroid);
  asteroid.Year = 2000.0L;
  asteroid.Month = 1;
  asteroid.Day = 1.5L;
  asteroid.MeanAnomaly = 6.5L;
  asteroid.Q = 2.767L;
  asteroid.Eccentricity = 0.0785L;
  asteroid.Perihelion = 73.9L;
  asteroid.Node = 80.5L;
  asteroid.Inclination = 10.58L;
  asteroid.MagH = 3.34L;
  asteroid.MagG = 0.12L;
  return s;
}

// Instant i: mostly 1900..2100, every tenth one between 1600 and 2400; the switches and
// the observer change from instant to instant.
struct Instant {
  DateTime ut;
  ApparentSwitches switches;
  long double latitude = 0;
  long double longitude = 0;
};

Instant InstantOf(int i) {
  std::uint32_t state = 2463u + 7919u * std::uint32_t(i);
  auto next = [&state](std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  Instant in;
  const int year = i % 10 == 9 ? 1600 + int(next(800)) : 1900 + int(next(200));
  in.ut = DateTime{std::int16_t(year), std::int16_t(1 + next(12)), std::int16_t(1 + next(28)),
                   std::int16_t(next(24)), std::int16_t(next(60))};
  in.switches.HighAccuracy = true;
  const std::uint32_t bits = next(32);
  in.switches.PrecessToDisplay = bits & 1;
  in.switches.NutationOn = bits & 2;
  in.switches.AberrationOn = bits & 4;
  in.switches.LightTimeOn = bits & 8;
  in.switches.ParallaxOn = bits & 16;
  in.latitude = -89.5L + next(1800) / 10.0L;
  in.longitude = -180 + next(3600) / 10.0L;
  return in;
}

std::vector<long double> Fields(const BodyPlace& p) {
  return {p.Ra, p.Dec, p.Distance, p.Diameter, p.Illumination, p.Magnitude,
          p.SolarDistance, p.SunLongitude, p.MoonAge, p.LimbAngle};
}

// The places of instant i, body by body, as the chart asks for them.
std::vector<std::vector<long double>> PlacesAt(int i) {
  static const SettingsRecord settings = OrbitSettings();
  const Instant in = InstantOf(i);
  PlanetCache planets;
  SunMoonCache sunMoon;
  std::vector<std::vector<long double>> rows;
  for (int p = 0; p < kPlanetCount; ++p)
    rows.push_back(Fields(PlanetPlace(p, in.ut, in.latitude, in.longitude, in.switches, ShippedTheory(), planets)));
  rows.push_back(Fields(SunPlace(in.ut, in.latitude, in.longitude, in.switches, ShippedTheory(), sunMoon)));
  rows.push_back(Fields(MoonPlace(in.ut, in.latitude, in.longitude, in.switches, ShippedTheory(), sunMoon)));
  rows.push_back(Fields(OrbitPlace(settings, 1, in.ut, in.switches, ShippedTheory())));
  rows.push_back(Fields(OrbitPlace(settings, 2, in.ut, in.switches, ShippedTheory())));
  return rows;
}

TEST(TenBodiesReference, PlacesAgreeWithTheTableWithin1e12) {
  if (const char* out = std::getenv("YOT_WRITE_TEN_BODIES")) {
    std::FILE* f = std::fopen(out, "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "# instant body Ra Dec Distance Diameter Illumination Magnitude SolarDistance "
                    "SunLongitude MoonAge LimbAngle\n");
    for (int i = 0; i < kInstants; ++i) {
      const auto rows = PlacesAt(i);
      for (int b = 0; b < kBodies; ++b) {
        std::fprintf(f, "%d %d", i, b);
        for (long double v : rows[b]) std::fprintf(f, " %.16Lg", v);
        std::fprintf(f, "\n");
      }
    }
    std::fclose(f);
    GTEST_SKIP() << "table written to " << out;
  }
  std::ifstream table(kTablePath);
  ASSERT_TRUE(table) << kTablePath;
  std::string line;
  std::getline(table, line);  // heading
  int compared = 0;
  for (int i = 0; i < kInstants; ++i) {
    const auto rows = PlacesAt(i);
    for (int b = 0; b < kBodies; ++b) {
      ASSERT_TRUE(std::getline(table, line));
      std::istringstream in(line);
      int instant = -1, body = -1;
      in >> instant >> body;
      ASSERT_EQ(instant, i);
      ASSERT_EQ(body, b);
      for (std::size_t f = 0; f < rows[b].size(); ++f) {
        std::string text;
        in >> text;
        const long double expected = std::strtold(text.c_str(), nullptr);
        const long double actual = rows[b][f];
        if (std::isnan(expected)) {
          EXPECT_TRUE(std::isnan(actual)) << "instant " << i << " body " << b << " field " << f;
          continue;
        }
        long double difference = actual - expected;
        if (f == 0) difference = std::remainder(difference, 24.0L);  // Ra across 0 h
        EXPECT_LE(std::fabs(difference), 1e-12L * std::fmax(std::fabs(expected), 1.0L))
            << "instant " << i << " body " << b << " field " << f << ": " << double(actual) << " against "
            << double(expected);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, kInstants * kBodies * 4);
}

}  // namespace
}  // namespace yot
