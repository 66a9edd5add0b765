// The chart display dialogs on the desktop, driven as a user drives them: typed into,
// confirmed, refused, cancelled; opened from their menu items, toolbar buttons and the
// status line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "app/commands.h"
#include "app/data_files.h"
#include "platform/qt/client_area.h"
#include "platform/qt/dialogs/dialog_view.h"
#include "platform/qt/main_window.h"
#include "settings/profile.h"

namespace yot::qt {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_desktop";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

DesktopData& Data() {
  static DesktopData* data = [] {
    auto* d = new DesktopData;
    DataLoadOptions options;
    options.startFreeKb = 1 << 30;
    d->filesLoaded = LoadDataFiles(YOT_SOURCE_DATA_DIR "/", options, d->files).ok;
    LoadPlanetTheory(YOT_SOURCE_DATA_DIR "/", d->theory);
    return d;
  }();
  return *data;
}

struct Window {
  std::filesystem::path dir;
  MemoryProfile profile;
  ConfigSession session{profile};
  RecordingMessageSink sink{MessageButton::No};
  std::unique_ptr<MainWindow> window;

  Window() {
    App();
    std::random_device random;
    dir = std::filesystem::temp_directory_path() / ("yot-dialogs-" + std::to_string(random()));
    std::filesystem::create_directories(dir);
    session.Start(YOT_SOURCE_DATA_DIR "/", dir.string() + "/", std::nullopt);
    window = std::make_unique<MainWindow>(session, Data());
    window->SetMessageSink(&sink);
    window->clock = [] { return DateTime{2000, 6, 15, 12, 0}; };
    window->resize(900, 700);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
  }
  ~Window() {
    session.SetSettingsChanged(false);
    window->close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  SettingsRecord& Settings() { return session.Settings(); }
};

// Plays the user on the next dialog that opens: `act` runs once the dialog is on the
// screen and must close it. A dialog left open is rejected, so that a failing test
// cannot hang.
void OnNextDialog(std::function<void(DialogView&)> act) {
  auto* poll = new QTimer;
  auto done = std::make_shared<bool>(false);
  QObject::connect(poll, &QTimer::timeout, [poll, act, done] {
    auto* view = qobject_cast<DialogView*>(QApplication::activeModalWidget());
    if (!view || !view->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    if (*done) return;
    *done = true;
    act(*view);
    if (view->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      view->reject();
    }
  });
  poll->start(5);
}

template <typename T>
T* Child(DialogView& view, const char* name) {
  T* w = view.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

TEST(DesktopFieldSize, ARefusalSelectsTheTextAndKeepsTheDialogOpen) {
  Window w;
  w.Settings().FieldSize = 45;
  bool checked = false;
  OnNextDialog([&](DialogView& view) {
    EXPECT_EQ(view.objectName(), "FIELDSIZE");
    EXPECT_EQ(view.windowTitle(), "Field Size");
    EXPECT_TRUE(view.isModal());
    EXPECT_TRUE(view.OkButton()->isDefault());
    auto* edit = Child<QLineEdit>(view, "edit3");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "45.0");
    edit->selectAll();
    QTest::keyClicks(edit, "0.49");
    QTest::mouseClick(view.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(view.isVisible()) << "refused";
    EXPECT_EQ(edit->selectedText(), "0.49");
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(view.Model().Beeps(), 1);
    edit->selectAll();
    QTest::keyClicks(edit, "12.5");
    QTest::keyClick(edit, Qt::Key_Return);  // Enter presses the default button, OK
    EXPECT_FALSE(view.isVisible());
    checked = true;
  });
  w.window->Action(CmdFieldSize)->trigger();
  EXPECT_TRUE(checked);
  EXPECT_EQ(static_cast<long double>(w.Settings().FieldSize), 12.5L);
  EXPECT_TRUE(w.window->Action(CmdUndo)->isEnabled());
}

TEST(DesktopFieldSize, CancelEscapeAndTheCloseButtonChangeNothing) {
  const std::vector<std::pair<const char*, std::function<void(DialogView&)>>> ways = {
      {"Cancel", [](DialogView& v) { QTest::mouseClick(v.findChild<QPushButton*>("button2"), Qt::LeftButton); }},
      {"Escape", [](DialogView& v) { QTest::keyClick(&v, Qt::Key_Escape); }},
      {"close", [](DialogView& v) { v.close(); }},
  };
  for (const auto& [name, close] : ways) {
    Window w;
    const SettingsRecord before = w.Settings();
    const auto closeDialog = close;
    OnNextDialog([&](DialogView& view) {
      auto* edit = Child<QLineEdit>(view, "edit3");
      edit->selectAll();
      QTest::keyClicks(edit, "10");
      closeDialog(view);
    });
    w.window->Command(CmdFieldSize);
    EXPECT_EQ(std::memcmp(&before, &w.Settings(), sizeof before), 0) << name;
    EXPECT_FALSE(w.window->Action(CmdUndo)->isEnabled()) << name;
  }
}

TEST(DesktopFieldSize, OpensFromTheToolbarAndTheStatusLine) {
  Window w;
  int opened = 0;
  auto cancel = [&](DialogView& view) {
    EXPECT_EQ(view.objectName(), "FIELDSIZE");
    ++opened;
    view.reject();
  };
  OnNextDialog(cancel);
  QTest::mouseClick(w.window->Client(), Qt::LeftButton, {}, QPoint(310, 12));  // FIELD
  EXPECT_EQ(opened, 1);
  const StatusLineLayout& line = w.window->Logic().State().statusLine;
  ASSERT_TRUE(line.shown);
  ASSERT_GE(line.left[StatusFieldSize], 0);
  OnNextDialog(cancel);
  QTest::mouseClick(w.window->Client(), Qt::LeftButton, {},
                    QPoint((line.left[StatusFieldSize] + line.right[StatusFieldSize]) / 2, (line.top + line.bottom) / 2));
  EXPECT_EQ(opened, 2);
}

TEST(DesktopListDialog, SetFontsOpensTheListOnItsFirstEntry) {
  Window w;
  bool seen = false;
  OnNextDialog([&](DialogView& view) {
    EXPECT_EQ(view.objectName(), "SETFONTS");
    EXPECT_EQ(view.windowTitle(), "Set Fonts");
    auto* list = Child<QListWidget>(view, "list3");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 8);
    EXPECT_EQ(list->currentRow(), 0);
    seen = true;
    view.reject();
  });
  w.window->Command(CmdSetScreenFonts);
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace yot::qt
