// Screen and version queries of the start-up checks.
#include "platform/qt/system_info.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>


namespace yot::qt {

int PrimaryScreenHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

int PrimaryScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

// Only the first two parts count: "6.5.3" gives 605. A missing part reads as 0, so "6" gives 600.
// Versions compare correctly as numbers while the minor part stays below 100.
int RunningQtVersion() {
  const QString version = QString::fromLatin1(qVersion());
  const QStringList parts = version.split('.');
  const int major = parts.value(0).toInt();
  const int minor = parts.value(1).toInt();
  return major * 100 + minor;
}

}  // namespace yot::qt
