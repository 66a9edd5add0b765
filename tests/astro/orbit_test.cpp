// Comets and asteroids: Kepler's equation in its three forms, the element reduction,
// the place from elements, and the orbit file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/settings_defaults.h"
#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/coordinates.h"
#include "astro/orbits.h"
#include "astro/planets.h"

namespace yot {
namespace {

// Tests the orbit solvers by turning their answers round: a true anomaly goes back to the
// eccentric or hyperbolic anomaly, then to the mean anomaly the solver started from. Whole places
// are held against published positions, against each other with one switch changed, or just
// against their valid ranges. The planet theory is loaded once and shared by the place tests,
// while each orbit file test gets its own directory and a fresh settings record. The file tests
// write text, load it into that record and compare slots, so a later load in the same test meets
// what an earlier one left behind.
constexpr long double kGauss = 0.01720209895L;

// Function-local statics make the load run once, on the first call. Its result is dropped on
// purpose: callers look at TheoryAvailable and skip when the data directory has no theory files.
const PlanetTheory& Theory() {
  static PlanetTheory theory;
  static const bool loaded = LoadPlanetTheory(YOT_SOURCE_DATA_DIR, theory);
  (void)loaded;
  return theory;
}

TEST(Kepler, EllipticSolutionsInvertToTheMeanAnomaly) {
  struct Case {
    long double m, e;
  };
  // The cases cover eccentricities close to 1, where the equation is hardest to solve near
  // perihelion, negative anomalies, zero, and 7.0, which is more than a full turn.
  const Case cases[] = {
      {5 / DegPerRad, 0.1L},  // Meeus ex. 30.a
      {0.2L, 0.99L},        {-0.3L, 0.97001L}, {1e-4L, 0.9999999L}, {3.1L, 0.5L},
      {7.0L, 0.2L},         {-2.5L, 0.995L},   {0.59L, 0.999L},     {0, 0.9L},
  };
  for (const auto& c : cases) {
    const long double nu = SolveKepler(c.m, c.e);
    // The half-angle relation tan(E/2) = √((1−e)/(1+e))·tan(ν/2) needs no knowledge of how the
    // solver iterates, so it is an independent check.
    const long double E = 2 * std::atan(std::sqrt((1 - c.e) / (1 + c.e)) * std::tan(nu / 2));
    // E comes from an arctangent and lies within ±π, so the given anomaly must be wrapped the same
    // way: 7.0 becomes 7.0 − 2π = 0.7168.
    EXPECT_NEAR(E - c.e * std::sin(E), RevPi(c.m), 1e-9) << c.m << " " << c.e;
  }
  // Meeus ex. 30.a: E = 5.554589° for M = 5°, e = 0.1.
  const long double nu = SolveKepler(5 / DegPerRad, 0.1L);
  EXPECT_NEAR(2 * std::atan(std::sqrt(0.9L / 1.1L) * std::tan(nu / 2)) * DegPerRad, 5.554589L, 1e-6);
}

TEST(Kepler, ParabolicAndHyperbolic) {
  for (long double days : {-400.0L, -1.0L, 0.0L, 3.0L, 10000.0L}) {
    // The solvers take time from perihelion in Julian centuries, hence days / 36525. In Barker's
    // equation s is tan(ν/2).
    const long double s = std::tan(SolveParabolic(days / 36525, 0.5L) / 2);
    // The constant is 3k/√2 with k = kGauss. For 3 days and q = 0.5 the right side is 0.10947 /
    // 0.35355 = 0.3096, which s = 0.1029 satisfies. At 10000 days s³ is about 1000, so the
    // tolerance grows with it.
    EXPECT_NEAR(s * s * s + 3 * s, 0.03649116245L * days / (0.5L * std::sqrt(0.5L)), 1e-6 * (1 + std::fabs(s * s * s)))
        << "Barker's equation, " << days << " days";
  }
  // Hyperbolic orbits, near and far from perihelion: ν turned back into F and M.
  struct Case {
    // Perihelion distance in AU, eccentricity, and days from perihelion, negative before it.
    long double q, e, days;
    const char* why;
  };
  const Case cases[] = {
      {0.2554L, 1.2011L, 4 * 365.25L, "four years out, where the series fails"},
      {0.25L, 2, 99, "the series fails after 99 days"},
      {0.25L, 2, 5000, "far out"},
      {0.25L, 2, -700, "before perihelion"},
      {1.5L, 1.0001L, 30, "just above 1: the series"},
      {1.5L, 1.0001L, 40000, "just above 1, a century out"},
      {0.8L, 1.05L, 2, "near perihelion"},
  };
  for (const auto& c : cases) {
    const long double nu = SolveHyperbolic(c.days / 36525, c.q, c.e);
    // The hyperbolic counterpart of the half-angle relation. The argument of atanh stays inside ±1
    // only while ν is short of the asymptote, so an answer beyond it gives no finite F and fails
    // the comparison.
    const long double F = 2 * std::atanh(std::sqrt((c.e - 1) / (c.e + 1)) * std::tan(nu / 2));
    // The semi-major axis is taken as positive here: q = 0.25 and e = 2 give a = 0.25.
    const long double a = c.q / (c.e - 1);
    // Mean anomaly in radians, daily motion k / a^1.5 times the days: for a = 0.25 and 99 days,
    // 0.0172021 · 99 / 0.125 = 13.62. It is not an angle that wraps, so no reduction to a turn is
    // made.
    const long double m = kGauss * c.days / (a * std::sqrt(a));
    EXPECT_NEAR(c.e * std::sinh(F) - F, m, 1e-6 * (1 + std::fabs(m))) << c.why;
  }
  // Where the series serves, it and the hyperbolic form agree.
  EXPECT_NEAR(SolveNearParabolic(30 / 36525.0L, 1.5L, 1.0001L), SolveHyperbolic(30 / 36525.0L, 1.5L, 1.0001L), 1e-8);
  // e = 1.0000001 is within a hair of the parabola.
  EXPECT_NEAR(SolveHyperbolic(100 / 36525.0L, 1, 1.0000001L), SolveParabolic(100 / 36525.0L, 1), 1e-6);
}

TEST(Elements, ReductionFromB1950) {
  struct Case {
    // Angles in degrees, B1950 first and the expected J2000.0 values after them. Each case has its
    // own tolerance.
    long double i, node, peri, i2, node2, peri2, tolerance;
  };
  const Case cases[] = {
      {162.2L, 58.1L, 111.8L, 162.20293L, 58.81669L, 111.81906L, 1e-5L},  // retrograde
      {10, 80, 30, 10.00055L, 80.6617L, 30.03741L, 1e-4L},
  };
  for (const auto& c : cases) {
    // The initialiser takes perihelion, node, inclination, which is not the order of the table's
    // columns. Angles go in and come out in radians.
    const OrbitAngles r = ReduceElementsB1950({c.peri / DegPerRad, c.node / DegPerRad, c.i / DegPerRad});
    EXPECT_NEAR(r.Inclination * DegPerRad, c.i2, c.tolerance) << c.i;
    EXPECT_NEAR(r.Node * DegPerRad, c.node2, c.tolerance) << c.i;
    EXPECT_NEAR(r.Perihelion * DegPerRad, c.peri2, c.tolerance) << c.i;
  }
}

OrbitElements Encke() {
  // Meeus ex. 33.a: a = 2.2091404, e = 0.8502196, perihelion 1990 October 28.54502.
  OrbitElements o = DefaultOrbitSlot(1);
  o.Enabled = true;
  o.Kind = static_cast<Byte>(OrbitKind::Comet);
  o.Year = 1990.0L;
  o.Month = 10;
  o.Day = 28.54502L;
  // A comet slot holds the perihelion distance, not the semi-major axis: 2.2091404 · 0.1497804 =
  // 0.33089 AU.
  o.Q = 2.2091404L * (1 - 0.8502196L);
  o.Eccentricity = 0.8502196L;
  o.Perihelion = 186.23352L;
  o.Node = 334.75006L;
  o.Inclination = 11.94524L;
  return o;
}

TEST(OrbitPlace, PublishedCometAndFrames) {
  if (!Theory().TheoryAvailable) GTEST_SKIP() << "no theory files in the data directory";
  // Meeus ex. 33.a, 1990 October 6.0: α 158.558965°, δ +19.158496° (J2000.0, light time).
  ApparentSwitches sw;
  const BodyPlace p = OrbitPlace(Encke(), DateTime{1990, 10, 6, 0, 0}, sw, Theory());
  // Ra is in hours, so 15 turns it into degrees. The tolerance of 2e-4° is 0.72″.
  EXPECT_NEAR(p.Ra * 15, 158.558965L, 2e-4L);
  EXPECT_NEAR(p.Dec, 19.158496L, 2e-4L);
  EXPECT_TRUE(BodyPlace::IsSet(p.Magnitude));
  // The comet never comes nearer the Sun than its perihelion distance of 0.3309 AU, so 0.3 is a
  // floor for any point of the orbit.
  EXPECT_GT(p.SolarDistance, 0.3L);
  // The frame is J2000.0 whatever PrecessToDisplay says.
  sw.PrecessToDisplay = false;
  const BodyPlace q = OrbitPlace(Encke(), DateTime{1990, 10, 6, 0, 0}, sw, Theory());
  // Exact equality is meant: the switch must not touch the calculation at all.
  EXPECT_EQ(p.Ra, q.Ra);
  EXPECT_EQ(p.Dec, q.Dec);
  // Light time moves the place by the body's motion in Δ·499 s.
  sw.LightTimeOn = false;
  const BodyPlace instant = OrbitPlace(Encke(), DateTime{1990, 10, 6, 0, 0}, sw, Theory());
  // The separation is in degrees, so the shift must lie between 1″ and 180″. The lower bound
  // proves that the switch has an effect.
  EXPECT_GT(AngularSeparation(p.Ra, p.Dec, instant.Ra, instant.Dec), 1 / 3600.0L);
  EXPECT_LT(AngularSeparation(p.Ra, p.Dec, instant.Ra, instant.Dec), 0.05L);

  // Without a theory the low-precision Sun serves, to a few arcseconds here.
  const BodyPlace fallback = OrbitPlace(Encke(), DateTime{1990, 10, 6, 0, 0}, ApparentSwitches{}, PlanetTheory{});
  // Fresh default switches are used because sw has been changed by now, while p was computed with
  // the defaults.
  EXPECT_LT(AngularSeparation(fallback.Ra, fallback.Dec, p.Ra, p.Dec), 0.01L);

  // Month 0: Year 1992.5 is 1992 January 1.0 + 182.5 days = July 1.5.
  OrbitElements byFraction = Encke(), byDate = Encke();
  byFraction.Year = 1992.5L;
  // With month 0 the date comes from the year's fraction alone, and the Day left over from Encke()
  // must have no influence. The fraction is scaled by 365 even in this leap year; 366 would give
  // July 2.0 instead of July 1.5.
  byFraction.Month = 0;
  byDate.Year = 1992.0L;
  byDate.Month = 7;
  byDate.Day = 1.5L;
  const BodyPlace f = OrbitPlace(byFraction, DateTime{1992, 9, 1, 0, 0}, sw, Theory());
  const BodyPlace d = OrbitPlace(byDate, DateTime{1992, 9, 1, 0, 0}, sw, Theory());
  EXPECT_NEAR(f.Ra, d.Ra, 1e-9);
  EXPECT_NEAR(f.Dec, d.Dec, 1e-9);
}

TEST(OrbitPlace, AsteroidMagnitudeAndEveryKindOfOrbitIsFinite) {
  if (!Theory().TheoryAvailable) GTEST_SKIP() << "no theory files in the data directory";
  ApparentSwitches sw;
  OrbitElements ceres = DefaultOrbitSlot(2);
  ceres.Kind = static_cast<Byte>(OrbitKind::Asteroid);
  ceres.Year = 2000.0L;
  ceres.Month = 1;
  ceres.Day = 1.5L;
  ceres.MeanAnomaly = 0.0L;
  // For an asteroid Q is the semi-major axis. With mean anomaly 0 at the epoch, the distance from
  // the Sun there is Q·(1−e) = 2.77 · 0.92 = 2.5484 AU.
  ceres.Q = 2.77L;
  ceres.Eccentricity = 0.08L;
  ceres.MagH = 3.34L;
  ceres.MagG = 0.12L;
  const BodyPlace c = OrbitPlace(ceres, DateTime{2000, 1, 1, 12, 0}, sw, Theory());
  EXPECT_NEAR(c.SolarDistance, 2.77L * 0.92L, 1e-5) << "at perihelion on its epoch";
  // Without a phase term the magnitude would be H + 5·log10(rΔ). The phase may only add to it,
  // here by less than one magnitude; the 1e-9 absorbs rounding.
  EXPECT_GT(c.Magnitude, 3.34L + 5 * std::log10(c.Distance * c.SolarDistance) - 1e-9) << "phase darkens";
  EXPECT_LT(c.Magnitude, 3.34L + 5 * std::log10(c.Distance * c.SolarDistance) + 1);

  // Circle, ellipse and hyperbola a hair from the parabola, the parabola itself, and the largest
  // eccentricity the file reader accepts. These are the places where a change of method or a
  // division by 1−e could yield infinity or NaN.
  for (long double e : {0.0L, 0.9999999L, 1.0L, 1.0000001L, 1.2L, 2.0L}) {
    for (int kind : {0, 1}) {
      OrbitElements o = Encke();
      o.Kind = static_cast<Byte>(kind);
      o.Eccentricity = e;
      o.Q = 0.5L;
      // Dates more than a century from the 1990 perihelion, on both sides, as well as one in the
      // same year.
      for (int year : {1850, 1990, 2150}) {
        const BodyPlace p = OrbitPlace(o, DateTime{static_cast<std::int16_t>(year), 3, 1, 0, 0}, sw, Theory());
        EXPECT_TRUE(std::isfinite(p.Ra) && p.Ra >= 0 && p.Ra < 24) << e << " " << kind << " " << year;
        EXPECT_TRUE(std::isfinite(p.Dec) && std::isfinite(p.Magnitude)) << e << " " << kind << " " << year;
      }
    }
  }
}

// ---------------------------------------------------------------------------

class OrbitFile : public ::testing::Test {
protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture do not overwrite each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("yot_orbit_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    SetDefaults(settings_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Every call replaces the same file, so only the latest text can be loaded.
  std::string Write(const std::string& text) {
    const std::string path = (dir_ / "test.orb").string();
    // Binary mode keeps CR LF and LF exactly as given on every platform. The temporary stream
    // closes at the end of this statement, so the text is complete on disk before the path is
    // handed to a reader.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path dir_;
  SettingsRecord settings_{};
};

// Two lines per orbit: the name, then enabled flag, kind, equinox, year, month, day, q,
// eccentricity, perihelion, node, inclination and two magnitude values. The decimals are those the
// writer prints, which lets a test compare the text exactly.
constexpr const char* kComet = "Comet 1992\nE C 2000 1992.00000 10 29.2340 0.98251 0.9288000 41.46800 329.43000 19.19000 7.70 4.30\n";

TEST_F(OrbitFile, WriterProducesTheDocumentedLine) {
  ASSERT_TRUE(LoadOrbitFile(Write(kComet), settings_).Ok);
  EXPECT_EQ(OrbitFileText(settings_.Orbit(1)), kComet);
  OrbitElements a = settings_.Orbit(1);
  a.Kind = static_cast<Byte>(OrbitKind::Asteroid);
  a.Enabled = false;
  a.Equinox = static_cast<Byte>(OrbitEquinox::B1950);
  // Only an asteroid's line carries the mean anomaly, as an extra number between the day and Q.
  a.MeanAnomaly = 12.5L;
  EXPECT_EQ(OrbitFileText(a),
            "Comet 1992\nD A 1950 1992.00000 10 29.2340 12.50000 0.98251 0.9288000 41.46800 329.43000 "
            "19.19000 7.70 4.30\n");
}

TEST_F(OrbitFile, SaveAndReloadKeepEveryField) {
  settings_.Orbit(7).Name = "Asteroid with a long name that is cut at forty";
  settings_.Orbit(7).Kind = static_cast<Byte>(OrbitKind::Asteroid);
  settings_.Orbit(7).Enabled = true;
  settings_.Orbit(7).MeanAnomaly = 359.123456L;
  settings_.Orbit(7).Eccentricity = 0.12345678L;
  // Slot 50 is the last one, so its values also show that reading reached the end of the table in
  // step.
  settings_.Orbit(50).Equinox = static_cast<Byte>(OrbitEquinox::B1950);
  settings_.Orbit(50).Year = 2024.123456L;
  settings_.Orbit(50).Month = 0;
  const std::string path = (dir_ / "saved.orb").string();
  ASSERT_TRUE(SaveOrbitFile(path, settings_));
  SettingsRecord loaded{};
  const OrbitFileResult r = LoadOrbitFile(path, loaded);
  ASSERT_TRUE(r.Ok);
  // After a successful load Orbit is the number of orbits read; after a fault it is the orbit at
  // fault.
  EXPECT_EQ(r.Orbit, 50);
  for (int slot = 1; slot <= kOrbitSlots; ++slot) {
    const OrbitElements& a = settings_.Orbit(slot);
    const OrbitElements& b = loaded.Orbit(slot);
    EXPECT_EQ(a.Name.Str(), b.Name.Str()) << slot;
    EXPECT_EQ(bool(a.Enabled), bool(b.Enabled)) << slot;
    EXPECT_EQ(a.Kind, b.Kind) << slot;
    EXPECT_EQ(a.Equinox, b.Equinox) << slot;
    EXPECT_EQ(int(a.Month), int(b.Month)) << slot;
    // Each tolerance is half a unit of the last decimal written. The year 2024.123456 is saved as
    // 2024.12346, which is off by 4e-6 and within 5e-6.
    EXPECT_NEAR(a.Year.Value(), b.Year.Value(), 0.5e-5L) << slot;
    EXPECT_NEAR(a.Day.Value(), b.Day.Value(), 0.5e-4L) << slot;
    EXPECT_NEAR(a.MeanAnomaly.Value(), b.MeanAnomaly.Value(), 0.5e-5L) << slot;
    EXPECT_NEAR(a.Eccentricity.Value(), b.Eccentricity.Value(), 0.5e-7L) << slot;
    EXPECT_NEAR(a.Node.Value(), b.Node.Value(), 0.5e-5L) << slot;
    EXPECT_NEAR(a.MagG.Value(), b.MagG.Value(), 0.005L) << slot;
  }
  // Exactly 40 characters remain of the longer name.
  EXPECT_EQ(loaded.Orbit(7).Name.Str(), "Asteroid with a long name that is cut at");
  // Saving reports failure when the directory does not exist and does not create it.
  EXPECT_FALSE(SaveOrbitFile((dir_ / "no such dir" / "x.orb").string(), settings_));
}

TEST_F(OrbitFile, ShippedSampleLoadsAndEveryOrbitHasAPlace) {
  const OrbitFileResult r = LoadOrbitFile(std::string(YOT_SOURCE_DATA_DIR) + "/examples/sample.orb", settings_);
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(r.Orbit, 50);
  EXPECT_EQ(settings_.Orbit(1).Name.Str(), "(1) Ceres");
  for (int slot = 1; slot <= kOrbitSlots; ++slot) {
    // No skip is needed without theory files, since the place then falls back on the low-precision
    // Sun.
    const BodyPlace p = OrbitPlace(settings_, slot, DateTime{2026, 1, 1, 0, 0}, ApparentSwitches{}, Theory());
    EXPECT_TRUE(std::isfinite(p.Ra) && std::isfinite(p.Dec) && std::isfinite(p.Magnitude)) << slot;
  }
}

TEST_F(OrbitFile, CountsAndEnds) {
  std::string many;
  for (int i = 0; i < 51; ++i) many += kComet;
  OrbitFileResult r = LoadOrbitFile(Write(many), settings_);
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Orbit, 50) << "the 51st orbit is ignored";

  r = LoadOrbitFile(Write(std::string(kComet) + "A name and nothing more\n"), settings_);
  EXPECT_TRUE(r.Ok) << "a last name line without elements is no fault";
  EXPECT_EQ(settings_.Orbit(1).Name.Str(), "Comet 1992");
  // The load before this one filled slot 2 with the comet, so finding the default name here shows
  // that a load resets the slots its file does not reach.
  EXPECT_EQ(settings_.Orbit(2).Name.Str(), DefaultOrbitSlot(2).Name.Str());

  r = LoadOrbitFile(Write("Comet\r\nE C 2000 1992 10 29.234 0.98251 0.9288 41.468 329.43 19.19 7.7 4.3 extra words\r\n"), settings_);
  EXPECT_TRUE(r.Ok) << "CR LF line ends and the rest of the line skipped";
  EXPECT_EQ(settings_.Orbit(1).Name.Str(), "Comet");
  EXPECT_NEAR(settings_.Orbit(1).MagG.Value(), 4.3L, 1e-9);

  r = LoadOrbitFile(Write(""), settings_);
  EXPECT_FALSE(r.Ok);
  // Zero means that no orbit was reached. An empty file and a missing one give the same result.
  EXPECT_EQ(r.Orbit, 0);
  r = LoadOrbitFile((dir_ / "missing.orb").string(), settings_);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Orbit, 0);
}

TEST_F(OrbitFile, FaultyOrbitIsNamedAndEarlierSlotsKept) {
  // element line of orbit 2, why it is refused
  const struct {
    // Every row but the last spoils one item of an otherwise acceptable line, so a refusal can be
    // traced to that item.
    const char* line;
    const char* why;
  } cases[] = {
      {"X C 2000 1992 10 29.2 0.98 0.92 41.4 329.4 19.1 7.7 4.3", "first character"},
      {"E Q 2000 1992 10 29.2 0.98 0.92 41.4 329.4 19.1 7.7 4.3", "kind"},
      {"E C 1900 1992 10 29.2 0.98 0.92 41.4 329.4 19.1 7.7 4.3", "equinox"},
      {"E C 2000 10000 10 29.2 0.98 0.92 41.4 329.4 19.1 7.7 4.3", "year"},
      {"E C 2000 1992 13 29.2 0.98 0.92 41.4 329.4 19.1 7.7 4.3", "month"},
      {"E C 2000 1992 10.5 29.2 0.98 0.92 41.4 329.4 19.1 7.7 4.3", "month not an integer"},
      {"E C 2000 1992 10 0.5 0.98 0.92 41.4 329.4 19.1 7.7 4.3", "day"},
      {"E A 2000 1992 10 29.2 360 0.98 0.92 41.4 329.4 19.1 7.7 4.3", "mean anomaly"},
      {"E C 2000 1992 10 29.2 0.0009 0.92 41.4 329.4 19.1 7.7 4.3", "q"},
      {"E C 2000 1992 10 29.2 0.98 2.01 41.4 329.4 19.1 7.7 4.3", "eccentricity"},
      {"E C 2000 1992 10 29.2 0.98 0.92 360 329.4 19.1 7.7 4.3", "perihelion"},
      {"E C 2000 1992 10 29.2 0.98 0.92 41.4 -1 19.1 7.7 4.3", "node"},
      {"E C 2000 1992 10 29.2 0.98 0.92 41.4 329.4 180.5 7.7 4.3", "inclination"},
      {"E C 2000 1992 10 29.2 0.98 0.92 41.4 329.4 19.1 51 4.3", "magnitude"},
      {"E C 2000 1992 10 29.2 0.98 0.92 41.4 329.4 19.1 7.7", "a number missing"},
      {"E C 2000 1992 10 29.2 0.98 0.92 4x.4 329.4 19.1 7.7 4.3", "not a number"},
      {"E C 2000 1992 10 29.2 0.98 nan 41.4 329.4 19.1 7.7 4.3", "not a finite number"},
      {"E", "short line"},
  };
  for (const auto& c : cases) {
    // The bad orbit sits between two good ones: the first must survive, the fault must be counted
    // as orbit 2, and the good one after it must not hide the failure.
    const OrbitFileResult r = LoadOrbitFile(Write(std::string(kComet) + "Second\n" + c.line + "\n" + kComet), settings_);
    EXPECT_FALSE(r.Ok) << c.why;
    EXPECT_EQ(r.Orbit, 2) << c.why;
    EXPECT_EQ(settings_.Orbit(1).Name.Str(), "Comet 1992") << c.why;
    // The name line "Second" was read before the fault, yet it must not reach the slot: an orbit
    // is stored whole or not at all.
    EXPECT_EQ(settings_.Orbit(2).Name.Str(), DefaultOrbitSlot(2).Name.Str()) << c.why;
  }
  // The widest accepted values of both kinds.
  const OrbitFileResult r = LoadOrbitFile(
      Write("Edge\nD A 1950 -4713 0 32 0 1000 2 0 0 -90 -50 50\n"), settings_);
  // In file order: year −4713, month 0, day 32, mean anomaly 0, Q 1000, eccentricity 2, perihelion
  // and node 0, inclination −90, magnitudes −50 and 50.
  EXPECT_TRUE(r.Ok);
  EXPECT_NEAR(settings_.Orbit(1).Inclination.Value(), -90, 1e-12);
  EXPECT_EQ(settings_.Orbit(1).Equinox, static_cast<Byte>(OrbitEquinox::B1950));
}

}  // namespace
}  // namespace yot
