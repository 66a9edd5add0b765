// The main window's own commands: the configuration and orbit files, external programs,
// fonts, the status line and the orbit choice.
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
#include "platform/qt/search_window_commands.h"
#include "platform/qt/dialogs/dialog_commands.h"
#include "platform/qt/dialogs/time_place_dialogs.h"
#include "platform/qt/night_palette.h"
#include "platform/qt/scope/telescope_ui.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/status_box.h"
#include "platform/qt/status_line_dialog.h"
#include "platform/qt/system_info.h"
#include "text/ansi.h"


namespace yot::qt {

namespace {

// The element names of the font entries: screen entries 1..8, printer entries 1..12.
constexpr const char* kScreenFontNames[] = {
    "Constellation Labels", "Star & Deep Sky Labels", "Solar System Labels",
    "Extended Object Labels", "Horizon Labels", "Ecliptic Point Labels", "Grid Labels",
    "Animation Trails"};
// ChooseFonts uses the row of a name here as the index into PrinterFonts, so the order must match
// that array. The first seven names agree with the screen list; the four title and legend entries
// then push Animation Trails to row 11, where the screen list has it at row 7.
constexpr const char* kPrinterFontNames[] = {
    "Constellation Labels", "Star & Deep Sky Labels", "Solar System Labels",
    "Extended Object Labels", "Horizon Labels", "Ecliptic Point Labels", "Grid Labels",
    "Main Title Line", "Title Area Text", "Legend Area Titles", "Legend Area Text",
    "Animation Trails"};

// A font description from the font dialog's choice: the face, the character height in
// pixels (negative, as the descriptions hold it), weight and style; the other fields of
// the entry stay as they were.
FontEntry EntryFromFont(const QFont& font, FontEntry entry) {
  const std::string face = Utf8ToAnsi(font.family().toStdString());
  // Clearing the whole field and copying at most one byte less than its size keeps the face
  // null-terminated; a longer name is cut, and no bytes of the old name remain behind a shorter
  // one.
  std::memset(entry.Face, 0, sizeof entry.Face);
  std::memcpy(entry.Face, face.data(), std::min(face.size(), sizeof entry.Face - 1));
  // A QFont whose size was set in points reports a pixel size of -1; QFontInfo then gives the size
  // of the font actually matched.
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  // The clamp keeps the result within 16 bits and away from zero: 16 pixels are stored as -16, 0
  // as -1 and 5000 as -1000.
  entry.Height = std::int16_t(-std::clamp(pixels, 1, 1000));
  entry.Width = 0;
  entry.Weight = std::int16_t(font.weight());
  entry.Italic = font.italic() ? 1 : 0;
  entry.Underline = font.underline() ? 1 : 0;
  entry.StrikeOut = font.strikeOut() ? 1 : 0;
  return entry;
}


}  // namespace

// --- File commands and the other window commands ----------------------------------

void MainWindow::ShowOutcome(const ConfigOutcome& outcome) {
  // An outcome can carry both parts; the message lines come first, then the reset warning. With
  // both empty nothing is shown, so callers pass every outcome on without testing it.
  if (!outcome.messages.empty()) ShowLines(outcome.messages);
  if (!outcome.resetWarning.empty()) ShowMessage(*messages_, outcome.resetWarning, Message(51), MessageStyle{});
}

void MainWindow::OpenConfig() {
  const QString path = chooseConfigFile(false);
  if (path.isEmpty()) return;
  ShowOutcome(session_.Open(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString()));
}

void MainWindow::SaveConfig() {
  const ConfigOutcome outcome = session_.Save();
  ShowOutcome(outcome);
  // Rebuilt whatever the outcome was, since the result of the save is not tested here.
  RebuildCaption();
}

void MainWindow::SaveConfigAs() {
  QString path = chooseConfigFile(true);
  if (path.isEmpty()) return;
  ShowOutcome(session_.SaveAs(QFileInfo(path).absoluteFilePath().toStdString()));
  RebuildCaption();
}

void MainWindow::RevertConfig() { ShowOutcome(session_.Revert()); }

void MainWindow::RestoreDefaultConfig() { ShowOutcome(session_.RestoreDefaults()); }

// Brings the window into line after the settings record has been replaced as a whole. The
// telescope part and the logic are told first; menu, caption, bitmap, drawing objects, status box
// and layout follow, and the chart is drawn only after these, so that it uses the new settings and
// the new layout.
void MainWindow::ApplyLoadedSettings() {
  if (telescope_) telescope_->SettingsReplaced();
  logic_.SettingsReplaced();
  logic_.UpdateMenu();
  RebuildCaption();
  UseOffscreenBitmap(!logic_.Settings().ContinuousDrawing);
  MarkDrawingObjectsStale();
  ReopenStatusBox();
  LayOutWindow();
  const SettingsRecord& s = logic_.Settings();
  // With running time and lock-on mode 1 the chart is drawn as on a timer tick; manual time or
  // another lock-on mode gets a full draw.
  DrawChart(!s.ManualTime && s.LockOnMode == 1 ? DrawReason::Tick : DrawReason::Full);
  // The new settings may come with another viewer path, so the file is looked up again before the
  // toolbar is repainted.
  logic_.State().imageViewerAvailable =
      QFileInfo(QString::fromStdString(session_.Paths().ImageFile)).isFile();
  RepaintToolbar();
}

void MainWindow::LoadOrbits() {
  const QString path = chooseOrbitFile(false);
  if (path.isEmpty()) return;
  // Taken after the cancel test, so cancelling leaves no undo step, and before the load, which
  // writes straight into the live settings.
  logic_.TakeUndoSnapshot();
  SettingsRecord& s = logic_.Settings();
  const OrbitFileResult result = LoadOrbitFile(QFileInfo(path).absoluteFilePath().toStdString(), s);
  // If orbit 3 is faulty, slots 1 and 2 keep their new elements and the reset starts at 3; a
  // result of 0 is raised to slot 1. There is no return here: a failed load has changed the
  // settings too, so the steps below apply to both cases.
  if (!result.Ok) {
    // The slots from the faulty orbit on (all of them when none was read) go back to
    // the default; those before it keep what was read.
    ResetOrbits(s, std::max(1, result.Orbit), kOrbitSlots);
    const std::string text =
        JoinMessageLines({std::string(Message(350)) + std::to_string(result.Orbit), std::string(Message(351))});
    ShowMessage(*messages_, text, Message(3), {MessageIcon::Warning, MessageButtons::Ok});
  }
  // New elements: the places computed from the old ones and their trails are void.
  renderer_.MarkPositionsStale();
  for (int body = kBodyFirstOrbit; body < kBodyFirstOrbit + kOrbitSlots; ++body) renderer_.ClearTrail(body);
  logic_.UpdateMenu();
  logic_.MarkChanged();
  logic_.RedrawChart();
}

void MainWindow::SaveOrbits() {
  const QString path = chooseOrbitFile(true);
  if (path.isEmpty()) return;
  if (!SaveOrbitFile(QFileInfo(path).absoluteFilePath().toStdString(), logic_.Settings()))
    ShowMessage(*messages_, JoinMessageLines({"Orbital element file could not", std::string(Message(264))}),
                Message(3), {MessageIcon::Warning, MessageButtons::Ok});
}

void MainWindow::RunExternalProgram(bool imageViewer) {
  const ProfilePaths& paths = session_.Paths();
  const QString program = QString::fromStdString(imageViewer ? paths.ImageFile : paths.Editor);
  // The program is started directly with an argument list, never through a shell, so a
  // path with blanks or shell characters names exactly one program.
  if (program.isEmpty() || !QProcess::startDetached(program, {})) {
    if (imageViewer) {
      ShowLines({160, 161});
      // The viewer counts as unavailable after a failed start; ApplyLoadedSettings tests the file
      // again and can restore it.
      logic_.State().imageViewerAvailable = false;
    } else {
      ShowLines({160});
    }
  }
}

void MainWindow::About() {
  QMessageBox::about(this, QStringLiteral("About YOT"),
                     QStringLiteral("%1\nVersion %2\n\nA planetarium and telescope-control program.\n"
                                    "Licensed under the GNU General Public License, version 3 or later.\n"
                                    "Help > User Guide (F1) explains how to use it.")
                         .arg(kProgramTitle, kProgramVersion));
}

void MainWindow::ChooseFonts(bool printer) {
  QStringList names;
  if (printer) {
    for (const char* n : kPrinterFontNames) names << QString::fromLatin1(n);
  } else {
    for (const char* n : kScreenFontNames) names << QString::fromLatin1(n);
  }
  bool changed = false;
  // The row goes back into the next call, so the list reopens on the entry just edited. A negative
  // row ends the loop.
  int row = 0;
  // The list comes back after every choice until it is cancelled.
  while ((row = chooseListItem(QStringLiteral("Set Fonts"), names, row)) >= 0) {
    FontEntry& entry =
        printer ? logic_.Settings().PrinterFonts[row] : logic_.Settings().ScreenFonts[row];
    QFont font = FontFromEntry(entry);
    // Cancelling the font dialog returns to the list with no undo step and no change mark.
    if (!chooseFont(font)) continue;
    const FontEntry chosen = EntryFromFont(font, entry);
    // Each accepted font gets its own snapshot, taken while the settings still hold the old entry.
    logic_.TakeUndoSnapshot();
    (printer ? logic_.Settings().PrinterFonts[row] : logic_.Settings().ScreenFonts[row]) = chosen;
    logic_.MarkChanged();
    changed = true;
  }
  // Printer fonts do not touch the screen chart. Screen fonts are marked changed once, after the
  // list closes, even with labels off; only the redraw depends on the labels being shown.
  if (!printer && changed) {
    renderer_.MarkFontsChanged();
    if (logic_.Settings().LabelsOn) logic_.RedrawChart();
  }
}

void MainWindow::ChooseOrbit(bool lockOn) {
  // The list shows enabled slots only, so a row is an index into this vector and not a slot
  // number: with slots 2, 5 and 7 enabled, row 1 means slot 5.
  const std::vector<int> orbitSlots = logic_.EnabledOrbitSlots();
  if (orbitSlots.empty()) {
    Beep();
    return;
  }
  QStringList names;
  for (int slot : orbitSlots) names << FromAnsi(logic_.Settings().Orbit(slot).Name.Str());
  // The list opens on the slot the chart is locked on, when it is one of them.
  int row = 0;
  const SettingsRecord& s = logic_.Settings();
  // In lock-on mode 4, objects from 10 upwards stand for orbit slots from 1 upwards. Object 14 is
  // slot 5, which is row 1 when slots 2, 5 and 7 are enabled. A locked slot that is no longer
  // enabled leaves the list on row 0.
  if (s.LockOnMode == 4 && s.LockOnObject >= 10) {
    const auto it = std::find(orbitSlots.begin(), orbitSlots.end(), s.LockOnObject - 9);
    if (it != orbitSlots.end()) row = int(it - orbitSlots.begin());
  }
  const int chosen = chooseListItem(QStringLiteral("Select Comet/Asteroid"), names, row);
  if (chosen < 0 || chosen >= int(orbitSlots.size())) return;
  if (lockOn) logic_.LockOnOrbit(orbitSlots[std::size_t(chosen)]);
  else logic_.CentreOnOrbit(orbitSlots[std::size_t(chosen)]);
}

void MainWindow::EditStatusLine() {
  // The dialog edits this copy, so cancelling leaves the settings untouched and the undo snapshot
  // can still record the old items.
  std::array<bool, 9> items{};
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = logic_.Settings().StatusLineItems[i];
  if (!editStatusLineItems(items)) return;
  logic_.TakeUndoSnapshot();
  for (std::size_t i = 0; i < items.size(); ++i) logic_.Settings().StatusLineItems[i] = items[i];
  logic_.MarkChanged();
  // The layout comes before the redraw, so the chart is drawn into the window as arranged for the
  // new items.
  LayOutWindow();
  logic_.RedrawChart();
}

// True means that the command was recognised and dealt with, not that it succeeded: a cancelled
// file chooser or a failed save also returns true.
bool MainWindow::HandleWindowCommand(int command) {
  switch (command) {
    // close() passes through closeEvent, which can refuse it, so the window may still be open
    // afterwards.
    case CmdExit: close(); return true;
    case CmdAbout: About(); return true;
    case CmdSave: SaveConfig(); return true;
    case CmdSaveAs: SaveConfigAs(); return true;
    case CmdOpen: OpenConfig(); return true;
    case CmdRevert: RevertConfig(); return true;
    case CmdRestoreDefaults: RestoreDefaultConfig(); return true;
    case CmdLoadOrbits: LoadOrbits(); return true;
    case CmdSaveOrbits: SaveOrbits(); return true;
    case CmdRunImageViewer: RunExternalProgram(true); return true;
    case CmdRunTextEditor: RunExternalProgram(false); return true;
    case CmdSetScreenFonts: ChooseFonts(false); return true;
    case CmdSetPrinterFonts: ChooseFonts(true); return true;
    case CmdStatusLineDialog: EditStatusLine(); return true;
    case CmdPrinterSetup: printing_.PrinterSetup(this); return true;
    case CmdPrintChart: printing_.PrintChart(this, logic_.Settings(), renderer_, sources_, astronomy_); return true;
    case CmdCentreCometAsteroid: ChooseOrbit(false); return true;
    case CmdLockOnCometAsteroid: ChooseOrbit(true); return true;
    default:
      // The handlers are asked in this order and the first to return true ends the search. The
      // telescope comes last and is skipped when there is none; false tells the caller that nobody
      // here took the command.
      return RunDisplayDialog(*this, command) || RunTimePlaceDialog(*this, command) ||
             RunSearchWindowCommand(*this, command) || (telescope_ && telescope_->Command(command));
  }
}

}  // namespace yot::qt
