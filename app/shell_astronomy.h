// The astronomy of the chart instant as the shell answers it for the chart: the chart UT,
// the site, the switches and the loaded planetary theory, with the position caches.
#pragma once

#include "app/settings_record.h"
#include "astro/planets.h"
#include "astro/sun_moon.h"
#include "chart/chart_renderer.h"

namespace yot {

class ShellAstronomy : public ChartAstronomy {
public:
  ShellAstronomy(const SettingsRecord& settings, const PlanetTheory& theory)
      : settings_(settings), theory_(theory) {}

  // A new chart instant: every cached series value is stale.
  void SetInstant(const DateTime& ut);

  DateTime Instant() const override { return ut_; }
  HorizontalPlace ToHorizontal(long double raHours, long double decDegrees) override;
  EquatorialPlace ToEquatorial(long double azimuthDegrees, long double altitudeDegrees) override;
  HorizonOutlinePoints Horizon() override;
  BodyPlace Planet(int planet) override;
  BodyPlace Sun() override;
  BodyPlace Moon() override;
  BodyPlace Orbit(int slot) override;

private:
  const SettingsRecord& settings_;
  const PlanetTheory& theory_;
  DateTime ut_{};
  PlanetCache planetCache_{};
  SunMoonCache sunMoonCache_{};
};

}  // namespace yot
