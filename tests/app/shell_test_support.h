// A window stand-in for the shell logic tests: it records what the logic asked of it
// and answers the astronomy with simple exact mappings, so that rounding and truncation
// of the centre can be seen in the results.
#pragma once

#include <map>
#include <vector>

#include "settings/config_session.h"
#include "app/main_window_logic.h"
#include "settings/profile.h"
#include "settings/settings_defaults.h"

namespace yot::test {

// Records each request of the logic as a count or a list entry, and answers its questions from
// plain fields and fixed formulas. Several handlers also write back through the logic pointer:
// drawing marks the chart as drawn, and the two box windows set their open flags, as the logic
// reads those afterwards. ShellFixture joins the two sides, loads the default settings and leaves
// the changed flag clear. The pointer is null until the fixture's constructor body runs, so each
// handler that uses it checks it first.
class FakeHost : public ShellHost {
public:
  MainWindowLogic* logic = nullptr;
  int beeps = 0;
  std::vector<DrawReason> draws;
  std::vector<int> commands;  // RunCommand
  std::map<int, MenuItemState> menu;
  int trailsCleared = 0;
  std::vector<int> slotsCleared;
  int statusReopened = 0, statusClosed = 0, statusRefreshed = 0, layouts = 0, captions = 0;
  int toolbarRepaints = 0, thumbResets = 0, staleMarks = 0, separations = 0, polls = 0;
  int lowMemoryWarnings = 0;
  std::vector<bool> bitmapChanges;
  std::vector<std::vector<PlottedObject>> identified;
  DateTime clock{2000, 6, 15, 12, 0};
  std::int64_t freeKb = 1 << 20;
  bool telescope = false;
  // HorizonToSky: ra = az / 15 + offset, dec = alt - 0.0015 (exact enough to see truncation).
  long double horizonRaOffset = 0.00123L;

  void Beep() override { ++beeps; }
  void DrawChart(DrawReason reason) override {
    draws.push_back(reason);
    // An expose only repaints, so it must not move the chart time; for other reasons a pending
    // recompute takes the new instant before the chart counts as drawn.
    if (logic && logic->State().recomputeInstant && reason != DrawReason::Expose)
      logic->TakeChartInstant();
    if (logic) logic->State().chartDrawn = true;
  }
  void ApplyMenu(const std::vector<MenuItemState>& items) override {
    // Stored by id, so the latest state wins and an item absent from a later update keeps its
    // earlier one.
    for (const auto& item : items) menu[item.id] = item;
  }
  void RepaintToolbar() override { ++toolbarRepaints; }
  void RebuildCaption() override { ++captions; }
  void LayOutWindow() override { ++layouts; }
  void ReopenStatusBox() override {
    ++statusReopened;
    // Kind 0 means no status box, so reopening with that kind leaves it closed.
    if (logic) logic->State().statusBoxOpen = logic->Settings().StatusBoxKind != 0;
  }
  void CloseStatusBox() override {
    ++statusClosed;
    if (logic) logic->State().statusBoxOpen = false;
  }
  void RefreshStatus() override { ++statusRefreshed; }
  void ResetScrollThumbs() override { ++thumbResets; }
  void UseOffscreenBitmap(bool on) override { bitmapChanges.push_back(on); }
  void MarkDrawingObjectsStale() override { ++staleMarks; }
  void ClearTrails() override { ++trailsCleared; }
  void ClearTrail(int slot) override { slotsCleared.push_back(slot); }
  void OpenIdentification(const std::vector<PlottedObject>& objects) override {
    identified.push_back(objects);
    if (logic) logic->State().identificationOpen = true;
  }
  void CloseIdentification() override {
    if (logic) logic->State().identificationOpen = false;
  }
  void ShowSeparation(PixelPoint, PixelPoint) override { ++separations; }
  DateTime ClockNow() override { return clock; }
  std::int64_t FreeMemoryKb() override { return freeKb; }
  void ShowLowMemoryWarning() override { ++lowMemoryWarnings; }
  bool TelescopeEnabled() override { return telescope; }
  void PollTelescope() override { ++polls; }
  void RunCommand(int command) override {
    commands.push_back(command);
    // The command runs inside this call, so its effects are complete when the logic gets control
    // back.
    if (logic) logic->Execute(command);
  }
  bool HorizonToSky(long double az, long double alt, long double& ra, long double& dec) override {
    // An azimuth of 90 gives 6.00123 h. At 2730 units an hour that is 16383.36, stored as 16383,
    // while a plain 6 h would be 16380.
    ra = az / 15 + horizonRaOffset;
    dec = alt - 0.0015L;
    return true;
  }
  bool PixelToSky(PixelPoint p, long double& ra, long double& dec) override {
    ra = p.x / 100.0L;
    dec = p.y / 10.0L;
    return true;
  }
  bool BodyPlaceOf(int body, long double& ra, long double& dec) override {
    ra = body + 0.5L;
    dec = -body;
    return true;
  }
  bool SkyToHorizon(long double, long double, long double& az, long double& alt) override {
    az = 0;
    alt = 0;
    return true;
  }
};

// The logic on the default settings, with a 600 x 400 chart below the toolbar band.
struct ShellFixture {
  // Members are built in this order: the session needs the profile, and the logic needs both host
  // and session.
  MemoryProfile profile;
  ConfigSession session{profile};
  FakeHost host;
  MainWindowLogic logic{host, session};

  ShellFixture() {
    host.logic = &logic;
    SetDefaults(session.Settings());
    // Loading the defaults must not count as a change, so that Changed() reports only what the
    // test itself does.
    session.SetSettingsChanged(false);
    logic.State().theoryAvailable = true;
    logic.State().chartRect = PixelRect{0, 27, 600, 427};
    logic.State().chartDrawn = true;
    logic.State().referenceTime = Settings().ChartTime();
    // Comes last, so that the recorded menu reflects the settings and state above.
    logic.UpdateMenu();
  }
  SettingsRecord& Settings() { return session.Settings(); }
  bool Changed() const { return session.SettingsChanged(); }
};

}  // namespace yot::test
