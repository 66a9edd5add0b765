/*
 * Turns numbered messages into one text, cuts text and caption to the box limit and hands both to
 * the caller's sink, which alone decides what appears; dialog centring is independent arithmetic.
 */
#include "text/message_box.h"

#include <algorithm>

#include "base/messages.h"

namespace yot {

namespace {
constexpr std::size_t kBoxTextLimit = 255;
// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Cut(std::string_view text) {
  return text.substr(0, std::min(kBoxTextLimit, text.size()));
}
}  // namespace

std::string JoinMessageLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

std::string MessageLines(std::initializer_list<int> messageIds) {
  std::vector<std::string> lines;
  for (int id : messageIds) lines.emplace_back(Message(id));
  return JoinMessageLines(lines);
}

MessageButton ShowMessage(MessageSink& owner, std::string_view text, std::string_view caption,
                          MessageStyle style) {
  return owner.ShowMessageBox(Cut(text), Cut(caption), style);
}

void ShowErrorMessages(MessageSink& owner, std::initializer_list<int> messageIds) {
  // The temporary joined string lives until this full expression ends, so the sink may read its
  // view during the call.
  ShowMessage(owner, MessageLines(messageIds), Message(3),
              MessageStyle{MessageIcon::Warning, MessageButtons::Ok});
}

MessageButton RecordingMessageSink::ShowMessageBox(std::string_view text, std::string_view caption,
                                                   MessageStyle style) {
  // Copied because the views may dangle once the caller returns.
  shown_.push_back(Shown{std::string(text), std::string(caption), style});
  return answer_;
}

DialogOrigin CentreDialog(int dialogWidth, int dialogHeight, int screenWidth, int screenHeight) {
  // Each half truncates before the subtraction: 640 and 301 give 320 - 150 = 170, whereas halving
  // the difference would give 169.
  return DialogOrigin{screenWidth / 2 - dialogWidth / 2, screenHeight / 2 - dialogHeight / 2};
}

}  // namespace yot
