// Message boxes and dialog placement: what the core asks of the platform's boxes, and the
// helpers that compose their texts from numbered messages.
//
// The core never shows a box itself: it calls ShowMessage on a MessageSink, which the
// window layer implements over its own message box (the owner window is the sink's).
// Texts and captions are ANSI byte strings; lines are joined with carriage return and
// line feed, as every box of the program shows them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace yot {

enum class MessageIcon : std::uint8_t { None, Information, Warning, Question };
enum class MessageButtons : std::uint8_t { Ok, OkCancel, YesNo, YesNoCancel };
// The button the user pressed; closing the box counts as Cancel (No for Yes/No boxes).
enum class MessageButton : std::uint8_t { Ok, Cancel, Yes, No };

struct MessageStyle {
  MessageIcon icon = MessageIcon::Warning;
  MessageButtons buttons = MessageButtons::Ok;
  bool operator==(const MessageStyle&) const = default;
};

// Where message boxes appear: implemented by the window layer, and by tests.
class MessageSink {
public:
  virtual ~MessageSink() = default;
  // Shows a modal box and returns the button pressed. text and caption are at most 255
  // characters (ShowMessage cuts them).
  virtual MessageButton ShowMessageBox(std::string_view text, std::string_view caption,
                                       MessageStyle style) = 0;
};

// The lines joined with carriage return and line feed.
std::string JoinMessageLines(const std::vector<std::string>& lines);
// The texts of numbered messages, one a line, joined as above.
std::string MessageLines(std::initializer_list<int> messageIds);

// Shows text with caption and style over the sink's owner; text and caption are cut to
// 255 characters, as the counted strings of a box hold.
MessageButton ShowMessage(MessageSink& owner, std::string_view text, std::string_view caption,
                          MessageStyle style);
// The error box of the program: the messages one a line, caption message 3 "YOT Error",
// the warning icon and an OK button.
void ShowErrorMessages(MessageSink& owner, std::initializer_list<int> messageIds);

// A sink that records every box and answers with a chosen button.
class RecordingMessageSink : public MessageSink {
public:
  struct Shown {
    std::string text;
    std::string caption;
    MessageStyle style;
  };
  explicit RecordingMessageSink(MessageButton answer = MessageButton::Ok) : answer_(answer) {}
  MessageButton ShowMessageBox(std::string_view text, std::string_view caption,
                               MessageStyle style) override;
  void SetAnswer(MessageButton answer) { answer_ = answer; }
  const std::vector<Shown>& shown() const { return shown_; }

private:
  MessageButton answer_;
  std::vector<Shown> shown_;
};

// Placement of a dialog that keeps its size and is centred on the screen: its top-left
// corner in screen pixels, from integer halves (no clamping to the screen).
struct DialogOrigin {
  int left = 0;
  int top = 0;
  bool operator==(const DialogOrigin&) const = default;
};
DialogOrigin CentreDialog(int dialogWidth, int dialogHeight, int screenWidth, int screenHeight);

}  // namespace yot
