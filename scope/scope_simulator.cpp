/*
 * Plays the part of a telescope device: bytes go in through Receive, which first moves the mount
 * on to the given time and then answers byte by byte in the protocol of the chosen device. There
 * is no timer, so the mount moves only when Receive is called. Commands change the mount's target
 * and rates, and position queries read its pointing, or for the encoder box the axis angles
 * derived from it. Unfinished commands are kept between calls, so a command may arrive in pieces.
 */
#include "scope/scope_simulator.h"

#include <cmath>
#include <cstdio>

namespace yot {

namespace {

constexpr long double kPi = 3.14159265358979323846L;

Matrix3 Rotation(int axis, long double degrees) {
  const long double r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
  Matrix3 m{};
  // Taking the other two axes in cyclic order gives all three rotations the same handedness: for
  // axis 2 they are 0 and 1, and a positive angle turns axis 0 towards axis 1.
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  m[axis][axis] = 1;
  m[i][i] = c;
  m[i][j] = -s;
  m[j][i] = s;
  m[j][j] = c;
  return m;
}

long double Wrap24(long double h) {
  // fmod keeps the sign of its argument, so -1 stays -1 here and becomes 23 below.
  h = std::fmod(h, 24.0L);
  return h < 0 ? h + 24 : h;
}

std::int32_t Modulo(std::int64_t v, std::int32_t r) {
  // The remainder of a negative value is negative in C++; -3 with r = 8192 must give 8189. r must
  // be positive.
  const std::int64_t m = v % r;
  return std::int32_t(m < 0 ? m + r : m);
}

std::string CountField(std::int32_t v) {
  char buf[16];
  // The modulo holds the field to a sign and five digits: 42 gives "+00042".
  std::snprintf(buf, sizeof buf, "%c%05d", v < 0 ? '-' : '+', std::abs(v) % 100000);
  return buf;
}

}  // namespace

std::optional<SimulatedDevice> SimulatedDeviceNamed(std::string_view name) {
  if (name == "lx200") return SimulatedDevice::Lx200;
  if (name == "encoders") return SimulatedDevice::Encoders;
  if (name == "skycommander") return SimulatedDevice::SkyCommander;
  if (name == "magellan") return SimulatedDevice::Magellan;
  return std::nullopt;
}

// The matrix starts as all zeros, which would turn every direction into a null vector; zero angles
// make it the identity.
SimulatedMount::SimulatedMount() { SetMisalignment(0, 0, 0); }

void SimulatedMount::SetMisalignment(long double xDegrees, long double yDegrees, long double zDegrees) {
  // The rightmost factor acts first, so the turns are made about x, then y, then z. Changing the
  // order changes the mount for the same angles.
  misalignment_ = Multiply(Rotation(2, zDegrees), Multiply(Rotation(1, yDegrees), Rotation(0, xDegrees)));
}

void SimulatedMount::Advance(std::int64_t nowMs) {
  // The first call only sets the time base. A clock that steps back also moves nothing, but the
  // base follows it.
  if (lastMs_ < 0) lastMs_ = nowMs;
  const long double seconds = (nowMs - lastMs_) / 1000.0L;
  lastMs_ = nowMs;
  if (seconds <= 0) return;
  if (target) {
    // Each axis heads for the target at the slew rate; right ascension the short way.
    const long double step = slewDegreesPerSecond * seconds;
    long double dRa = (target->raHours - pointing.raHours) * 15;
    // From 23.5 h to 0.5 h the difference is -345 degrees, which becomes +15, across 0 h.
    if (dRa > 180) dRa -= 360;
    if (dRa < -180) dRa += 360;
    const long double dDec = target->decDegrees - pointing.decDegrees;
    const long double moveRa = std::clamp(dRa, -step, step), moveDec = std::clamp(dDec, -step, step);
    pointing.raHours = Wrap24(pointing.raHours + moveRa / 15);
    pointing.decDegrees += moveDec;
    if (std::fabs(dRa - moveRa) < 1e-9 && std::fabs(dDec - moveDec) < 1e-9) {
      // Copying the target removes the rounding left by the steps. It happens only when both axes
      // have arrived; the one that arrives first waits.
      pointing = *target;
      target.reset();
    }
    // Manual rates have no effect while a slew is under way.
    return;
  }
  pointing.decDegrees = std::clamp(pointing.decDegrees + decRate * seconds, -90.0L, 90.0L);
  // West is positive and right ascension grows eastward, hence the minus; the 15 turns degrees
  // into hours.
  pointing.raHours = Wrap24(pointing.raHours - raRate * seconds / 15);
}

AxisAngles SimulatedMount::AnglesAt(long double tMinutes) const {
  // The pointing is fixed in the sky, so the angle on the mount falls steadily as time passes,
  // even when nothing is commanded.
  const long double theta = pointing.raHours * 15 - kSiderealRate * tMinutes * kDegreesPerMinute;
  const Vector3 w = Multiply(misalignment_, DirectionOf(theta, pointing.decDegrees));
  AxisAngles out;
  AnglesOfVector(w, out.a, out.b);
  out.a = std::fmod(out.a + 360, 360.0L);
  return out;
}

EncoderCounts SimulatedMount::RawCountsAt(long double tMinutes, std::int32_t azResolution,
                                          std::int32_t altResolution, std::int32_t altZero) const {
  const AxisAngles a = AnglesAt(tMinutes);
  // The second axis counts up towards the north and is read in the half turn before the
  // zero (the telescope on its usual side of the pier): c = 3R/4 + B·R/360.
  const std::int32_t r = altResolution;
  EncoderCounts c;
  // An angle just below a full turn can round up to the resolution itself: 359.99 degrees of 8192
  // counts is 8191.8, which becomes 8192 and wraps to 0.
  c.az = Modulo(std::llround(a.a * azResolution / 360), azResolution);
  // With R = 8192, B = 0 gives 6144 and B = 90 gives 8192, which wraps to 0, so altZero is the
  // count at +90 degrees before centring.
  c.alt = Modulo(std::llround(3 * r / 4 + a.b * r / 360) + altZero, r);
  // Centring turns 0..8191 into -4096..4095.
  if (azResolution <= 32768) c.az -= azResolution / 2;
  if (altResolution <= 32768) c.alt -= altResolution / 2;
  return c;
}

ScopeSimulator::ScopeSimulator(SimulatedDevice device) : device_(device) {
  if (device == SimulatedDevice::Magellan) highPrecision_ = false;
  // Only the encoder box reports axis angles, so only its answers show the misalignment.
  if (device == SimulatedDevice::Encoders) mount_.SetMisalignment(1.5L, -2.0L, 35.0L);
}

// The conversion uses the epoch in force now, so epoch has to be set first; a later change does
// not move a stored target or pointing.
void ScopeSimulator::PointAt(Equatorial j2000) { mount_.target = J2000ToEpoch(j2000, epoch); }

void ScopeSimulator::PlaceAt(Equatorial j2000) {
  // A slew still under way would otherwise carry the mount off again at the next Advance.
  mount_.target.reset();
  mount_.pointing = J2000ToEpoch(j2000, epoch);
}

std::string ScopeSimulator::Receive(std::string_view bytes, std::int64_t nowMs) {
  log_.append(bytes);
  // The mount advances before the bytes are read, so the time already past is covered at the old
  // rates and a new rate counts only from now on.
  mount_.Advance(nowMs);
  std::string out;
  for (char c : bytes) {
    if (device_ == SimulatedDevice::Lx200 || device_ == SimulatedDevice::Magellan) {
      if (c == '\x06' && device_ == SimulatedDevice::Lx200) {
        out += 'P';  // polar mount mode
      } else if (c == '#') {
        // A '#' both opens and closes a command. In "#:GR#" the first one ends an empty frame and
        // the second runs ":GR", so commands can follow each other directly.
        if (!frame_.empty() && frame_[0] == ':') out += Lx200Command(std::string_view(frame_).substr(1), nowMs);
        frame_.clear();
      } else if (frame_.size() < 64) {
        frame_ += c;
      }
    } else if (device_ == SimulatedDevice::SkyCommander) {
      if (c == '\r') {
        Equatorial p = mount_.pointing;
        char buf[32];
        std::snprintf(buf, sizeof buf, " %06.3f %c%06.3f", double(p.raHours), p.decDegrees < 0 ? '-' : '+',
                      std::fabs(double(p.decDegrees)));
        // The text is exactly 15 characters, as in " 05.278 +46.000", and a zero byte completes
        // the 16-byte answer.
        out.append(buf, 15);
        out.push_back('\0');
      }
    } else {
      out += EncoderCommand(c, nowMs);
    }
  }
  return out;
}

std::optional<long double> ScopeSimulator::ParseRa(std::string_view t) const {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  int h = 0, m = 0, s = 0;
  float mf = 0;
  const std::string text(t);
  // sscanf ignores trailing text, so the length is tested too: 8 characters for "05:16:42", 7 for
  // "05:16.7".
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d", &h, &m, &s) == 3 && text.size() == 8) return h + m / 60.0L + s / 3600.0L;
  if (std::sscanf(text.c_str(), "%2d:%4f", &h, &mf) == 2 && text.size() == 7) return h + mf / 60.0L;
  return std::nullopt;
}

std::optional<long double> ScopeSimulator::ParseDec(std::string_view t) const {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  if (t.size() < 6 || (t[0] != '+' && t[0] != '-')) return std::nullopt;
  // The sign is split off before the digits are read, so that "-00" degrees keeps its minus. The
  // separator after the degrees may be any character.
  const std::string text(t.substr(1));
  int d = 0, m = 0, s = 0;
  long double v;
  if (text.size() == 8 && std::sscanf(text.c_str(), "%2d%*c%2d:%2d", &d, &m, &s) == 3) v = d + m / 60.0L + s / 3600.0L;
  else if (text.size() == 5 && std::sscanf(text.c_str(), "%2d%*c%2d", &d, &m) == 2) v = d + m / 60.0L;
  else return std::nullopt;
  return t[0] == '-' ? -v : v;
}

std::string ScopeSimulator::Lx200Command(std::string_view c, std::int64_t) {
  const Equatorial p = mount_.pointing;
  char buf[48];
  if (c == "GR") {
    const long double h = Wrap24(p.raHours);
    if (highPrecision_) {
      const long long s = std::llround(h * 3600) % 86400;
      std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld#", s / 3600, s / 60 % 60, s % 60);
    } else {
      const long long t = std::llround(h * 600) % 14400;
      std::snprintf(buf, sizeof buf, "%02lld:%02lld.%lld#", t / 600, t / 10 % 60, t % 10);
    }
    return buf;
  }
  if (c == "GD") {
    const char sign = p.decDegrees < 0 ? '-' : '+';
    const long double a = std::fabs(p.decDegrees);
    if (highPrecision_) {
      const long long s = std::llround(a * 3600);
      std::snprintf(buf, sizeof buf, "%c%02lld\337%02lld:%02lld#", sign, s / 3600, s / 60 % 60, s % 60);
    } else {
      const long long m = std::llround(a * 60);
      std::snprintf(buf, sizeof buf, "%c%02lld\337%02lld#", sign, m / 60, m % 60);
    }
    return buf;
  }
  // A Magellan answers the two position queries only; everything below is ignored without a reply.
  if (device_ == SimulatedDevice::Magellan) return "";
  if (c == "U") {
    highPrecision_ = !highPrecision_;
    return "";
  }
  if (c.rfind("Sr", 0) == 0) {
    const auto ra = ParseRa(c.substr(2));
    if (!ra || *ra >= 24) return "0";
    // This target is held apart from the mount's own, so setting coordinates moves nothing until
    // MS or CM uses them.
    target_.raHours = *ra;
    return "1";
  }
  if (c.rfind("Sd", 0) == 0) {
    const auto dec = ParseDec(c.substr(2));
    if (!dec || std::fabs(*dec) > 90) return "0";
    target_.decDegrees = *dec;
    return "1";
  }
  if (c == "MS") {
    mount_.target = target_;
    // Every slew is accepted, so the horizon and unreachable answers do not occur here.
    return "0";
  }
  if (c == "CM") {
    mount_.target.reset();
    mount_.pointing = target_;
    return " M31 EX GAL MAG 3.5 SZ178.0'#";
  }
  // The values are accepted unread; clock and site have no influence on the simulated pointing.
  if (c.rfind("SL", 0) == 0 || c.rfind("St", 0) == 0 || c.rfind("Sg", 0) == 0 || c.rfind("SG", 0) == 0)
    return "1";
  // SetClock reads two strings ending in '#', and the leading '1' belongs to the first. With only
  // one string it would run into its timeout and fail.
  if (c.rfind("SC", 0) == 0) return "1Updating planetary data#                                #";
  // A rate command affects only the next motion command; a motion already running keeps its speed.
  if (c == "RS") rateDegreesPerSecond_ = 4.0L;
  else if (c == "RM") rateDegreesPerSecond_ = 0.5L;
  else if (c == "RC") rateDegreesPerSecond_ = 8.0L / 60;
  else if (c == "RG") rateDegreesPerSecond_ = 2 * 15.0L / 3600;
  else if (c == "Mn") mount_.decRate = rateDegreesPerSecond_;
  else if (c == "Ms") mount_.decRate = -rateDegreesPerSecond_;
  else if (c == "Mw") mount_.raRate = rateDegreesPerSecond_;
  else if (c == "Me") mount_.raRate = -rateDegreesPerSecond_;
  else if (c == "Qn" || c == "Qs") mount_.decRate = 0;
  else if (c == "Qe" || c == "Qw") mount_.raRate = 0;
  else if (c == "Q") {
    mount_.decRate = mount_.raRate = 0;
    mount_.target.reset();
  }
  return "";
}

std::string ScopeSimulator::EncoderCommand(char c, std::int64_t nowMs) {
  if (inResolution_) {
    if (c != '\r') {
      resolutionLine_ += c;
      return "";
    }
    inResolution_ = false;
    int az = 0, alt = 0;
    // Both resolutions must be positive because the counts are taken modulo them. A bad line
    // leaves the old values in place but is still acknowledged with "R".
    if (std::sscanf(resolutionLine_.c_str(), "%d\t%d", &az, &alt) == 2 && az > 0 && alt > 0) {
      azResolution = az;
      altResolution = alt;
    }
    return "R";
  }
  const long double t = nowMs / 60000.0L;
  const long double fast = 30 * 15.0L / 3600, slow = 5 * 15.0L / 3600;
  switch (c) {
    case 'Q': {
      const EncoderCounts raw = mount_.RawCountsAt(t, azResolution, altResolution, altZero);
      return CountField(raw.az) + "\t" + CountField(raw.alt) + "\r";
    }
    case 'R':
      // From here on every byte up to the carriage return belongs to the resolution line, even
      // letters that are commands otherwise.
      inResolution_ = true;
      resolutionLine_.clear();
      return "";
    case 'Z': return "*";  // the rest of the line is the scale; the box acknowledges at once
    case 'a': return "N";
    case 'N': mount_.decRate = fast; break;
    case 'S': mount_.decRate = -fast; break;
    case 'W': mount_.raRate = fast; break;
    case 'E': mount_.raRate = -fast; break;
    case 'n': mount_.decRate = slow; break;
    case 's': mount_.decRate = -slow; break;
    case 'w': mount_.raRate = slow; break;
    case 'e': mount_.raRate = -slow; break;
    case ' ': mount_.decRate = mount_.raRate = 0; break;
    default: break;
  }
  return "";
}

}  // namespace yot
