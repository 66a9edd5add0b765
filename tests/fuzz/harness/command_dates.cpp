// The command line's dates and instants ("YYYY-MM-DD", "YYYY-MM-DD HH:MM") and orbit
// names ("orbit:N"); a date that is taken is a real one of the calendar.
#include <QString>

#include <cstdint>

#include "astro/calendar.h"
#include "cli/astro_command_options.h"

namespace yot::cli {
// The data directory is not asked for here.
QString DefaultDataDir() { return QString(); }
}  // namespace yot::cli

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yot;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (bool withTime : {false, true}) {
    const std::optional<DateTime> date = cli::ParseCommandDate(text, withTime);
    if (!date) continue;
    // A date that is taken survives the day count both ways.
    if (DateTimeOfJulianDay(JulianDayOfDateTime(*date)) != *date) __builtin_trap();
  }
  cli::ParseOrbitSlot(text.toLower());
  return 0;
}
