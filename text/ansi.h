// Conversion between the program's texts (bytes of the Windows ANSI code page 1252) and
// the UTF-8 of the platform, used where text leaves or enters the core: window and dialog
// texts, file names, the clipboard.
#pragma once

#include <string>
#include <string_view>

namespace yot {

// Every byte becomes its character: 0x00..0x7F as they are, 0x80..0x9F as the code page
// assigns them (0x80 the euro sign, 0x93 a left double quotation mark ...) and 0xA0..0xFF
// as the Latin-1 characters of the same number (0xB0 the degree sign). The five bytes the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
// characters of the same number, so that every byte string survives the round trip.
std::string AnsiToUtf8(std::string_view ansi);

// The reverse of AnsiToUtf8. A character the code page cannot hold, and every byte of a
// malformed UTF-8 sequence, becomes "?".
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace yot
