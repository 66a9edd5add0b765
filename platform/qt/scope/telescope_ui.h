// The window's side of the telescope: the Telescope menu's commands and states, the
// links on the profile's ports, the marker over the chart (inverted on the window after
// every copy, like the centre cross), the tool windows and the alignment's dialogs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "chart/drawing_surface.h"
#include "scope/telescope_unit.h"
#include "platform/qt/scope/scope_windows.h"

namespace yot::qt {

class MainWindow;

class TelescopeUi : public QObject, public TelescopeHost, public AlignmentUi {
  Q_OBJECT

public:
  explicit TelescopeUi(MainWindow& window);
  ~TelescopeUi() override;

  TelescopeUnit& Unit() { return *unit_; }
  // Carries out a telescope command; false when the command is not one.
  bool Command(int command);
  // Brings the Telescope menu's items in line with the state.
  void ApplyMenu();
  // Timer 1's telescope job.
  void Tick() { unit_->Tick(); }
  // Draws the marker over the chart on the window; newChart: the chart was drawn anew,
  // so its place is projected again.
  void DrawMarker(DrawingSurface& surface, bool newChart);
  // The configuration was replaced: the interface is disabled and the alignment dropped.
  void SettingsReplaced();
  // Where the marker is on the window; nothing when it is not shown.
  std::optional<PixelPoint> MarkerPixel() const { return markerPixel_; }
  // The chart centre is still the one Track Telescope put on the telescope, and the marker
  // shows on its centre pixel: a centre cross would only garble it.
  bool CentredOnTelescope() const;

  // The tool windows while they are open (tests and screenshots).
  ScopeCoordinatesWindow* CoordinatesWindow() const { return coordinates_; }
  ControlPadWindow* PadWindow() const { return pad_; }
  CentreScopeWindow* CentreWindow() const { return centre_; }

  // The alignment's dialogs; tests replace them.
  std::function<std::optional<AltitudeAnswer>(int choice)> askAltitude;
  std::function<bool(std::string_view starName)> askPointAt;
  // The system's serial ports for the General Settings dialog.
  std::function<std::vector<std::string>()> systemPorts;

  // TelescopeHost.
  MessageSink& Messages() override;
  void Beep() override;
  void SetWaitCursor(bool busy) override;
  std::unique_ptr<ByteLink> OpenLink(const PortAddress& address, int baud) override;
  std::string PortName(int comPort) override;
  AlignmentUi& Alignment() override { return *this; }
  void SettingsChanged() override;
  void MenusChanged() override;
  void RedrawChart() override;
  void ChartCentredOnTelescope() override;
  bool ShowMarker(std::optional<Equatorial> j2000) override;
  void ShowCoordinates(bool open) override;
  void SetCoordinates(const std::string& line1, const std::string& line2) override;
  void ShowPad(bool open, bool bgo) override;
  bool OpenCentreWindow(bool bgo) override;
  void CloseCentreWindow() override;
  bool CentreWindowOpen() override { return centre_ != nullptr; }
  void SetCentreDisplay(const CentreDisplay& display) override;

  // AlignmentUi.
  std::optional<AltitudeAnswer> AskAltitudeEncoder(int altEncoderChoice) override;
  void CentreChartOn(long double raHours, long double decDegrees) override;
  bool AskPointAt(std::string_view starName) override;

private:
  void Toggle(Flag& flag);
  Equatorial ChartCentre() const;
  std::optional<PixelPoint> Project(const Equatorial& j2000) const;
  QRect MarkerArea(PixelPoint p) const;
  void GeneralSettings();
  void EncoderSettings();
  void AlignmentStar(int which);
  void PlaceAtChartCorner(QWidget* w, bool right);

  MainWindow& window_;
  SystemScopeClock clock_;
  std::unique_ptr<TelescopeUnit> unit_;
  std::optional<Equatorial> markerSky_;
  std::optional<PixelPoint> markerPixel_;
  // CentreRa, CentreDec as tracking set them.
  std::optional<std::pair<std::uint16_t, std::int16_t>> trackedCentre_;
  QPointer<ScopeCoordinatesWindow> coordinates_;
  QPointer<ControlPadWindow> pad_;
  QPointer<CentreScopeWindow> centre_;
  int waitDepth_ = 0;
};

}  // namespace yot::qt
