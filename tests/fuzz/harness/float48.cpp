// The 6-byte real: any six bytes decode, and the value encodes back to the same bytes
// (the one zero excepted); any long double encodes or is refused, and is shown as the
// settings list shows reals.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/types.h"
#include "fuzz_support.h"
#include "settings/settings_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  fuzz::Input in(data, size);
  std::uint8_t bytes[6] = {};
  for (std::uint8_t& b : bytes) b = in.Take<std::uint8_t>();
  const Float48 stored = Float48::FromBytes(bytes);
  const long double value = stored.Value();
  if (!std::isfinite(value)) __builtin_trap();
  if (bytes[0] != 0 && Float48(value) != stored) __builtin_trap();
  FormatFloat48(stored);
  const long double any = fuzz::AnyLongDouble(in);
  const std::optional<Float48> encoded = Float48::TryEncode(any);
  Float48 rounded(any);
  FormatFloat48(rounded);
  if (encoded && std::isfinite(any) && std::fabs(any) > 1e-30L &&
      std::fabs(encoded->Value() - any) > std::fabs(any) * 1e-11L)
    __builtin_trap();
  return 0;
}
