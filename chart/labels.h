// Label texts of the chart that do not depend on the surface.
#pragma once

#include <string>

#include "settings/settings_record.h"
#include "base/types.h"

namespace yot {

// The date and time label of a trail point or the chart instant, as the trail label
// settings ask: "99/12/31 21:00", "12/31 9pm", "21h UTC", ...
std::string TrailLabelText(const SettingsRecord& settings, const DateTime& instant);
// The chart instant's caption (at most 40 characters): `TrailTimeInUt` takes the UT
// instant, otherwise the chart's local ChartDateTime. Empty when neither the date nor
// the time label is on.
std::string BuildTimeCaption(const SettingsRecord& settings, const DateTime& universalTime);

// A magnitude with one decimal and no decimal point: 6.5 gives "65", −1.4 gives "-14".
std::string MagnitudeWithoutPoint(long double magnitude);
// A deep-sky size pair in arcseconds: 90 and 30 give 1.5'x0.5'; 45 and 45 give 45".
std::string SizeText(int majorArcsec, int minorArcsec);

}  // namespace yot
