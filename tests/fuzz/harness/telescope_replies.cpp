// What a telescope or encoder box sends back: LX200 right ascension and declination
// replies, the encoder boxes' count reply, the Sky Commander's reply and the alignment
// file BGOSYNC.YOT; counts are turned into axis angles for any stored resolution and the
// alignment file's altitude zero.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "scope/encoders.h"
#include "scope/lx200.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  fuzz::Input in(data, size);
  const std::int32_t azResolution = in.Take<std::int32_t>(), altResolution = in.Take<std::int32_t>();
  const std::int32_t altZero = in.Take<std::int32_t>();
  // A reply of the length the next byte gives, then the alignment file.
  const std::size_t replyLength = in.Take<std::uint8_t>();
  const std::string_view rest = in.Rest();
  const std::string_view reply = rest.substr(0, std::min(replyLength, rest.size()));
  const std::string_view syncFile = rest.substr(reply.size());

  bool highPrecision = false;
  ParseLx200Ra(reply, highPrecision);
  ParseLx200Dec(reply, highPrecision);
  ParseLx200Dec(reply, !highPrecision);
  ParseSkyCommanderReply(reply);
  // The altitude zero comes from the alignment file when it reads, else as the alignment
  // makes it: a count of the axis plus a quarter turn, within one turn.
  const std::int32_t az = UsableResolution(azResolution), alt = UsableResolution(altResolution);
  EncoderModel model;
  const std::int32_t zero = ParseSyncFile(syncFile, model) ? model.altEncoderZero
                                                        : static_cast<std::int32_t>(static_cast<std::uint32_t>(altZero) % alt);
  if (const std::optional<EncoderCounts> counts = ParseEncoderReply(reply)) {
    const EncoderCounts normal{NormaliseCount(counts->az, az, false), NormaliseCount(counts->alt, alt, true)};
    const AxisAngles angles = CountsToAngles(normal, az, alt, zero);
    // A one-star position from the alignment file's offsets and sync time.
    model.OneStarPosition(angles, model.syncTime + 60, 2000.0L);
  }
  return 0;
}
