// The angular separation report.
#include "app/separation_report.h"

#include <cmath>

#include "base/messages.h"
#include "text/format.h"

namespace yot {

// Each difference is end minus start, so dragging the other way flips its sign.
std::string AngularSeparationReport(const SkyPlace& a, const SkyPlace& b) {
  const long double s = AngularSeparation(a.raHours, a.decDegrees, b.raHours, b.decDegrees);
  long double dRa = b.raHours - a.raHours;
  // Brings the difference into -12 to 12 hours, the short way across 0h: from 23.5 to 0.5 gives
  // -23, then +1.
  if (dRa > 12) dRa -= 24;
  if (dRa < -12) dRa += 24;
  const char raSign = dRa < 0 ? '-' : '+';
  // The sign is kept in raSign before it is removed here.
  dRa = std::fabs(dRa);
  const long double dDec = b.decDegrees - a.decDegrees;
  long double dAz = b.horizon.AzimuthDegrees - a.horizon.AzimuthDegrees;
  // The same wrap in degrees: from 350 to 10 gives -340, then +20.
  if (dAz > 180) dAz -= 360;
  if (dAz < -180) dAz += 360;
  const long double dAlt = b.horizon.AltitudeDegrees - a.horizon.AltitudeDegrees;

  std::string text = std::string(Message(46)) + " " + DegreesToDm(s).substr(1) + "\r\n";
  text += " (" + Str(s, 0, 2) + kDegreeMark + ") (" + std::string(Message(34)) + ": " + raSign +
          HoursToHmLetters(dRa) + "  " + std::string(Message(35)) + ": " + DegreesToDm(dDec) + ")\r\n";
  text += "(" + std::string(Message(36)) + ": " + DegreesToDm(dAz) + "  " + std::string(Message(37)) +
          ": " + DegreesToDm(dAlt) + ")";
  return text;
}

}  // namespace yot
