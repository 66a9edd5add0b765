// The code-page conversion at the platform boundary.
#include "text/ansi.h"

#include <gtest/gtest.h>

namespace yot {
namespace {

TEST(AnsiTest, KnownCharacters) {
  // The literal is split after \xB0 because a hex escape takes in all hex digits that follow, here
  // "36".
  EXPECT_EQ(AnsiToUtf8("+44\xB0" "36'"), "+44\xC2\xB0" "36'") << "degree mark";
  EXPECT_EQ(AnsiToUtf8("\x80"), "\xE2\x82\xAC") << "euro sign";
  EXPECT_EQ(AnsiToUtf8("\x93x\x94"), "\xE2\x80\x9Cx\xE2\x80\x9D") << "curly quotes";
  EXPECT_EQ(AnsiToUtf8("\xE9"), "\xC3\xA9") << "e acute";
  EXPECT_EQ(Utf8ToAnsi("\xC2\xB0"), "\xB0");
  EXPECT_EQ(Utf8ToAnsi("\xC5\xBD"), "\x8E") << "Z caron lies in 0x80..0x9F";
}

TEST(AnsiTest, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // The bytes are appended one at a time, so the NUL is part of the test too.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(AnsiTest, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
  EXPECT_EQ(Utf8ToAnsi("a\xE6\x97\xA5z"), "a?z") << "character outside the code page";
  EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x94\xAD"), "?") << "four-byte character";
  EXPECT_EQ(Utf8ToAnsi("x\xC3"), "x?") << "sequence cut short at the end";
  // The broken lead byte gives one "?", the stray 0x82 a second, and "z" is read afresh.
  EXPECT_EQ(Utf8ToAnsi("\xE2\x82z"), "??z") << "sequence cut short";
  EXPECT_EQ(Utf8ToAnsi("\xC0\xAF"), "??") << "overlong form";
  // Well formed by bit pattern but rejected by value; each of its three bytes then counts singly.
  EXPECT_EQ(Utf8ToAnsi("\xED\xA0\x80"), "???") << "surrogate";
}

}  // namespace
}  // namespace yot
