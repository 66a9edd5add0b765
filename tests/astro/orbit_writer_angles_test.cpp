// The orbit file writer keeps the node, the perihelion and the mean anomaly inside the
// turn the reader accepts, so that a saved table loads back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "astro/orbits.h"
#include "settings/settings_defaults.h"

namespace yot {
namespace {

TEST(OrbitWriter, AnglesThatRoundToAFullTurnAreWrittenAsZero) {
  SettingsRecord s{};
  SetDefaults(s);
  OrbitElements& a = s.Orbit(3);
  a.Kind = static_cast<Byte>(OrbitKind::Asteroid);
  a.Node = 359.999996L;
  a.Perihelion = 359.9999951L;
  a.MeanAnomaly = 359.999999L;
  const std::string text = OrbitFileText(a);
  EXPECT_EQ(text.find("360.00000"), std::string::npos) << text;
  EXPECT_NE(text.find(" 0.00000 1.00000"), std::string::npos) << "mean anomaly before Q: " << text;

  // The slot and every slot after it load back.
  std::random_device random;
  const auto dir = std::filesystem::temp_directory_path() / ("yot-orbit-writer-" + std::to_string(random()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "turn.orb").string();
  ASSERT_TRUE(SaveOrbitFile(path, s));
  SettingsRecord loaded{};
  const OrbitFileResult r = LoadOrbitFile(path, loaded);
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Orbit, 50);
  EXPECT_EQ(static_cast<long double>(loaded.Orbit(3).Node), 0.0L);

  // Angles well inside the turn are written as they are.
  a.Node = 359.99999L;
  EXPECT_NE(OrbitFileText(a).find(" 359.99999 "), std::string::npos);
}

}  // namespace
}  // namespace yot
