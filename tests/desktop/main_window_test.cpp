// The desktop window driven as a user drives it: commands, keys, the mouse on the chart
// and the toolbar, timer ticks, the status box, the file commands and the close prompt.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <cmath>
#include <cstring>

#include "app/commands.h"
#include "app/data_files.h"
#include "settings/profile.h"
#include "settings/settings_defaults.h"
#include "astro/orbits.h"
#include "platform/qt/client_area.h"
#include "platform/qt/main_window.h"
#include "platform/qt/status_box.h"
#include "platform/qt/status_line_dialog.h"
#include "tests/desktop/desktop_fixture.h"
#include "text/message_box.h"

namespace yot::qt {
namespace {

// A window on the default settings, 900 x 700, with a recording message sink.
struct Desktop : test::DesktopWindow {
  // The settings come from StartSession before Open puts up the window, so a test that needs other
  // settings changes them on the open window and then sends a command.
  Desktop() : DesktopWindow(MessageButton::No) {
    StartSession();
    // The clock is fixed at noon on 15 June 2000. The chart times that the tests expect lie in
    // January 1999, so they come from the settings and not from this clock.
    Open(test::BundledData(), [] { return DateTime{2000, 6, 15, 12, 0}; });
  }
  ClientArea* Client() { return window->Client(); }
  // Offsets are in pixels from the middle of the chart, positive to the right and downwards. The
  // rectangle is computed again at each call, because the window size, the status line and the
  // scroll bars change it.
  QPoint ChartPoint(int dx, int dy) {
    const PixelRect r = window->ComputeChartRect();
    return QPoint((r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2 + dy);
  }
};

// Finds a menu item by the command id kept in its data. An action without data reads as 0, so only
// a non-zero id gives a meaningful answer; actions that merely open a sub-menu are passed over.
// Returns nullptr when no item matches.
QAction* FindAction(QMenuBar* bar, int id) {
  for (QAction* a : bar->findChildren<QAction*>())
    if (a->data().toInt() == id && !a->menu()) return a;
  return nullptr;
}

// Walks the whole command table. A command the window does not handle must have no action, a
// handled one without a text is passed over, and the others must have an item with the table's
// text and key.
TEST(DesktopMenus, ItemsCarryTheTableTextsAndOnlyBuiltCommandsAppear) {
  Desktop d;
  int items = 0;
  for (const CommandInfo& info : CommandTable()) {
    QAction* action = d.window->Action(info.id);
    if (!d.window->Handles(info.id)) {
      EXPECT_EQ(action, nullptr) << info.id << " has an item but does nothing";
      continue;
    }
    if (info.text.empty()) continue;
    ASSERT_NE(action, nullptr) << info.id;
    ++items;
    if (info.id == CmdUndo || info.id == CmdStart || info.id == CmdStop || info.id == CmdUseSystemTime ||
        info.id == CmdUserObjects || info.id == CmdAlignStar1 || info.id == CmdAlignStar2)
      continue;  // texts from the message table
    EXPECT_EQ(action->text().toStdString(), std::string(info.text)) << info.id;
    if (!info.key.empty()) {
      // The length is passed along with the pointer, so the key text does not have to end in a
      // null character.
      EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(info.key.data(), int(info.key.size()))))
          << info.id;
    }
  }
  // Without a lower bound on the count, an empty table or a window that handles nothing would let
  // the loop pass with nothing compared.
  EXPECT_GT(items, 90);
  EXPECT_NE(d.window->Action(CmdEnableTelescope), nullptr);
  // Both lookups must give the same object: the item found by walking the menu bar is the action
  // the window enables and checks.
  EXPECT_EQ(FindAction(d.window->menuBar(), CmdZoom15), d.window->Action(CmdZoom15));
  EXPECT_FALSE(d.window->Action(CmdUndo)->isEnabled());
  EXPECT_TRUE(d.window->Action(CmdLocalHorizon)->isChecked());
}

// Every accelerator of the command table reaches its command: the key pressed on the
// chart triggers the command's action (its effect is cut off, so that the keys can be
// pressed one after another on one window).
TEST(DesktopMenus, EveryAcceleratorTriggersItsCommand) {
  Desktop d;
  int checked = 0;
  for (const CommandInfo& info : CommandTable()) {
    if (info.key.empty() || !d.window->Handles(info.id)) continue;
    QAction* action = d.window->Action(info.id);
    ASSERT_NE(action, nullptr) << info.id;
    // With a null receiver and slot this cuts every connection of the signal, the window's own
    // handler included. It must come before the counter is connected, or the counter would be cut
    // off too.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    // A disabled action does not answer its shortcut, and some commands, such as Undo, start out
    // disabled.
    action->setEnabled(true);
    int fired = 0;
    // The lambda holds a reference to a local of this pass. The connection is therefore removed at
    // the end of the pass; left in place, a later trigger would write to a variable that no longer
    // exists.
    const auto counter = QObject::connect(action, &QAction::triggered, [&fired] { ++fired; });
    // Index 0 takes the first key combination of the sequence, which is then split into key and
    // modifiers for the simulated press.
    const QKeyCombination key = QKeySequence(QString::fromLatin1(info.key.data(), int(info.key.size())))[0];
    // Qt gives Key_unknown for a key name it cannot read, so a misspelt entry in the table stops
    // the test here instead of looking like a dead shortcut.
    ASSERT_NE(key.key(), Qt::Key_unknown) << info.key;
    d.Client()->setFocus();
    QTest::keyClick(d.Client(), key.key(), key.keyboardModifiers());
    EXPECT_EQ(fired, 1) << info.id << " " << info.key;
    QObject::disconnect(counter);
    ++checked;
  }
  EXPECT_GE(checked, 20);
  // The keypad's plus and minus step the time too.
  for (const auto& [id, key] : {std::pair{CmdForwardOneStep, Qt::Key_Plus}, {CmdReverseOneStep, Qt::Key_Minus}}) {
    int fired = 0;
    const auto counter = QObject::connect(d.window->Action(id), &QAction::triggered, [&fired] { ++fired; });
    // Qt marks a key from the number pad with KeypadModifier, which sets these events apart from
    // plus and minus on the main keys.
    QTest::keyClick(d.Client(), key, Qt::KeypadModifier);
    EXPECT_EQ(fired, 1) << id;
    QObject::disconnect(counter);
  }
}

// The caption shows the file name and the chart mode, and both a command and its key must lead to
// the same change of the settings.
TEST(DesktopCommands, CommandsKeysAndTheCaption) {
  Desktop d;
  EXPECT_EQ(d.window->windowTitle(), "The Yotasphere - [yot.cfg] - Local Horizon Mode");
  d.window->Command(CmdStarAtlas);
  EXPECT_EQ(d.window->windowTitle(), "The Yotasphere - [yot.cfg] - Star Atlas Mode");
  EXPECT_TRUE(d.window->Action(CmdStarAtlas)->isChecked());

  d.window->Command(CmdZoom15);
  EXPECT_NEAR(static_cast<long double>(d.Settings().FieldSize), 15, 0.5L);
  EXPECT_TRUE(d.window->Action(CmdUndo)->isEnabled());
  d.Client()->setFocus();
  // Read after the zoom, so the next steps are measured against the field actually stored and not
  // against a nominal 15. Page Up takes it from about 15 to about 30, and Alt+Backspace brings it
  // back to about 15.
  const long double before = d.Settings().FieldSize;
  QTest::keyClick(d.Client(), Qt::Key_PageUp);
  EXPECT_NEAR(static_cast<long double>(d.Settings().FieldSize), before * 2, 0.6L);
  QTest::keyClick(d.Client(), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_NEAR(static_cast<long double>(d.Settings().FieldSize), before, 0.3L);
  QTest::keyClick(d.Client(), Qt::Key_Z, Qt::ShiftModifier);
  EXPECT_NEAR(static_cast<long double>(d.Settings().FieldSize), 0.5L, 0.01L);
}

TEST(DesktopChart, DrawsAndListsWhatItPlotted) {
  Desktop d;
  const ShellState& st = d.window->Logic().State();
  EXPECT_TRUE(st.chartDrawn);
  EXPECT_GT(st.plotted.size(), 100u);
  // Fast Update keeps the chart in the off-screen bitmap.
  d.window->Command(CmdFastUpdate);
  // The image exists only in Fast Update; with Continuous Drawing it is null, so the command above
  // has to come first.
  const QImage image = d.window->ChartImage();
  ASSERT_FALSE(image.isNull());
  const PixelRect r = d.window->ComputeChartRect();
  // Every third pixel in both directions is sampled, about one in nine, and whatever is not pure
  // black counts as drawn.
  int lit = 0;
  for (int y = r.top; y < r.bottom; y += 3)
    for (int x = r.left; x < r.right; x += 3) lit += image.pixel(x, y) != qRgb(0, 0, 0);
  EXPECT_GT(lit, 50);
}

// The same button does two things depending on movement: a release away from the press zooms to
// the rectangle, a release on the same spot identifies what lies there.
TEST(DesktopMouse, ALeftDragZoomsAClickIdentifies) {
  Desktop d;
  const long double field = d.Settings().FieldSize;
  QTest::mousePress(d.Client(), Qt::LeftButton, {}, d.ChartPoint(-50, -40));
  QTest::mouseRelease(d.Client(), Qt::LeftButton, {}, d.ChartPoint(50, 40));
  const int height = d.window->ComputeChartRect().Height();
  // The dragged rectangle is 100 by 80 pixels and its height sets the new field. For instance, a
  // field of 35 on a chart 560 pixels high becomes 35 * 80 / 560 = 5.
  EXPECT_NEAR(static_cast<long double>(d.Settings().FieldSize), field * 80 / height, 0.5L);
  EXPECT_TRUE(d.window->Logic().State().undoAvailable);

  // Taken after the zoom, so that the entry belongs to the chart now on the window. With an empty
  // list at() throws and the test fails instead of reading past the end.
  const PlottedObject target = d.window->Logic().State().plotted.at(0);
  const QPoint at(target.x, target.y);
  QTest::mousePress(d.Client(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(d.Client(), Qt::LeftButton, {}, at);
  const auto& found = d.window->Logic().State().lastIdentified;
  ASSERT_FALSE(found.empty());
  // Objects near a click are listed in drawing order, so the first entry plotted comes first even
  // when others lie within reach.
  EXPECT_EQ(found[0], target);
}

TEST(DesktopMouse, ARightDragMeasuresARightClickRecentres) {
  Desktop d;
  QTest::mousePress(d.Client(), Qt::RightButton, {}, d.ChartPoint(0, 0));
  // The release is 100 pixels below the press, which makes this a drag: it reports a separation
  // and does not move the chart.
  QTest::mouseRelease(d.Client(), Qt::RightButton, {}, d.ChartPoint(0, 100));
  ASSERT_EQ(d.sink.shown().size(), 1u);
  EXPECT_EQ(d.sink.shown()[0].caption, "Angular Separation");
  EXPECT_EQ(d.sink.shown()[0].style.icon, MessageIcon::Information);
  // A search from the back limited to position 0 finds the text only at the very start, so this
  // tests the prefix and leaves the measured value open.
  EXPECT_EQ(d.sink.shown()[0].text.rfind("The angular separation is: ", 0), 0u);

  // A copy of the number, not a reference, so it still holds the old centre after the click.
  const std::uint16_t ra = d.Settings().CentreRa;
  QTest::mouseClick(d.Client(), Qt::RightButton, {}, d.ChartPoint(-200, 0));
  EXPECT_NE(d.Settings().CentreRa, ra);
  EXPECT_TRUE(d.window->Logic().State().undoAvailable);
}

TEST(DesktopMouse, ToolbarAndStatusLineClicks) {
  Desktop d;
  const long double field = d.Settings().FieldSize;
  // Toolbar buttons are hit by fixed positions within the client area, so moving or resizing a
  // button means changing these x values.
  QTest::mouseClick(d.Client(), Qt::LeftButton, {}, QPoint(10, 10));  // ZOUT
  EXPECT_NEAR(static_cast<long double>(d.Settings().FieldSize), field * 2, 1.0L);
  QTest::mouseClick(d.Client(), Qt::LeftButton, {}, QPoint(100, 10));  // STARS
  EXPECT_FALSE(d.Settings().StarsOn);
  QTest::mouseClick(d.Client(), Qt::LeftButton, {}, QPoint(600, 10));  // status box: small
  EXPECT_EQ(d.Settings().StatusBoxKind, 1);
  ASSERT_NE(d.window->Box(), nullptr);
  EXPECT_EQ(d.window->Box()->Kind(), 1);
  // The same button has a second command on the right mouse button: it toggles the status line,
  // which is on by default and so goes off here.
  QTest::mouseClick(d.Client(), Qt::RightButton, {}, QPoint(600, 10));  // Status Line On
  EXPECT_FALSE(d.Settings().StatusLineOn);
  // With the status line off the chart takes over its band and reaches down to the lower edge of
  // the client area.
  EXPECT_EQ(d.window->ComputeChartRect().bottom, d.Client()->height());
}

// A toolbar button whose command is not built is drawn faded, and a click on it changes
// nothing; the buttons of built commands are drawn in full.
TEST(DesktopMouse, ToolbarButtonsOfCommandsNotBuiltAreFadedAndInert) {
  Desktop d;
  int faded = 0, fadedLeft = 0;
  for (const ToolbarButton& button : ToolbarButtons()) {
    const bool built = d.window->Handles(button.leftCommand);
    EXPECT_EQ(d.Client()->ToolbarButtonEnabled(button), built) << button.bitmap;
    if (built) continue;
    // Only the left edge of the first faded button is kept; it marks the place for the pixel check
    // after the loop.
    if (!faded) fadedLeft = button.left;
    ++faded;
    // The whole record is copied and later compared byte by byte, so a change to any setting
    // shows, not only to the one the button would be expected to touch.
    const SettingsRecord before = d.Settings();
    for (Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton})
      QTest::mouseClick(d.Client(), mouse, {}, QPoint((button.left + button.right) / 2, 12));
    EXPECT_EQ(std::memcmp(&before, &d.Settings(), sizeof before), 0) << button.bitmap;
    EXPECT_TRUE(d.sink.shown().empty()) << button.bitmap;
    EXPECT_EQ(d.window->Beeps(), 0) << button.bitmap;
  }
  // With the dialogs and the telescope built every button has its command; a faded one,
  // should a command go missing, must still draw no dark pixel.
  // Faded in the picture too: at 30 % over the grey band no pixel of a faded button is
  // dark, while the drawn outlines of a full button are.
  auto darkPixels = [&](int left) {
    // Grabs a square as high as a button is wide, starting one pixel below the top of the client
    // area.
    const QImage band = d.Client()->grab(QRect(left, 1, kToolbarButtonWidth, kToolbarButtonWidth)).toImage();
    // Dark means a grey value under 96. If the band were grey 192, black ink at 30 % would come
    // out near 0.7 * 192 = 134 and not count, while the same ink in full strength is 0 and does.
    int dark = 0;
    for (int y = 0; y < band.height(); ++y)
      for (int x = 0; x < band.width(); ++x) dark += qGray(band.pixel(x, y)) < 96;
    return dark;
  };
  // With no faded button fadedLeft is still 0 and marks no button, so the check is left out.
  if (faded) {
    EXPECT_EQ(darkPixels(fadedLeft), 0) << fadedLeft;
  }
  EXPECT_GT(darkPixels(520), 0) << "SCOPE";
  EXPECT_GT(darkPixels(5), 0) << "ZOUT";
}

TEST(DesktopStatus, TheLargeBoxShowsTheChart) {
  Desktop d;
  d.window->Command(CmdLargeStatusBox);
  StatusBox* box = d.window->Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), "YOT Status");
  EXPECT_EQ(box->FieldText(100), "Canada:Halifax NS");
  EXPECT_EQ(box->FieldText(109), "1 day");
  // The last character must be the degree sign, U+00B0; the number before it is not tested.
  EXPECT_EQ(box->FieldText(107).right(1), QString(QChar(0xB0)));
  d.window->Command(CmdIncreaseStep);
  // The step field follows the command at once, with no tick in between.
  EXPECT_EQ(box->FieldText(109), "2 days");
  // Closed by the user, the box is switched off at the next tick.
  box->close();
  // Lets the close reach the box before the tick looks at it.
  QApplication::processEvents();
  d.window->Tick();
  EXPECT_EQ(d.Settings().StatusBoxKind, 0);
}

TEST(DesktopTime, TicksAnimateTheChart) {
  Desktop d;
  // No delay between steps, so each tick while the animation runs may advance the chart.
  d.Settings().AnimationDelay = 0;
  d.window->Command(CmdStart);
  d.window->Tick();
  // The timer runs at 100 ms during animation and at 250 ms otherwise. The period changes within a
  // tick, which is why a tick comes before each of the two checks.
  EXPECT_EQ(d.window->TimerPeriodMs(), 100);
  d.window->Tick();
  // Two ticks at the default step of one day take the chart from 1 January 1999, 21:00, to 3
  // January at the same hour.
  EXPECT_EQ(d.Settings().ChartTime(), (DateTime{1999, 1, 3, 21, 0}));
  QTest::keyClick(d.Client(), Qt::Key_Escape);
  EXPECT_FALSE(d.Settings().AnimationRunning);
  d.window->Tick();
  EXPECT_EQ(d.window->TimerPeriodMs(), 250);
}

TEST(DesktopScrollBars, ComeAndGoAndMoveTheCentre) {
  Desktop d;
  d.window->Command(CmdStarAtlas);
  d.window->Command(CmdScrollBarsOn);
  ASSERT_NE(d.window->HorizontalBar(), nullptr);
  const PixelRect r = d.window->ComputeChartRect();
  // The vertical bar takes its width from the chart, so the chart no longer reaches the right
  // edge.
  EXPECT_LT(r.right, d.Client()->width());
  d.window->HorizontalBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  // Right ascension is stored at 2730 units to the hour, and 4.5 * 2730 = 12285.
  EXPECT_EQ(d.Settings().CentreRa, 12285) << "a page of 10 tenths of an hour: 4.5 h";
  // The command is a toggle: sent a second time it removes the bars, and the window then has no
  // horizontal bar to return.
  d.window->Command(CmdScrollBarsOn);
  EXPECT_EQ(d.window->HorizontalBar(), nullptr);
}

TEST(DesktopMouse, ASmallChartIsRefusedAndIgnoresTheMouse) {
  Desktop d;
  d.window->resize(300, 200);
  QApplication::processEvents();
  // A command that draws a new chart is needed after the resize, as the drawn flag is only settled
  // when a chart is attempted.
  d.window->Command(CmdZoom45);
  // A chart under 150 pixels high is refused. Where the window cannot be made that small the case
  // does not arise, so the test is skipped and not failed.
  if (d.window->ComputeChartRect().Height() >= 150) GTEST_SKIP() << "the window was not made small";
  EXPECT_FALSE(d.window->Logic().State().chartDrawn);
  QTest::mousePress(d.Client(), Qt::LeftButton, {}, QPoint(20, 60));
  EXPECT_FALSE(d.window->Logic().State().dragging);
}

TEST(DesktopFiles, OpenSaveAsAndTheirFailures) {
  Desktop d;
  const std::string saved = d.File("other.cfg");
  // Set directly, without a command, as a mark to recognise the saved file by: the zoom to 15
  // below must give way to 77 when the file is opened.
  d.Settings().FieldSize = 77;
  // The hook stands in for the file dialog, and its bool argument is ignored because the same file
  // serves for saving and opening.
  d.window->chooseConfigFile = [&](bool) { return QString::fromStdString(saved); };
  d.window->Command(CmdSaveAs);
  EXPECT_FALSE(d.session.SettingsChanged());
  EXPECT_EQ(d.window->windowTitle(), "The Yotasphere - [other.cfg] - Local Horizon Mode");

  d.window->Command(CmdZoom15);
  d.window->Command(CmdOpen);
  EXPECT_NEAR(static_cast<long double>(d.Settings().FieldSize), 77, 1.0L);
  // Opening a file drops the undo state, so Undo cannot bring back settings from before it.
  EXPECT_FALSE(d.window->Logic().State().undoAvailable);

  const std::string bad = d.File("short.cfg");
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // command reads it.
  std::ofstream(bad) << "too short";
  d.window->chooseConfigFile = [&](bool) { return QString::fromStdString(bad); };
  d.window->Command(CmdOpen);
  ASSERT_EQ(d.sink.shown().size(), 1u);
  EXPECT_EQ(d.sink.shown()[0].caption, "YOT Error");
  EXPECT_EQ(d.sink.shown()[0].text, MessageLines({9, 10, 52}));
  // A file that cannot be loaded leaves the file in use as it was, so the caption still names the
  // earlier one.
  EXPECT_EQ(d.window->windowTitle(), "The Yotasphere - [other.cfg] - Local Horizon Mode");

  // Revert reads the file in use again; Restore Defaults without DEFAULT.CFG leaves it.
  d.window->Command(CmdStarAtlas);
  d.window->Command(CmdRevert);
  // Mode 1 is the local horizon the file was saved with; the switch to the star atlas was never
  // saved and is gone.
  EXPECT_EQ(d.Settings().ChartMode, 1);
  EXPECT_FALSE(d.session.SettingsChanged());
  EXPECT_FALSE(d.window->Action(CmdUndo)->isEnabled());
  // Read in binary and kept whole, so the comparison at the end notices a change of a single byte
  // in the file.
  const std::string onDisk = [&] {
    std::ifstream in(saved, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  d.window->Command(CmdRestoreDefaults);
  EXPECT_NEAR(static_cast<long double>(d.Settings().FieldSize), 35, 0.5L);
  // The defaults are now in memory only: the settings count as changed because they differ from
  // the file, which has not been written.
  EXPECT_TRUE(d.session.SettingsChanged());
  std::ifstream in(saved, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), onDisk);
}

TEST(DesktopClose, AsksOnlyWhenTheSettingsChanged) {
  {
    Desktop d;
    d.window->close();
    EXPECT_TRUE(d.sink.shown().empty());
    EXPECT_FALSE(d.window->isVisible());
  }
  {
    Desktop d;
    d.sink.SetAnswer(MessageButton::Cancel);
    // Toggling the grid changes a setting, and that is enough to bring up the prompt.
    d.window->Command(CmdGrid);
    d.window->close();
    ASSERT_EQ(d.sink.shown().size(), 1u);
    EXPECT_EQ(d.sink.shown()[0].caption, "Close The Yotasphere");
    EXPECT_EQ(d.sink.shown()[0].style.buttons, MessageButtons::YesNoCancel);
    EXPECT_TRUE(d.window->isVisible()) << "Cancel keeps the program running";

    // After Cancel the settings are still unsaved, so the second close asks again; Yes then saves
    // and lets the window go.
    d.sink.SetAnswer(MessageButton::Yes);
    d.window->close();
    EXPECT_FALSE(d.window->isVisible());
    EXPECT_FALSE(d.session.SettingsChanged()) << "Yes saved the settings";
  }
}

TEST(DesktopFonts, TheListReturnsUntilCancelledAndEachChoiceCanBeUndone) {
  Desktop d;
  const FontEntry before = d.Settings().ScreenFonts[1];
  // The rows picked in turn: font 1, whose dialog is accepted, font 4, whose dialog is cancelled,
  // and -1, which leaves the list. That makes three questions, and only font 1 changes.
  std::vector<int> rows = {1, 4, -1};
  std::size_t asked = 0;
  QStringList shown;
  d.window->chooseListItem = [&](const QString& title, const QStringList& names, int) {
    EXPECT_EQ(title, "Set Fonts");
    shown = names;
    // Being asked more often than planned makes at() throw, so a list that fails to end cannot
    // loop for ever.
    return rows.at(asked++);
  };
  int fonts = 0;
  d.window->chooseFont = [&](QFont& font) {
    if (fonts++ == 1) return false;  // the second font dialog is cancelled
    font = QFont(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(21);
    font.setItalic(true);
    return true;
  };
  d.window->Command(CmdSetScreenFonts);
  EXPECT_EQ(asked, 3u);
  EXPECT_EQ(shown.size(), 8);
  EXPECT_EQ(shown.value(7), "Animation Trails");
  const FontEntry& chosen = d.Settings().ScreenFonts[1];
  EXPECT_STREQ(chosen.Face, "DejaVu Sans");
  // A pixel size of 21 is stored as a negative height, -21.
  EXPECT_EQ(chosen.Height, -21);
  EXPECT_EQ(chosen.Italic, 1);
  EXPECT_TRUE(d.session.SettingsChanged());
  d.window->Command(CmdUndo);
  EXPECT_STREQ(d.Settings().ScreenFonts[1].Face, before.Face);

  // The printer list has twelve entries, so row 11 is its last. The counters go back to 0 because
  // the font hook cancels on its second call, and this round needs the first.
  rows = {11, -1};
  asked = 0;
  fonts = 0;
  d.window->Command(CmdSetPrinterFonts);
  EXPECT_EQ(shown.size(), 12);
  EXPECT_STREQ(d.Settings().PrinterFonts[11].Face, "DejaVu Sans");
}

TEST(DesktopStatus, TheStatusLineDialogEditsTheItems) {
  Desktop d;
  // What the dialog hook returns: false stands for Cancel, true for OK.
  bool offer = false;
  std::array<bool, 9> seen{};
  d.window->editStatusLineItems = [&](std::array<bool, 9>& items) {
    // The hook edits the items in both cases, so the cancelled call shows that the changes are
    // dropped and not merely that none were made.
    seen = items;
    items.fill(false);
    items[StatusFieldSize] = true;
    return offer;
  };
  d.window->Command(CmdStatusLineDialog);  // cancelled
  EXPECT_TRUE(d.Settings().StatusLineItems[StatusLocation]);
  EXPECT_FALSE(d.window->Logic().State().undoAvailable);
  EXPECT_TRUE(seen[StatusLocation]);
  EXPECT_FALSE(seen[StatusUniversalTime]) << "the default leaves the universal time out";

  offer = true;
  d.window->Command(CmdStatusLineDialog);
  EXPECT_FALSE(d.Settings().StatusLineItems[StatusLocation]);
  EXPECT_TRUE(d.Settings().StatusLineItems[StatusFieldSize]);
  EXPECT_TRUE(d.session.SettingsChanged());
  // Runs the pending repaint, so that the layout read next is the one for the new items.
  QApplication::processEvents();
  const StatusLineLayout& line = d.window->Logic().State().statusLine;
  // An item that is not shown has -1 as its left edge. The field size is the only one left and
  // therefore starts at 0.
  EXPECT_EQ(line.left[StatusLocation], -1);
  EXPECT_EQ(line.left[StatusFieldSize], 0);
  d.window->Command(CmdUndo);
  EXPECT_TRUE(d.Settings().StatusLineItems[StatusLocation]);

  // The dialog itself shows the nine items of a working copy.
  std::array<bool, 9> items{};
  items[StatusAzAlt] = true;
  StatusLineDialog dialog(items);
  EXPECT_EQ(dialog.windowTitle(), "Status Line");
  EXPECT_EQ(dialog.Box(StatusRaDec)->text(), "Rt. Ascension and Declination");
  EXPECT_TRUE(dialog.Box(StatusAzAlt)->isChecked());
  dialog.Box(StatusFlipStatus)->setChecked(true);
  EXPECT_TRUE(dialog.Items()[StatusFlipStatus]);
}

TEST(DesktopCentring, OnACometOrAsteroidFromTheListOfEnabledSlots) {
  Desktop d;
  d.window->Command(CmdCentreCometAsteroid);
  EXPECT_EQ(d.window->Beeps(), 1) << "no slot enabled";
  // Only enabled slots are offered, so the row picked is not the slot number: row 1 of the list
  // {3, 7} means slot 7.
  d.Settings().Orbit(3).Enabled = true;
  d.Settings().Orbit(7).Enabled = true;
  QStringList shown;
  d.window->chooseListItem = [&](const QString& title, const QStringList& names, int) {
    EXPECT_EQ(title, "Select Comet/Asteroid");
    shown = names;
    return 1;
  };
  const std::uint16_t ra = d.Settings().CentreRa;
  d.window->Command(CmdCentreCometAsteroid);
  EXPECT_EQ(shown, (QStringList{"Comet/Asteroid 3", "Comet/Asteroid 7"}));
  EXPECT_NE(d.Settings().CentreRa, ra);
  EXPECT_TRUE(d.window->Logic().State().undoAvailable);
  d.window->Command(CmdLockOnCometAsteroid);
  EXPECT_EQ(d.Settings().LockOnMode, 4);
  // Slots follow the other bodies, with slot 1 as body 10, so slot 7 is body 7 + 9 = 16.
  EXPECT_EQ(d.Settings().LockOnObject, 16);
  EXPECT_TRUE(d.window->Action(CmdLockOnCometAsteroid)->isChecked());
}

TEST(DesktopCentring, NorthLooksDueNorthOnTheHorizonAndALockKeepsTheSunCentred) {
  Desktop d;  // latitude 44.6 N
  d.window->Command(CmdNorth);
  long double az = d.Settings().CentreAz, alt = d.Settings().CentreAlt;
  // Azimuth wraps at north. 359.98 becomes -0.02 here, so a value just west of north also counts
  // as close to 0.
  if (az > 180) az -= 360;
  EXPECT_NEAR(az, 0, 0.05L);
  EXPECT_NEAR(alt, 0, 0.05L);

  d.window->Command(CmdCentreSun);
  d.window->Command(CmdLockOnSun);
  // Three steps of one day lead from 1 to 4 January 1999, and the Sun moves among the stars
  // meanwhile; without the lock the centre would stay behind.
  for (int step = 0; step < 3; ++step) d.window->Command(CmdForwardOneStep);
  EXPECT_EQ(d.Settings().ChartTime(), (DateTime{1999, 1, 4, 21, 0}));
  long double ra = 0, dec = 0;
  ASSERT_TRUE(d.window->BodyPlaceOf(kBodySun, ra, dec));
  // Hours times 2730 and degrees times 364, rounded to the nearest unit, as the settings store
  // them. 18.5 h gives 50505 and -23.4 degrees gives -8518; the full ranges, 65520 and 32760, fit
  // the 16-bit fields.
  EXPECT_EQ(d.Settings().CentreRa, std::uint16_t(std::lround(ra * 2730)));
  EXPECT_EQ(d.Settings().CentreDec, std::int16_t(std::lround(dec * 364)));
}

TEST(DesktopColours, TheRedSchemesPutTheDesktopUnderTheNightPalette) {
  // The comma makes test::App() run first, so the application exists before its palette is read.
  const QColor normal = (test::App(), QApplication::palette().color(QPalette::Window));
  {
    Desktop d;
    d.Settings().ColourScheme = 2;
    // Writing the scheme into the settings does not touch the palette; the command that follows
    // draws a new chart and applies it.
    d.window->Command(CmdZoom45);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), QColor(255, 0, 0));
    d.Settings().ColourScheme = 0;
    d.window->Command(CmdZoom15);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), normal);
    // The block ends with a red scheme still in force, so the normal palette afterwards can only
    // come from the window being taken down.
    d.Settings().ColourScheme = 4;
    d.window->Command(CmdZoom45);
  }
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), normal) << "restored at the end";
}

}  // namespace
}  // namespace yot::qt

namespace yot::qt {
namespace {

// Two orbits: an enabled comet of the equinox J2000.0 and a disabled asteroid.
constexpr const char* kTwoOrbits =
    "Comet Alpha\n"
    "E C 2000 1992.00000 10 29.2340 0.98251 0.9288000 41.46800 329.43000 19.19000 7.70 4.30\n"
    "Asteroid Beta\n"
    "D A 1950 1999.00000 5 1.0000 120.50000 2.76000 0.0780000 73.10000 80.40000 10.60000 3.34 0.12\n";

// The comet's plotted entry (a body of index 10: slot 1) lies at the chart centre.
bool CometAtCentre(Desktop& d) {
  // The renderer's centre is in the same pixel coordinates as the plotted list. Two pixels of
  // difference are allowed on each axis, and a comet that was not plotted counts as not centred.
  const ChartGeometry& g = d.window->Renderer().Geometry();
  for (const PlottedObject& p : d.window->Logic().State().plotted)
    if (p.kind == plotted_kind::kPlanet && p.index == 10) return std::abs(p.x - g.centreX) <= 2 && std::abs(p.y - g.centreY) <= 2;
  return false;
}

TEST(DesktopOrbits, LoadFillsTheSlotsAndAFaultyFileWarnsByOrbitNumber) {
  Desktop d;
  // Comets and asteroids must be switched on, or the comet would be missing from the plotted list
  // that CometAtCentre searches.
  d.Settings().CometsAsteroidsOn = true;
  d.session.SetSettingsChanged(false);
  ASSERT_NE(d.window->Action(CmdLoadOrbits), nullptr);
  EXPECT_TRUE(d.window->Action(CmdLoadOrbits)->isEnabled());
  const std::string good = d.File("two.orb");
  std::ofstream(good) << kTwoOrbits;
  // Left empty at first, which the command takes as a cancelled dialog.
  std::string chosen;
  // Starts with the opposite of the expected value, so the check below also fails when the hook is
  // not called at all.
  bool askedToSave = true;
  d.window->chooseOrbitFile = [&](bool save) {
    askedToSave = save;
    return QString::fromStdString(chosen);
  };
  d.window->Command(CmdLoadOrbits);  // cancelled: nothing happens
  EXPECT_FALSE(askedToSave);
  EXPECT_FALSE(d.window->Logic().State().undoAvailable);
  EXPECT_FALSE(d.session.SettingsChanged());

  chosen = good;
  d.window->Command(CmdLoadOrbits);
  EXPECT_TRUE(d.sink.shown().empty());
  const OrbitElements& comet = d.Settings().Orbit(1);
  EXPECT_EQ(comet.Name.Str(), "Comet Alpha");
  EXPECT_TRUE(comet.Enabled);
  EXPECT_NEAR(static_cast<long double>(comet.Node), 329.43L, 1e-6L);
  EXPECT_EQ(d.Settings().Orbit(2).Name.Str(), "Asteroid Beta");
  EXPECT_FALSE(d.Settings().Orbit(2).Enabled);
  // The file holds two orbits; a slot beyond them has its default name.
  EXPECT_EQ(d.Settings().Orbit(3).Name.Str(), "Comet/Asteroid 3");
  EXPECT_TRUE(d.session.SettingsChanged());
  d.window->Command(CmdUndo);  // the load can be undone
  EXPECT_EQ(d.Settings().Orbit(1).Name.Str(), "Comet/Asteroid 1");
  // A second Undo takes back the first, so the loaded orbits are in place again for the steps that
  // follow.
  d.window->Command(CmdUndo);

  // Centred on the comet, the chart draws it at its centre; after a second file moves
  // it, the chart draws it where the new elements put it, not where the old ones did.
  d.window->chooseListItem = [](const QString&, const QStringList&, int) { return 0; };
  d.window->Command(CmdCentreCometAsteroid);
  EXPECT_TRUE(CometAtCentre(d));
  // The trail drawn from the old elements goes with them.
  d.window->Command(CmdTrailsOn);
  d.window->Command(CmdForwardOneStep);
  d.window->Command(CmdForwardOneStep);
  // There has to be a trail before the second load, or finding none afterwards would prove
  // nothing. Index 10 is the comet in slot 1.
  ASSERT_GT(d.window->Renderer().Trail(10).count, 0);
  std::string moved = kTwoOrbits;
  // Turns the comet's node by 180 degrees, from 329.43 to 149.43. The new text has the same nine
  // characters, so the columns of the line stay as they were.
  moved.replace(moved.find("329.43000"), 9, "149.43000");
  std::ofstream(d.File("moved.orb")) << moved;
  chosen = d.File("moved.orb");
  d.window->Command(CmdLoadOrbits);
  EXPECT_EQ(d.window->Renderer().Trail(10).count, 0);
  d.window->Command(CmdCentreCometAsteroid);
  EXPECT_TRUE(CometAtCentre(d));

  // Faulty files: the slots from the faulty orbit on are reset, the earlier ones kept,
  // and the warning names the orbit; a missing file resets them all and names orbit 0.
  std::string badSecond = kTwoOrbits;
  // Only the second orbit is spoilt, by an equinox of 1900, so the first must still load.
  badSecond.replace(badSecond.find("D A 1950"), 8, "D A 1900");
  std::ofstream(d.File("bad.orb")) << badSecond;
  struct Case {
    std::string file;
    int orbit;
    const char* slot1;
  };
  for (const Case& c : {Case{"bad.orb", 2, "Comet Alpha"}, Case{"missing.orb", 0, "Comet/Asteroid 1"}}) {
    chosen = good;  // slot 2 filled from the good file
    d.window->Command(CmdLoadOrbits);
    ASSERT_EQ(d.Settings().Orbit(2).Name.Str(), "Asteroid Beta");
    chosen = d.File(c.file);
    // Cleared after the good load, which sets it too, so that the last check speaks for the faulty
    // load alone.
    d.session.SetSettingsChanged(false);
    // The sink keeps the boxes of earlier passes, so the new one is found by counting from here.
    const std::size_t shown = d.sink.shown().size();
    d.window->Command(CmdLoadOrbits);
    ASSERT_EQ(d.sink.shown().size(), shown + 1) << c.file;
    const auto& box = d.sink.shown().back();
    EXPECT_EQ(box.text, "Warning: Error found in orbit #" + std::to_string(c.orbit) +
                            "\r\nof orbital element file!");
    EXPECT_EQ(box.caption, "YOT Error");
    EXPECT_EQ(box.style.icon, MessageIcon::Warning);
    EXPECT_EQ(d.Settings().Orbit(1).Name.Str(), c.slot1) << c.file;
    EXPECT_EQ(d.Settings().Orbit(2).Name.Str(), "Comet/Asteroid 2") << c.file;
    EXPECT_FALSE(d.Settings().Orbit(2).Enabled);
    EXPECT_TRUE(d.session.SettingsChanged()) << "the table was changed";
  }
}

TEST(DesktopOrbits, SaveWritesAFileThatLoadsBackAndReportsADiskError) {
  Desktop d;
  OrbitElements& slot = d.Settings().Orbit(7);
  slot.Enabled = 1;
  slot.Kind = std::uint8_t(OrbitKind::Asteroid);
  slot.Name = "Vesta";
  slot.MeanAnomaly = 12.34567;
  slot.Q = 2.36151;
  // A negative value shows that the sign survives being written and read.
  slot.Inclination = -12.5;
  const SettingsRecord before = d.Settings();
  d.session.SetSettingsChanged(false);
  const std::string file = d.File("all.orb");
  std::string chosen = file;
  bool askedToSave = false;
  d.window->chooseOrbitFile = [&](bool save) {
    askedToSave = save;
    return QString::fromStdString(chosen);
  };
  d.window->Command(CmdSaveOrbits);
  EXPECT_TRUE(askedToSave);
  EXPECT_TRUE(d.sink.shown().empty());
  EXPECT_FALSE(d.session.SettingsChanged()) << "saving the table changes no setting";
  // Empties all slots first; otherwise the comparison would also pass if the load did nothing.
  ResetOrbits(d.Settings(), 1, kOrbitSlots);
  d.window->Command(CmdLoadOrbits);
  EXPECT_TRUE(d.sink.shown().empty());
  // The slots are compared as the text OrbitFileText makes of them, so binary digits beyond that
  // text do not count as differences.
  for (int k = 1; k <= kOrbitSlots; ++k)
    EXPECT_EQ(OrbitFileText(d.Settings().Orbit(k)), OrbitFileText(before.Orbit(k))) << k;
  EXPECT_EQ(d.Settings().Orbit(7).Name.Str(), "Vesta");
  EXPECT_TRUE(d.Settings().Orbit(7).Enabled);

  // The folder does not exist, so the file cannot be created and the save has to fail.
  chosen = d.File("no-such-dir/all.orb");
  d.window->Command(CmdSaveOrbits);
  ASSERT_EQ(d.sink.shown().size(), 1u);
  EXPECT_EQ(d.sink.shown()[0].caption, "YOT Error");
  EXPECT_EQ(d.sink.shown()[0].text, "Orbital element file could not\r\nbe saved due to a disk error!");
  EXPECT_FALSE(std::filesystem::exists(chosen));
}

}  // namespace
}  // namespace yot::qt

namespace yot::qt {
namespace {

// True on the pixels of the centre cross at c: four arms with a gap, the end pixels of
// the lines left out.
bool OnCross(PixelPoint c, int x, int y) {
  // Each arm is six pixels long, with nine pixels free in the middle. For a centre at 100 they
  // cover 90 to 95 and 105 to 110.
  auto arm = [](int v, int centre) { return (v >= centre - 10 && v < centre - 4) || (v >= centre + 5 && v < centre + 11); };
  return (y == c.y && arm(x, c.x)) || (x == c.x && arm(y, c.y));
}

// The pixels of the chart rectangle where `marked` is not `plain` with the cross
// inverted over it.
int CrossMismatches(const QImage& marked, const QImage& plain, const PixelRect& r, PixelPoint c) {
  int wrong = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      // The mask drops the alpha byte, so only colours are compared. Inverted, black 000000
      // becomes FFFFFF and 102030 becomes EFDFCF.
      const QRgb under = plain.pixel(x, y) & 0xFFFFFF;
      wrong += (marked.pixel(x, y) & 0xFFFFFF) != (OnCross(c, x, y) ? ~under & 0xFFFFFF : under);
    }
  return wrong;
}

// In both drawing modes the centre cross of a centring command is inverted over the
// chart on the window, once, after every copy or drawing: exposures keep it and never
// put it into the bitmap; Fast Update serves them without drawing, Continuous Drawing
// draws the exposed part again. The next chart removes it.
TEST(DesktopChart, TheCentreCrossIsDrawnOnTheWindowThroughExposures) {
  for (const bool continuous : {false, true}) {
    SCOPED_TRACE(continuous ? "Continuous Drawing" : "Fast Update");
    Desktop d;
    d.window->Command(continuous ? CmdContinuousDrawing : CmdFastUpdate);
    EXPECT_EQ(d.window->ChartImage().isNull(), continuous);
    d.window->Command(CmdCentreSun);
    ASSERT_EQ(d.window->CrossMarkers().size(), 1u);
    const PixelPoint c = d.window->CrossMarkers()[0];
    const ChartGeometry& g = d.window->Renderer().Geometry();
    EXPECT_EQ(c, (PixelPoint{g.centreX, g.centreY}));
    // Both pictures are taken while the cross is showing: the bitmap, which must not contain it,
    // and the window, which must. They are checked once the plain chart is available.
    const QImage bitmapMarked = d.window->ChartImage();
    const QImage marked = d.Client()->grab().toImage();

    // Counted after the grab, since a grab paints the window and so draws the chart in Continuous
    // Drawing.
    const int draws = d.window->ChartDraws();
    // repaint() paints at once and is not merged with the next call, so there are exactly two
    // exposures: one around the cross and one of the whole area.
    d.Client()->repaint(QRect(c.x - 20, c.y - 20, 40, 40));
    d.Client()->repaint();
    EXPECT_EQ(d.window->ChartDraws() - draws, continuous ? 2 : 0);
    // Inverting a second time would wipe the cross out, so an equal picture shows that each
    // exposure inverts it once over a fresh chart.
    EXPECT_EQ(d.Client()->grab().toImage(), marked);
    ASSERT_EQ(d.window->CrossMarkers().size(), 1u);

    d.window->DrawChart(DrawReason::Full);
    EXPECT_TRUE(d.window->CrossMarkers().empty());
    const QImage plain = d.Client()->grab().toImage();
    const PixelRect r = d.window->ComputeChartRect();
    EXPECT_EQ(CrossMismatches(marked, plain, r, c), 0);
    // A cross at (-100, -100) touches no pixel of the chart, so this compares the bitmap with the
    // plain chart directly.
    if (!continuous) EXPECT_EQ(CrossMismatches(bitmapMarked, plain, r, PixelPoint{-100, -100}), 0) << "the bitmap holds no cross";
  }
}

TEST(DesktopChart, StatusRefreshesAndDragShapesLeaveTheChartAlone) {
  // A status refresh repaints the status band only; a drag's inverting rectangle shows
  // while it lasts and leaves the chart as it was once the drag ends in a click.
  for (const bool continuous : {false, true}) {
    SCOPED_TRACE(continuous ? "Continuous Drawing" : "Fast Update");
    Desktop d;
    d.window->Command(continuous ? CmdContinuousDrawing : CmdFastUpdate);
    // Paints still waiting from the mode change are done first, so they are not counted as
    // drawings caused by the status refresh.
    QApplication::processEvents();
    const PixelRect r = d.window->ComputeChartRect();
    const QRect chartArea(r.left, r.top, r.Width(), r.Height());
    const QImage before = d.Client()->grab(chartArea).toImage();
    // Read after the grab, which may draw the chart itself.
    const int draws = d.window->ChartDraws();
    d.window->RefreshStatus();
    QApplication::processEvents();
    EXPECT_EQ(d.window->ChartDraws(), draws);

    QTest::mousePress(d.Client(), Qt::LeftButton, {}, d.ChartPoint(-60, -40));
    // Two moves, so the rectangle of the first has to be taken away before that of the second is
    // shown.
    QTest::mouseMove(d.Client(), d.ChartPoint(0, 0));
    QTest::mouseMove(d.Client(), d.ChartPoint(40, 30));
    QApplication::processEvents();
    EXPECT_NE(d.Client()->grab(chartArea).toImage(), before) << "the rectangle shows";
    if (!continuous) EXPECT_EQ(d.window->ChartDraws(), draws) << "Fast Update copies from the bitmap";
    // Going back to the point of the press makes the release a click; anywhere else it would zoom,
    // and the chart could not be compared with the earlier one.
    QTest::mouseMove(d.Client(), d.ChartPoint(-60, -40));
    QTest::mouseRelease(d.Client(), Qt::LeftButton, {}, d.ChartPoint(-60, -40));
    QApplication::processEvents();
    EXPECT_EQ(d.Client()->grab(chartArea).toImage(), before);
  }
}

}  // namespace
}  // namespace yot::qt
