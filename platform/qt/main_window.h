// The main window of the desktop program: menus and accelerators from the command
// table, the client area with the toolbar band, the chart and the status line, the
// scroll bars, the status box and timer 1. Behaviour lives in MainWindowLogic; this
// class answers its ShellHost requests with Qt.
#pragma once

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

#include "platform/qt/status_box.h"

#include "settings/config_session.h"
#include "app/data_files.h"
#include "app/main_window_logic.h"
#include "app/start_up.h"
#include "astro/planets.h"
#include "chart/chart_renderer.h"
#include "chart/site_astronomy.h"
#include "dialogs/identify_window.h"
#include "platform/qt/chart_printing.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_surface.h"
#include "text/message_box.h"

class QAction;
class QMenu;
class QScrollBar;

namespace yot::qt {

class ClientArea;
class IdentifyWindowView;
class TelescopeUi;

// The program title that heads the caption and the About box.
inline constexpr const char* kProgramTitle = "The Yotasphere";
inline constexpr const char* kProgramVersion = YOT_VERSION;

class MainWindow : public QMainWindow, public ShellHost {
  Q_OBJECT

public:
  MainWindow(ConfigSession& session, DesktopData& data, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainWindowLogic& Logic() { return logic_; }
  ChartRenderer& Renderer() { return renderer_; }
  SiteAstronomy& Astronomy() { return astronomy_; }
  ChartPrinting& Printing() { return printing_; }
  const std::string& StatusFieldText() const { return fieldText_; }
  ClientArea* Client() { return client_; }
  QScrollBar* HorizontalBar() { return horizontalBar_; }
  QScrollBar* VerticalBar() { return verticalBar_; }
  StatusBox* Box() { return statusBox_; }
  DesktopData& Data() { return data_; }
  // Where the chart finds the Guide Star Catalog regions (the profile's paths).
  GscPaths& ChartGscPaths() { return gscPaths_; }
  // The menu action of a command; nullptr when the command has no menu item.
  QAction* Action(int command) const { return actions_.value(command, nullptr); }
  QMenuBar* Menus() { return menuBar(); }
  // Carries out a command as its menu item does.
  void Command(int command);
  // True when the window carries the command out (by itself or through the logic).
  bool Handles(int command) const;

  // Set-up once the window exists: scroll bars, toolbar bitmaps, time at start, timer 1.
  void SetUp();
  // One tick of timer 1 (also driven by tests).
  void Tick();
  int TimerPeriodMs() const { return timer_.interval(); }
  // The off-screen bitmap's picture (Fast Update); null in Continuous Drawing.
  QImage ChartImage() const { return bitmap_ ? bitmap_->Image() : QImage(); }
  // The inverting crosses shown over the chart (the centre cross of a centring command),
  // and how often the renderer has drawn the chart.
  const std::vector<PixelPoint>& CrossMarkers() const { return crossMarkers_; }
  int ChartDraws() const { return chartDraws_; }
  QString Caption() const;
  int Beeps() const { return beeps_; }
  // The telescope's menu, marker and tool windows (platform/qt/scope/).
  TelescopeUi* Telescope() const { return telescope_.get(); }
  // The Identify Object window while it is open (identification.cpp).
  IdentifyWindowView* Identification() const;
  // Where the identification mark stands on the chart; nothing when none is shown.
  std::optional<PixelPoint> IdentificationMark() const;

  // The file chooser of Open and Save As: (save?) → path, empty when cancelled. Tests
  // replace it, and the message boxes with SetMessageSink.
  std::function<QString(bool save)> chooseConfigFile;
  // The file chooser of Load Orbits and Save Orbits ("*.orb"), in the same way.
  std::function<QString(bool save)> chooseOrbitFile;
  // The file chooser of Select Object List File ("*.obj"); when empty, the file dialog.
  std::function<QString()> chooseObjectListFile;
  void SetMessageSink(MessageSink* sink) { messages_ = sink ? sink : &ownMessages_; }
  // The list of Set Fonts: (title, names, current row) → the chosen row, -1 when
  // cancelled. The font dialog: edits the font, false when cancelled.
  std::function<int(const QString& title, const QStringList& names, int row)> chooseListItem;
  std::function<bool(QFont& font)> chooseFont;
  // The Status Line dialog on a working copy of the items; false when cancelled.
  std::function<bool(std::array<bool, 9>& items)> editStatusLineItems;
  MessageSink& Messages() { return *messages_; }

  // ShellHost.
  void Beep() override;
  void DrawChart(DrawReason reason) override;
  void ApplyMenu(const std::vector<MenuItemState>& items) override;
  void RepaintToolbar() override;
  void RebuildCaption() override;
  void LayOutWindow() override;
  void ReopenStatusBox() override;
  void CloseStatusBox() override;
  void RefreshStatus() override;
  void ResetScrollThumbs() override;
  void UseOffscreenBitmap(bool on) override;
  void MarkDrawingObjectsStale() override;
  void ClearTrails() override;
  void ClearTrail(int slot) override;
  void OpenIdentification(const std::vector<PlottedObject>& objects) override;
  void CloseIdentification() override;
  void ShowSeparation(PixelPoint a, PixelPoint b) override;
  DateTime ClockNow() override;
  std::int64_t FreeMemoryKb() override;
  void ShowLowMemoryWarning() override;
  bool TelescopeEnabled() override;  // scope/main_window_telescope.cpp
  void PollTelescope() override;
  void RunCommand(int command) override { Command(command); }
  bool HorizonToSky(long double azimuthDegrees, long double altitudeDegrees, long double& raHours,
                    long double& decDegrees) override;
  bool PixelToSky(PixelPoint pixel, long double& raHours, long double& decDegrees) override;
  bool BodyPlaceOf(int body, long double& raHours, long double& decDegrees) override;
  bool SkyToHorizon(long double raHours, long double decDegrees, long double& azimuthDegrees,
                    long double& altitudeDegrees) override;

  // Replaces the PC clock (tests).
  std::function<DateTime()> clock;

  // The chart part of a paint of the client area: a pending draw, or an exposure of
  // `region`, through PaintChart; then the status displays are brought up to date.
  void PaintChartOnWindow(QWidget& device, const QRegion& region);
  // The chart rectangle of the client area for the current settings.
  PixelRect ComputeChartRect() const;
  int StatusLineHeight() const { return statusLineHeight_; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void BuildMenus();
  bool HandleWindowCommand(int command);
  void OpenConfig();
  void SaveConfig();
  void SaveConfigAs();
  void RevertConfig();
  void RestoreDefaultConfig();
  void LoadOrbits();
  void SaveOrbits();
  void ApplyLoadedSettings();
  void ShowOutcome(const ConfigOutcome& outcome);
  void RunExternalProgram(bool imageViewer);
  void About();
  void ChooseFonts(bool printer);
  void EditStatusLine();
  void ChooseOrbit(bool lockOn);
  void OnScroll(QScrollBar* bar, int action);
  void OpenStatusBox();
  void ShowLines(const std::vector<int>& ids, int captionId = 3);
  void UpdateStatusTexts();
  // The red schemes put the desktop's colours under the night palette; the others (and
  // the end of the program) put the saved ones back. True when the colours changed.
  bool FollowNightPalette();
  void FirstPaint();
  IdentifyContext IdentificationContext();
  void SetIdentificationMark(bool on, PixelPoint point);
  void DrawIdentificationMark(DrawingSurface& surface);

  ConfigSession& session_;
  DesktopData& data_;
  MainWindowLogic logic_;
  ChartRenderer renderer_;
  ChartPrinting printing_;  // the printer, made at start-up
  SiteAstronomy astronomy_;
  bool drawPending_ = false;       // Continuous Drawing: the next paint draws the chart
  DrawReason pendingReason_ = DrawReason::Expose;
  ChartSources sources_;
  GscPaths gscPaths_;
  std::string fieldText_;
  std::string limitText_;
  QtMessageSink ownMessages_{this};
  MessageSink* messages_ = &ownMessages_;
  ClientArea* client_ = nullptr;
  QScrollBar* horizontalBar_ = nullptr;
  QScrollBar* verticalBar_ = nullptr;
  QPointer<StatusBox> statusBox_;
  QHash<int, QAction*> actions_;
  QTimer timer_;
  std::unique_ptr<OffscreenBitmap> bitmap_;
  bool bitmapValid_ = false;  // the bitmap holds the last chart
  bool useOffscreen_ = true;
  std::vector<PixelPoint> crossMarkers_;
  int chartDraws_ = 0;
  bool firstPaint_ = true;
  int statusLineHeight_ = 20;
  int beeps_ = 0;
  QPointer<IdentifyWindowView> identifyWindow_;
  PixelPoint identifyMark_{};
  bool identifyMarkShown_ = false;
  DateTime startTime_{};
  std::unique_ptr<TelescopeUi> telescope_;
  friend class ClientArea;
};

}  // namespace yot::qt
