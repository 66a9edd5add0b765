/*
 * Turns settings, catalogues and sky positions into a finished chart on a surface. Draw first
 * settles the palette, fonts, geometry and magnitude limits, because the layers read them from the
 * renderer and the shared context; then it paints the layers from back to front and leaves short
 * texts for the status display. The star layers cull each record against the geometry, draw a dot
 * and may note it in the plotted list. The overlay markers rely on state left by the last chart
 * and invert pixels, so they can be taken away without a redraw.
 */
#include "chart/chart_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

#include "catalog/catalog_files.h"
#include "catalog/gsc.h"
#include "catalog/sao.h"
#include "chart/labels.h"
#include "chart/render_context.h"

namespace yot {

Colour ChartRenderer::Context::C(int index) const { return page ? kPageBlack : renderer->palette_.active[index]; }

// Selects the font for a label kind and returns half its text height. A page uses its own slots,
// with kind 8 going to slot 12. On screen, kinds 1..8 map to fonts_[0..7], and the default font
// needs no measuring because Draw has already done it.
std::int32_t ChartRenderer::Context::LabelFont(int kind) {
  if (page) return page->SelectSlot(surface, kind == 8 ? 12 : kind);
  if (!settings.UseScreenFonts) {
    surface.SelectDefaultFont();
    return g.halfTextHeight;
  }
  surface.SelectFont(renderer->fonts_[kind - 1]);
  return surface.TextHeight() / 2;
}

void ChartRenderer::Context::Segment(const Projected& a, const Projected& b) {
  // One end inside the chart is enough; what runs over the edge is left to the surface's clip.
  if (!InRect(g.chartRect, a.x, a.y) && !InRect(g.chartRect, b.x, b.y)) return;
  surface.MoveTo(a.x, a.y);
  surface.LineTo(b.x, b.y);
}

bool ChartRenderer::Context::LabelsZoomRule() const {
  return !g.wideField || LabelOn(settings, LabelZoomedOut);
}

ChartRenderer::ChartRenderer() {
  // The ecliptic, every degree of longitude, in the chart's frame.
  for (int i = 0; i <= 360; ++i) {
    // Entries 0 and 360 are the same place, so a line through all the entries closes on itself.
    EquatorialPlace e = EclipticToEquatorialFixed(i, 0);
    ecliptic_[i] = SkyPoint{SkyRa::FromHours(e.RaHours), SkyDec::FromDegrees(e.DecDegrees)};
  }
}

// Only sets flags; nothing is computed here. Recorded trail points are kept, since each belongs to
// its own instant.
void ChartRenderer::MarkPositionsStale() {
  for (auto& p : planets_) p.stale = true;
  for (auto& p : orbits_) p.stale = true;
  sun_.stale = moon_.stale = true;
  horizonStale_ = zenithStale_ = true;
}

void ChartRenderer::ClearTrails() {
  for (auto& t : trails_) t.count = 0;
  // A recording asked for but not yet made is dropped too; ClearTrail leaves such a request
  // standing.
  recordTrails_ = false;
}

void ChartRenderer::ClearTrail(int slot) {
  if (slot >= 0 && slot < kTrailSlots) trails_[slot].count = 0;
}

void ChartRenderer::RebuildFonts(DrawingSurface& surface, const SettingsRecord& settings) {
  for (int k = 0; k < 8; ++k) {
    const FontEntry& entry = settings.ScreenFonts[k];
    // ScreenFonts[8] stands in for each font that the surface cannot make.
    fonts_[k] = surface.MakesFont(entry) ? entry : settings.ScreenFonts[8];
  }
  greekFont_ = settings.ScreenFonts[1];
  // The whole field is zeroed first, because copying six letters would leave the tail of a longer
  // face name behind.
  std::memset(greekFont_.Face, 0, sizeof greekFont_.Face);
  std::memcpy(greekFont_.Face, "Symbol", 6);
  // A quarter larger than the font it is derived from: a height of 12 becomes 15, and a negative
  // height keeps its sign.
  greekFont_.Height = std::int16_t(std::lround(1.25L * settings.ScreenFonts[1].Height));
  greekFont_.Weight = 400;
  greekAvailable_ = surface.MakesFont(greekFont_);
  fontsChanged_ = false;
}

// The order of the steps matters: the geometry is built before the limits, the limits before the
// horizon turn, and the turn before the visible box, and all of them before the first layer. The
// settings are changed on the way, so the caller's record afterwards matches the chart.
void ChartRenderer::Draw(DrawingSurface& surface, SettingsRecord& settings, const ChartSources& sources,
                         ChartAstronomy& astronomy, DrawReason reason, const PixelRect& chartRect) {
  (void)reason;  // the lock on an object is re-applied by the shell before it asks for the chart
  if (coloursChanged_) {
    palette_ = ActiveColours(settings);
    coloursChanged_ = false;
  }
  if (fontsChanged_) RebuildFonts(surface, settings);
  gscShown_ = false;
  // Capped at 2; each step makes PlotStar treat a star as 20 codes brighter.
  starBrightness_ = std::min<std::int32_t>(settings.StarBrightness, 2);

  // The centre's azimuth and altitude for this instant.
  const HorizontalPlace centre =
      astronomy.ToHorizontal(SkyRa(settings.CentreRa).Hours(), SkyDec(settings.CentreDec).Degrees());
  // Stored before the geometry work because TurnForHorizon starts from these two values.
  settings.CentreAz = centre.AzimuthDegrees;
  settings.CentreAlt = centre.AltitudeDegrees;

  surface.SelectDefaultFont();
  const std::int16_t halfText = std::int16_t(surface.TextHeight() / 2);

  geometry_ = BuildSettledGeometry(settings, chartRect);  // clamps the field too
  // Read only after the geometry is built, so that the 5 degree test below sees the clamped field.
  const long double field = settings.FieldSize;
  const bool saoEnabled = sources.sao && sources.sao->Enabled();
  // The layer comes on by a request for this chart or, when plotting is not on demand, by itself
  // in fields of up to 5 degrees.
  bool gscActive = gscRequested_;
  if (!settings.GscOnDemand && settings.StarsOn && sources.gsc && sources.gsc->Index().Loaded() &&
      field <= 5 && settings.GscEnabled)
    gscActive = true;
  // A request cannot bring on a database that is absent or switched off.
  if (!sources.gsc || !sources.gsc->Enabled()) gscActive = false;
  const ChartLimits limits = EffectiveLimits(settings, saoEnabled, gscActive);

  // Set after BuildSettledGeometry, whose result replaces the whole structure and would wipe them.
  geometry_.halfTextHeight = halfText;
  geometry_.starLimitCode = limits.starLimitCode;
  geometry_.deepSkyLimitCode = limits.deepSkyLimitCode;
  geometry_.dotBase = limits.dotBase;

  if (LabelOn(settings, LabelBodyDateTime)) timeCaption_ = BuildTimeCaption(settings, astronomy.Instant());

  TurnForHorizon(settings, astronomy);
  geometry_.box = ComputeVisibleBox(geometry_);

  Context c{surface, settings, sources, astronomy, geometry_};
  c.starLimit = limits.effectiveStarLimit;
  c.gscActive = gscActive;
  c.saoEnabled = saoEnabled;
  c.renderer = this;
  DrawLayers(c);

  limitText_ = Format("%.1Lf", limits.effectiveStarLimit);
  if (settings.DeepSkyOn) limitText_ += Format("/%.1Lf", settings.DeepSkyMagLimit.Value());
  fieldText_ = Format("%.1Lf\xB0", settings.FieldSize.Value());
  // A request lasts for one chart and has to be made again for the next.
  gscRequested_ = false;
}

void ChartRenderer::TurnForHorizon(const SettingsRecord& settings, ChartAstronomy& astronomy) {
  // The direction of a point above the centre in altitude.
  geometry_.rotation = TableAngle(0);
  geometry_.rotationDegrees = 0;
  // Close to the zenith the upward direction is hardly defined, so from 89.5 degrees on the chart
  // stays unturned.
  if (geometry_.localHorizon && settings.CentreAlt < 89.5L) {
    const long double f = settings.FieldSize;
    // Half the field, or 60 degrees for fields above 60: a field of 40 gives 20.
    const long double off = f > 60 ? 60 : f / 2;
    long double a = settings.CentreAlt + off;
    bool below = false;
    if (a > 90) {
      // The point would lie beyond the zenith, so one below the centre is used and flagged. With
      // the centre at 80 and an offset of 20, 100 is too high and 60 is taken.
      a = settings.CentreAlt - off;
      below = true;
    }
    const EquatorialPlace up = astronomy.ToEquatorial(settings.CentreAz, a);
    SetHorizonRotation(geometry_, SkyPoint{SkyRa::FromHours(up.RaHours), SkyDec::FromDegrees(up.DecDegrees)},
                       below);
  }
}

void ChartRenderer::DrawLayers(Context& c) {
  // Refreshed before the trails are recorded, so that a new trail point gets the places of this
  // instant.
  RefreshSolarSystem(c);
  RecordTrails(c);
  c.surface.FillRect(c.g.chartRect, c.settings.ColourScheme == std::uint8_t(ColourSchemeKind::BlackOnWhite)
                                        ? RgbColour(255, 255, 255)
                                        : 0);
  DrawGrid(c);
  DrawConstellationLines(c);
  // Emptied ahead of the object layers; an entry added before this point would be lost.
  plotted_.Clear();
  DrawDeepSky(c);
  DrawMessier(c);
  DrawUserObjects(c);
  DrawStars(c, true);
  DrawSunMoon(c);
  DrawPlanets(c);
  DrawOrbits(c);
  DrawPoles(c);
  DrawEcliptic(c);
  DrawBoundaries(c);
  DrawHorizon(c);
  DrawConstellationLabels(c);
  if (!c.sources.starDetails || !c.sources.starDetails->IsOpen()) DrawSimpleStarLabels(c);
  DrawTrails(c);
  DrawFieldsOfView(c);
  DrawObjectLabels(c);
}

// ---------------------------------------------------------------------------
// Stars.

void ChartRenderer::PlotStar(DrawingSurface& surface, std::int32_t x, std::int32_t y, std::int32_t code) const {
  // The smaller a is, the brighter the star and the bigger the dot. A star whose code equals
  // dotBase has a = 360 and is one faint pixel; with brightness 1 it has 340 and gets two pixels,
  // with brightness 2 it has 320 and gets four.
  const std::int32_t a = code + 360 - geometry_.dotBase - 20 * starBrightness_;
  const Colour star = palette_.star;
  if (a >= 350) {
    surface.SetPixel(x, y, palette_.faintStar);
  } else if (a >= 330) {
    surface.SetPixel(x, y, star);
    surface.SetPixel(x + 1, y, star);
  } else if (a >= 310) {
    surface.SetPixel(x, y, star);
    surface.SetPixel(x + 1, y, star);
    surface.SetPixel(x, y + 1, star);
    surface.SetPixel(x + 1, y + 1, star);
  } else if (a >= 290) {
    surface.SetPixel(x, y, star);
    surface.SetPixel(x + 1, y, star);
    surface.SetPixel(x, y + 1, star);
    surface.SetPixel(x - 1, y, star);
    surface.SetPixel(x, y - 1, star);
  } else {
    // Each step of 20 below 290 adds one pixel, alternately on the left/top and on the
    // right/bottom.
    const std::int32_t n = a >= 10 ? (289 - a) / 20 : 14;
    // For a = 289, n is 0 and the box reaches 2 both ways; for a = 269, n is 1 and it reaches 3
    // back and 2 forward. The cap n = 14 gives 9 and 9, the largest dot.
    const std::int32_t before = 2 + (n + 1) / 2, after = 2 + n / 2;
    surface.SelectPen(star);
    surface.SelectBrush(star);
    surface.Ellipse(x - before, y - before, x + after, y + after);
  }
}

void ChartRenderer::DrawStars(Context& c, bool firstPass) {
  (void)firstPass;
  // With this setting off, an active Guide Star layer replaces the other two star layers instead
  // of adding to them.
  const bool skipOthers = c.gscActive && !c.settings.GscPlotNonGsc;
  if (!skipOthers) {
    DrawBrightStars(c);
    DrawSaoStars(c);
  }
  if (c.gscActive) {
    const bool delivered = DrawGscStars(c);
    // With no region available the chart still shows the other stars.
    if (!delivered && skipOthers) {
      DrawBrightStars(c);
      DrawSaoStars(c);
    }
  }
}

namespace {

// Calls plot(j, projected) for each record j of stars, in order, that the chart keeps:
// within the limit code, the box and the hemisphere, then the projection and the rest of
// the culling. The first three tests are made without a branch for a batch of records at
// a time, gathering the records that pass, so that the rejection of half of a zone's
// stars costs no wrong guesses.
template <typename Plot>
void ForEachKeptStar(const ChartGeometry& g, std::span<const StarPositionRecord> stars, std::int32_t limit,
                     Plot plot) {
  constexpr std::size_t kBatch = 256;
  std::array<std::uint32_t, kBatch> passed;
  std::array<SkyPoint, kBatch> points;
  std::array<KeptPoint, kBatch> kept;
  const FlatCull cull(g);
  if (cull.none) return;
  for (std::size_t first = 0; first < stars.size(); first += kBatch) {
    const std::size_t end = std::min(stars.size(), first + kBatch);
    std::size_t n = 0;
    for (std::size_t j = first; j < end; ++j) {
      const SkyPoint p = stars[j].Point();
      // Each record is written to slot n, but n moves on only if the record passes, so a rejected
      // one is overwritten by the next. If 10 and 12 pass and 11 fails, passed holds 10, 12. The
      // single & matters: && could bring back the branch.
      passed[n] = std::uint32_t(j);
      points[n] = p;
      n += (stars[j].Mag <= limit) & cull.Passes(p);
    }
    const std::size_t m = KeepProjectedBatch(g, points.data(), n, kept.data());
    // kept[i].index counts within the gathered points, so passed[] is needed to get back to the
    // record number in stars.
    for (std::size_t i = 0; i < m; ++i) plot(passed[kept[i].index], Projected{true, kept[i].x, kept[i].y});
  }
}

}  // namespace

void ChartRenderer::DrawBrightStars(Context& c) {
  if (!c.settings.StarsOn || !c.sources.catalogues) return;
  const auto& stars = c.sources.catalogues->stars;
  const bool list = c.settings.AutoStarLimit;
  ForEachKeptStar(c.g, stars, c.g.starLimitCode, [&](std::size_t i, const Projected& p) {
    const std::uint8_t mag = stars[i].Mag;
    c.Star(p.x, p.y, mag);
    // The kind and the magnitude share one number; the index finds the record again.
    if (list) plotted_.Add(p.x, p.y, plotted_kind::kBrightStar + mag, std::int32_t(i), 0);
  });
}

void ChartRenderer::DrawSaoStars(Context& c) {
  // Zones are fetched only when the effective limit is fainter than 6.5.
  if (!c.settings.StarsOn || !c.saoEnabled || c.starLimit <= 6.5L) return;
  SaoDatabase& sao = *c.sources.sao;
  const bool list = c.settings.AutoStarLimit;
  for (int zone = 1; zone <= kSaoZoneCount; ++zone) {
    if (!SaoZoneInView(zone, c.g.box)) continue;
    const int slot = sao.FetchSaoZone(zone);
    if (slot == 0) {
      if (!sao.Enabled()) return;  // a read error switched the database off
      continue;
    }
    const auto records = sao.SlotRecords(slot);
    ForEachKeptStar(c.g, records, c.g.starLimitCode, [&](std::size_t j, const Projected& p) {
      const std::uint8_t mag = records[j].Mag;
      c.Star(p.x, p.y, mag);
      // The record number is unique only within its zone, so the zone is stored with it.
      if (list) plotted_.Add(p.x, p.y, plotted_kind::kSao + mag, std::int32_t(j), zone);
    });
  }
}

// Returns whether at least one region in view delivered stars, which DrawStars uses to decide on
// its fallback. Regions drawn before a fetch error still count.
bool ChartRenderer::DrawGscStars(Context& c) {
  GscDatabase& gsc = *c.sources.gsc;
  static const GscPaths kNoPaths{};
  const GscPaths& paths = c.sources.gscPaths ? *c.sources.gscPaths : kNoPaths;
  const std::int32_t limit = c.g.starLimitCode;
  bool delivered = false;
  Projected p;
  for (int region = 1; region <= kGscRegionCount; ++region) {
    if (!gsc.GscRegionInView(region, c.g.box)) continue;
    const int n = gsc.FetchGscRegion(region, c.starLimit, c.settings, paths);
    if (n < 0) return delivered;  // a fetch error stops the layer for this chart
    if (n == 0) continue;
    delivered = true;
    for (const GscStarRecord& s : gsc.SlotStars(gsc.LastSlot())) {
      // Doubled to compare with the limit code and to size the dot; the plotted list gets the
      // undoubled value.
      const std::int32_t code = 2 * s.Mag;
      if (code > limit) continue;
      if (!CullPoint(c.g, s.Point(), p)) continue;
      // A page places the star again from its full coordinates, and this second projection can
      // still drop it.
      if (c.page && !(p = c.PrecisePlace(s.RaHours(), s.DecDegrees())).visible) continue;
      c.Star(p.x, p.y, code);
      // Listed whatever AutoStarLimit says, unlike the stars of the other two layers.
      plotted_.Add(p.x, p.y, plotted_kind::kGsc + s.Mag, s.Number, region);
    }
  }
  gscShown_ = true;
  return delivered;
}

// ---------------------------------------------------------------------------
// Overlay markers.

void ChartRenderer::DrawCrossMarker(DrawingSurface& surface, std::int32_t x, std::int32_t y, bool skipAtCentre) {
  if (skipAtCentre && centredOnTelescope_ && x == geometry_.centreX && y == geometry_.centreY) return;
  // In this mode a black pen inverts what is under it, so a second identical call restores the
  // pixels.
  surface.SetRasterMode(RasterMode::NotXor);
  surface.SelectPen(0);
  // All four arms are six long. The uneven offsets, -10 to -4 and 5 to 11, balance about the
  // centre when a line leaves out its end pixel.
  surface.MoveTo(x - 10, y);
  surface.LineTo(x - 4, y);
  surface.MoveTo(x + 5, y);
  surface.LineTo(x + 11, y);
  surface.MoveTo(x, y - 10);
  surface.LineTo(x, y - 4);
  surface.MoveTo(x, y + 5);
  surface.LineTo(x, y + 11);
  // Put back so that later drawing on this surface does not invert.
  surface.SetRasterMode(RasterMode::Copy);
}

bool ChartRenderer::DrawScopeMarker(DrawingSurface& surface, const SettingsRecord& settings, std::int32_t x,
                                    std::int32_t y) {
  const PixelRect& r = geometry_.chartRect;
  if (!InRect(r, x, y)) return false;
  surface.SetRasterMode(RasterMode::NotXor);
  surface.SelectPen(0);
  surface.SelectNullBrush();
  const bool on[3] = {bool(settings.FovCircle1On), bool(settings.FovCircle2On), bool(settings.FovRectOn)};
  // Fields with a half height of 4 pixels or less are too small to show; if none is left, the
  // plain circle with four arms is drawn instead.
  bool fields = false;
  if (settings.UseFieldsOfView)
    for (int i = 0; i < 3; ++i) fields = fields || (on[i] && fieldHalves_[i].halfHeight > 4);
  if (fields) {
    for (int i = 0; i < 2; ++i) {
      if (!on[i] || fieldHalves_[i].halfHeight <= 4) continue;
      const auto& h = fieldHalves_[i];
      surface.Ellipse(x - h.halfWidth, y - h.halfHeight, x + h.halfWidth + 1, y + h.halfHeight + 1);
    }
    if (on[2] && fieldHalves_[2].halfHeight > 4) {
      const auto& h = fieldHalves_[2];
      const std::int32_t cx = geometry_.centreX, cy = geometry_.centreY;
      // The rectangle is built round the chart centre, turned there if needed, and only then moved
      // to the marker. With the centre at 400 and the marker at 500, an unturned corner at x = 380
      // ends at 480. The first corner is repeated to close the outline.
      PixelPoint corners[5] = {{cx - h.halfWidth, cy - h.halfHeight}, {cx - h.halfWidth, cy + h.halfHeight},
                               {cx + h.halfWidth, cy + h.halfHeight}, {cx + h.halfWidth, cy - h.halfHeight},
                               {cx - h.halfWidth, cy - h.halfHeight}};
      for (PixelPoint& p : corners) {
        if (geometry_.localHorizon) p = RotateToHorizon(geometry_, p.x, p.y);
        p = PixelPoint{p.x - cx + x, p.y - cy + y};
      }
      surface.MoveTo(corners[0].x, corners[0].y);
      for (int i = 1; i < 5; ++i) surface.LineTo(corners[i].x, corners[i].y);
    }
  } else {
    surface.Ellipse(x - 15, y - 15, x + 15, y + 15);
    surface.MoveTo(x - 25, y);
    surface.LineTo(x - 7, y);
    surface.MoveTo(x + 7, y);
    surface.LineTo(x + 25, y);
    surface.MoveTo(x, y - 25);
    surface.LineTo(x, y - 7);
    surface.MoveTo(x, y + 7);
    surface.LineTo(x, y + 25);
  }
  surface.SetRasterMode(RasterMode::Copy);
  return true;
}

}  // namespace yot
