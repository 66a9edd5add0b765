// The layers that are neither stars nor solar-system bodies: deep sky, Messier, user
// objects, grid, constellation figures and boundaries, ecliptic, horizon and zenith,
// poles and the fields of view.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/messages.h"
#include "catalog/catalog_files.h"
#include "chart/chart_renderer.h"
#include "chart/render_context.h"
#include "chart/symbols.h"
#include "text/format.h"

namespace yot {

namespace {

// Any class outside 1 to 6 is hidden. The layers rely on this when they add the class to
// ColourGalaxies to find a colour.
bool ClassShown(const SettingsRecord& s, int objectClass) {
  switch (objectClass) {
    case 1: return s.ShowGalaxies;
    case 2: return s.ShowGlobularClusters;
    case 3: return s.ShowOpenClusters;
    case 4: return s.ShowBrightNebulae;
    case 5: return s.ShowPlanetaryNebulae;
    case 6: return s.ShowOtherDeepSky;
    default: return false;
  }
}

// Right ascension has 2730 units to the hour, so 65520 is 24 hours and wraps to 0. Declination has
// 364 units to the degree, and the clamp holds it within ±32760, which is ±90 degrees.
SkyPoint PointOf(std::uint16_t ra, std::int32_t dec) {
  return SkyPoint{SkyRa(std::uint16_t(ra % 65520)), SkyDec(std::int16_t(std::clamp(dec, -32760, 32760)))};
}

// The drawing rule of the ecliptic, horizon and zenith: both ends on the drawn hemisphere.
bool OnDrawnSide(const ChartGeometry& g, SkyPoint p, const Projected& q) {
  // On the polar charts a point exactly on the equator, 0 units, belongs to neither side: north
  // needs at least 1 and south needs less than 0.
  switch (g.mode) {
    case ProjectionMode::Rectangular: return true;
    case ProjectionMode::NorthPolar: return p.dec.units >= 1;
    case ProjectionMode::SouthPolar: return p.dec.units < 0;
    case ProjectionMode::Orthographic: return q.visible;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Deep sky.

void ChartRenderer::DrawDeepSky(Context& c) {
  const SettingsRecord& s = c.settings;
  // With OnlyMessiers set this layer is left out altogether, while DrawMessier still runs.
  if (!s.DeepSkyOn || s.OnlyMessiers || !c.sources.catalogues) return;
  const auto& objects = c.sources.catalogues->deepSky;
  DeepSkyDetailsFile* details = c.sources.deepSkyDetails;
  // True shapes need the open details file and a field of at most 20 degrees; otherwise each
  // object gets the fixed symbol of its class.
  const bool shapes = details && details->IsOpen() && c.g.fieldDegrees <= 20;
  Projected p;
  DeepSkyDetailRecord detail;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const DeepSkyPositionRecord& o = objects[i];
    const int cls = o.Class;
    if (!ClassShown(s, cls)) continue;
    if (DeepSkyCullCode(o.Mag10, s.ShowUnknownMagnitudes) > c.g.deepSkyLimitCode) continue;
    if (!CullPoint(c.g, o.Point(), p)) continue;
    // The colours of classes 1 to 6 follow one another from ColourGalaxies, so class 3 takes the
    // entry two after it.
    const Colour colour = c.C(ColourGalaxies + cls - 1);
    // Paper has no single-pixel form for wide fields.
    if (c.g.wideField && !c.page) {
      // An object drawn as a single pixel is not added to plotted_.
      c.surface.SetPixel(p.x, p.y, colour);
      continue;
    }
    std::int32_t extent;
    // The details are read by the object's index in the catalogue, so both must keep the same
    // order. A failed read falls back to the fixed symbol.
    if (shapes && details->ReadDeepSkyDetails(int(i), detail))
      extent = DrawDeepSkyShape(c.surface, c.g, s, palette_, o.Point(), p.x, p.y, cls, detail.MajorSize,
                                detail.MinorSize, detail.PositionAngle, c.page);
    else
      extent = c.Symbol(p.x, p.y, cls);
    // The kind carries the class and the index counts from 0 here, whereas DrawMessier counts from
    // 1.
    plotted_.Add(p.x, p.y, plotted_kind::kDeepSky + cls, std::int32_t(i), extent);
  }
}

void ChartRenderer::DrawMessier(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.DeepSkyOn || !c.sources.catalogues) return;
  const auto& objects = c.sources.catalogues->messier;
  Projected p;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const MessierRecord& o = objects[i];
    const int cls = o.ObjectClassByte;
    if (!ClassShown(s, cls)) continue;
    if (DeepSkyCullCode(o.Mag10, s.ShowUnknownMagnitudes) > c.g.deepSkyLimitCode) continue;
    if (!CullPoint(c.g, o.Point(), p)) continue;
    // In a wide field Messier objects shrink to pixels on the screen, except when they are the
    // only deep-sky objects shown. The sizes and angle come from the record itself, so no details
    // file is needed.
    if (!c.g.wideField || s.OnlyMessiers || c.page) {
      const std::int32_t extent = DrawDeepSkyShape(c.surface, c.g, s, palette_, o.Point(), p.x, p.y, cls,
                                                   o.MajorSize, o.MinorSize, o.PositionAngle, c.page);
      plotted_.Add(p.x, p.y, plotted_kind::kMessier + cls, std::int32_t(i + 1), extent);
    } else {
      c.surface.SetPixel(p.x, p.y, c.C(ColourGalaxies + cls - 1));
    }
  }
}

void ChartRenderer::DrawUserObjects(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!c.sources.userObjects || c.sources.userObjects->empty() || !s.UserObjectsOn) return;
  Projected p;
  const auto& objects = *c.sources.userObjects;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const UserObject& o = objects[i];
    // Types 1 to 6 are deep-sky classes and obey their switches; 7, 8 and the remaining type 0
    // have forms of their own below.
    if (o.type > 8) continue;
    if (o.type >= 1 && o.type <= 6 && !ClassShown(s, o.type)) continue;
    // The stored magnitude is in tenths with 20 added: 80 is magnitude 6.0 and gives code 60. The
    // value 220 stands for an unknown magnitude and, when those are shown, gets code 0 in place of
    // 200.
    std::int32_t code = std::int32_t(o.magnitude) - 20;
    if (o.magnitude == 220 && s.ShowUnknownMagnitudes) code = 0;
    if (code > c.g.deepSkyLimitCode) continue;
    if (!CullPoint(c.g, o.point, p)) continue;
    if (o.type >= 1 && o.type <= 6) {
      const Colour colour = c.C(ColourGalaxies + o.type - 1);
      // Unlike in DrawDeepSky, an object drawn as a pixel here is still added to plotted_ below.
      if (c.g.wideField && !c.page) c.surface.SetPixel(p.x, p.y, colour);
      else c.Symbol(p.x, p.y, o.type);
    } else if (o.type == 7) {
      c.SmallDisc(p.x, p.y, -4);
    } else if (o.type == 8) {
      c.Pen(ColourTrails);
      c.Mark(p.x, p.y, false);
    } else {
      // Star codes count twentieths, so the tenths are doubled: 80 becomes 160, which PrintStarDot
      // reads as magnitude 6.
      c.Star(p.x, p.y, 2 * o.magnitude);
    }
    // The index is the user object's number, counted from 1.
    plotted_.Add(p.x, p.y, plotted_kind::kUserObject + o.magnitude, std::int32_t(i + 1), 0);
  }
}

// ---------------------------------------------------------------------------
// Grid.

namespace {

// The segment is the step in sky units between computed points, and a line is drawn at every
// `every`-th step. Short segments let a line follow the projection's curve. The minutes flag adds
// minutes to the labels.
struct GridSpacing {
  std::int32_t segment;
  std::int32_t every;
  bool minutes;
};

// The extent is the declination of the outermost parallels, where the meridians also end.
struct GridBand {
  GridSpacing dec;
  std::int32_t extent;
};

// The parallels are counted from -extent, so segment, every and extent must be changed together.
// Band 3 steps by 910 units, 2.5 degrees, and draws each fourth step: every 10 degrees from -80 to
// 80. Band 4 gives parallels at 10, 30, 50 and 70 degrees on both sides of the equator.
GridBand DecBand(int band) {
  static constexpr GridBand kBands[5] = {{{91, 2, true}, 32578},   {{182, 4, false}, 32032},
                                         {{910, 2, false}, 30940}, {{910, 4, false}, 29120},
                                         {{1820, 4, false}, 25480}};
  return kBands[band];
}

GridSpacing RaSpacing(int band, int l) {
  // The wide bands ignore the declination. They must return here, because the table has columns
  // for bands 0 to 2 only.
  if (band == 3) return {910, 3, false};
  if (band == 4) return {1820, 3, false};
  static constexpr GridSpacing kRows[6][3] = {
      {{91, 1, true}, {91, 2, true}, {455, 2, true}},
      {{91, 2, true}, {91, 5, true}, {455, 3, true}},
      {{91, 5, true}, {455, 2, true}, {910, 3, false}},
      {{455, 2, true}, {455, 3, true}, {1365, 4, false}},
      {{455, 3, true}, {910, 3, false}, {1365, 4, false}},
      {{910, 3, true}, {1365, 4, false}, {1365, 4, false}},
  };
  // Meridians crowd together towards the poles, so the spacing grows with the declination l. At l
  // = 65 and band 1, row 2 gives segments of 455 units, 10 minutes, and a meridian every 20
  // minutes. The segments divide 65520 exactly, so the circle closes without a remainder.
  const int row = l <= 45 ? 0 : l <= 60 ? 1 : l <= 79 ? 2 : l <= 83 ? 3 : l <= 87 ? 4 : 5;
  return kRows[row][band];
}

}  // namespace

void ChartRenderer::DrawGrid(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.GridOn) return;
  const ChartGeometry& g = c.g;
  // The field in tenths of a degree picks the band, and the centre's distance from the equator in
  // whole degrees picks the row. A field of 20 degrees gives h = 200 and band 2.
  const std::int32_t h = std::int32_t(std::llround(g.fieldDegrees * 10));
  const std::int32_t l = std::int32_t(std::llround(std::abs(g.centreDec.units) / 364.0L));
  const int band = h <= 20 ? 0 : h <= 50 ? 1 : h <= 200 ? 2 : h <= 500 ? 3 : 4;
  const GridBand decBand = DecBand(band);
  const GridSpacing ra = RaSpacing(band, l);
  const std::int32_t e = decBand.extent, decSeg = decBand.dec.segment;
  const bool labels = s.LabelsOn && LabelOn(s, LabelGrid) && c.LabelsZoomRule();
  const VisibleBox& box = g.box;
  // For a box that wraps past 0 hours raMin is greater than raMax, and the hidden part lies
  // between them. With raMin 60000 and raMax 5000, a segment from 10000 to 10910 is skipped.
  auto inGap = [&](std::int32_t v) { return v > box.raMax && v < box.raMin; };
  auto visibleBoth = [](const Projected& a, const Projected& b) { return a.visible && b.visible; };
  c.Pen(ColourGrid);
  if (labels) {
    c.LabelFont(7);
    c.surface.SetTextColour(c.C(ColourGridLabels));
  }
  int j = 0;
  // j advances for skipped rows too, so the choice of drawn parallels does not shift with the
  // visible box.
  for (std::int32_t dec = -e; dec <= e; dec += decSeg, ++j) {
    if (dec + decSeg < box.decMin || dec > box.decMax) continue;
    int i = 0;
    for (std::int32_t r = 0; r <= 65520 - ra.segment; r += ra.segment, ++i) {
      const std::int32_t r2 = r + ra.segment;
      // With a pole inside the box every right ascension can be in view, so only the declination
      // test applies.
      if (!box.poleInside) {
        if (box.wraps) {
          if (inGap(r) && inGap(r2)) continue;
        } else if (r2 < box.raMin || r > box.raMax) {
          continue;
        }
      }
      const Projected p0 = Project(g, PointOf(std::uint16_t(r), dec), true);
      // Each grid point draws its meridian piece upwards and its parallel piece towards greater
      // right ascension. The top row has no upward piece, so meridians stop at the extent.
      if (dec < e && i % ra.every == 0) {
        const Projected p1 = Project(g, PointOf(std::uint16_t(r), dec + decSeg), true);
        if (visibleBoth(p0, p1)) c.Segment(p0, p1);
      }
      if (j % decBand.dec.every == 0) {
        // The last segment ends at 65520, which wraps to 0 and joins the start of the parallel.
        const Projected p2 = Project(g, PointOf(std::uint16_t(r2 % 65520), dec), true);
        if (visibleBoth(p0, p2)) c.Segment(p0, p2);
      }
      // Labels go only where a drawn meridian crosses a drawn parallel inside the chart.
      if (labels && i % ra.every == 0 && j % decBand.dec.every == 0 && dec <= box.decMax && p0.visible &&
          InRect(g.chartRect, p0.x, p0.y)) {
        const std::string d = DegreesToDm(dec / 364.0L);
        // This relies on the fixed layout of the text from DegreesToDm: four characters first,
        // then three more when minutes are wanted.
        std::string decText = d.substr(0, 4);
        if (decBand.dec.minutes) decText += d.substr(4, 3);
        c.surface.SetTextAlign(HorizontalAlign::Left, VerticalAlign::Bottom);
        c.surface.TextOut(p0.x + 2, p0.y + 1, decText);
        const std::string hours = HoursToHmLetters(r / 2730.0L);
        // A leading zero is dropped: text starting 05h gives 5h, and text starting 12h gives 12h.
        std::string raText = hours.substr(hours[0] == '0' ? 1 : 0, hours[0] == '0' ? 2 : 3);
        if (ra.minutes) raText += hours.substr(3, 2) + "m";
        // The declination stands to the right above the crossing and the right ascension to the
        // left below it, so the two do not overlap.
        c.surface.SetTextAlign(HorizontalAlign::Right, VerticalAlign::Top);
        c.surface.TextOut(p0.x - 1, p0.y, raText);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Lines.

namespace {

// Figures and boundaries: considered when either end passes the box, not across the
// hemisphere of a polar chart, both ends visible on the sphere.
void LineSegment(ChartRenderer::Context& c, SkyPoint a, SkyPoint b) {
  const ChartGeometry& g = c.g;
  if (!g.box.Passes(a) && !g.box.Passes(b)) return;
  // A segment that touches the equator is left out of both polar charts.
  if (g.mode == ProjectionMode::NorthPolar && (a.dec.units <= 0 || b.dec.units <= 0)) return;
  if (g.mode == ProjectionMode::SouthPolar && (a.dec.units >= 0 || b.dec.units >= 0)) return;
  const Projected pa = Project(g, a, true), pb = Project(g, b, true);
  if (!pa.visible || !pb.visible) return;
  c.Segment(pa, pb);
}

}  // namespace

void ChartRenderer::DrawConstellationLines(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.LinesOn || !s.ShowConstellationLines || !c.sources.catalogues) return;
  const auto& figures = c.sources.catalogues->figures;
  c.Pen(ColourConstellationLines);
  // Written as i + 1 < size so that an empty list ends at once; size() - 1 would wrap round to a
  // huge number. FigureSegmentDrawn decides which neighbouring points are joined.
  for (std::size_t i = 0; i + 1 < figures.size(); ++i)
    if (FigureSegmentDrawn(figures, i)) LineSegment(c, figures[i].Point(), figures[i + 1].Point());
}

void ChartRenderer::DrawBoundaries(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.LinesOn || !s.ShowBoundaries || !c.sources.catalogues) return;
  c.Pen(ColourBoundaryLines);
  for (const BoundarySegmentRecord& b : c.sources.catalogues->boundaries) LineSegment(c, b.Start(), b.End());
}

// A chain of points drawn with the ecliptic's rule, with labels at given segments.
template <typename PointAt>
static void DrawChain(ChartRenderer::Context& c, int segments, PointAt pointAt, const int* labelSegments,
                      const int* labelMessages, int labels) {
  const ChartGeometry& g = c.g;
  // pointAt is called for 0 up to and including `segments`, so the source needs one point more
  // than there are segments.
  for (int k = 0; k < segments; ++k) {
    const SkyPoint a = pointAt(k), b = pointAt(k + 1);
    if (!g.box.Passes(a) && !g.box.Passes(b)) continue;
    const Projected pa = Project(g, a, true), pb = Project(g, b, true);
    if (!OnDrawnSide(g, a, pa) || !OnDrawnSide(g, b, pb)) continue;
    c.Segment(pa, pb);
  }
  // Labels are tested on their own points, whether or not the segments beside them were drawn. The
  // caller must already have set the font, colour and alignment, and passes 0 to have none.
  for (int n = 0; n < labels; ++n) {
    const SkyPoint a = pointAt(labelSegments[n]);
    const Projected pa = Project(g, a, true);
    if (!OnDrawnSide(g, a, pa) || !InRect(g.chartRect, pa.x, pa.y)) continue;
    c.surface.TextOut(pa.x, pa.y, Message(labelMessages[n]));
  }
}

void ChartRenderer::DrawEcliptic(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.LinesOn || !s.ShowEcliptic) return;
  // A wide field takes every fifth point, 72 segments in place of 360. Either way the last point
  // read is ecliptic_[360].
  const int step = c.g.wideField ? 5 : 1;
  const int n = 360 / step;
  const bool labels = s.LabelsOn && LabelOn(s, LabelEclipticPoints);
  // The quarter points are counted in segments: with n = 72 they are 0, 18, 36 and 54, which the
  // step of 5 turns into entries 0, 90, 180 and 270.
  const int at[4] = {0, n / 4, n / 2, 3 * n / 4};
  const int messages[4] = {206, 207, 208, 209};
  c.Pen(ColourEclipticLine);
  if (labels) {
    c.LabelFont(6);
    c.surface.SetTextColour(c.C(ColourEclipticPointLabels));
    c.surface.SetTextAlign(HorizontalAlign::Centre, VerticalAlign::Bottom);
  }
  DrawChain(c, n, [&](int k) { return ecliptic_[k * step]; }, at, messages, labels ? 4 : 0);
}

void ChartRenderer::DrawHorizon(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.LinesOn) return;
  const bool labels = s.LabelsOn && LabelOn(s, LabelZenithHorizon);
  if (s.ShowHorizon) {
    // Every ninth of the 72 segments, which is one label for each eighth of the outline.
    const int at[8] = {0, 9, 18, 27, 36, 45, 54, 63};
    const int messages[8] = {197, 198, 199, 200, 201, 202, 203, 204};
    c.Pen(ColourHorizonLine);
    if (labels) {
      c.LabelFont(5);
      c.surface.SetTextColour(c.C(ColourHorizonLabels));
      c.surface.SetTextAlign(HorizontalAlign::Centre, VerticalAlign::Bottom);
    }
    DrawChain(c, 72, [&](int k) { return PointOf(horizon_.Ra[k], horizon_.Dec[k]); }, at, messages,
              labels ? 8 : 0);
  }
  if (s.ShowZenith && c.g.box.Passes(zenith_)) {
    const Projected z = Project(c.g, zenith_, true);
    if (OnDrawnSide(c.g, zenith_, z) && InRect(c.g.chartRect, z.x, z.y)) {
      c.Pen(ColourZenithPoint);
      c.Mark(z.x, z.y, true);
      if (labels) {
        // The font, colour and alignment are set again because the horizon block above may have
        // been skipped.
        c.LabelFont(5);
        c.surface.SetTextColour(c.C(ColourHorizonLabels));
        c.surface.SetTextAlign(HorizontalAlign::Centre, VerticalAlign::Bottom);
        // The label is raised by half the cross, 11 dots on a page of 300 dots per inch at scale
        // 1, so that it clears the mark.
        c.surface.TextOut(z.x, z.y - (c.page ? c.page->InchesY(0.075L / 2) : 4), Message(205));
      }
    }
  }
}

void ChartRenderer::DrawPoles(Context& c) {
  const SettingsRecord& s = c.settings;
  if (!s.LinesOn || !s.ShowPoles) return;
  const SkyPoint north{SkyRa(0), SkyDec(32760)}, south{SkyRa(0), SkyDec(-32760)};
  Projected p;
  switch (c.g.mode) {
    case ProjectionMode::Rectangular:
      return;
    case ProjectionMode::NorthPolar:
      p = Project(c.g, north, true);
      break;
    case ProjectionMode::SouthPolar:
      p = Project(c.g, south, true);
      break;
    case ProjectionMode::Orthographic:
      p = Project(c.g, north, true);
      // At most one pole is marked on this chart; the south is tried only when the north is
      // hidden.
      if (!p.visible) p = Project(c.g, south, true);
      break;
  }
  if (!p.visible) return;
  c.Pen(ColourCelestialPoles);
  c.Mark(p.x, p.y, true);
}

// ---------------------------------------------------------------------------
// Fields of view.

void ChartRenderer::DrawFieldsOfView(Context& c) {
  const SettingsRecord& s = c.settings;
  // When the telescope marker shows the fields itself, this layer measures them but does not draw
  // them, which avoids a second set.
  const bool markerShowsFields = telescopeActive_ && s.UseFieldsOfView && s.ShowScopePosition;
  // The half sizes are measured on every chart, drawn or not: the telescope marker draws
  // the fields with them, and after a zoom with the lines off it would keep the old ones.
  const bool draw = s.LinesOn || (telescopeActive_ && !markerShowsFields);
  const ChartGeometry& g = c.g;
  const long double d0 = g.centreDec.Degrees();
  const SkyPoint centre{g.centreRa, g.centreDec};
  const Projected pc = Project(g, centre, true);
  const bool on[3] = {bool(s.FovCircle1On), bool(s.FovCircle2On), bool(s.FovRectOn)};
  const long double heights[3] = {s.FovCircle1Diameter, s.FovCircle2Diameter, s.FovRectHeight};
  const long double widths[3] = {s.FovCircle1Diameter, s.FovCircle2Diameter, s.FovRectWidth};
  c.Pen(ColourTelescopeFieldLines);
  c.surface.SelectNullBrush();
  for (int f = 0; f < 3; ++f) {
    if (!on[f]) continue;
    const long double hDeg = heights[f], wDeg = widths[f];
    // The height is measured from the centre towards the equator, so the point does not run over
    // the pole: a centre at 60 degrees with a height of 2 uses 59.
    const long double heightDec = g.centreDec.units >= 1 ? d0 - hDeg / 2 : d0 + hDeg / 2;
    const SkyPoint heightPoint{g.centreRa, SkyDec::FromDegrees(std::clamp(heightDec, -90.0L, 90.0L))};
    SkyPoint widthPoint = heightPoint;
    if (g.mode != ProjectionMode::Orthographic && std::abs(d0) < 75) {
      // Half the width in degrees is divided by 15 to give hours, hence the 30, and by the cosine
      // because meridians converge. A width of 3 degrees at declination 60 gives 0.2 hours. The
      // limit of 75 degrees keeps the divisor above 0.25.
      long double raHours = g.centreRa.Hours() + wDeg / std::cos(d0 * 3.14159265358979323846L / 180) / 30;
      if (raHours > 24) raHours -= 24;
      widthPoint = SkyPoint{SkyRa::FromHours(raHours), g.centreDec};
    }
    const Projected ph = Project(g, heightPoint, true), pw = Project(g, widthPoint, true);
    if (g.mode == ProjectionMode::Orthographic && (!ph.visible || !pc.visible)) continue;
    // Twice the distance is rounded and then halved with the fraction dropped, so 10.5 gives 21
    // and then 10, while 10.75 gives 22 and then 11.
    auto halfOf = [&](const Projected& q) {
      return std::int32_t(std::llround(2 * std::hypot(static_cast<long double>(q.x - pc.x),
                                                       static_cast<long double>(q.y - pc.y)))) / 2;
    };
    const std::int32_t p = halfOf(ph), q = halfOf(pw);
    fieldHalves_[f] = FieldHalfSize{q, p};
    // The half sizes are stored before this test, so a field too small to draw is still measured.
    if (p <= 4 || markerShowsFields || !draw) continue;
    const std::int32_t x = g.centreX, y = g.centreY;
    if (f < 2) {
      c.surface.Ellipse(x - q, y - p, x + q + 1, y + p + 1);
    } else {
      // The rectangle is drawn as lines because a Local Horizon chart turns each corner. The first
      // corner is repeated at the end to close the figure.
      PixelPoint corners[5] = {{x - q, y - p}, {x - q, y + p}, {x + q, y + p}, {x + q, y - p}, {x - q, y - p}};
      for (PixelPoint& corner : corners)
        if (g.localHorizon) corner = RotateToHorizon(g, corner.x, corner.y);
      c.surface.MoveTo(corners[0].x, corners[0].y);
      for (int k = 1; k < 5; ++k) c.surface.LineTo(corners[k].x, corners[k].y);
    }
  }
}

}  // namespace yot
