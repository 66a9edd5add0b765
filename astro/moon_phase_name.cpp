/*
 * Turns a Moon age in degrees into its phase's message text.
 */
#include "base/messages.h"
#include "astro/sun_moon.h"

namespace yot {

std::string_view MoonPhaseName(long double moonAgeDegrees) {
  return Message(MoonPhaseMessage(moonAgeDegrees));
}

}  // namespace yot
