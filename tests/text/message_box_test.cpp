// Message boxes through the sink, and dialog centring.
#include "text/message_box.h"

#include <gtest/gtest.h>

namespace yot {
namespace {

TEST(MessageBoxTest, ErrorBoxJoinsNumberedMessages) {
  RecordingMessageSink sink;
  // Numbers 11 and 12 are the two halves of one sentence; each becomes a line, joined by CR LF.
  ShowErrorMessages(sink, {11, 12});
  ASSERT_EQ(sink.shown().size(), 1u);
  EXPECT_EQ(sink.shown()[0].text,
            "Stellar Database file 'YBSC1.YOT' could not\r\nbe found or is incompatible!");
  EXPECT_EQ(sink.shown()[0].caption, "YOT Error");
  EXPECT_EQ(sink.shown()[0].style, (MessageStyle{MessageIcon::Warning, MessageButtons::Ok}));
}

TEST(MessageBoxTest, AnswerComesBackAndTextsAreCut) {
  // The sink is given its answer in advance, which stands in for the user pressing Cancel.
  RecordingMessageSink sink(MessageButton::Cancel);
  const MessageStyle question{MessageIcon::Warning, MessageButtons::YesNoCancel};
  // The caption of 256 is one character over the limit, the text well over; both end at 255.
  EXPECT_EQ(ShowMessage(sink, std::string(300, 't'), std::string(256, 'c'), question),
            MessageButton::Cancel);
  EXPECT_EQ(sink.shown()[0].text.size(), 255u);
  EXPECT_EQ(sink.shown()[0].caption.size(), 255u);
  EXPECT_EQ(JoinMessageLines({"a", "", "b"}), "a\r\n\r\nb") << "an empty line stays";
  EXPECT_EQ(MessageLines({48, 49, 50}),
            "Free memory is now less than 64k!\r\nPlease free up memory or exit YOT.\r\n"
            "This is your only warning!");
}

TEST(CentreDialogTest, CentreOnTheScreenFromIntegerHalves) {
  // Each side is halved before subtracting: 512 - 150 = 362 and 384 - 100 = 284.
  EXPECT_EQ(CentreDialog(300, 200, 1024, 768), (DialogOrigin{362, 284}));
  // Odd sizes lose their half first: 767 gives 383 and 201 gives 100, hence 283.
  EXPECT_EQ(CentreDialog(301, 201, 1025, 767), (DialogOrigin{362, 283}));
  // A dialog larger than the screen starts outside it: 512 - 600 = -88.
  EXPECT_EQ(CentreDialog(1200, 900, 1024, 768), (DialogOrigin{-88, -66})) << "no clamping";
}

}  // namespace
}  // namespace yot
