// What the desktop tests stand on: the one application of the test program, the bundled
// data loaded once, a main window over a scratch configuration session, and the hand that
// plays the user on the next dialog.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/data_files.h"
#include "app/start_up.h"
#include "platform/qt/dialogs/dialog_view.h"
#include "platform/qt/main_window.h"
#include "settings/config_session.h"
#include "settings/profile.h"
#include "text/message_box.h"

namespace yot::test {

// The application every window needs, offscreen unless a platform is chosen. Every test
// file asks here, so whichever test runs first makes it and the others reuse it: a second
// application object would leave a test's outcome hanging on the order the files ran in.
// Never destroyed: Qt Test's input devices outlive the test functions, and tearing the
// application down under them at exit would crash.
inline QApplication& App() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "test_desktop";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return *new QApplication(argc, argv);
}

// The bundled data files and planet theory, freshly loaded. Never freed: the windows of
// every later test point into it.
inline DesktopData* LoadBundledData() {
  auto* data = new DesktopData;
  DataLoadOptions options;
  options.startFreeKb = 1 << 30;
  data->filesLoaded = LoadDataFiles(YOT_SOURCE_DATA_DIR "/", options, data->files).ok;
  LoadPlanetTheory(YOT_SOURCE_DATA_DIR "/", data->theory);
  return data;
}

// The bundled data shared by every test that only reads it.
inline DesktopData& BundledData() {
  static DesktopData* data = LoadBundledData();
  return *data;
}

// A main window over a scratch configuration session: an in-memory profile, the session on
// the bundled data with a fresh folder as its configuration folder, and a sink that
// records the messages the window shows and gives them `answer`. A test's fixture sets up
// the profile, calls StartSession, sets up the settings and calls Open.
struct DesktopWindow {
  QTemporaryDir dir;
  MemoryProfile profile;
  ConfigSession session{profile};
  RecordingMessageSink sink;
  std::unique_ptr<qt::MainWindow> window;

  explicit DesktopWindow(MessageButton answer) : sink{answer} { App(); }
  ~DesktopWindow() {
    session.SetSettingsChanged(false);
    if (window) window->close();
  }
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  void StartSession() { session.Start(YOT_SOURCE_DATA_DIR "/", Folder().string() + "/", std::nullopt); }

  // Makes the window on the session, on the clock given (the PC's without one), and shows
  // it at width x height.
  void Open(DesktopData& data, std::function<DateTime()> clock = {}, int width = 900, int height = 700) {
    window = std::make_unique<qt::MainWindow>(session, data);
    window->SetMessageSink(&sink);
    if (clock) window->clock = std::move(clock);
    window->resize(width, height);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
  }

  SettingsRecord& Settings() { return session.Settings(); }
  std::filesystem::path Folder() const { return std::filesystem::path(dir.path().toStdString()); }
  std::string File(const std::string& name) const { return (Folder() / name).string(); }
};

// Plays the user on the next dialog that opens: `act` runs once the dialog is on the
// screen and must close it. A dialog left open is rejected, so that a failing test
// cannot hang.
inline void OnNextDialog(std::function<void(qt::DialogView&)> act) {
  auto* poll = new QTimer;
  auto done = std::make_shared<bool>(false);
  QObject::connect(poll, &QTimer::timeout, [poll, act, done] {
    auto* view = qobject_cast<qt::DialogView*>(QApplication::activeModalWidget());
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

// The dialog's control named `name`; a test fails when there is none.
template <typename T>
T* Child(qt::DialogView& view, const char* name) {
  T* w = view.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

}  // namespace yot::test
