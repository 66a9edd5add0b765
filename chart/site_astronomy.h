// The chart's astronomy for the settings' site and an instant, through the astronomy
// routines and their caches.
#pragma once

#include "settings/settings_record.h"
#include "astro/apparent.h"
#include "astro/planets.h"
#include "astro/sun_moon.h"
#include "chart/chart_renderer.h"

namespace yot {

class SiteAstronomy : public ChartAstronomy {
public:
  // `theory` may be null (no theory loaded: the low-accuracy methods are used).
  SiteAstronomy(const SettingsRecord& settings, const PlanetTheory* theory) : settings_(settings), theory_(theory) {}

  // A new chart instant (Universal Time); the astronomy caches become stale.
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
  const PlanetTheory& Theory() const;

  const SettingsRecord& settings_;
  const PlanetTheory* theory_;
  DateTime ut_{2000, 1, 1, 12, 0};
  PlanetCache planetCache_;
  SunMoonCache sunMoonCache_;
};

// The chart instant in Universal Time: the settings' ChartDateTime, or the PC clock when
// the time is not manual, taken from local time by the time zone.
DateTime ChartInstantUt(const SettingsRecord& settings);

}  // namespace yot
