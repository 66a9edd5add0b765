/*
 * Joins the telescope unit to the main window. Menu commands enter through Command and mostly go
 * on to the unit, which calls back through the host methods for links, messages, the marker and
 * the tool windows. The marker is kept twice, as a sky place and as a pixel: ShowMarker changes
 * both and asks for a repaint, while DrawMarker does the painting. Changed settings are written to
 * the shared settings record and reported with MarkChanged.
 */
#include "platform/qt/scope/telescope_ui.h"

#include <QApplication>
#include <QCursor>
#include <QSerialPortInfo>

#include <cmath>

#include "app/commands.h"
#include "base/messages.h"
#include "chart/geometry.h"
#include "dialogs/telescope_dialogs.h"
#include "platform/qt/client_area.h"
#include "platform/qt/dialogs/dialog_view.h"
#include "platform/qt/identify_window_view.h"
#include "platform/qt/main_window.h"
#include "platform/qt/scope/scope_links.h"

namespace yot::qt {

// The unit receives this object as its host while the constructor is still running, with clock_
// already built because it is declared before unit_. CFGDir must end in a separator, since the
// file name is appended directly.
TelescopeUi::TelescopeUi(MainWindow& window) : window_(window) {
  ConfigSession& session = window_.Logic().Session();
  unit_ = std::make_unique<TelescopeUnit>(*this, session.Settings(), clock_,
                                          session.Paths().CFGDir + std::string(kSyncFileName));
  askAltitude = [this](int choice) -> std::optional<AltitudeAnswer> {
    AltitudeEncoderDialog dialog(choice);
    // A cancelled dialog gives nullopt, which keeps it apart from every real answer.
    if (!RunDialog(dialog, &window_)) return std::nullopt;
    return AltitudeAnswer{dialog.Choice(), dialog.TwoStar()};
  };
  askPointAt = [this](std::string_view name) {
    AlignTelescopeDialog dialog{std::string(name)};
    return RunDialog(dialog, &window_);
  };
  systemPorts = [] {
    std::vector<std::string> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
      ports.push_back(info.systemLocation().toStdString());
    return ports;
  };
  // The port names exist in the profile from the first start on.
  ReadTelescopePorts(session.ProfileStore());
}

TelescopeUi::~TelescopeUi() {
  // The unit is disabled and destroyed here, while the window pointers declared after unit_ still
  // exist. Left to the automatic member destruction, it would go after them, and a callback could
  // reach a dead pointer.
  unit_->Disable();
  unit_.reset();
}

MessageSink& TelescopeUi::Messages() { return window_.Messages(); }
void TelescopeUi::Beep() { window_.Beep(); }

// Calls may nest. For true, true, false, false the depth runs 1, 2, 1, 0, so the cursor is set by
// the first call and restored by the last; each true needs its false.
void TelescopeUi::SetWaitCursor(bool busy) {
  waitDepth_ += busy ? 1 : -1;
  if (busy && waitDepth_ == 1) QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!busy && waitDepth_ == 0) QApplication::restoreOverrideCursor();
}

std::unique_ptr<ByteLink> TelescopeUi::OpenLink(const PortAddress& address, int baud) {
  return OpenScopeLink(address, baud, clock_);
}

// The ports are read from the profile on each call, so names stored by GeneralSettings count at
// the next one. comPort counts from 1: port 1 is names[0], and a number out of range gives an
// empty string.
std::string TelescopeUi::PortName(int comPort) {
  const auto names = ReadTelescopePorts(window_.Logic().Session().ProfileStore());
  return comPort >= 1 && comPort <= kTelescopePortCount ? names[comPort - 1] : std::string();
}

void TelescopeUi::SettingsChanged() { window_.Logic().MarkChanged(); }

void TelescopeUi::MenusChanged() {
  window_.Logic().UpdateMenu();
  window_.RepaintToolbar();
  // An Identify window left open (a chart too small to be drawn does not close it) takes
  // the interface as it is now.
  if (IdentifyWindowView* identify = window_.Identification())
    identify->SetTelescope(unit_->Enabled(), CanSyncOnObject(unit_->State()));
}

void TelescopeUi::RedrawChart() {
  // The renderer learns the interface state before the redraw, which would otherwise run with the
  // old one.
  window_.Renderer().SetTelescopeActive(unit_->Enabled());
  window_.Logic().RedrawChart();
}

// Remembers the centre in the settings' own units. CentredOnTelescope compares it with the current
// centre, so any other change of centre ends the match without having to be reported here.
void TelescopeUi::ChartCentredOnTelescope() {
  const SettingsRecord& s = window_.Logic().Settings();
  trackedCentre_ = std::pair{std::uint16_t(s.CentreRa), std::int16_t(s.CentreDec)};
}

bool TelescopeUi::CentredOnTelescope() const {
  const SettingsRecord& s = window_.Logic().Settings();
  if (!trackedCentre_ || *trackedCentre_ != std::pair{std::uint16_t(s.CentreRa), std::int16_t(s.CentreDec)} ||
      !unit_->Enabled() || !s.ShowScopePosition || !markerSky_)
    return false;
  // The telescope may have moved on since: only a marker on the centre pixel hides the cross.
  const ChartGeometry& g = window_.Renderer().Geometry();
  // A marker off the chart projects to nullopt, which never equals the centre pixel.
  return Project(*markerSky_) == PixelPoint{g.centreX, g.centreY};
}

Equatorial TelescopeUi::ChartCentre() const {
  const SettingsRecord& s = window_.Logic().Settings();
  return {static_cast<long double>(s.CentreRa) / SkyRa::kPerHour,
          static_cast<long double>(s.CentreDec) / SkyDec::kPerDegree};
}

std::optional<PixelPoint> TelescopeUi::Project(const Equatorial& p) const {
  const ChartGeometry& g = window_.Renderer().Geometry();
  const SkyPoint point{SkyRa::FromHours(p.raHours), SkyDec::FromDegrees(p.decDegrees)};
  // The qualified name is needed because the member function of the same name hides the free one.
  const Projected q = yot::Project(g, point, true);
  if (!q.visible || !InRect(g.chartRect, q.x, q.y)) return std::nullopt;
  return PixelPoint{q.x, q.y};
}

QRect TelescopeUi::MarkerArea(PixelPoint p) const {
  int reach = 27;
  for (const auto& h : window_.Renderer().FieldsOfView())
    reach = std::max({reach, h.halfWidth + 2, h.halfHeight + 2});
  // A turned rectangle reaches its diagonal.
  reach = int(reach * 1.5);
  return QRect(p.x - reach, p.y - reach, 2 * reach + 1, 2 * reach + 1);
}

bool TelescopeUi::ShowMarker(std::optional<Equatorial> j2000) {
  // The sky place is kept even when it falls off the chart, so that DrawMarker can project it
  // again on the next chart.
  markerSky_ = j2000;
  const std::optional<PixelPoint> pixel = j2000 ? Project(*j2000) : std::nullopt;
  // An unmoved marker needs no repaint; the result still tells whether it lies on the chart.
  if (pixel == markerPixel_) return pixel.has_value();
  // The chart under the old place comes back from the bitmap, and the marker is inverted
  // at its new place after the copy.
  if (markerPixel_) window_.Client()->update(MarkerArea(*markerPixel_));
  markerPixel_ = pixel;
  if (markerPixel_) window_.Client()->update(MarkerArea(*markerPixel_));
  return pixel.has_value();
}

// On a mere repaint the stored pixel is used as it is. It is kept even while the marker is not to
// be drawn.
void TelescopeUi::DrawMarker(DrawingSurface& surface, bool newChart) {
  if (newChart) markerPixel_ = markerSky_ ? Project(*markerSky_) : std::nullopt;
  if (!markerPixel_ || !unit_->Enabled() || !window_.Logic().Settings().ShowScopePosition) return;
  window_.Renderer().DrawScopeMarker(surface, window_.Logic().Settings(), markerPixel_->x, markerPixel_->y);
}

// Puts the window's bottom edge on the chart's, flush left or right. With the right corner at
// (1000, 700), a 200 by 150 window goes to (800, 550). The size must be adjusted first, as the
// position is worked out from it.
void TelescopeUi::PlaceAtChartCorner(QWidget* w, bool right) {
  w->adjustSize();
  const PixelRect chart = window_.ComputeChartRect();
  const QSize size = w->frameGeometry().size();
  const QPoint corner = window_.Client()->mapToGlobal(QPoint(right ? chart.right : chart.left, chart.bottom));
  w->move(right ? corner.x() - size.width() : corner.x(), corner.y() - size.height());
}

void TelescopeUi::ShowCoordinates(bool open) {
  if (!open) {
    if (coordinates_) coordinates_->CloseByProgram();
    coordinates_ = nullptr;
    return;
  }
  if (coordinates_) return;
  coordinates_ = new ScopeCoordinatesWindow(&window_);
  PlaceAtChartCorner(coordinates_, false);
  coordinates_->show();
}

void TelescopeUi::SetCoordinates(const std::string& line1, const std::string& line2) {
  if (coordinates_) coordinates_->SetLines(FromAnsi(line1), FromAnsi(line2));
}

void TelescopeUi::ShowPad(bool open, bool) {
  if (!open) {
    // The window holds a reference to the unit's pad, so it is closed before the unit hears of it.
    // CloseByProgram does not count as the user's closing, so the unit is told here, even when no
    // window was open.
    if (pad_) pad_->CloseByProgram();
    pad_ = nullptr;
    unit_->PadClosed();
    return;
  }
  if (pad_) return;
  unit_->PadOpened();
  // Pad() is asked only after PadOpened, and without a pad no window is made.
  if (!unit_->Pad()) return;
  pad_ = new ControlPadWindow(*unit_->Pad(), &window_);
  pad_->onClosedByUser = [this] {
    pad_ = nullptr;
    unit_->PadClosed();
  };
  PlaceAtChartCorner(pad_, true);
  pad_->show();
}

bool TelescopeUi::OpenCentreWindow(bool bgo) {
  // An open window is kept as it is, whatever bgo says.
  if (centre_) return true;
  centre_ = new CentreScopeWindow(bgo, &window_);
  // The star button acknowledges with true, the menu command with false.
  centre_->onStar = [this] { unit_->Acknowledge(true); };
  centre_->onClosedByUser = [this] {
    centre_ = nullptr;
    unit_->CentreWindowClosed();
  };
  PlaceAtChartCorner(centre_, true);
  // Above the pad when the pad holds the corner.
  if (pad_) centre_->move(centre_->x(), pad_->frameGeometry().top() - centre_->frameGeometry().height());
  centre_->show();
  return true;
}

void TelescopeUi::CloseCentreWindow() {
  if (centre_) centre_->CloseByProgram();
  centre_ = nullptr;
  unit_->CentreWindowClosed();
}

void TelescopeUi::SetCentreDisplay(const CentreDisplay& display) {
  if (centre_) centre_->Show(display);
}

std::optional<AltitudeAnswer> TelescopeUi::AskAltitudeEncoder(int choice) { return askAltitude(choice); }

void TelescopeUi::CentreChartOn(long double raHours, long double decDegrees) {
  SettingsRecord& s = window_.Logic().Settings();
  // The remainder wraps a value that rounds up to a full turn back to 0, keeping the right
  // ascension within one turn.
  s.CentreRa = std::uint16_t(std::lround(raHours * SkyRa::kPerHour) % SkyRa::kFullTurn);
  s.CentreDec = std::int16_t(std::lround(decDegrees * SkyDec::kPerDegree));
  window_.Logic().MarkChanged();
  window_.Logic().RedrawChart();
}

bool TelescopeUi::AskPointAt(std::string_view name) { return askPointAt(name); }

// Callers inform the unit after this, so the flag has already flipped when the unit reacts.
void TelescopeUi::Toggle(Flag& flag) {
  flag = !flag;
  window_.Logic().MarkChanged();
  window_.Logic().UpdateMenu();
}

void TelescopeUi::ApplyMenu() {
  for (const ScopeMenuItem& item : unit_->MenuItems()) {
    QAction* action = window_.Action(item.id);
    if (!action) continue;
    action->setCheckable(item.checkable);
    if (item.checkable) action->setChecked(item.checked);
    action->setEnabled(item.enabled);
    // An empty text leaves the action's present caption alone.
    if (!item.text.empty()) action->setText(FromAnsi(item.text));
  }
}

void TelescopeUi::SettingsReplaced() {
  // ToggleInterface works both ways, so without this test a disabled interface would be switched
  // on.
  if (unit_->Enabled()) {
    unit_->ToggleInterface();
  }
  unit_->Model().aligned = false;
}

// Copies the selected object's name and place, so a later selection leaves the star alone. Any
// value but 1 means the second star, and without a valid selection nothing is stored.
void TelescopeUi::AlignmentStar(int which) {
  SettingsRecord& s = window_.Logic().Settings();
  const SelectedObject& o = window_.Logic().State().selectedObject;
  if (!o.valid) {
    ShowErrorMessages(Messages(), {286});
    return;
  }
  (which == 1 ? s.AlignStar1Name : s.AlignStar2Name).AssignClean(o.name.Str());
  (which == 1 ? s.AlignStar1Ra : s.AlignStar2Ra) = o.raHours;
  (which == 1 ? s.AlignStar1Dec : s.AlignStar2Dec) = o.decDegrees;
  window_.Logic().MarkChanged();
  window_.Logic().UpdateMenu();
}

void TelescopeUi::GeneralSettings() {
  ConfigSession& session = window_.Logic().Session();
  GeneralSettingsDialog dialog(session.Settings(), ReadTelescopePorts(session.ProfileStore()), systemPorts());
  if (!RunDialog(dialog, &window_)) return;
  unit_->Model().aligned = false;
  // The snapshot must come before Store, or undo would hold the new values. A cancelled dialog has
  // already returned, with the alignment kept.
  window_.Logic().TakeUndoSnapshot();
  dialog.Store(session.Settings());
  WriteTelescopePorts(session.ProfileStore(), dialog.PortNames());
  window_.Logic().MarkChanged();
  window_.Logic().UpdateMenu();
}

void TelescopeUi::EncoderSettings() {
  SettingsRecord& s = window_.Logic().Settings();
  EncoderSettingsDialog dialog(s);
  if (!RunDialog(dialog, &window_)) return;
  unit_->Model().aligned = false;
  // Taken before Store for the same reason as in GeneralSettings.
  window_.Logic().TakeUndoSnapshot();
  dialog.Store(s);
  window_.Logic().MarkChanged();
}

bool TelescopeUi::Command(int command) {
  if (!IsTelescopeCommand(command)) return false;
  SettingsRecord& s = window_.Logic().Settings();
  using namespace scope_cmd;
  switch (command) {
    case kEnable:
      unit_->ToggleInterface();
      // The state is read back from the unit rather than assumed to have flipped.
      window_.Renderer().SetTelescopeActive(unit_->Enabled());
      break;
    case kMove: {
      // A found object whose centring is still pending goes before the chart centre.
      const ShellState& st = window_.Logic().State();
      unit_->MoveTo(st.pendingCentre ? Equatorial{st.pendingRaHours, st.pendingDecDegrees} : ChartCentre());
      break;
    }
    case kSync: unit_->SyncOn(ChartCentre()); break;
    case kShowPosition:
      Toggle(s.ShowScopePosition);
      unit_->ShowPositionChanged();
      if (unit_->Enabled()) RedrawChart();
      break;
    case kUseFields:
      Toggle(s.UseFieldsOfView);
      // The redraw is left out unless the interface is enabled and the position is shown.
      if (unit_->Enabled() && s.ShowScopePosition) RedrawChart();
      break;
    case kShowCoordinates:
      Toggle(s.ShowScopeCoordinates);
      unit_->ShowCoordinatesChanged();
      break;
    case kTrack: Toggle(s.TrackTelescope); break;
    case kControl:
      Toggle(s.ShowScopeControl);
      unit_->ControlChanged();
      break;
    case kSetTime: unit_->SetTelescopeTime(); break;
    case kSetSite: unit_->SetTelescopeSite(); break;
    case kResolution: unit_->SetInterfaceResolution(); break;
    case kAlignStar1: AlignmentStar(1); break;
    case kAlignStar2: AlignmentStar(2); break;
    case kGeneralSettings: GeneralSettings(); break;
    case kEncoderSettings: EncoderSettings(); break;
    case kAcknowledge: unit_->Acknowledge(false); break;
    default: return false;
  }
  return true;
}

}  // namespace yot::qt
