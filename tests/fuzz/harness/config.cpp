// A configuration file: read and checked, listed, and every astronomical figure the
// sub-commands and the chart take from its site and time computed from it.
#include <cstdint>
#include <vector>

#include "astro/apparent.h"
#include "astro/calendar.h"
#include "astro/orbits.h"
#include "astro/riseset.h"
#include "app/status_line.h"
#include "chart/geometry.h"
#include "chart/print_page.h"
#include "chart/site_astronomy.h"
#include "fuzz_support.h"
#include "settings/config_file.h"
#include "settings/settings_fields.h"

// The input goes through a scratch file into ReadConfig, and a file it refuses ends the run as a
// normal outcome. An accepted record then feeds everything below: the settings listing, the site
// astronomy, the rise and set calculations, the status and title texts and the chart geometry.
// Apart from the check that a second validation resets nothing, results are discarded; the calls
// only have to finish for whatever values the record holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  SettingsRecord settings{};
  std::vector<std::string> reset;
  if (!ReadConfig(fuzz::InputFile("fuzz.cfg", data, size), settings, &reset)) return 0;
  // A checked record is checked: nothing more to reset.
  if (!ResetInvalidSettings(settings).empty()) __builtin_trap();
  // The listing applies back (what the command line cannot set is refused, not broken).
  SettingsRecord copy = settings;
  std::string error;
  // The lines are applied to the copy, so settings stays as it was read for the calculations
  // below. A refused line only leaves text in error, which is not examined.
  for (const std::string& line : ShowSettings(settings)) ApplySetting(copy, line, error);

  const DateTime ut = ChartInstantUt(settings);
  // No planet theory is passed, so the planet calls below run without one.
  SiteAstronomy astronomy(settings, nullptr);
  // The instant is set before any position is asked for.
  astronomy.SetInstant(ut);
  astronomy.Horizon();
  astronomy.Sun();
  astronomy.Moon();
  for (int planet = 0; planet < 8; ++planet) astronomy.Planet(planet);
  // Slots count from 1 up to and including kOrbitSlots, and those not enabled are skipped.
  for (int slot = 1; slot <= kOrbitSlots; ++slot)
    if (settings.Orbit(slot).Enabled) astronomy.Orbit(slot);
  astronomy.ToHorizontal(settings.AlignStar1Ra.Value(), settings.AlignStar1Dec.Value());
  astronomy.ToEquatorial(settings.CentreAz.Value(), settings.CentreAlt.Value());
  FixedObjectRiseSet(settings.AlignStar2Ra.Value(), settings.AlignStar2Dec.Value(), settings.ChartTime(),
                     settings.Latitude.Value(), settings.Longitude.Value(), settings.TimeZone.Value(), 0, settings);
  const long double latitude = settings.Latitude.Value(), longitude = settings.Longitude.Value();
  const long double zone = settings.TimeZone.Value();
  // This theory is never loaded from the data files; it only completes the context for
  // BodyRiseSet.
  PlanetTheory theory;
  PlanetCache planets;
  SunMoonCache sunMoon;
  const EphemerisContext context{settings, theory, planets, sunMoon};
  BodyRiseSet(settings.ChartTime(), latitude, longitude, zone, kBodySun, 0.5L, context);
  MoonRiseSet(settings.ChartTime(), latitude, longitude, zone, settings.DaylightSaving);

  // The status texts get the same instant as the astronomy above.
  const StatusInputs status{ut};
  StatusLineTexts(settings, status);
  MakeStatusBoxTexts(settings, status, "35.0", "10.0");
  StatusLineStepText(settings);
  StatusBoxStepText(settings);
  BuildTitleLines(settings, ut);

  WindowLayout layout;
  layout.clientWidth = 800;
  layout.clientHeight = 600;
  const PixelRect rect = GetChartRect(settings, layout);
  // Some settings may leave no room for a chart in the 800 by 600 window, and geometry is built
  // only for a rectangle with a positive width and height.
  if (rect.Width() > 0 && rect.Height() > 0) {
    ChartGeometry g = BuildGeometry(settings, rect);
    // The visible box is worked out from the finished geometry and then stored in it, so
    // BuildGeometry has to come first.
    g.box = ComputeVisibleBox(g);
  }
  return 0;
}
