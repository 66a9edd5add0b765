// The main window's side of identification: opening the Identify Object window on the
// objects under a click, the identification mark on the chart, and what the window's
// buttons do to the chart, the selected object and the external programs.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "base/messages.h"
#include "chart/drawing_surface.h"
#include "platform/qt/client_area.h"
#include "platform/qt/identify_window_view.h"
#include "platform/qt/main_window.h"
#include "platform/qt/scope/telescope_ui.h"
#include "text/message_box.h"

namespace yot::qt {

namespace {

// A notes folder given without a path lies in the user's configuration folder: the
// program's own folder is read-only once installed.
std::string AbsoluteFolder(const std::string& folder, const std::string& configDir) {
  if (folder.empty()) return configDir;
  const QFileInfo info(QString::fromStdString(folder));
  if (info.isAbsolute()) return folder;
  return QDir(QString::fromStdString(configDir)).filePath(QString::fromStdString(folder)).toStdString();
}

}  // namespace

IdentifyWindowView* MainWindow::Identification() const { return identifyWindow_.data(); }

IdentifyContext MainWindow::IdentificationContext() {
  IdentifyContext c;
  IdentifySources& s = c.sources;
  s.catalogues = sources_.catalogues;
  s.starDetails = sources_.starDetails;
  s.deepSkyDetails = sources_.deepSkyDetails;
  s.sao = sources_.sao;
  s.gsc = sources_.gsc;
  s.gscPaths = sources_.gscPaths;
  s.settings = &logic_.Settings();
  s.userObjects = sources_.userObjects;
  // The places of the chart's instant, from the same caches the chart drew them from.
  s.bodyPlace = [this](int body) {
    if (body == kBodySun) return astronomy_.Sun();
    if (body == kBodyMoon) return astronomy_.Moon();
    if (body >= kBodyFirstOrbit) return astronomy_.Orbit(body - 9);
    return astronomy_.Planet(body);
  };
  c.settings = &logic_.Settings();
  c.chartUt = logic_.State().chartUt;
  c.theory = &data_.theory;
  const ProfilePaths& paths = session_.Paths();
  c.imageDirs = {paths.ImageDir1, paths.ImageDir2};
  c.notesDir = AbsoluteFolder(paths.NotesDir, paths.CFGDir);
  c.imageViewerEnabled = logic_.State().imageViewerAvailable;
  c.telescopeEnabled = TelescopeEnabled();
  c.telescopeCanSync = CanSyncOnObject(telescope_ ? telescope_->Unit().State() : TelescopeState::Off);
  return c;
}

void MainWindow::OpenIdentification(const std::vector<PlottedObject>& objects) {
  CloseIdentification();
  if (objects.empty()) return;
  ShellState& st = logic_.State();
  // Composing an object's lines reads its records and computes its rising and setting.
  QApplication::setOverrideCursor(BusyCursor());
  auto* view = new IdentifyWindowView(std::make_unique<IdentifyWindow>(objects, IdentificationContext()), this);
  QApplication::restoreOverrideCursor();
  identifyWindow_ = view;
  st.identificationOpen = true;
  const ProfilePaths& paths = session_.Paths();
  view->imageViewer = QString::fromStdString(paths.ImageFile);
  view->editor = QString::fromStdString(paths.Editor);
  view->onCentre = [this](long double raHours, long double decDegrees) {
    ShellState& state = logic_.State();
    state.pendingRaHours = raHours;
    state.pendingDecDegrees = decDegrees;
    state.pendingCentre = true;
  };
  view->onImageViewerFailed = [this, view] {
    logic_.State().imageViewerAvailable = false;
    ShowMessage(*messages_,
                JoinMessageLines({std::string(Message(160)), view->imageViewer.toStdString(), std::string(Message(161))}),
                Message(3), {MessageIcon::Warning, MessageButtons::Ok});
  };
  view->onEditorFailed = [this](const QString& program) {
    ShowMessage(*messages_, JoinMessageLines({std::string(Message(160)), program.toStdString()}), Message(3),
                {MessageIcon::Warning, MessageButtons::Ok});
  };
  view->onBeep = [this] { Beep(); };
  view->onShownChanged = [this, view] {
    logic_.State().selectedObject = view->Model().Selected();
    const PlottedObject& o = view->Model().ShownObject();
    SetIdentificationMark(true, PixelPoint{o.x, o.y});
  };
  view->onClosed = [this] {
    identifyWindow_ = nullptr;
    ShellState& state = logic_.State();
    state.identificationOpen = false;
    state.selectedObject.valid = false;
    SetIdentificationMark(false, {});
  };
  // The telescope takes the object's J2000 place: a slew or the Center Scope guidance,
  // and a sync.
  view->onScope = [this, view] {
    const SelectedObject& o = view->Model().Selected();
    if (telescope_) telescope_->Unit().MoveTo({o.raHours, o.decDegrees});
  };
  view->onSync = [this, view] {
    const SelectedObject& o = view->Model().Selected();
    if (telescope_) telescope_->Unit().SyncOn({o.raHours, o.decDegrees});
  };
  view->Refresh();
  view->onShownChanged();

  // The corner of the screen opposite the click.
  view->adjustSize();
  const QPoint click = client_->mapToGlobal(QPoint(objects.front().x, objects.front().y));
  QScreen* screen = QGuiApplication::screenAt(click);
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const WindowOrigin origin = IdentifyWindowOrigin(click.x() - area.left(), click.y() - area.top(), area.width(),
                                                   area.height(), view->frameGeometry().width(),
                                                   view->frameGeometry().height());
  view->move(area.left() + origin.x, area.top() + origin.y);
  view->show();
}

void MainWindow::CloseIdentification() {
  if (identifyWindow_) identifyWindow_->CloseWindow();
  identifyWindow_ = nullptr;
  ShellState& st = logic_.State();
  st.identificationOpen = false;
  st.selectedObject.valid = false;
  SetIdentificationMark(false, {});
}

void MainWindow::SetIdentificationMark(bool on, PixelPoint point) {
  identifyMarkShown_ = on;
  identifyMark_ = point;
  // The mark is drawn over the chart after every copy of it, like the centre cross, and
  // goes with the next chart.
  const PixelRect r = logic_.State().chartRect;
  client_->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

std::optional<PixelPoint> MainWindow::IdentificationMark() const {
  if (!identifyMarkShown_) return std::nullopt;
  return identifyMark_;
}

void MainWindow::DrawIdentificationMark(DrawingSurface& surface) {
  if (!identifyMarkShown_) return;
  // Four inverting corners of a square about the object: they leave the axes free, so the
  // mark and the centre cross of a chart centred on the object never cancel each other.
  const std::int32_t x = identifyMark_.x, y = identifyMark_.y;
  surface.SetRasterMode(RasterMode::NotXor);
  surface.SelectPen(0);
  for (const int dx : {-1, 1})
    for (const int dy : {-1, 1}) {
      surface.MoveTo(x + dx * 4, y + dy * 8);
      surface.LineTo(x + dx * 8, y + dy * 8);
      surface.LineTo(x + dx * 8, y + dy * 4 - dy);
    }
  surface.SetRasterMode(RasterMode::Copy);
}

}  // namespace yot::qt
