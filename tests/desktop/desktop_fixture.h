// What the desktop tests share: one application on the offscreen platform for the whole
// test program, and the bundled data files loaded once.
#pragma once

#include <QApplication>
#include <QCoreApplication>

#include "app/data_files.h"
#include "platform/qt/main_window.h"

namespace yot::qt::desktop_test {

// The test program's application, made on first use (offscreen unless a platform is
// named). Never destroyed: Qt Test's input devices outlive the test functions, and
// tearing the application down under them at exit would crash.
inline QApplication& App() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "test_desktop";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The data files and the planetary theory from the source tree, loaded once.
inline DesktopData& Data() {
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

}  // namespace yot::qt::desktop_test
