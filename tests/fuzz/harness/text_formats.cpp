// The text formats on values of every bit pattern (NaNs, infinities, the huge and the
// tiny), and the string helpers on any bytes.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "text/ansi.h"
#include "text/format.h"

// Takes the numbers off the front of the input and leaves the rest as text, then runs the
// formatters and string helpers on them. Results are dropped: no output is compared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  fuzz::Input in(data, size);
  const long double v = fuzz::AnyLongDouble(in);
  // Signed bytes, so widths and decimals run from -128 to 127, negative ones included.
  const int width = in.Take<std::int8_t>(), decimals = in.Take<std::int8_t>();
  const std::int64_t whole = in.Take<std::int64_t>();
  const int a = in.Take<std::int32_t>(), b = in.Take<std::int32_t>(), c = in.Take<std::int32_t>();
  const std::string_view text = in.Rest();

  Str(v, width, decimals);
  Str(whole, width);
  HoursToHm(v);
  HoursToHmLetters(v);
  HoursToHmPrecise(v);
  HoursToHms(v);
  DegreesToDms(v);
  DegreesToDm(v);
  DegreesToDmDecimal(v);
  AzimuthToDm(v);
  LongitudeToText(v);
  LatitudeToText(v);
  ClockTime24(v);
  ClockTime12(v);
  DateToText(a, b, c);

  BlanksToZeros(text);
  SqueezeUpper(text);
  Squeeze(text);
  UpperCase(text);
  GreekLetterCode(text);
  std::string line(text);
  SplitLine(line, width);
  AnsiToUtf8(text);
  Utf8ToAnsi(text);
  // The start never passes the end of the text: decimals of -1 becomes 255, cut to 3 for a
  // three-byte text.
  std::size_t pos = std::min<std::size_t>(static_cast<std::uint8_t>(decimals), text.size());
  long double number = 0;
  ReadDecimalNumber(text, pos, number);
  return 0;
}
