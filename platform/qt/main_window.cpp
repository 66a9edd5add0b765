// The main window: menus, layout, chart drawing requests, status displays and timer 1
// (main_window_commands.cpp: the file commands and the window's other commands).
#include "platform/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QRegion>
#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/commands.h"
#include "base/messages.h"
#include "app/separation_report.h"
#include "settings/settings_defaults.h"
#include "app/status_line.h"
#include "astro/apparent.h"
#include "astro/coordinates.h"
#include "astro/orbits.h"
#include "platform/qt/chart_paint.h"
#include "platform/qt/client_area.h"
#include "platform/qt/help_tips.h"
#include "platform/qt/dialogs/list_dialog_view.h"
#include "platform/qt/night_palette.h"
#include "platform/qt/scope/telescope_ui.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/status_box.h"
#include "platform/qt/status_line_dialog.h"
#include "platform/qt/system_info.h"
#include "text/ansi.h"

// The toolbar bitmaps live in a resource of this static library; registering it here
// makes them available to every program that opens the window.
static void InitToolbarResources() { Q_INIT_RESOURCE(toolbar_icons); }

namespace yot::qt {

namespace {

// Commands the window carries out itself (dialogs of files, external programs).
constexpr int kWindowCommands[] = {CmdExit,           CmdAbout,          CmdSave,
                                   CmdSaveAs,         CmdOpen,           CmdRevert,
                                   CmdRestoreDefaults, CmdRunImageViewer, CmdRunTextEditor,
                                   CmdSetScreenFonts, CmdSetPrinterFonts, CmdStatusLineDialog,
                                   CmdCentreCometAsteroid, CmdLockOnCometAsteroid, CmdLoadOrbits,
                                   CmdSaveOrbits,
                                   // the chart display dialogs (platform/qt/dialogs/)
                                   CmdMagnitudeLimits, CmdDeepSkyDialog, CmdLabelsDialog, CmdPlanetsDialog,
                                   CmdFieldSize, CmdSetSkyColours, CmdChartSetup, CmdSetFieldOfView,
                                   CmdGscSettings, CmdReadGscRegions, CmdLinesPoints,
                                   // the time, place and information dialogs
                                   CmdGeographicLocation, CmdEnterLocalTime, CmdEnterUniversalTime,
                                   CmdAnimationSpeed, CmdCentreOnRaDec, CmdCentreOnAzAlt,
                                   CmdTrailSettings, CmdEnterTimeStep, CmdDirectorySetup,
                                   CmdJulianDate, CmdSunMoonData, CmdDefineOrbits,
                                   // printing (platform/qt/chart_printing.h)
                                   CmdPrinterSetup, CmdPrintChart,
                                   // the search commands (platform/qt/search_window_commands.cpp)
                                   CmdOnConstellation, CmdOnBrightStar, CmdOnMessier, CmdDatabaseSearch,
                                   CmdOnNamedDeepSky, CmdObjectList272, CmdObjectList273,
                                   CmdObjectListNext, CmdObjectListPrevious};

QString Ansi(std::string_view text) { return FromAnsi(text); }

// The binary search needs ShellCommandIds in ascending order; an id out of order could be missed,
// and Handles would then keep its item out of the menus.
bool IsLogicCommand(int id) {
  const auto& ids = ShellCommandIds();
  return std::binary_search(ids.begin(), ids.end(), id);
}

}  // namespace

// Wires the data, the callbacks, the client area and the menus together in an order that later
// steps rely on: the client area before any measuring, the menus before their states. The window
// keeps references and pointers into `session` and `data`, so both have to outlive it. The timer
// is only prepared here; SetUp starts it.
MainWindow::MainWindow(ConfigSession& session, DesktopData& data, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      data_(data),
      logic_(*this, session),
      astronomy_(session.Settings(), &data.theory) {
  if (data_.filesLoaded) {
    sources_.catalogues = &data_.files.catalogues;
    sources_.starDetails = &data_.files.starDetails;
    sources_.deepSkyDetails = &data_.files.deepSkyDetails;
    sources_.sao = &data_.files.sao;
    sources_.gsc = &data_.files.gsc;
  }
  sources_.userObjects = &data_.userObjects;
  // Held in a member because sources_ keeps its address beyond the constructor.
  gscPaths_ = GscPaths{session_.Paths().GSCCacheDir, session_.Paths().GSCYOTCDDir, session_.Paths().GSCCDPath};
  sources_.gscPaths = &gscPaths_;
  sources_.orbitDataLoaded = data_.theory.TheoryAvailable;
  ShellState& st = logic_.State();
  st.theoryAvailable = data_.theory.TheoryAvailable;
  st.userObjectsLoaded = !data_.userObjects.empty();
  st.imageViewerAvailable = data_.imageViewerAvailable;
  st.deepSky2Open = data_.filesLoaded && data_.files.deepSkyDetails.IsOpen();
  st.gscAvailable = data_.filesLoaded && data_.files.gsc.Enabled();
  InitToolbarResources();
  setObjectName(QStringLiteral("YOT"));
  // The file dialogs read the configuration folder at each call, so a folder changed meanwhile is
  // used. A cancelled dialog gives a null string.
  chooseConfigFile = [this](bool save) {
    const QString filter = QStringLiteral("Configuration files (*.cfg)");
    const QString dir = QString::fromStdString(session_.Paths().CFGDir);
    return save ? QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), dir, filter)
                : QFileDialog::getOpenFileName(this, QStringLiteral("Open"), dir, filter);
  };

  chooseOrbitFile = [this](bool save) {
    const QString filter = QStringLiteral("Orbital element files (*.orb)");
    const QString dir = QString::fromStdString(session_.Paths().CFGDir);
    return save ? QFileDialog::getSaveFileName(this, QStringLiteral("Save Orbits"), dir, filter)
                : QFileDialog::getOpenFileName(this, QStringLiteral("Load Orbits"), dir, filter);
  };

  chooseListItem = [this](const QString& title, const QStringList& names, int row) {
    return ChooseFromList(this, title, names, row);
  };
  // On Cancel getFont gives back the font it was started with, so `font` keeps its value and only
  // the result tells the two cases apart.
  chooseFont = [this](QFont& font) {
    bool ok = false;
    font = QFontDialog::getFont(&ok, font, this);
    return ok;
  };

  // The caller's items are overwritten only after the dialog was accepted; Cancel leaves them as
  // they were.
  editStatusLineItems = [this](std::array<bool, 9>& items) {
    StatusLineDialog dialog(items, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    items = dialog.Items();
    return true;
  };

  client_ = new ClientArea(*this);
  setCentralWidget(client_);
  // Measured before the first layout, because the scroll bars, the chart rectangle and the status
  // line's repaint all use this height.
  statusLineHeight_ = QFontMetrics(client_->StatusFont()).height() + 6;

  // The callback captures this window, so the destructor has to replace it with an empty one.
  session_.SetApplyLoadedSettings([this] { ApplyLoadedSettings(); });
  // Continuous Drawing paints straight on the window and needs no bitmap.
  useOffscreen_ = !logic_.Settings().ContinuousDrawing;
  logic_.State().referenceTime = logic_.Settings().ChartTime();

  telescope_ = std::make_unique<TelescopeUi>(*this);
  // Fills actions_, where ApplyMenu looks its items up; menu states set before this would find no
  // action and be lost.
  BuildMenus();
  InstallHelpAndTips(*this);
  logic_.UpdateMenu();
  RebuildCaption();

  // The restored size; the window is shown maximised.
  const int w = PrimaryScreenWidth(), h = PrimaryScreenHeight();
  // Leaves a margin of 25 pixels on each side: a screen of 1920 x 1080 gives 1870 x 1030 at (25,
  // 25). A very small or unreported screen size keeps Qt's own choice.
  if (w > 100 && h > 100) setGeometry(25, 25, w - 50, h - 50);

  // Single-shot, because Tick chooses the next period anew after each round of work.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &MainWindow::Tick);
  LayOutWindow();
}

// The timer stops first, so that no tick reaches a window half taken down. The session's callback
// is emptied because the session can live on and would otherwise call into a destroyed window.
MainWindow::~MainWindow() {
  timer_.stop();
  telescope_.reset();  // closes the port and the telescope's windows
  CloseStatusBox();
  RestoreDesktopPalette();
  session_.SetApplyLoadedSettings({});
}

// A command is known to the logic, to the table above or to the telescope. BuildMenus asks this
// before it adds an item or a hidden key, so a new window command also needs its entry in the
// table.
bool MainWindow::Handles(int command) const {
  if (IsLogicCommand(command)) return true;
  for (int id : kWindowCommands)
    if (id == command) return true;
  return IsTelescopeCommand(command);
}

// The logic has the first say; a command it does not take goes on to the window. Menu items and
// hidden keys both arrive here.
void MainWindow::Command(int command) {
  if (logic_.Execute(command)) return;
  HandleWindowCommand(command);
}

// --- Menus ------------------------------------------------------------------------

void MainWindow::BuildMenus() {
  // The innermost open sub-menu is at the back; with an empty stack a sub-menu goes on the menu
  // bar itself. The layout has to open a sub-menu before any command or separator and to close
  // each one once, because back() and pop_back() need a non-empty vector.
  std::vector<QMenu*> stack;
  for (const MenuEntry& entry : MenuBarLayout()) {
    switch (entry.kind) {
      case MenuEntryKind::SubMenu: {
        const QString title = Ansi(entry.title);
        stack.push_back(stack.empty() ? menuBar()->addMenu(title) : stack.back()->addMenu(title));
        break;
      }
      case MenuEntryKind::EndSubMenu: stack.pop_back(); break;
      case MenuEntryKind::Separator: stack.back()->addSeparator(); break;
      case MenuEntryKind::Command: {
        const CommandInfo* info = FindCommandInfo(entry.id);
        if (!info || !Handles(entry.id)) break;  // commands not built yet have no item
        QAction* action = stack.back()->addAction(Ansi(info->text));
        action->setData(entry.id);
        if (!info->key.empty()) {
          QList<QKeySequence> keys{QKeySequence(Ansi(info->key))};
          // On many keyboards plus is the shifted equals key, so the unshifted key counts too. The
          // keypad keys carry a modifier of their own and need separate entries.
          if (info->key == "+") keys << QKeySequence(Qt::KeypadModifier | Qt::Key_Plus) << QKeySequence(Qt::Key_Equal);
          if (info->key == "-") keys << QKeySequence(Qt::KeypadModifier | Qt::Key_Minus);
          action->setShortcuts(keys);
        }
        const int id = entry.id;
        connect(action, &QAction::triggered, this, [this, id] { Command(id); });
        actions_.insert(id, action);
        break;
      }
    }
  }
  // Tidy the menus: no empty sub-menus, no separators at an edge or in a row.
  std::function<bool(QMenu*)> tidy = [&tidy](QMenu* menu) {
    // Sub-menus are tidied first, so that one left empty is gone before the separators around it
    // are judged. actions() gives a copy of the list, which makes removing inside the loop
    // possible.
    for (QAction* a : menu->actions())
      if (a->menu() && !tidy(a->menu())) menu->removeAction(a);
    // Starting with true drops a separator at the top. From separator, A, separator, separator, B,
    // separator this loop leaves A, separator, B, separator, and the loop below takes off the last
    // one.
    bool lastWasSeparator = true;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) {
        if (lastWasSeparator) menu->removeAction(a);
        lastWasSeparator = true;
      } else {
        lastWasSeparator = false;
      }
    }
    // Read again, since the loop above may have removed actions. An empty result tells the caller
    // to remove this menu as well.
    QList<QAction*> left = menu->actions();
    while (!left.isEmpty() && left.back()->isSeparator()) {
      menu->removeAction(left.back());
      left.removeLast();
    }
    return !left.isEmpty();
  };
  for (QAction* a : menuBar()->actions())
    if (a->menu() && !tidy(a->menu())) menuBar()->removeAction(a);

  // Hidden accelerators: keys without a menu item.
  for (const CommandInfo& info : CommandTable()) {
    if (!info.text.empty() || info.key.empty() || !Handles(info.id)) continue;
    QAction* action = new QAction(this);
    action->setShortcut(QKeySequence(Ansi(info.key)));
    const int id = info.id;
    connect(action, &QAction::triggered, this, [this, id] { Command(id); });
    // A shortcut works only for an action that belongs to a widget; these have no menu, so the
    // window itself takes them.
    addAction(action);
    // Listed like the menu items, so that ApplyMenu can also disable a key that has no item.
    actions_.insert(id, action);
  }
}

// Ids without an action are passed over, so the list may name commands that BuildMenus left out.
void MainWindow::ApplyMenu(const std::vector<MenuItemState>& items) {
  for (const MenuItemState& item : items) {
    QAction* action = actions_.value(item.id, nullptr);
    if (!action) continue;
    action->setCheckable(item.checkable);
    // setChecked emits toggled but not triggered, the signal that runs Command, so putting a mark
    // on an item carries out nothing.
    if (item.checkable) action->setChecked(item.checked);
    action->setEnabled(item.enabled);
    if (!item.text.empty()) {
      action->setText(Ansi(item.text));
    } else if (const CommandInfo* info = FindCommandInfo(item.id)) {
      // An empty text means the table's own wording, which takes back a special text set by an
      // earlier call.
      action->setText(Ansi(info->text));
    }
  }
  // Comes last, so that the telescope's item states are laid over those of the list. The pointer
  // is tested because menus can be updated while there is no telescope object.
  if (telescope_) telescope_->ApplyMenu();
}

QString MainWindow::Caption() const {
  return QString::fromStdString(
      WindowCaption(kProgramTitle, session_.ConfigFileName(), logic_.Settings().ChartMode));
}

void MainWindow::RebuildCaption() { setWindowTitle(Caption()); }

// --- Layout -----------------------------------------------------------------------

PixelRect MainWindow::ComputeChartRect() const {
  WindowLayout layout;
  layout.clientWidth = client_->width();
  layout.clientHeight = client_->height();
  layout.toolbarHeight = kToolbarHeight;
  // Without scroll bars there is nothing to measure, so an unshown vertical bar gives the
  // thickness; its width stands for the height of a horizontal bar too.
  const QScrollBar probe(Qt::Vertical);
  layout.scrollBarWidth = verticalBar_ ? verticalBar_->sizeHint().width() : probe.sizeHint().width();
  layout.scrollBarHeight = horizontalBar_ ? horizontalBar_->sizeHint().height() : probe.sizeHint().width();
  layout.statusLineHeight = statusLineHeight_;
  return GetChartRect(logic_.Settings(), layout);
}

// Brings the scroll bars in line with the settings, places them and takes the new chart rectangle.
// Bars that already exist are kept and only moved, so calling this repeatedly connects no signal
// twice.
void MainWindow::LayOutWindow() {
  const SettingsRecord& s = logic_.Settings();
  if (!s.ScrollBarsOn) {
    // The two bars are made and deleted together; code here and in ResetScrollThumbs tests only
    // horizontalBar_ before using both.
    delete horizontalBar_;
    delete verticalBar_;
    horizontalBar_ = verticalBar_ = nullptr;
  } else if (!horizontalBar_) {
    horizontalBar_ = new QScrollBar(Qt::Horizontal, client_);
    verticalBar_ = new QScrollBar(Qt::Vertical, client_);
    horizontalBar_->setObjectName(QStringLiteral("152"));
    verticalBar_->setObjectName(QStringLiteral("153"));
    horizontalBar_->setRange(0, kHorizontalScrollMax);
    verticalBar_->setRange(kVerticalScrollMin, kVerticalScrollMax);
    for (QScrollBar* bar : {horizontalBar_, verticalBar_}) {
      bar->setSingleStep(1);
      bar->setPageStep(kScrollPageStep);
      bar->setCursor(Qt::ArrowCursor);
      connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) { OnScroll(bar, action); });
      // A release triggers no slider action, so it is passed on as SliderNoAction, which OnScroll
      // turns into the final thumb position.
      connect(bar, &QScrollBar::sliderReleased, this,
              [this, bar] { OnScroll(bar, QAbstractSlider::SliderNoAction); });
      bar->show();
    }
    // Only after the ranges are set, because setValue cuts a value to the range in force.
    ResetScrollThumbs();
  }
  if (horizontalBar_) {
    const int vw = verticalBar_->sizeHint().width();
    const int hh = horizontalBar_->sizeHint().height();
    // With a client area of 1000 x 700, a status line of 20, a toolbar of 30 and bars 16 thick,
    // bottom is 680: the horizontal bar lies at y 664 and is 984 wide, the vertical one at x 984
    // from y 30 and is 634 high. The corner between them stays free.
    const int bottom = client_->height() - (s.StatusLineOn ? statusLineHeight_ : 0);
    const int top = s.ToolbarOn ? kToolbarHeight : 0;
    horizontalBar_->setGeometry(0, bottom - hh, client_->width() - vw, hh);
    // In a very low window the difference goes below zero; the bar then gets no height.
    verticalBar_->setGeometry(client_->width() - vw, top, vw, std::max(0, bottom - hh - top));
  }
  logic_.State().chartRect = ComputeChartRect();
  client_->update();
}

// Turns Qt's slider actions into the logic's scroll codes. Both bars share the codes, Up standing
// for left and Down for right, and the bar's id tells them apart.
void MainWindow::OnScroll(QScrollBar* bar, int action) {
  client_->setFocus();
  int code;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = ScrollLineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: code = ScrollLineDown; break;
    case QAbstractSlider::SliderPageStepSub: code = ScrollPageUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = ScrollPageDown; break;
    case QAbstractSlider::SliderMove: code = ScrollThumbTrack; break;
    case QAbstractSlider::SliderNoAction: code = ScrollThumbPosition; break;  // released
    // Jumps to either end of the range have no code here and are ignored.
    default: return;
  }
  // Qt emits actionTriggered before value() changes, so the new place is found only in
  // sliderPosition().
  logic_.Scroll(bar == horizontalBar_ ? ScrollBarId::Horizontal : ScrollBarId::Vertical, code,
                bar->sliderPosition());
}

void MainWindow::ResetScrollThumbs() {
  // The state's thumbs are set even when no bars exist. With bars, the blockers keep this move by
  // the program from sending valueChanged.
  ShellState& st = logic_.State();
  st.horizontalThumb = logic_.HorizontalThumb();
  st.verticalThumb = logic_.VerticalThumb();
  if (!horizontalBar_) return;
  const QSignalBlocker a(horizontalBar_), b(verticalBar_);
  horizontalBar_->setValue(st.horizontalThumb);
  verticalBar_->setValue(st.verticalThumb);
}

// --- The chart --------------------------------------------------------------------

void MainWindow::PaintChartOnWindow(QWidget& device, const QRegion& region) {
  // Runs inside the client area's paint and either draws a chart or only copies the one in the
  // bitmap. The steps are: take the pending request, provide the bitmap, hand the one-time wishes
  // to the renderer, paint, and after a real drawing collect the results for the status displays
  // and the mouse.
  ShellState& st = logic_.State();
  SettingsRecord& s = logic_.Settings();
  const PixelRect chart = ComputeChartRect();
  const QRect chartArea(chart.left, chart.top, chart.Width(), chart.Height());
  // A new chart needs the whole chart painted: a paint of a part of it (the status line,
  // say) leaves the draw pending for the paint of all of it.
  if (drawPending_ && !(QRegion(chartArea) - region).isEmpty()) {
    // update() only schedules another paint, and drawPending_ stays set, so that paint finds the
    // request and covers the whole chart.
    device.update(chartArea);
    return;
  }
  // The request is taken and reset together; otherwise the next expose would draw the same chart
  // again.
  const DrawReason reason = drawPending_ ? pendingReason_ : DrawReason::Expose;
  drawPending_ = false;
  pendingReason_ = DrawReason::Expose;

  // The bitmap is one pixel larger than the client area each way; a new one holds no
  // chart yet. When none can be made the chart is drawn on the window.
  if (useOffscreen_) {
    const QSize size = device.size() + QSize(1, 1);
    if (!bitmap_ || bitmap_->Image().size() != size) {
      // Freed before the new one is made, so that two large bitmaps are never held at once.
      bitmap_.reset();
      bitmap_ = std::make_unique<OffscreenBitmap>(size.width(), size.height());
      bitmapValid_ = false;
      if (bitmap_->Image().isNull()) bitmap_.reset();
    }
  }
  // An expose with a valid bitmap is a mere copy. In Continuous Drawing there is no bitmap, so
  // every expose draws the chart.
  const bool draws = reason != DrawReason::Expose || !bitmap_ || !bitmapValid_;
  // A new chart removes the overlay markers; the centre cross of a centring command is
  // put on it once its centre is known.
  bool markCentre = false;
  if (reason != DrawReason::Expose) {
    // The mark and the listed objects belong to pixels of the old chart, which mean other places
    // on the new one.
    if (st.identificationOpen) CloseIdentification();
    crossMarkers_.clear();
    markCentre = st.centreMarker;
    st.centreMarker = false;
    // These wishes hold for one chart: each is passed to the renderer and then cleared, so the
    // next chart does not repeat it.
    if (st.recordTrailPoint) renderer_.RecordTrailsNext();
    if (st.gscOnDemand) renderer_.RequestGsc();
    st.recordTrailPoint = false;
    st.gscOnDemand = false;
  }

  ChartPaint paint;
  paint.reason = reason;
  paint.chartRect = chart;
  if (reason == DrawReason::Expose) {
    const QRect r = region.boundingRect();
    // Right and bottom are one past the last pixel, whereas QRect::right() gives the last one:
    // left 10 and width 5 make 15, not 14.
    paint.updateRect = PixelRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }
  // The lambda holds markCentre by reference, so it may run only during the PaintChart call below.
  // It clears the flag once the cross is listed; a second call therefore adds no second cross.
  paint.drawMarkers = [this, &markCentre, reason](DrawingSurface& surface) {
    if (markCentre) {
      const ChartGeometry& g = renderer_.Geometry();
      crossMarkers_.push_back({g.centreX, g.centreY});
      markCentre = false;
    }
    renderer_.SetCentredOnTelescope(telescope_ && telescope_->CentredOnTelescope());
    for (const PixelPoint& p : crossMarkers_) renderer_.DrawCrossMarker(surface, p.x, p.y, true);
    DrawIdentificationMark(surface);
    if (telescope_) telescope_->DrawMarker(surface, reason != DrawReason::Expose);
  };
  if (draws) {
    device.setCursor(BusyCursor());
    ++chartDraws_;
  }
  bool shown;
  {
    // The block destroys the surface on the widget before the cursor and status work below begins.
    QtSurface window(&device);
    shown = PaintChart(window, bitmap_.get(), bitmapValid_, renderer_, s, sources_, astronomy_, paint);
  }
  // What PaintChart reports decides whether the next expose may copy the bitmap or has to draw
  // again.
  if (bitmap_) bitmapValid_ = shown;
  if (!draws) return;
  // The busy cursor gives way to the one the mouse's place calls for.
  client_->UpdateCursor(client_->mapFromGlobal(QCursor::pos()));
  // Collected after the drawing, so that the objects a click can find and the texts of the status
  // box belong to the chart now on screen.
  const auto entries = renderer_.Plotted().Entries();
  st.plotted.assign(entries.begin(), entries.end());
  fieldText_ = renderer_.FieldText();
  limitText_ = renderer_.LimitText();
  ResetScrollThumbs();
  UpdateStatusTexts();
}

// The result tells DrawChart whether the colours changed, in which case a mere expose is not
// enough.
bool MainWindow::FollowNightPalette() {
  return ApplySchemePalette(logic_.Settings().ColourScheme);
}

// The flag is cleared before anything that can cause another paint, so this start-up work is not
// entered twice.
void MainWindow::FirstPaint() {
  firstPaint_ = false;
  RebuildCaption();
  if (logic_.Settings().StatusBoxKind != 0) ReopenStatusBox();
  const SettingsRecord& s = logic_.Settings();
  // With the time not set by hand and LockOnMode 1 the first chart is drawn as a clock tick, in
  // all other cases as a full chart.
  DrawChart(!s.ManualTime && s.LockOnMode == 1 ? DrawReason::Tick : DrawReason::Full);
}

// Prepares a chart and asks for the paint that draws it: colours first, then the instant, the lock
// and the chart's size. The drawing itself happens in PaintChartOnWindow, which picks up the
// reason stored here.
void MainWindow::DrawChart(DrawReason reason) {
  ShellState& st = logic_.State();
  // Desktop colours that changed make every part of the chart new.
  if (FollowNightPalette() && reason == DrawReason::Expose) reason = DrawReason::Full;
  // An expose shows the existing chart and leaves a waiting change of instant alone. For other
  // reasons the instant is taken first, because SetInstant reads the chartUt it leaves, and before
  // KeepLock, so that the lock works with the new time.
  if (st.recomputeInstant && reason != DrawReason::Expose) {
    logic_.TakeChartInstant();
    astronomy_.SetInstant(st.chartUt);
    renderer_.MarkPositionsStale();
  }
  logic_.KeepLock(reason);
  const PixelRect chart = ComputeChartRect();
  st.chartRect = chart;
  // Charts under 150 x 150 pixels are refused; the mouse waits for a larger one.
  st.chartDrawn = chart.Width() >= 150 && chart.Height() >= 150;
  // Both sides have to reach the limit, so 400 x 149 is refused as well. No new request is
  // recorded; the client area is merely painted again.
  if (!st.chartDrawn || client_->width() <= 0 || client_->height() <= 0) {
    client_->update();
    return;
  }
  // The chart is drawn in the client area's paint, at once when the window is shown:
  // into the bitmap and copied (Fast Update) or on the window itself (Continuous
  // Drawing).
  if (!drawPending_ || reason != DrawReason::Expose) pendingReason_ = reason;
  // An expose never replaces a waiting reason: a pending Full followed by an Expose stays Full,
  // while a later Tick takes its place.
  drawPending_ = true;
  if (client_->painting_) return;  // the paint under way draws it
  // repaint() paints before it returns, so the chart is finished when this method ends. Inside a
  // paint it would recurse, which the test above prevents.
  if (client_->isVisible()) client_->repaint();
  else client_->update();
}

void MainWindow::UseOffscreenBitmap(bool on) {
  // A change of the drawing mode makes a new bitmap, or none.
  useOffscreen_ = on;
  // The next paint makes a bitmap if one is wanted; with the flag down it draws the chart into it
  // and does not copy an empty one.
  bitmap_.reset();
  bitmapValid_ = false;
}

void MainWindow::MarkDrawingObjectsStale() {
  renderer_.MarkColoursChanged();
  renderer_.MarkFontsChanged();
}

void MainWindow::ClearTrails() { renderer_.ClearTrails(); }
void MainWindow::ClearTrail(int slot) { renderer_.ClearTrail(slot); }

// Both places come from the geometry and instant of the chart, not from the clock, so the report
// fits what the user pointed at.
void MainWindow::ShowSeparation(PixelPoint a, PixelPoint b) {
  SkyPlace places[2];
  const PixelPoint points[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    SkyPlace& p = places[i];
    if (!PixelToSky(points[i], p.raHours, p.decDegrees)) return;
    SkyToHorizon(p.raHours, p.decDegrees, p.horizon.AzimuthDegrees, p.horizon.AltitudeDegrees);
  }
  ShowMessage(*messages_, AngularSeparationReport(places[0], places[1]), Message(47),
              {MessageIcon::Information, MessageButtons::Ok});
}

// Uses the chart's instant and the observer's place from the settings; SkyToHorizon is the
// opposite way with the same inputs, so the two have to be changed together.
bool MainWindow::HorizonToSky(long double azimuthDegrees, long double altitudeDegrees,
                              long double& raHours, long double& decDegrees) {
  const SettingsRecord& s = logic_.Settings();
  const EquatorialPlace place = HorizontalToEquatorial(azimuthDegrees, altitudeDegrees,
                                                       logic_.State().chartUt, s.Latitude,
                                                       s.Longitude, SwitchesOf(s));
  raHours = place.RaHours;
  decDegrees = place.DecDegrees;
  return true;
}

bool MainWindow::SkyToHorizon(long double raHours, long double decDegrees,
                              long double& azimuthDegrees, long double& altitudeDegrees) {
  const SettingsRecord& s = logic_.Settings();
  const HorizontalPlace place = EquatorialToHorizontal(raHours, decDegrees, logic_.State().chartUt,
                                                       s.Latitude, s.Longitude, SwitchesOf(s));
  azimuthDegrees = place.AzimuthDegrees;
  altitudeDegrees = place.AltitudeDegrees;
  return true;
}

// Reads the renderer's current geometry, so a pixel has a meaning only with respect to the chart
// drawn with it.
bool MainWindow::PixelToSky(PixelPoint pixel, long double& raHours, long double& decDegrees) {
  const ChartGeometry& g = renderer_.Geometry();
  // In Local Horizon mode the pixel is first turned back about the chart centre.
  if (g.localHorizon) pixel = UnrotateFromHorizon(g, pixel.x, pixel.y, g.centreX, g.centreY);
  const SkyPoint p = Unproject(g, pixel.x, pixel.y, true);
  raHours = p.ra.Hours();
  decDegrees = p.dec.Degrees();
  return true;
}

bool MainWindow::BodyPlaceOf(int body, long double& raHours, long double& decDegrees) {
  // The same steps as in DrawChart, so a place asked for before the next chart already belongs to
  // the new instant. The renderer is told as well, or it would go on using positions of the old
  // one.
  if (logic_.State().recomputeInstant) {
    logic_.TakeChartInstant();
    astronomy_.SetInstant(logic_.State().chartUt);
    renderer_.MarkPositionsStale();
  }
  // Bodies from 10 on are orbits counted from 1, so 10 asks for orbit 1 and 12 for orbit 3.
  // IdentificationContext uses the same shift.
  const BodyPlace place = body == kBodySun    ? astronomy_.Sun()
                          : body == kBodyMoon ? astronomy_.Moon()
                          : body >= 10        ? astronomy_.Orbit(body - 9)
                                              : astronomy_.Planet(body);
  // A body without a computed place gives false and leaves the caller's two values untouched.
  if (!BodyPlace::IsSet(place.Ra) || !BodyPlace::IsSet(place.Dec)) return false;
  raHours = place.Ra;
  decDegrees = place.Dec;
  return true;
}

// --- Status displays --------------------------------------------------------------

void MainWindow::UpdateStatusTexts() {
  // Only sets the texts, for the chart's instant. The status box may be absent, while the status
  // line's texts are kept up to date even when it is hidden.
  const SettingsRecord& s = logic_.Settings();
  StatusInputs inputs;
  inputs.universalTime = logic_.State().chartUt;
  client_->SetStatusLineTexts(StatusLineTexts(s, inputs));
  if (statusBox_) statusBox_->SetTexts(MakeStatusBoxTexts(s, inputs, fieldText_, limitText_));
}

void MainWindow::RefreshStatus() {
  UpdateStatusTexts();
  // Only the status line is painted again: the chart stays as it is.
  if (logic_.Settings().StatusLineOn)
    client_->update(QRect(0, client_->height() - statusLineHeight_, client_->width(), statusLineHeight_));
}

void MainWindow::ShowLines(const std::vector<int>& ids, int captionId) {
  std::vector<std::string> lines;
  for (int id : ids) lines.emplace_back(Message(id));
  ShowMessage(*messages_, JoinMessageLines(lines), Message(captionId), MessageStyle{});
}

// Kinds other than 1 and 2 open nothing. An existing box is not closed here, which is why
// ReopenStatusBox closes first.
void MainWindow::OpenStatusBox() {
  const int kind = logic_.Settings().StatusBoxKind;
  if (kind != 1 && kind != 2) return;
  statusBox_ = new StatusBox(kind, this);
  connect(statusBox_, &StatusBox::closedByUser, this, [this] {
    logic_.State().statusBoxOpen = false;
    logic_.State().statusBoxClosedByUser = true;
  });
  // The box is a window of its own and is placed in screen coordinates, at the left edge just
  // under the toolbar when that is on.
  const QPoint topLeft = client_->mapToGlobal(
      QPoint(0, logic_.Settings().ToolbarOn ? kToolbarHeight : 0));
  statusBox_->move(topLeft);
  statusBox_->show();
  logic_.State().statusBoxOpen = true;
  RefreshStatus();
}

void MainWindow::CloseStatusBox() {
  if (statusBox_) {
    // Set before close(), so that the box can tell this close from one by the user while it
    // handles it.
    statusBox_->closingByProgram_ = true;
    statusBox_->close();
    statusBox_ = nullptr;
  }
  logic_.State().statusBoxOpen = false;
}

// The kind is read afresh on opening; after a change to 0 this simply closes the box.
void MainWindow::ReopenStatusBox() {
  CloseStatusBox();
  OpenStatusBox();
}

void MainWindow::RepaintToolbar() { client_->update(QRect(0, 0, client_->width(), kToolbarHeight)); }

// --- Timer, clock and memory ------------------------------------------------------

void MainWindow::SetUp() {
  // Starts the clockwork: the first tick comes after one second, and each later period is chosen
  // by Tick.
  ResetScrollThumbs();
  startTime_ = ClockNow();
  timer_.start(1000);
}

void MainWindow::Tick() {
  timer_.stop();
  // TimerTick does the work and returns the milliseconds to the next tick. They count from the end
  // of the work, so a slow chart does not pile up ticks.
  const int period = logic_.TimerTick();
  timer_.start(period);
}

// `clock`, when set, replaces the system's time. Otherwise date and time come from one reading of
// the local time, so midnight cannot fall between them; seconds are not passed on, and 21:34:50
// gives 21:34.
DateTime MainWindow::ClockNow() {
  if (clock) return clock();
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  return DateTime{std::int16_t(d.year()), std::int16_t(d.month()), std::int16_t(d.day()),
                  std::int16_t(t.hour()), std::int16_t(t.minute())};
}

std::int64_t MainWindow::FreeMemoryKb() {
  const std::int64_t kb = ReadMemAvailableKb();
  // A system that does not report its free memory is taken to have enough.
  return kb < 0 ? std::int64_t(1) << 40 : kb;
}

void MainWindow::ShowLowMemoryWarning() { ShowLines({48, 49, 50}, 51); }

void MainWindow::Beep() {
  ++beeps_;
  QApplication::beep();
}

// --- Window events ----------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
  // The question comes before anything is stopped, so Cancel leaves a window whose timer and
  // status box still work.
  if (session_.SettingsChanged()) {
    const std::string text = std::string(Message(41)) + "\r\n\r\n" + std::string(Message(42)) +
                             "\r\n" + std::string(Message(43));
    const MessageButton answer = ShowMessage(*messages_, text, Message(40),
                                             {MessageIcon::Warning, MessageButtons::YesNoCancel});
    if (answer == MessageButton::Cancel) {
      event->ignore();
      return;
    }
    // Yes saves; the window closes also when the save failed, after its message.
    if (answer == MessageButton::Yes) ShowOutcome(session_.Save());
  }
  timer_.stop();
  CloseStatusBox();
  event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
  // Qt sends this event after the state has changed, so isMinimized() already gives the new one.
  if (event->type() == QEvent::WindowStateChange) logic_.State().minimised = isMinimized();
  QMainWindow::changeEvent(event);
}

}  // namespace yot::qt
