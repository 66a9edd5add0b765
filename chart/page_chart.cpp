// The chart part of the printed page, and the operations through which the layers draw
// either the screen's form or the page's.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "catalog/catalog_files.h"
#include "catalog/sao.h"
#include "chart/chart_renderer.h"
#include "chart/labels.h"
#include "chart/print_symbols.h"
#include "chart/render_context.h"
#include "chart/symbols.h"

namespace yot {

namespace {

std::int32_t RoundToInt(long double v) { return std::int32_t(std::llround(v)); }

}  // namespace

// The screen takes a palette colour for the index. Paper has three pens instead: the frame pen for
// four line kinds, the thin pen for grid, boundaries and trails, and the symbol pen for an index
// not listed, so a new line kind needs a case here to print in another pen.
void ChartRenderer::Context::Pen(int index) {
  if (!page) {
    surface.SelectPen(C(index));
    return;
  }
  switch (index) {
    case ColourConstellationLines:
    case ColourEclipticLine:
    case ColourHorizonLine:
    case ColourTelescopeFieldLines:
      page->FramePen(surface);
      return;
    case ColourGrid:
    case ColourBoundaryLines:
    case ColourTrails:
      page->ThinPen(surface);
      return;
    default:
      page->SymbolPen(surface);
      return;
  }
}

void ChartRenderer::Context::Star(std::int32_t x, std::int32_t y, std::int32_t code) {
  if (page) PrintStarDot(surface, *page, x, y, code);
  else renderer->PlotStar(surface, x, y, code);
}

// Classes 1 to 6 take consecutive palette entries starting at ColourGalaxies, so class 3 uses
// ColourGalaxies + 2; the palette order must follow the class numbers. Another class is drawn with
// colour 0.
std::int32_t ChartRenderer::Context::Symbol(std::int32_t x, std::int32_t y, int objectClass) {
  if (page) return PrintDeepSkySymbol(surface, *page, x, y, objectClass);
  const Colour colour = objectClass >= 1 && objectClass <= 6 ? C(ColourGalaxies + objectClass - 1) : 0;
  return DrawPattern(surface, x, y, objectClass, colour);
}

void ChartRenderer::Context::SmallDisc(std::int32_t x, std::int32_t y, int kind) {
  if (page) PrintSmallDisc(surface, *page, x, y, kind);
  else DrawSmallDisc(surface, renderer->palette_, x, y, kind);
}

void ChartRenderer::Context::Mark(std::int32_t x, std::int32_t y, bool large) {
  if (page) {
    PrintCross(surface, *page, x, y);
    return;
  }
  // The arms reach one pixel further right and down, -5 to +6 when large, which makes the cross
  // symmetric where LineTo leaves out its end pixel.
  const std::int32_t before = large ? 5 : 3, after = large ? 6 : 4;
  surface.MoveTo(x, y - before);
  surface.LineTo(x, y + after);
  surface.MoveTo(x - before, y);
  surface.LineTo(x + after, y);
}

std::int32_t ChartRenderer::Context::LabelGap() const { return page ? page->InchesX(0.1L) : 6; }

// Orthographic projection in long double about the view centre. With centre and point at
// declination 0, a point one hour ahead gives sin 15° = 0.2588, so a radius of 1000 puts it 259
// pixels left of the centre, or right when flipped. Right ascension needs no wrapping at 24 hours,
// as sine and cosine repeat.
Projected ChartRenderer::Context::PrecisePlace(long double raHours, long double decDegrees) const {
  constexpr long double kRad = std::numbers::pi_v<long double> / 180;
  const long double f = (raHours - g.centreRa.Hours()) * 15 * kRad, d = decDegrees * kRad,
                    d0 = g.centreDec.Degrees() * kRad;
  Projected out;
  // The sum is the cosine of the angle from the view centre. Below zero the point lies on the far
  // hemisphere, which would otherwise be projected onto the near one.
  if (std::cos(d) * std::cos(f) * std::cos(d0) + std::sin(d) * std::sin(d0) < 0) return out;
  const long double radiusX = g.sphereRadiusX ? g.sphereRadiusX : g.sphereRadius;
  const std::int32_t u = RoundToInt(std::cos(d) * std::sin(f) * radiusX);
  const std::int32_t v = RoundToInt((std::sin(d) * std::cos(d0) - std::cos(d) * std::cos(f) * std::sin(d0)) * g.sphereRadius);
  out.visible = true;
  out.x = g.flipHorizontal ? g.centreX + u : g.centreX - u;
  out.y = g.flipVertical ? g.centreY + v : g.centreY - v;
  // The turn works on finished pixel coordinates, so it follows the flips.
  if (g.localHorizon) {
    const PixelPoint r = RotateToHorizon(g, out.x, out.y);
    out.x = r.x;
    out.y = r.y;
  }
  return out;
}

bool ChartRenderer::Context::GreekAllowed() const {
  // On paper the answer comes from MakePageFonts, which marks the Greek slot as made only when
  // printer fonts are in use.
  if (page) return page->Slot(13).made;
  return settings.UseScreenFonts && renderer->greekAvailable_;
}

void ChartRenderer::Context::SelectGreek() {
  if (page) page->SelectSlot(surface, 13);
  else surface.SelectFont(renderer->greekFont_);
}

void ChartRenderer::DrawPage(DrawingSurface& surface, const SettingsRecord& pageSettings, const ChartSources& sources,
                             ChartAstronomy& astronomy, const PageStyle& page, const ChartLimits& limits,
                             const PixelRect& area, long double aspect, bool gscShown) {
  // A working copy: the page neither stores its field nor moves the screen's centre.
  SettingsRecord settings = pageSettings;
  surface.SetClipRect(area);
  surface.SetTextColour(kPageBlack);
  surface.SelectBrush(kPageBlack);
  page.ThinPen(surface);
  plotted_.Clear();
  bodyLabels_.clear();
  recordTrails_ = false;
  starBrightness_ = std::min<std::int32_t>(settings.StarBrightness, 2);

  const HorizontalPlace centre =
      astronomy.ToHorizontal(SkyRa(settings.CentreRa).Hours(), SkyDec(settings.CentreDec).Degrees());
  settings.CentreAz = centre.AzimuthDegrees;
  settings.CentreAlt = centre.AltitudeDegrees;

  surface.SelectDefaultFont();
  const std::int16_t halfText = std::int16_t(surface.TextHeight() / 2);
  const long double field = ClampFieldSize(settings.FieldSize);
  {
    // BuildGeometry works on a throwaway copy, so whatever it changes there cannot reach the
    // settings that the layers read later.
    SettingsRecord scratch = settings;
    geometry_ = BuildGeometry(scratch, area);
  }
  // Paper is always Orthographic, with a horizontal radius that keeps circles round on
  // dots that are not square.
  const std::int32_t height = area.bottom - area.top;
  geometry_.mode = ProjectionMode::Orthographic;
  geometry_.fieldDegrees = field;
  geometry_.poleDistance = 0;
  // Half the height must span half the field: 2000 dots and a 60 degree field give 1000 / sin 30°
  // = 2000. The clamped field must stay above zero, or this divides by zero.
  geometry_.sphereRadius =
      RoundToInt((static_cast<long double>(height) / 2) / std::sin(field / 2 * std::numbers::pi_v<long double> / 180));
  geometry_.sphereRadiusX = RoundToInt(geometry_.sphereRadius * aspect);
  geometry_.aspect = aspect;
  geometry_.cosCentreDec = ChartCos(geometry_.centreDec.units / 2);
  geometry_.sinCentreDec = ChartSin(geometry_.centreDec.units / 2);
  geometry_.halfTextHeight = halfText;
  geometry_.starLimitCode = limits.starLimitCode;
  geometry_.deepSkyLimitCode = limits.deepSkyLimitCode;
  geometry_.dotBase = limits.dotBase;
  if (LabelOn(settings, LabelBodyDateTime)) timeCaption_ = BuildTimeCaption(settings, astronomy.Instant());

  TurnForHorizon(settings, astronomy);
  geometry_.drawRect = area;
  if (geometry_.localHorizon) {
    // The square that holds the turned chart area, measured on paper.
    const std::int32_t cx = geometry_.centreX, cy = geometry_.centreY;
    const long double dx = area.right - cx, dy = area.bottom - cy;
    long double r;
    // The half diagonal is taken in the finer of the two dot sizes, so that the square is large
    // enough both ways. With aspect 2, dx 600 and dy 400, the height counts as 800 and r is 1000.
    if (aspect > 1) r = std::hypot(static_cast<long double>(RoundToInt(aspect * dy)), dx);
    else if (aspect < 1) r = std::hypot(dy, static_cast<long double>(RoundToInt(dx / aspect)));
    else r = std::hypot(dx, dy);
    const std::int32_t half = RoundToInt(r);
    geometry_.drawRect = PixelRect{cx - half, cy - half, cx + half, cy + half};
  }

  // A machine on which one inverse projection takes half a second draws the whole sky
  // rather than search for the view's box.
  const auto started = std::chrono::steady_clock::now();
  (void)Unproject(geometry_, geometry_.drawRect.left + geometry_.drawRect.Width() / 2,
                  geometry_.drawRect.top + geometry_.drawRect.Height() / 2, true);
  const auto took = std::chrono::steady_clock::now() - started;
  // The fixed box is the full sphere in chart units: 24 hours at 2730 units and 90 degrees at 364
  // make 65520 and 32760. A turned view, GSC stars or a field under 3 degrees still get the
  // computed box, however slow the trial was.
  if (took > std::chrono::milliseconds(500) && !geometry_.localHorizon && !gscShown && field >= 3)
    geometry_.box = VisibleBox{0, 65520, -32760, 32760, false, true, {}};
  else
    geometry_.box = ComputeVisibleBox(geometry_);

  Context c{surface, settings, sources, astronomy, geometry_};
  c.starLimit = limits.effectiveStarLimit;
  c.gscActive = gscShown;
  c.saoEnabled = sources.sao && sources.sao->Enabled();
  c.renderer = this;
  // This pointer sends Pen, Star, Symbol and the other Context operations to their paper forms, so
  // it is set before the first layer draws.
  c.page = &page;

  RefreshSolarSystem(c);
  DrawGrid(c);
  DrawDeepSky(c);
  DrawMessier(c);
  DrawUserObjects(c);
  DrawStars(c, true);
  DrawSunMoon(c);
  DrawPlanets(c);
  DrawOrbits(c);
  // On paper the figures lie over the stars.
  DrawConstellationLines(c);
  DrawPoles(c);
  DrawEcliptic(c);
  DrawBoundaries(c);
  DrawHorizon(c);
  DrawConstellationLabels(c);
  if (!sources.starDetails || !sources.starDetails->IsOpen()) DrawSimpleStarLabels(c);
  DrawTrails(c);
  DrawFieldsOfView(c);
  DrawObjectLabels(c);
  surface.SelectNullBrush();
  page.ThinPen(surface);
}

}  // namespace yot
