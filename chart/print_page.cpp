/*
 * Lays out and prints one chart page: the frames, the title box, the legend box and the chart
 * itself. PrintPage first runs LayOutPage, which turns device metrics, borders and fonts into dot
 * rectangles and a PageStyle; the drawing helpers then take their sizes from that layout. Fonts
 * have to be made before the boxes are sized, because box heights are sums of measured line
 * heights. Title and legend are each drawn inside their own clip rectangle, and a copy of the
 * screen's renderer draws the chart last.
 */
#include "chart/print_page.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "base/messages.h"
#include "catalog/sao.h"
#include "chart/render_context.h"
#include "text/format.h"

namespace yot {

namespace {

std::int32_t RoundToInt(long double v) { return std::int32_t(std::llround(v)); }

std::string Msg(int id) { return std::string(Message(id)); }

// A font description with its height scaled from the 125 dots per inch the printer
// fonts are described at to the page's resolution.
FontEntry ScaledFont(FontEntry font, std::int32_t dpiY) {
  // The sign of the height is kept: -20 at 600 dots per inch becomes -96. The clamp comes before
  // the cast, so a huge result stops at the 16-bit limit instead of wrapping.
  font.Height = std::int16_t(std::clamp<long long>(std::llround(font.Height * static_cast<long double>(dpiY) / 125),
                                                   -32768, 32767));
  return font;
}

// Sizes are read back from the surface after selecting the font, since the real height can differ
// from the one asked for. The font stays selected on return.
PageFontSlot Measure(DrawingSurface& surface, const FontEntry& font) {
  PageFontSlot slot;
  slot.made = true;
  slot.font = font;
  surface.SelectFont(font);
  slot.height = surface.TextHeight();
  slot.half = slot.height / 2;
  slot.averageWidth = surface.AverageCharWidth();
  return slot;
}

// Needs at least one point, as the first is read unchecked. The outline closes only if the caller
// repeats its first point at the end.
void Polyline(DrawingSurface& surface, std::initializer_list<PixelPoint> points) {
  auto it = points.begin();
  surface.MoveTo(it->x, it->y);
  for (++it; it != points.end(); ++it) surface.LineTo(it->x, it->y);
}

// The y given is the bottom of the text line, so callers add a full line height to the top of a
// row before they pass it.
void Text(DrawingSurface& surface, const PageStyle& style, int slot, HorizontalAlign align, std::int32_t x,
          std::int32_t y, const std::string& text) {
  if (text.empty()) return;  // an unused note line
  style.SelectSlot(surface, slot);
  surface.SetTextAlign(align, VerticalAlign::Bottom);
  surface.TextOut(x, y, text);
}

std::int32_t WidthIn(DrawingSurface& surface, const PageStyle& style, int slot, const std::string& text) {
  style.SelectSlot(surface, slot);
  return surface.TextWidth(text);
}

// Three lines, the first in slot 8 and two in slot 9, plus half a line that holds the padding.
// Heights of 40 and 30 give 60 + 40 + 20 = 120 dots.
std::int32_t TitleBoxHeight(const PageStyle& s) { return 2 * s.Slot(9).height + s.Slot(8).height + s.Slot(8).half; }
// One heading and seven lines below it, which fits the seven notes. The portrait legend's columns
// must keep within these rows.
std::int32_t LegendBoxHeight(const PageStyle& s) {
  return 7 * s.Slot(11).height + s.Slot(10).height + s.Slot(10).half;
}

// The star samples of the legend: 0..n.
int SampleCount(const PageStyle& style, bool gscShown) { return std::min(style.dotRef, gscShown ? 15 : 9); }

void DrawPortraitLegend(DrawingSurface& surface, const PageLayout& layout, const SettingsRecord& settings,
                        bool gscShown) {
  const PageStyle& st = layout.style;
  const PixelRect& r = layout.legendRect;
  const std::int32_t dpiX = st.dpiX;
  const std::int32_t h10 = st.Slot(10).height, h11 = st.Slot(11).height, half10 = st.Slot(10).half,
                     half11 = st.Slot(11).half;
  // Room for a two-digit magnitude and a gap. The star part allows four such columns, enough for
  // the samples 0 to 15 at four to a column.
  const std::int32_t b5 = WidthIn(surface, st, 11, "00   ");
  const std::int32_t y0 = r.top + half10 / 2;
  const std::int32_t sep1 = r.left + RoundToInt(1.0L * dpiX) + 4 * b5;
  const std::int32_t sep2 = sep1 + RoundToInt(0.3L * dpiX) +
                            std::max(WidthIn(surface, st, 11, Msg(187) + " "), WidthIn(surface, st, 10, Msg(185) + " "));
  st.FramePen(surface);
  Polyline(surface, {{sep1, r.top}, {sep1, r.bottom}});
  Polyline(surface, {{sep2, r.top}, {sep2, r.bottom}});

  const std::string limitL = Msg(183) + " " + Format("%.1Lf", layout.limits.effectiveStarLimit);
  const std::string limitD = Msg(183) + " " + Format("%.1Lf", settings.DeepSkyMagLimit.Value());
  const std::int32_t starsMid = r.left + (sep1 - r.left) / 2, deepMid = sep1 + (sep2 - sep1) / 2,
                     notesMid = sep2 + (r.right - sep2) / 2;
  Text(surface, st, 10, HorizontalAlign::Centre, starsMid, y0 + h10, Msg(182));
  Text(surface, st, 11, HorizontalAlign::Centre, starsMid, y0 + h10 + h11, limitL);
  for (int k = 0; k <= SampleCount(st, gscShown); ++k) {
    // Samples run down the columns: k = 6 gives column 1, row 2, five lines below the heading.
    // Here y is the bottom of the text, so the dot sits half a line higher. The star code rises by
    // 20 per magnitude from 40, so magnitude 6 is drawn with 160.
    const int col = k / 4, row = k % 4;
    const std::int32_t y = y0 + h10 + (row + 3) * h11;
    PrintStarDot(surface, st, r.left + RoundToInt((0.2L + 0.2L * col) * dpiX) + col * b5, y - half11, 20 * k + 40);
    Text(surface, st, 11, HorizontalAlign::Left, r.left + RoundToInt((0.4L + 0.2L * col) * dpiX) + col * b5, y,
         std::to_string(k));
  }
  Text(surface, st, 10, HorizontalAlign::Centre, deepMid, y0 + h10, Msg(185));
  Text(surface, st, 11, HorizontalAlign::Centre, deepMid, y0 + h10 + h11, limitD);
  // The symbol class and its name share k, so messages 186 to 191 must stay in class order right
  // after the heading, message 185.
  for (int k = 1; k <= 6; ++k) {
    const std::int32_t y = y0 + h10 + (k + 1) * h11;
    PrintDeepSkySymbol(surface, st, sep1 + RoundToInt(0.15L * dpiX), y - half11, k);
    Text(surface, st, 11, HorizontalAlign::Left, sep1 + RoundToInt(0.3L * dpiX), y, Msg(185 + k));
  }
  Text(surface, st, 10, HorizontalAlign::Centre, notesMid, y0 + h10, Msg(192));
  for (int k = 1; k <= 7; ++k)
    Text(surface, st, 11, HorizontalAlign::Left, sep2 + RoundToInt(0.15L * dpiX), y0 + h10 + k * h11,
         settings.PrintLegendNotes[k - 1].Str());
}

// Stacks the three parts in one column; y1, y2 and y3 are where each part starts, derived from the
// rows of the part before. Unlike the portrait legend, the y of a sample row is its middle, so the
// symbol is drawn at y and its text half a line lower.
void DrawLandscapeLegend(DrawingSurface& surface, const PageLayout& layout, const SettingsRecord& settings,
                         bool gscShown) {
  const PageStyle& st = layout.style;
  const PixelRect& r = layout.legendRect;
  const std::int32_t dpiX = st.dpiX, lx = r.left, mid = r.left + (r.right - r.left) / 2;
  const std::int32_t h10 = st.Slot(10).height, h11 = st.Slot(11).height, half10 = st.Slot(10).half,
                     half11 = st.Slot(11).half;
  const std::int32_t b5 = WidthIn(surface, st, 11, "00   ");
  // Selects the frame pen for each rule, so that the rule does not depend on the pen the symbols
  // before it left selected.
  auto across = [&](std::int32_t y) {
    st.FramePen(surface);
    Polyline(surface, {{r.left, y}, {r.right, y}});
  };
  Text(surface, st, 10, HorizontalAlign::Centre, mid, r.top + half10 / 2 + h10, Msg(193));
  across(r.top + h10 + half10);
  const std::int32_t y1 = r.top + half10 / 2 + h10 + half10;

  const int n = SampleCount(st, gscShown);
  Text(surface, st, 10, HorizontalAlign::Centre, mid, y1 + h10, Msg(182));
  Text(surface, st, 11, HorizontalAlign::Centre, mid, y1 + h10 + h11,
       Msg(183) + " " + Format("%.1Lf", layout.limits.effectiveStarLimit));
  // Half the samples rounded up, so an odd count puts the extra one on the left. Nine samples give
  // 4.6 and thus 5 rows, with 0 to 4 on the left and 5 to 8 on the right; ten give 5.1, also 5.
  const int rows = RoundToInt((n + 1) / 2.0L + 0.1L);
  for (int k = 0; k <= n; ++k) {
    const bool first = k < rows;
    const std::int32_t y = y1 + h10 + ((first ? k : k - rows) + 2) * h11;
    const std::int32_t dotX = first ? lx + RoundToInt(0.2L * dpiX) : lx + RoundToInt(0.4L * dpiX) + b5;
    const std::int32_t textX = first ? lx + RoundToInt(0.4L * dpiX) : lx + RoundToInt(0.6L * dpiX) + b5;
    PrintStarDot(surface, st, dotX, y, 20 * k + 40);
    Text(surface, st, 11, HorizontalAlign::Left, textX, y + half11, std::to_string(k));
  }
  across(y1 + h10 + (rows + 1) * h11 + half11 + half11 / 2);
  // The last sample row is centred rows + 1 lines below the heading, and half11 reaches its bottom
  // edge. The rest is the gap around the rule, so a change in the row offsets above has to be made
  // here too.
  const std::int32_t y2 = y1 + h10 + (rows + 1) * h11 + half11 + half10;

  Text(surface, st, 10, HorizontalAlign::Centre, mid, y2 + h10, Msg(185));
  Text(surface, st, 11, HorizontalAlign::Centre, mid, y2 + h10 + h11,
       Msg(183) + " " + Format("%.1Lf", settings.DeepSkyMagLimit.Value()));
  for (int k = 1; k <= 6; ++k) {
    const std::int32_t y = y2 + h10 + (k + 1) * h11;
    PrintDeepSkySymbol(surface, st, lx + RoundToInt(0.15L * dpiX), y, k);
    Text(surface, st, 11, HorizontalAlign::Left, lx + RoundToInt(0.35L * dpiX), y + half11, Msg(185 + k));
  }
  across(y2 + h10 + 7 * h11 + half11 + half11 / 2);
  const std::int32_t y3 = y2 + h10 + 7 * h11 + half11 + half10;

  Text(surface, st, 10, HorizontalAlign::Centre, mid, y3 + h10, Msg(192));
  for (int k = 1; k <= 7; ++k)
    Text(surface, st, 11, HorizontalAlign::Left, lx + RoundToInt(0.05L * dpiX), y3 + h10 + k * h11,
         settings.PrintLegendNotes[k - 1].Str());
}

}  // namespace

PageMetrics ReadPageMetrics(DrawingSurface& surface, const SettingsRecord& settings) {
  const PageDevice device = surface.Page();
  PageMetrics m;
  m.dpiX = device.dpiX;
  m.dpiY = device.dpiY;
  // Horizontal over vertical resolution: 600 by 300 dots per inch gives 2. The test avoids a
  // division by zero; LayOutPage turns such a device down afterwards.
  m.aspect = device.dpiY > 0 ? static_cast<long double>(device.dpiX) / device.dpiY : 1;
  m.physicalWidth = device.physicalWidth;
  m.physicalHeight = device.physicalHeight;
  m.offsetX = device.offsetX;
  m.offsetY = device.offsetY;
  m.pageWidthIn = device.printableWidthMm / 25.4L;
  m.pageHeightIn = device.printableHeightMm / 25.4L;
  surface.SelectDefaultFont();
  m.defaultHeight = surface.TextHeight();
  m.defaultHalf = m.defaultHeight / 2;
  m.defaultWidth = surface.AverageCharWidth();
  m.scale = settings.PrintScale;
  return m;
}

// Borders are measured from the paper's edge but drawing starts at the printable area, so the
// unprintable strip is taken off. A 0.5 inch border with an offset of 60 dots at 600 dots per inch
// leaves 0.4 inch. A border narrower than the strip would go negative and becomes 0.05. Both
// resolutions must be non-zero, which LayOutPage checks first.
PageMargins ComputeMargins(const PageMetrics& m, const SettingsRecord& settings) {
  const long double dpiX = m.dpiX, dpiY = m.dpiY;
  PageMargins margins;
  margins.left = settings.PrintBorders[0] - m.offsetX / dpiX;
  margins.right = settings.PrintBorders[1] - ((m.physicalWidth - m.offsetX) / dpiX - m.pageWidthIn);
  margins.top = settings.PrintBorders[2] - m.offsetY / dpiY;
  margins.bottom = settings.PrintBorders[3] - ((m.physicalHeight - m.offsetY) / dpiY - m.pageHeightIn);
  for (long double* v : {&margins.left, &margins.right, &margins.top, &margins.bottom})
    if (!(*v >= 0.05L)) *v = 0.05L;  // also a border that is not a number
  return margins;
}

void MakePageFonts(DrawingSurface& surface, const SettingsRecord& settings, const PageMetrics& m, PageStyle& style) {
  // Without printer fonts the slots still get the default font's measurements, because the box
  // sizes depend on them. With made false, Greek letters are off for the page.
  if (!settings.PrintUseFonts) {
    for (PageFontSlot& slot : style.fonts)
      slot = PageFontSlot{false, FontEntry{}, m.defaultHeight, m.defaultHalf, m.defaultWidth};
    return;
  }
  for (int k = 1; k <= 12; ++k) {
    FontEntry font = ScaledFont(settings.PrinterFonts[k - 1], m.dpiY);
    // A font the surface cannot make is replaced by a screen font scaled the same way; the
    // replacement itself is not tested.
    if (!surface.MakesFont(font)) font = ScaledFont(settings.ScreenFonts[8], m.dpiY);
    style.fonts[k - 1] = Measure(surface, font);
  }
  // The Greek font follows the second printer font but is a quarter taller. Height -20 becomes
  // -25, then -120 at 600 dots per inch.
  FontEntry greek = settings.PrinterFonts[1];
  greek.Height = std::int16_t(std::clamp<long long>(std::llround(greek.Height * 1.25L), -32768, 32767));
  // The whole face name is cleared first, so that nothing of a longer name remains after the six
  // letters and the text ends in a zero.
  std::memset(greek.Face, 0, sizeof greek.Face);
  std::memcpy(greek.Face, "Symbol", 6);
  greek.Weight = 0;
  greek = ScaledFont(greek, m.dpiY);
  if (!surface.MakesFont(greek)) greek = ScaledFont(settings.ScreenFonts[7], m.dpiY);
  style.fonts[12] = Measure(surface, greek);
  surface.SelectDefaultFont();
}

PageLayout LayOutPage(DrawingSurface& surface, const SettingsRecord& settings, bool gscShown,
                      const ChartSources& sources) {
  PageLayout layout;
  layout.metrics = ReadPageMetrics(surface, settings);
  const PageMetrics& m = layout.metrics;
  // Without a usable resolution or page size the layout goes back before ok is set, and PrintPage
  // then draws nothing. The divisions in ComputeMargins rely on this test.
  if (m.dpiX <= 0 || m.dpiY <= 0 || m.pageWidthIn <= 0 || m.pageHeightIn <= 0) return layout;
  layout.margins = ComputeMargins(m, settings);
  layout.portrait = m.pageHeightIn > m.pageWidthIn;

  PageStyle& st = layout.style;
  st.dpiX = m.dpiX;
  st.dpiY = m.dpiY;
  st.scale = m.scale;
  st.symbolWidth = PageSymbolWidth(m.dpiX, m.dpiY);
  st.starBrightness = std::min<std::int32_t>(settings.StarBrightness, 2);
  MakePageFonts(surface, settings, m, st);

  const bool saoEnabled = sources.sao && sources.sao->Enabled();
  // The limits are worked out for the clamped field, the same one DrawPage uses, so the legend and
  // the chart agree.
  SettingsRecord clamped = settings;
  clamped.FieldSize = ClampFieldSize(settings.FieldSize);
  layout.limits = EffectiveLimits(clamped, saoEnabled, gscShown);
  const long double cap = gscShown ? 15.5L : 9.5L;
  // The last whole magnitude the legend shows. A limit of 6.5 gives 6.95 and thus 6, while 6.6
  // gives 7.05 and thus 7. The caps lead to 9, or 15 with GSC stars.
  st.dotRef = std::int32_t(std::trunc(std::min(layout.limits.effectiveStarLimit, cap) + 0.45L));

  const PageMargins& mg = layout.margins;
  PixelRect area;
  area.left = RoundToInt(mg.left * m.dpiX);
  area.right = RoundToInt((m.pageWidthIn - mg.right) * m.dpiX);
  area.top = RoundToInt(mg.top * m.dpiY);
  area.bottom = RoundToInt((m.pageHeightIn - mg.bottom) * m.dpiY);
  // Kept before the legend narrows the chart, because the landscape title box runs under both
  // chart and legend.
  const std::int32_t pageRight = area.right;
  // Each box takes from the chart exactly what it covers: its height, the 3-dot gap
  // above it and its 2-dot outline below, so that the last box ends inside the margin.
  if (settings.PrintTitleBox) area.bottom -= TitleBoxHeight(st) + 5;
  if (settings.PrintLegendBox) {
    if (layout.portrait) {
      area.bottom -= LegendBoxHeight(st) + 5;
    } else {
      // The landscape legend must hold the wider of its names and its two star columns. With 600
      // dots per inch, a = 400 and b = 70, the columns need 360 + 140 = 500, and 3 dots of gap
      // make 503. Without printer fonts the widths are estimated from the average character.
      std::int32_t a, b, k;
      if (settings.PrintUseFonts) {
        a = std::max(RoundToInt(0.35L * m.dpiX) + WidthIn(surface, st, 11, Msg(187) + " "),
                     WidthIn(surface, st, 10, Msg(185) + " "));
        b = WidthIn(surface, st, 11, "00  ");
        k = 2;
      } else {
        a = RoundToInt(0.35L * m.dpiX) + 12 * m.defaultWidth;
        b = m.defaultWidth;
        k = 3;
      }
      area.right -= std::max(a, RoundToInt(0.6L * m.dpiX) + k * b) + 3;
    }
  }
  layout.chartArea = area;
  if (layout.portrait) {
    if (settings.PrintLegendBox)
      layout.legendRect = PixelRect{area.left, area.bottom + 3, area.right, area.bottom + 3 + LegendBoxHeight(st)};
    if (settings.PrintTitleBox) {
      const std::int32_t t = settings.PrintLegendBox ? layout.legendRect.bottom + 3 : area.bottom + 3;
      layout.titleRect = PixelRect{area.left, t, area.right, t + TitleBoxHeight(st)};
    }
  } else {
    if (settings.PrintTitleBox)
      layout.titleRect = PixelRect{area.left, area.bottom + 3, pageRight, area.bottom + 3 + TitleBoxHeight(st)};
    if (settings.PrintLegendBox) layout.legendRect = PixelRect{area.right + 3, area.top, pageRight, area.bottom};
  }
  layout.ok = true;
  return layout;
}

TitleLines BuildTitleLines(const SettingsRecord& s, const DateTime& ut) {
  TitleLines t;
  t.line1 = "YOT V3.0B (" + Msg(s.ChartMode == 0 ? 323 : 324) + ") ";
  if (s.PrintStandardTitle) {
    if (s.LocationSet == 1)
      t.line1 += Msg(194) + " " + s.LocationName.Str();
    else
      t.line1 += Msg(194) + " " + Msg(195) + LongitudeToText(s.Longitude) + " " + Msg(196) +
                 LatitudeToText(s.Latitude);
  } else {
    t.line1 += "- " + s.PrintTitle.Str();
  }
  t.line2Left = Msg(33) + ": " + DateToText(ut.Year, ut.Month, ut.Day) + " " + Msg(210) + " " +
                ClockTime24(ut.Hour + ut.Minute / 60.0L);
  // Stored places are whole units, 2730 to the hour and 364 to the degree: 8190 reads as 3 hours
  // and -3640 as -10 degrees.
  t.line2Right = Msg(34) + "=" + HoursToHmLetters(s.CentreRa / 2730.0L) + " " + Msg(35) + "=" +
                 DegreesToDm(s.CentreDec / 364.0L);
  const DateTime local = s.ChartTime();
  const long double hours = local.Hour + local.Minute / 60.0L;
  t.line3Left = Msg(s.DaylightSaving ? 367 : 32) + ": " + DateToText(local.Year, local.Month, local.Day) + " " +
                Msg(210) + " " + (s.Use24Hour ? ClockTime24(hours) : ClockTime12(hours));
  t.line3Right = Msg(38) + "=" + Format("%.1Lf", s.FieldSize.Value()) + "\xB0" + " " + Msg(36) + "=" +
                 AzimuthToDm(s.CentreAz) + " " + Msg(37) + "=" + DegreesToDm(s.CentreAlt);
  return t;
}

PageLayout PrintPage(DrawingSurface& surface, const SettingsRecord& settings, const ChartRenderer& screen,
                     const ChartSources& sources, ChartAstronomy& astronomy) {
  const bool gscShown = screen.GscShown();
  PageLayout layout = LayOutPage(surface, settings, gscShown, sources);
  if (!layout.ok) return layout;
  const PageStyle& st = layout.style;
  const PixelRect& a = layout.chartArea;

  // The whole printable area, whatever a page before this one left clipped.
  const PageMetrics& m = layout.metrics;
  surface.SetClipRect(PixelRect{0, 0, RoundToInt(m.pageWidthIn * m.dpiX) + 1, RoundToInt(m.pageHeightIn * m.dpiY) + 1});
  st.ThinPen(surface);
  surface.SelectBrush(kPageBlack);
  surface.SelectNullBrush();
  st.FramePen(surface);
  // The frame lies one dot outside the chart area, so the chart's clip rectangle does not cover
  // it.
  Polyline(surface, {{a.left - 1, a.top - 1}, {a.right + 1, a.top - 1}, {a.right + 1, a.bottom + 1},
                     {a.left - 1, a.bottom + 1}, {a.left - 1, a.top - 1}});
  const PixelRect& l = layout.legendRect;
  if (settings.PrintLegendBox) {
    // Three sides only, since the chart's own frame closes the side towards the chart. The
    // landscape legend leaves its left side open in the same way.
    if (layout.portrait)
      Polyline(surface, {{a.left - 1, a.bottom + 2}, {a.left - 1, l.bottom + 1}, {a.right + 1, l.bottom + 1},
                         {a.right + 1, l.top - 1}});
    else
      Polyline(surface, {{l.left - 1, a.top - 1}, {l.right + 1, a.top - 1}, {l.right + 1, a.bottom + 1},
                         {l.left - 1, a.bottom + 1}});
  }
  const PixelRect& t = layout.titleRect;
  if (settings.PrintTitleBox)
    Polyline(surface, {{t.left - 1, t.top - 1}, {t.left - 1, t.bottom + 1}, {t.right + 1, t.bottom + 1},
                       {t.right + 1, t.top - 1}});

  surface.SetTextColour(kPageBlack);
  if (settings.PrintTitleBox) {
    // Clipping to the box cuts off a long title or location name instead of letting it run into
    // the chart or legend.
    surface.SetClipRect(t);
    const TitleLines lines = BuildTitleLines(settings, astronomy.Instant());
    const std::int32_t mx = RoundToInt(0.05L * st.dpiX), my = RoundToInt(0.05L * st.dpiY);
    const std::int32_t h8 = st.Slot(8).height, h9 = st.Slot(9).height;
    Text(surface, st, 8, HorizontalAlign::Centre, t.left + (t.right - t.left) / 2, t.top + my + h8, lines.line1);
    Text(surface, st, 9, HorizontalAlign::Left, t.left + mx, t.top + my + h8 + h9, lines.line2Left);
    Text(surface, st, 9, HorizontalAlign::Right, t.right - mx, t.top + my + h8 + h9, lines.line2Right);
    Text(surface, st, 9, HorizontalAlign::Left, t.left + mx, t.top + my + h8 + 2 * h9, lines.line3Left);
    Text(surface, st, 9, HorizontalAlign::Right, t.right - mx, t.top + my + h8 + 2 * h9, lines.line3Right);
  }
  if (settings.PrintLegendBox) {
    surface.SetClipRect(l);
    if (layout.portrait) DrawPortraitLegend(surface, layout, settings, gscShown);
    else DrawLandscapeLegend(surface, layout, settings, gscShown);
  }

  // The page draws on its own copy of the renderer: its plotted objects serve only the
  // page's labels, and the screen's stay for identification.
  auto page = std::make_unique<ChartRenderer>(screen);
  // DrawPage sets the clip rectangle to the chart area and leaves it there, which is why the
  // frames, title and legend are drawn before it and why a page starts by widening the clip.
  page->DrawPage(surface, settings, sources, astronomy, st, layout.limits, a, layout.metrics.aspect, gscShown);
  surface.SelectNullBrush();
  st.ThinPen(surface);
  surface.SelectDefaultFont();
  return layout;
}

}  // namespace yot
