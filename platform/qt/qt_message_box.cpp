// Message boxes and dialog placement on Qt.
#include "platform/qt/qt_message_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "text/ansi.h"

namespace yot::qt {

// Converts to UTF-8 first, then turns each carriage return and line feed pair into one line feed;
// a lone carriage return stays.
QString FromAnsi(std::string_view text) {
  QString s = QString::fromStdString(AnsiToUtf8(text));
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

// Blocks until the user answers: exec runs its own event loop, so the program's other events are
// still handled meanwhile.
MessageButton QtMessageSink::ShowMessageBox(std::string_view text, std::string_view caption,
                                            MessageStyle style) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (style.icon) {
    case MessageIcon::None: icon = QMessageBox::NoIcon; break;
    case MessageIcon::Information: icon = QMessageBox::Information; break;
    case MessageIcon::Warning: icon = QMessageBox::Warning; break;
    case MessageIcon::Question: icon = QMessageBox::Question; break;
  }
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  switch (style.buttons) {
    case MessageButtons::Ok: buttons = QMessageBox::Ok; break;
    case MessageButtons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MessageButtons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case MessageButtons::YesNoCancel:
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
  }
  QMessageBox box(icon, FromAnsi(caption), FromAnsi(text), buttons, owner_);
  switch (box.exec()) {
    case QMessageBox::Ok: return MessageButton::Ok;
    case QMessageBox::Yes: return MessageButton::Yes;
    case QMessageBox::No: return MessageButton::No;
    // Cancel arrives here. A Yes/No box has no Cancel to report, so whatever is not Yes counts
    // there as No.
    default:
      return style.buttons == MessageButtons::YesNo ? MessageButton::No : MessageButton::Cancel;
  }
}

// Reads the dialog's size as it is now, so a later resize leaves it off centre; without a screen
// it stays put.
void CentreOnScreen(QWidget& dialog) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->geometry();
  const DialogOrigin origin = CentreDialog(dialog.width(), dialog.height(), s.width(), s.height());
  // The origin is relative to the screen's corner, which need not be 0,0 on a desktop of several
  // screens: 300 on a screen starting at 1920 gives 2220.
  dialog.move(s.left() + origin.left, s.top() + origin.top);
}

}  // namespace yot::qt
