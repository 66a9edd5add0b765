// The program's message boxes on Qt: a MessageSink over QMessageBox, and the placement
// of dialogs at the centre of the screen.
#pragma once

#include <QString>
#include <QWidget>

#include <string_view>

#include "text/message_box.h"

namespace yot::qt {

class QtMessageSink : public MessageSink {
public:
  explicit QtMessageSink(QWidget* owner = nullptr) : owner_(owner) {}
  MessageButton ShowMessageBox(std::string_view text, std::string_view caption,
                               MessageStyle style) override;

private:
  QWidget* owner_;
};

// A program text (ANSI bytes, lines joined by carriage return and line feed) as Qt shows it.
QString FromAnsi(std::string_view text);
// Moves a dialog so that its centre is the screen's centre; its size stays.
void CentreOnScreen(QWidget& dialog);

}  // namespace yot::qt
