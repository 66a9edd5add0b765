// The chart renderer: prepares the geometry and limits of a chart and draws its layers
// in order on a drawing surface, keeping the plotted objects, the solar-system position
// cache and the trails. The window, the off-screen bitmap, `yot render` and the printed
// page all draw through it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/settings_record.h"
#include "chart/chart_types.h"
#include "astro/body_place.h"
#include "astro/coordinates.h"
#include "catalog/user_objects.h"
#include "chart/colours.h"
#include "chart/drawing_surface.h"
#include "chart/geometry.h"
#include "chart/plotted_list.h"

namespace yot {

struct CatalogueData;
class StarDetailsFile;
class DeepSkyDetailsFile;
class SaoDatabase;
class GscDatabase;
struct GscPaths;
struct PageStyle;

// What the chart draws from; the shell owns all of it. Absent parts are null.
struct ChartSources {
  const CatalogueData* catalogues = nullptr;
  StarDetailsFile* starDetails = nullptr;
  DeepSkyDetailsFile* deepSkyDetails = nullptr;
  SaoDatabase* sao = nullptr;
  GscDatabase* gsc = nullptr;
  const GscPaths* gscPaths = nullptr;
  const std::vector<UserObject>* userObjects = nullptr;
  bool orbitDataLoaded = true;  // the comet and asteroid theory can be computed
};

// The astronomy of the chart instant and site, as the chart asks for it.
class ChartAstronomy {
public:
  virtual ~ChartAstronomy() = default;
  // The chart instant in Universal Time (the positions below are for it).
  virtual DateTime Instant() const = 0;
  virtual HorizontalPlace ToHorizontal(long double raHours, long double decDegrees) = 0;
  virtual EquatorialPlace ToEquatorial(long double azimuthDegrees, long double altitudeDegrees) = 0;
  virtual HorizonOutlinePoints Horizon() = 0;
  // Places: planet 0..7 (Mercury..Pluto), the Sun, the Moon, orbit slot 1..50.
  virtual BodyPlace Planet(int planet) = 0;
  virtual BodyPlace Sun() = 0;
  virtual BodyPlace Moon() = 0;
  virtual BodyPlace Orbit(int slot) = 0;
};

// One trail point: the instant and the place (SkyPoint, or azimuth and altitude).
struct TrailPoint {
  DateTime instant;
  SkyPoint point;
  long double azimuth = 0;
  long double altitude = 0;
};
constexpr int kTrailSlots = 60;  // 0..7 planets, 8 Moon, 9 Sun, 10..59 orbit slots 1..50
constexpr int kTrailPoints = 101;
struct TrailSlot {
  std::int16_t count = 0;
  std::array<TrailPoint, kTrailPoints> points{};  // 0 is the newest
};

// The solar-system positions of the current instant, each with its stale flag.
struct CachedPlace {
  BodyPlace place;
  bool stale = true;
};

class ChartRenderer {
public:
  ChartRenderer();

  // Prepares and draws a chart in chartRect (PrepareChart with DrawLayers). `settings`
  // is the shell's record: the field is clamped and stored back at the chart's scale and
  // the centre's azimuth and altitude are set. The surface's clip is the caller's.
  void Draw(DrawingSurface& surface, SettingsRecord& settings, const ChartSources& sources,
            ChartAstronomy& astronomy, DrawReason reason, const PixelRect& chartRect);

  const PlottedList& Plotted() const { return plotted_; }
  const ChartGeometry& Geometry() const { return geometry_; }
  const ChartPalette& Palette() const { return palette_; }
  // The limits for the status box: "6.5/12.0" and "35.3°".
  const std::string& LimitText() const { return limitText_; }
  const std::string& FieldText() const { return fieldText_; }
  // The chart's time caption (the Date/Time label option).
  const std::string& TimeCaption() const { return timeCaption_; }

  // Flags of the paint: colours or fonts changed, new instant (every cached place stale).
  void MarkColoursChanged() { coloursChanged_ = true; }
  void MarkFontsChanged() { fontsChanged_ = true; }
  void MarkPositionsStale();

  // The Guide Star Catalog: the shell may ask for its stars on the next chart (on-demand
  // plotting, re-exposing); GscShown tells whether the last chart showed them.
  void RequestGsc() { gscRequested_ = true; }
  bool GscShown() const { return gscShown_; }

  // Trails: record one point per shown body at the next chart; clear all or one slot.
  void RecordTrailsNext() { recordTrails_ = true; }
  void ClearTrails();
  void ClearTrail(int slot);
  const TrailSlot& Trail(int slot) const { return trails_[slot]; }

  // Overlay markers, inverting so that drawing one again removes it. On the window
  // itself they are drawn through a surface on the window clipped to the chart rectangle.
  // With skipAtCentre the cross is left out while the chart is centred on the telescope
  // and the point is the chart centre.
  void DrawCrossMarker(DrawingSurface& surface, std::int32_t x, std::int32_t y, bool skipAtCentre = false);
  void SetCentredOnTelescope(bool centred) { centredOnTelescope_ = centred; }
  // False (nothing drawn) when the point lies outside the last chart's rectangle.
  bool DrawScopeMarker(DrawingSurface& surface, const SettingsRecord& settings, std::int32_t x, std::int32_t y);
  // The field-of-view half sizes of the last chart (circle 1, circle 2, rectangle).
  struct FieldHalfSize {
    std::int32_t halfWidth = 0;
    std::int32_t halfHeight = 0;
  };
  const std::array<FieldHalfSize, 3>& FieldsOfView() const { return fieldHalves_; }

  // The font description used for label kind 1..8 (after the fallback), and the Greek
  // letter font.
  const FontEntry& LabelFont(int kind) const { return fonts_[kind - 1]; }
  const FontEntry& GreekFont() const { return greekFont_; }
  void RebuildFonts(DrawingSurface& surface, const SettingsRecord& settings);

  // PlotStar: the dot of a star of brightness code `code` at (x, y).
  void PlotStar(DrawingSurface& surface, std::int32_t x, std::int32_t y, std::int32_t code) const;
  // The telescope is active and shows the fields on its marker (the fields are then not
  // drawn at the centre).
  void SetTelescopeActive(bool active) { telescopeActive_ = active; }

  // The chart of a printed page in `area` (chart/page_chart.cpp): the layers in the
  // page's order, in black on white with the page's symbols, always Orthographic with
  // the page's dot aspect (dpiX / dpiY). The places are the cached ones (only stale ones
  // are computed) and no trail point is recorded. It fills this renderer's plotted
  // list: a page draws on a copy of the screen's renderer. The settings' field is not
  // rewritten.
  void DrawPage(DrawingSurface& surface, const SettingsRecord& settings, const ChartSources& sources,
                ChartAstronomy& astronomy, const PageStyle& page, const ChartLimits& limits, const PixelRect& area,
                long double aspect, bool gscShown);

  // What the layers of one chart share (chart/render_context.h).
  struct Context;

private:
  struct PendingLabel {
    std::int32_t x, y;
    std::string text;
    int font;
    int colour;
    HorizontalAlign align;
  };
  void DrawLayers(Context& c);
  // The Local Horizon turn of the geometry for the settings' centre.
  void TurnForHorizon(const SettingsRecord& settings, ChartAstronomy& astronomy);
  void DrawPendingLabels(Context& c);
  void RefreshSolarSystem(Context& c);
  void RecordTrails(Context& c);
  void DrawStars(Context& c, bool firstPass);
  void DrawBrightStars(Context& c);
  void DrawSaoStars(Context& c);
  bool DrawGscStars(Context& c);
  void DrawDeepSky(Context& c);
  void DrawMessier(Context& c);
  void DrawUserObjects(Context& c);
  void DrawGrid(Context& c);
  void DrawConstellationLines(Context& c);
  void DrawBoundaries(Context& c);
  void DrawEcliptic(Context& c);
  void DrawHorizon(Context& c);
  void DrawPoles(Context& c);
  void DrawFieldsOfView(Context& c);
  void DrawSunMoon(Context& c);
  void DrawPlanets(Context& c);
  void DrawOrbits(Context& c);
  void DrawTrails(Context& c);
  void DrawConstellationLabels(Context& c);
  void DrawSimpleStarLabels(Context& c);
  void DrawObjectLabels(Context& c);

  PlottedList plotted_;
  ChartGeometry geometry_;
  ChartPalette palette_;
  bool coloursChanged_ = true;
  bool fontsChanged_ = true;
  std::array<FontEntry, 8> fonts_{};
  FontEntry greekFont_{};
  bool greekAvailable_ = false;
  std::string limitText_, fieldText_, timeCaption_;
  bool gscRequested_ = false;
  bool gscShown_ = false;
  bool telescopeActive_ = false;
  bool centredOnTelescope_ = false;
  std::int32_t starBrightness_ = 0;
  bool recordTrails_ = false;
  std::array<TrailSlot, kTrailSlots> trails_{};
  std::array<CachedPlace, 8> planets_{};
  CachedPlace sun_, moon_;
  std::array<CachedPlace, kOrbitSlots> orbits_{};
  HorizonOutlinePoints horizon_{};
  bool horizonStale_ = true;
  SkyPoint zenith_{};
  bool zenithStale_ = true;
  std::array<SkyPoint, 361> ecliptic_{};
  std::array<FieldHalfSize, 3> fieldHalves_{};
  std::vector<PendingLabel> bodyLabels_;
};

// The settings' label options.
inline bool LabelOn(const SettingsRecord& s, LabelOption option) { return s.LabelOptions[option]; }

}  // namespace yot
