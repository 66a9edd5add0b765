// The desktop program: the start-up checks and loading in their order, the main window
// shown maximised, the message loop, and the fatal conditions that end the program
// before any window is shown.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "app/start_up.h"
#include "base/messages.h"
#include "settings/settings_fields.h"
#include "platform/qt/help_tips.h"
#include "platform/qt/install_paths.h"
#include "platform/qt/main_window.h"
#include "platform/qt/output_file.h"
#include "platform/qt/profile_qt.h"
#include "platform/qt/qt_message_box.h"
#include "text/message_box.h"
#include "platform/qt/system_info.h"

namespace yot::qt {

namespace {

// The bundled data: installed beside bin/, or the source tree's data/.
QString DataDirectory() { return BundledDataDir() + QLatin1Char('/'); }

// Options for looking at the window without a user at it.
struct DebugOptions {
  std::optional<std::string> configFile;
  QString screenshot;          // grab the screen into this file and end
  std::vector<int> commands;   // commands issued before the grab
  std::vector<std::string> assignments;  // "Name=Value" applied after loading
  int ticks = 0;               // timer ticks run before the grab
  int menu = -1;               // a menu of the menu bar shown open in the grab
  QString help;                // "guide" or "legend": the Help window shown in the grab
  QPoint tooltip{-1, -1};      // the client-area point whose tooltip the grab shows
  bool ok = true;
};

DebugOptions ParseArguments(const QStringList& args) {
  DebugOptions o;
  for (int i = 1; i < args.size(); ++i) {
    const QString a = args[i];
    auto next = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
    if (a == "--screenshot") o.screenshot = next();
    else if (a == "--command") o.commands.push_back(next().toInt());
    else if (a == "--set") o.assignments.push_back(next().toStdString());
    else if (a == "--ticks") o.ticks = next().toInt();
    else if (a == "--menu") o.menu = next().toInt();
    else if (a == "--help-window") o.help = next();
    else if (a == "--tooltip") {
      const QStringList xy = next().split(QLatin1Char(','));
      if (xy.size() == 2) o.tooltip = QPoint(xy[0].toInt(), xy[1].toInt());
      else o.ok = false;
    }
    else if (!a.startsWith("--") && !o.configFile) o.configFile = a.toStdString();
    else o.ok = false;
  }
  return o;
}

// True when the window has somewhere to open: a display server, or a platform the user
// chose (offscreen, vnc ...) in the environment or with -platform.
bool WindowSystemAvailable(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0) return true;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int RunDesktopProgram(int argc, char** argv) {
  if (!WindowSystemAvailable(argc, argv)) {
    // Without this the toolkit aborts with a note about its platform plugins.
    std::fputs("yot: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
               "The command-line tools work without one: see 'yot --help'.\n",
               stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("yotasphere"));
  SetDesktopIdentity();
  const DebugOptions options = ParseArguments(QApplication::arguments());
  if (!options.ok) {
    QTextStream(stderr) << "Usage: yot [CONFIG-FILE] [--set NAME=VALUE]... [--command ID]... "
                           "[--ticks N] [--menu N] [--help-window guide|legend] [--tooltip X,Y] "
                           "[--screenshot FILE]\n";
    return 2;
  }

  QtProfile profile;
  ConfigSession session(profile);
  DesktopData data;
  QtMessageSink messages;
  StartRequest request;
  request.configFile = options.configFile;
  request.dataDir = DataDirectory().toStdString();
  request.configDir = UserConfigDir().toStdString();
  request.screenHeight = PrimaryScreenHeight();
  request.systemVersion = RunningQtVersion();
  request.lowestSystemVersion = kLowestQtVersion;
  request.freeKb = ReadMemAvailableKb();
  request.freeKbNow = [] { return ReadMemAvailableKb(); };
  // A fatal condition has shown its box; the start failed, and a launcher or a script
  // that started the program is told so by the exit status.
  if (!StartUp(request, session, data, messages)) return 1;
  if (!options.assignments.empty()) {
    std::string error;
    if (!ApplySettings(session.Settings(), options.assignments, error)) {
      QTextStream(stderr) << QString::fromStdString(error) << "\n";
      return 2;
    }
  }

  MainWindow window(session, data);
  window.showMaximized();
  window.SetUp();

  if (!options.screenshot.isEmpty()) {
    // Let the window reach its size, then run the commands and ticks and grab the screen.
    bool grabbed = false;
    const auto grab = [&] {
      if (grabbed) return;
      grabbed = true;
      QScreen* screen = QGuiApplication::primaryScreen();
      const QPixmap shot = screen ? screen->grabWindow(0) : window.grab();
      const bool saved = SaveImageFile((shot.isNull() ? window.grab() : shot).toImage(), options.screenshot);
      // A dialog that a command opened is in the picture; closing it lets the command end.
      for (int i = 0; i < 8 && QApplication::activeModalWidget(); ++i) QApplication::activeModalWidget()->close();
      session.SetSettingsChanged(false);  // a look at the window changes nothing on disk
      window.close();
      if (!saved) QTextStream(stderr) << "Cannot write " << options.screenshot << "\n";
    };
    QTimer::singleShot(300, &window, [&] {
      // A command that opens a modal dialog runs its own event loop: the picture is taken
      // while the dialog is open.
      QTimer::singleShot(600, &window, [&] {
        if (QApplication::activeModalWidget()) grab();
      });
      for (int command : options.commands) window.Command(command);
      for (int i = 0; i < options.ticks; ++i) window.Tick();
      const QList<QAction*> menus = window.menuBar()->actions();
      ShowHelpForLook(window, options.help, options.tooltip);
      if (options.menu >= 0 && options.menu < menus.size() && menus[options.menu]->menu()) {
        QMenu* menu = menus[options.menu]->menu();
        menu->popup(window.menuBar()->mapToGlobal(
            window.menuBar()->actionGeometry(menus[options.menu]).bottomLeft()));
      }
      QTimer::singleShot(300, &window, grab);
    });
  }
  app.exec();
  return 0;
}

}  // namespace yot::qt

// The desktop program in place of the command-line fallback.
int RunDesktop(int argc, char** argv) { return yot::qt::RunDesktopProgram(argc, argv); }
