// The Sun and the Moon as discs of their size (the Moon with its phase), the planets,
// comets and asteroids as small symbols, the position cache and the trails.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/messages.h"
#include "chart/chart_renderer.h"
#include "chart/labels.h"
#include "chart/render_context.h"
#include "chart/symbols.h"

namespace yot {

namespace {

constexpr long double kDegree = std::numbers::pi_v<long double> / 180;

std::int32_t RoundToInt(long double v) { return std::int32_t(std::llround(v)); }

// Declination is clamped to the poles before it is packed. In the packed form used below, an hour
// of right ascension is 2730 units and a degree of declination is 364.
SkyPoint Pack(long double raHours, long double decDegrees) {
  return SkyPoint{SkyRa::FromHours(raHours), SkyDec::FromDegrees(std::clamp(decDegrees, -90.0L, 90.0L))};
}

bool Usable(const BodyPlace& p) { return BodyPlace::IsSet(p.Ra) && BodyPlace::IsSet(p.Dec); }

// Gives the whole distance between the points, not half of it: it is doubled, rounded, then halved
// by integer division. Offsets of 5 and 6 pixels give 7.81, so 16 and then 8; offsets of 3 and 7
// give 7.62, so 15 and then 7.
std::int32_t HalfDistance(const Projected& a, const Projected& b) {
  return RoundToInt(2 * std::hypot(static_cast<long double>(a.x - b.x), static_cast<long double>(a.y - b.y))) / 2;
}

// A circle cut into n chords of step degrees, with n * step = 360. The quarter is rounded down, so
// with 30 chords it is 7, or 84 degrees. No n may exceed 90, because the point arrays hold 91
// entries, one of them for the closing point.
struct DiscSteps {
  int n, half, quarter, step;
};
DiscSteps StepsFor(std::int32_t ry) {
  if (ry <= 30) return {30, 15, 7, 12};
  if (ry <= 100) return {60, 30, 14, 6};
  return {90, 45, 22, 4};
}

}  // namespace

// Fills the cache that RecordTrails and the drawing methods read without looking at the stale
// flags, so it has to run before them. Only what is both switched on and stale is computed; a body
// that is off keeps its flag and is computed when it is next shown.
void ChartRenderer::RefreshSolarSystem(Context& c) {
  const SettingsRecord& s = c.settings;
  if (s.LinesOn && s.ShowHorizon && horizonStale_) {
    horizon_ = c.astronomy.Horizon();
    horizonStale_ = false;
  }
  // At altitude 90 every azimuth means the same point, so 0 serves. Horizon and zenith come before
  // the solar system switch because they do not depend on it.
  if (s.LinesOn && s.ShowZenith && zenithStale_) {
    const EquatorialPlace z = c.astronomy.ToEquatorial(0, 90);
    zenith_ = Pack(z.RaHours, z.DecDegrees);
    zenithStale_ = false;
  }
  if (!s.SolarSystemOn) return;
  for (int i = 0; i < 8; ++i) {
    if (s.PlanetShown[i] && planets_[i].stale) {
      planets_[i].place = c.astronomy.Planet(i);
      planets_[i].stale = false;
    }
  }
  // Orbits are numbered from 1 in the settings but stored from 0, hence k - 1 here and in the
  // other loops.
  if (c.sources.orbitDataLoaded) {
    for (int k = 1; k <= kOrbitSlots; ++k) {
      if (s.Orbit(k).Enabled && orbits_[k - 1].stale) {
        orbits_[k - 1].place = c.astronomy.Orbit(k);
        orbits_[k - 1].stale = false;
      }
    }
  }
  if (s.SunOn && sun_.stale) {
    sun_.place = c.astronomy.Sun();
    sun_.stale = false;
  }
  if (s.MoonOn && moon_.stale) {
    moon_.place = c.astronomy.Moon();
    moon_.stale = false;
  }
}

// Adds the cached places to the front of each body's trail, once for each time recordTrails_ is
// set. With the solar system off it returns before clearing the flag, so the request stays
// pending.
void ChartRenderer::RecordTrails(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!recordTrails_ || !s.SolarSystemOn) return;
  const DateTime instant = s.TrailTimeInUt ? c.astronomy.Instant() : s.ChartTime();
  // The upper limit of kTrailPoints - 1 keeps count at a valid index, so the shift below never
  // writes past the array.
  const std::int16_t keep = std::int16_t(std::clamp<int>(s.TrailCount, 1, kTrailPoints - 1));
  auto record = [&](int slot, const BodyPlace& place) {
    if (!Usable(place)) return;
    TrailSlot& t = trails_[slot];
    // Shifts from the old end towards the new, so no point is overwritten before it is copied:
    // with three points, 2 goes to 3, 1 to 2 and 0 to 1. Index 0 is then free for the newest.
    for (int n = std::min<int>(t.count, kTrailPoints - 1); n >= 1; --n) t.points[n] = t.points[n - 1];
    TrailPoint& p = t.points[0];
    p.instant = instant;
    // Equatorial points stay fixed among the stars; horizontal ones stay fixed to the observer's
    // horizon, and DrawTrails has to turn them back into equatorial ones.
    if (s.HistoryRaDec) {
      p.point = Pack(place.Ra, place.Dec);
    } else {
      const HorizontalPlace h = c.astronomy.ToHorizontal(place.Ra, place.Dec);
      p.azimuth = RoundToFloat48(h.AzimuthDegrees);
      p.altitude = RoundToFloat48(h.AltitudeDegrees);
    }
    // Once keep is reached the count stands still, and the oldest point drops out by being shifted
    // beyond it.
    t.count = std::int16_t(std::min<int>(t.count + 1, keep));
  };
  // Trail slots are 0 to 7 for the planets, 8 for the Moon, 9 for the Sun and 10 onwards for the
  // orbits. A body that is switched off gains no point but keeps its old ones.
  for (int i = 0; i < 8; ++i)
    if (s.PlanetShown[i]) record(i, planets_[i].place);
  if (s.MoonOn) record(8, moon_.place);
  if (s.SunOn) record(9, sun_.place);
  if (c.sources.orbitDataLoaded)
    for (int k = 1; k <= kOrbitSlots; ++k)
      if (s.Orbit(k).Enabled) record(9 + k, orbits_[k - 1].place);
  recordTrails_ = false;
}

// Measures each disc by projecting its centre, its lower edge and one side, then draws either a
// small symbol or polygons. The Sun comes first, so the Moon covers it where they overlap. Labels
// are only queued here; DrawPendingLabels writes them.
void ChartRenderer::DrawSunMoon(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.SolarSystemOn) return;
  const ChartGeometry& g = c.g;
  const bool labels = s.LabelsOn && LabelOn(s, LabelSolarSystem);
  for (int body = 0; body < 2; ++body) {
    const bool moon = body == 1;
    if (moon ? !s.MoonOn : !s.SunOn) continue;
    const BodyPlace& place = moon ? moon_.place : sun_.place;
    if (!Usable(place) || !BodyPlace::IsSet(place.Diameter)) continue;
    const long double ra = place.Ra, dec = place.Dec, d = place.Diameter;
    // The diameter is in degrees here. At declination 10 with a diameter of 0.5 the edges are 9.75
    // and 10.25 degrees, or 3549 and 3731 units.
    const std::int32_t decLow = RoundToInt((dec - d / 2) * 364), decHigh = RoundToInt((dec + d / 2) * 364);
    // The floor keeps the division below finite at a pole, where the cosine reaches zero.
    const long double cosDec = std::max(1e-6L, std::cos(dec * kDegree));
    // Wraps round the 24 hours, which are 65520 units: -0.5 hours gives -1365 and so 64155.
    auto raUnits = [](long double hours) {
      std::int32_t u = RoundToInt(hours * 2730) % 65520;
      return std::uint16_t(u < 0 ? u + 65520 : u);
    };
    // Half the diameter, at 15 degrees to the hour, is d / 30 hours, widened by the cosine because
    // hour circles close up towards the poles. At declination 60 a 0.5 degree disc reaches 0.033
    // hours, or 91 units, to each side.
    const std::uint16_t raLow = raUnits(ra - d / cosDec / 30), raHigh = raUnits(ra + d / cosDec / 30);
    const SkyPoint centre = Pack(ra, dec);
    auto at = [](std::uint16_t r, std::int32_t dd) {
      return SkyPoint{SkyRa(r), SkyDec(std::int16_t(std::clamp(dd, -32760, 32760)))};
    };
    // The body is dropped only when all four corners of its surrounding square fail the test; one
    // that passes is enough to go on.
    if (!g.box.Passes(at(raLow, decHigh)) && !g.box.Passes(at(raHigh, decHigh)) &&
        !g.box.Passes(at(raLow, decLow)) && !g.box.Passes(at(raHigh, decLow)))
      continue;
    const Projected pc = Project(g, centre, true);
    const Projected pLow = Project(g, at(centre.ra.units, decLow), true);
    const Projected pWest = Project(g, at(raLow, centre.dec.units), true);
    // Both radii are measured from these three points, so a disc with one of them not visible is
    // left out.
    if (!pc.visible || !pLow.visible || !pWest.visible) continue;
    const std::int32_t dx = std::abs(pWest.x - pc.x), dy = std::abs(pc.y - pLow.y);
    const PixelRect& r = g.chartRect;
    // The chart rectangle is widened by the disc's own reach, so a disc whose centre lies just
    // outside still shows its edge.
    if (pc.x < r.left - dx || pc.x > r.right + dx || pc.y < r.top - dy || pc.y > r.bottom + dy) continue;
    plotted_.Add(pc.x, pc.y, plotted_kind::kSunMoon, body, 0);
    const std::int32_t ry = HalfDistance(pc, pLow);
    std::int32_t rx = HalfDistance(pc, pWest);
    const std::int32_t x = pc.x, y = pc.y;
    std::int32_t labelOffset = ry;
    // On paper a disc smaller than a tenth of an inch becomes the small symbol.
    const std::int32_t smallBelow = c.page ? c.page->InchesY(0.1L) : 10;
    // One millimetre on paper, three pixels on screen: how far the label stands off when the small
    // symbol replaces the disc.
    const std::int32_t smallOffset = c.page ? c.page->InchesY(1 / 25.4L) : 3;
    if (!moon) {
      if (c.page ? RoundToInt(2.0L * ry) < smallBelow : ry < 10) {
        c.SmallDisc(x, y, -1);
        labelOffset = smallOffset;
      } else {
        const DiscSteps st = c.page ? DiscSteps{90, 45, 22, 4} : StepsFor(ry);
        PixelPoint points[91];
        for (int k = 0; k <= st.n; ++k) {
          // There are 182 angle units to a degree, so k = n gives 65520, a full turn, and the last
          // point closes the outline. The sine and cosine are divided by their scale of 32760.
          const std::int32_t a = k * st.step * 182;
          points[k] = PixelPoint{x + rx * ChartCos(a) / 32760, y + ry * ChartSin(a) / 32760};
        }
        if (c.page) {
          // The white polygon goes down first to cover what was drawn beneath; the second Polygon
          // call then lays the hatch over it.
          c.page->SymbolPen(c.surface);
          c.surface.SelectBrush(kPageWhite);
          c.surface.Polygon(points, st.n + 1);
          c.page->HatchBrush(c.surface);
        } else {
          c.surface.SelectPen(c.C(ColourSun));
          c.surface.SelectBrush(c.C(ColourSun));
        }
        c.surface.Polygon(points, st.n + 1);
      }
    } else {
      // A negative radius mirrors every point, and the terminator too since t comes from rx, so
      // the lit side changes over with the chart.
      if (s.FlipHorizontal) rx = -rx;
      if (ry < smallBelow) {
        c.SmallDisc(x, y, -2);
        labelOffset = smallOffset;
      } else {
        // The age is used as an angle in degrees: 0 is new, 90 first quarter, 180 full and 270
        // last quarter. A Moon of unknown age is drawn full.
        const long double phase = BodyPlace::IsSet(place.MoonAge) ? place.MoonAge : 180;
        // Turned to the bright limb only where the chart is true to angles.
        std::int32_t turn = 0;
        const bool turned = g.mode == ProjectionMode::Orthographic && g.fieldDegrees <= 20 &&
                            BodyPlace::IsSet(place.LimbAngle);
        if (turned) {
          // Before turning, the figure is lit on the right up to 180 degrees and on the left
          // beyond, so the two offsets differ by half a turn. The 90 added in the call below
          // cancels the 90 that ChartOrientation takes off.
          const long double angle = place.LimbAngle - (phase > 180 ? 90 : 270);
          // The orientation counts a vertical flip twice, in the direction of north and
          // in its sign; a galaxy's outline is the same half a turn round, the Moon's lit
          // side is not, and would face away from the Sun without the half turn.
          const long double half = g.flipVertical ? 180 : 0;
          turn = RoundToInt((ChartOrientation(g, centre, angle + 90) + half) / 15 * 2730);
        }
        // Only the rotation is set in this temporary geometry; the chart's own flips and rotation
        // are already contained in turn.
        ChartGeometry spin;
        spin.rotation = TableAngle(turn);
        // The offsets are rotated at ten times their size and then divided, so that the integer
        // result of the rotation loses less than a whole pixel.
        auto place_at = [&](std::int32_t u, std::int32_t v) {
          if (!turned) return PixelPoint{x + u, y + v};
          const PixelPoint t = RotateToHorizon(spin, u * 10, v * 10);
          return PixelPoint{x + t.x / 10, y + t.y / 10};
        };
        const DiscSteps st = StepsFor(ry);
        PixelPoint points[91];
        for (int k = 0; k <= st.n; ++k) {
          const std::int32_t a = k * st.step * 182;
          points[k] = place_at(rx * ChartCos(a) / 32760, ry * ChartSin(a) / 32760);
        }
        if (c.page) {
          // White under a falling hatch: the dark part of the disc on paper.
          c.page->SymbolPen(c.surface);
          c.surface.SelectBrush(kPageWhite);
          c.surface.Polygon(points, st.n + 1);
          c.surface.SelectHatchBrush(kPageBlack, HatchStyle::Falling);
        } else {
          c.surface.SelectPen(c.C(ColourMoon));
          // The whole disc is filled with the background colour inside a Moon-coloured outline, so
          // the dark part hides whatever lies behind it.
          c.surface.SelectBrush(palette_.background);
        }
        c.surface.Polygon(points, st.n + 1);
        // The lit part: the bright half of the limb, then the terminator back across
        // the disc, on the lit side for a crescent and on the dark side when gibbous.
        const std::int32_t t = RoundToInt(rx * std::cos(phase * kDegree));
        // Starts the outline a quarter turn back for a waxing Moon, so its first half follows the
        // right limb, and a quarter turn on for a waning one, so it follows the left.
        const int shift = phase > 180 ? st.quarter : -st.quarter;
        for (int k = 0; k <= st.n; ++k) {
          const std::int32_t a = (k + shift) * st.step * 182;
          // With rx = 100 and phase 60, t is 50 and the middle of the terminator lies at u = 50,
          // leaving a strip from 50 to 100 lit, a quarter of the width. At phase 120, t is -50 and
          // the lit part runs from -50 to 100.
          const std::int32_t u = k <= st.half ? rx * ChartCos(a) / 32760 : -t * ChartCos(a) / 32760;
          points[k] = place_at(u, ry * ChartSin(a) / 32760);
        }
        if (c.page) {
          c.page->ThinPen(c.surface);
          c.surface.SelectBrush(kPageWhite);
        } else {
          c.surface.SelectBrush(c.C(ColourMoon));
        }
        c.surface.Polygon(points, st.n + 1);
      }
    }
    if (labels)
      bodyLabels_.push_back(PendingLabel{x, y - labelOffset - 2, std::string(Message(moon ? 69 : 68)), 3,
                                         ColourSolarSystemLabels, HorizontalAlign::Centre});
  }
}

namespace {

// The extended line of a planet or orbit: the enabled items joined by ",".
std::string ExtendedLine(const SettingsRecord& s, const BodyPlace& p, const std::string& caption, bool orbit) {
  std::string line;
  // Empty items are skipped so that no two commas meet, and the trailing comma is removed at the
  // end. An empty result tells the caller to queue no label.
  auto add = [&line](const std::string& item) {
    if (item.empty()) return;
    line += item;
    line += ',';
  };
  if (LabelOn(s, LabelBodyDateTime)) add(caption);
  if (LabelOn(s, LabelBodyMagnitude) && BodyPlace::IsSet(p.Magnitude)) add(Format("%.1Lf", p.Magnitude));
  if (LabelOn(s, LabelBodyEarthDistance) && BodyPlace::IsSet(p.Distance)) add(Format("%.3LfAU", p.Distance));
  // Both distances are written alike, so only their order tells them apart: from the Earth first,
  // from the Sun second.
  if (orbit && LabelOn(s, LabelBodySunDistance) && BodyPlace::IsSet(p.SolarDistance))
    add(Format("%.3LfAU", p.SolarDistance));
  if (!orbit && LabelOn(s, LabelBodyPhase) && BodyPlace::IsSet(p.Illumination)) add(Format("%.2Lf", p.Illumination));
  if (!orbit && LabelOn(s, LabelBodySize) && BodyPlace::IsSet(p.Diameter)) add(Format("%.2Lf\"", p.Diameter));
  if (!line.empty()) line.pop_back();
  return line;
}

}  // namespace

void ChartRenderer::DrawPlanets(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.SolarSystemOn) return;
  const bool names = s.LabelsOn && LabelOn(s, LabelSolarSystem);
  const bool extended = s.LabelsOn && c.g.fieldDegrees <= s.LabelMaxField.Value();
  Projected p;
  for (int i = 0; i < 8; ++i) {
    if (!s.PlanetShown[i] || !Usable(planets_[i].place)) continue;
    const SkyPoint point = Pack(planets_[i].place.Ra, planets_[i].place.Dec);
    if (!c.g.box.Passes(point) || !InHemisphere(c.g, point.dec)) continue;
    p = Project(c.g, point, true);
    // Unlike the Sun and the Moon, a planet needs its centre inside the chart rectangle, since its
    // symbol has a fixed size.
    if (!p.visible || !InRect(c.g.chartRect, p.x, p.y)) continue;
    c.SmallDisc(p.x, p.y, i);
    plotted_.Add(p.x, p.y, plotted_kind::kPlanet, i, 0);
    // The planet's own label switch governs both texts: the name begins to the right of the symbol
    // and the extended line ends to the left of it.
    if (names && s.PlanetLabelled[i]) {
      bodyLabels_.push_back(PendingLabel{p.x + c.LabelGap(), p.y, std::string(PlanetName(i)), 3, ColourSolarSystemLabels,
                                         HorizontalAlign::Left});
      if (extended) {
        std::string line = ExtendedLine(s, planets_[i].place, timeCaption_, false);
        if (!line.empty())
          bodyLabels_.push_back(PendingLabel{p.x - c.LabelGap(), p.y, line, 4, ColourExtendedObjectLabels, HorizontalAlign::Right});
      }
    }
  }
}

// CometsAsteroidsOn is tested only here, so while it is off the places are still refreshed and the
// trails still grow.
void ChartRenderer::DrawOrbits(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.SolarSystemOn || !s.CometsAsteroidsOn || !c.sources.orbitDataLoaded) return;
  const bool names = s.LabelsOn && LabelOn(s, LabelSolarSystem);
  const bool extended = s.LabelsOn && c.g.fieldDegrees <= s.LabelMaxField.Value();
  Projected p;
  for (int k = 1; k <= kOrbitSlots; ++k) {
    const OrbitElements& o = s.Orbit(k);
    const BodyPlace& place = orbits_[k - 1].place;
    if (!o.Enabled || !Usable(place)) continue;
    const SkyPoint point = Pack(place.Ra, place.Dec);
    if (!c.g.box.Passes(point) || !InHemisphere(c.g, point.dec)) continue;
    p = Project(c.g, point, true);
    if (!p.visible || !InRect(c.g.chartRect, p.x, p.y)) continue;
    c.SmallDisc(p.x, p.y, o.Kind == std::uint8_t(OrbitKind::Asteroid) ? -4 : -3);
    // Orbits are stored under the planets' kind from 10 upwards, clear of the planets' 0 to 7 and
    // equal to their trail slots.
    plotted_.Add(p.x, p.y, plotted_kind::kPlanet, k + 9, 0);
    if (names) {
      bodyLabels_.push_back(PendingLabel{p.x + c.LabelGap(), p.y, o.Name.Str(), 3, ColourSolarSystemLabels, HorizontalAlign::Left});
      if (extended) {
        std::string line = ExtendedLine(s, place, timeCaption_, true);
        if (!line.empty())
          bodyLabels_.push_back(PendingLabel{p.x - c.LabelGap(), p.y, line, 4, ColourExtendedObjectLabels, HorizontalAlign::Right});
      }
    }
  }
}

// Writes the queued labels and empties the queue, so a second call writes nothing. Without the
// clearing, old labels would appear again on the next chart.
void ChartRenderer::DrawPendingLabels(Context& c) {
  for (const PendingLabel& l : bodyLabels_) {
    const std::int32_t half = c.LabelFont(l.font);
    c.surface.SetTextColour(c.C(l.colour));
    c.surface.SetTextAlign(l.align, VerticalAlign::Bottom);
    // Names beside a body sit half a line below its centre; those above a disc do not.
    const std::int32_t dy = l.align == HorizontalAlign::Centre ? 0 : half;
    c.surface.TextOut(l.x, l.y + dy, l.text);
  }
  bodyLabels_.clear();
}

void ChartRenderer::DrawTrails(Context& c) {
  const SettingsRecord& s = c.settings;
  // Comes before the trail switches are tested, so names are written even with trails off.
  // DrawTrails must therefore run after the methods that queue labels.
  DrawPendingLabels(c);
  if (!s.TrailsOn && !s.TrailLinesOn) return;
  const ChartGeometry& g = c.g;
  const std::int32_t half = c.LabelFont(8);
  c.surface.SetTextColour(c.C(ColourTrails));
  c.surface.SetTextAlign(HorizontalAlign::Left, VerticalAlign::Bottom);
  const bool labels = s.TrailDateLabel || s.TrailTimeLabel;
  // At least 1, because it is the divisor of the remainder below.
  const int interval = std::max<int>(1, s.TrailLabelInterval);
  for (int slot = 0; slot < kTrailSlots; ++slot) {
    const TrailSlot& t = trails_[slot];
    // An empty slot gives -1 and the loop does not run. A lowered TrailCount takes effect at once:
    // 8 stored points with a setting of 5 give 5, so the newest point and five older ones.
    const int last = std::min<int>(t.count - 1, s.TrailCount);
    bool previousVisible = false;
    Projected previous;
    for (int r = 0; r <= last && r < kTrailPoints; ++r) {
      const TrailPoint& tp = t.points[r];
      SkyPoint point = tp.point;
      if (!s.HistoryRaDec) {
        const EquatorialPlace e = c.astronomy.ToEquatorial(tp.azimuth, tp.altitude);
        point = Pack(e.RaHours, e.DecDegrees);
      }
      Projected p;
      // A point in the wrong hemisphere is not projected; this relies on a fresh Projected
      // counting as not visible.
      if (InHemisphere(g, point.dec)) p = Project(g, point, true);
      if (!p.visible) {
        // Breaks the line here, so the points on either side of a gap are not joined across it.
        previousVisible = false;
        continue;
      }
      const bool inside = InRect(g.chartRect, p.x, p.y);
      c.Pen(ColourTrails);
      // Point 0 is the newest position and gets neither mark nor label, though the line does start
      // from it.
      if (r >= 1 && s.TrailsOn && inside) c.Mark(p.x, p.y, false);
      // Lines do not ask for inside, so one can run from a point beyond the chart rectangle to one
      // within it.
      if (previousVisible && s.TrailLinesOn) {
        if (c.page) c.Pen(ColourTrails);
        c.Segment(p, previous);
      }
      if (r >= 1 && r % interval == 0 && inside && labels)
        c.surface.TextOut(p.x + (c.page ? c.LabelGap() : 8), p.y + half, TrailLabelText(s, tp.instant));
      previous = p;
      previousVisible = true;
    }
  }
}

}  // namespace yot
