// Speed of the solar-system positions: what one chart instant costs.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "settings/settings_defaults.h"
#include "astro/apparent.h"
#include "astro/orbits.h"
#include "astro/planets.h"
#include "astro/riseset.h"
#include "astro/sun_moon.h"

namespace yot {
namespace {

// Loaded on the first call and shared by the benchmarks here. When the load fails, a line goes to
// stderr and the object is returned all the same, so the benchmarks still run.
const PlanetTheory& Theory() {
  static const PlanetTheory theory = [] {
    PlanetTheory t;
    if (!LoadPlanetTheory(YOT_SOURCE_DATA_DIR, t)) std::fprintf(stderr, "theory files not found\n");
    return t;
  }();
  return theory;
}

// Built once, so later calls inside a timed loop cost only the check of the static. The overrides
// come after SetDefaults so that the defaults cannot replace them.
const SettingsRecord& Settings() {
  static const SettingsRecord settings = [] {
    SettingsRecord s{};
    SetDefaults(s);
    s.HighAccuracy = true;
    s.LightTimeOn = true;
    s.Latitude = 51.5L;
    s.Longitude = 0.1L;
    // One enabled comet in slot 1 (the example orbit of the orbit file format).
    OrbitElements& comet = s.Orbit(1);
    // BM_OrbitPlace passes the same slot number 1, so the two have to change together.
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
    return s;
  }();
  return settings;
}

// A new instant at every iteration, a minute apart, so that no cache can be reused.
DateTime NextInstant(int& minutes) {
  // Minute 1500 gives day 1 + 1500 / 1440 = 2, hour 25 % 24 = 1 and minute 0. The day wraps after
  // 28, so the instants repeat after 40320 calls.
  ++minutes;
  return DateTime{2026, 12, static_cast<std::int16_t>(1 + (minutes / 1440) % 28),
                  static_cast<std::int16_t>((minutes / 60) % 24), static_cast<std::int16_t>(minutes % 60)};
}

// Both accuracy benchmarks run this one body, and only the HighAccuracy switch differs between
// them. The caches are built outside the timed loop.
void TenBodies(benchmark::State& state, bool high) {
  ApparentSwitches switches = SwitchesOf(Settings());
  switches.HighAccuracy = high;
  PlanetCache planets;
  SunMoonCache sunMoon;
  int minutes = 0;
  for (auto _ : state) {
    const DateTime ut = NextInstant(minutes);
    // Set once for each instant, before the planet loop and not inside it, so that the bodies of
    // one instant can share the cache.
    planets.PlanetCacheStale = true;
    sunMoon.SunMoonCacheStale = true;
    for (int p = 0; p < kPlanetCount; ++p)
      benchmark::DoNotOptimize(PlanetPlace(p, ut, 51.5L, 0.1L, switches, Theory(), planets));
    benchmark::DoNotOptimize(SunPlace(ut, 51.5L, 0.1L, switches, Theory(), sunMoon));
    benchmark::DoNotOptimize(MoonPlace(ut, 51.5L, 0.1L, switches, Theory(), sunMoon));
  }
}

void BM_TenBodiesHighAccuracy(benchmark::State& state) { TenBodies(state, true); }
void BM_TenBodiesLowAccuracy(benchmark::State& state) { TenBodies(state, false); }

void BM_OnePlanetHighAccuracy(benchmark::State& state) {
  const ApparentSwitches switches = SwitchesOf(Settings());
  PlanetCache planets;
  int minutes = 0;
  for (auto _ : state) {
    const DateTime ut = NextInstant(minutes);
    planets.PlanetCacheStale = true;
    benchmark::DoNotOptimize(PlanetPlace(kPlanetMars, ut, 51.5L, 0.1L, switches, Theory(), planets));
  }
}

// No cache is passed here, so there is no stale flag to set.
void BM_OrbitPlace(benchmark::State& state) {
  const ApparentSwitches switches = SwitchesOf(Settings());
  int minutes = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(OrbitPlace(Settings(), 1, NextInstant(minutes), switches, Theory()));
}

void BM_BodyRiseSetOfTheMoon(benchmark::State& state) {
  PlanetCache planets;
  SunMoonCache sunMoon;
  const EphemerisContext context{Settings(), Theory(), planets, sunMoon};
  int day = 0;
  for (auto _ : state) {
    // The remainder uses the day before its increment: the first pass gives 1, the 28th gives 28
    // and the 29th gives 1 again.
    const DateTime local{2026, 12, static_cast<std::int16_t>(1 + day++ % 28), 0, 0};
    benchmark::DoNotOptimize(BodyRiseSet(local, 51.5L, 0.1L, 0, kBodyMoon, 0.52L, context));
  }
}

BENCHMARK(BM_TenBodiesHighAccuracy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenBodiesLowAccuracy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnePlanetHighAccuracy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrbitPlace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BodyRiseSetOfTheMoon)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace yot
