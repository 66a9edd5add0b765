/*
 * Talks to the encoder boxes and does the arithmetic between their replies and the sky. A reply is
 * parsed into counts, the counts are brought into one turn and measured from the altitude zero as
 * axis angles, and the model turns angles into a position by offsets (one star) or by a matrix
 * (two stars). The one-star time base needs StartTimeBase first if its times are to outlive a run.
 * The two-star conversions need a successful BuildTwoStar, because the matrices start as zeros.
 */
#include "scope/encoders.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/calendar.h"

namespace yot {

namespace {

// The length is not checked here: the callers pass five characters, so the value stays at most
// 99999. A blank or a sign is refused.
std::optional<std::int32_t> FiveDigits(std::string_view s) {
  std::int32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// A real written as the device writes it: optional blanks and sign, digits, a point.
std::optional<long double> RealField(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  const std::string text(s);
  char* end = nullptr;
  const long double v = std::strtold(text.c_str(), &end);
  // The whole field must be used up, so trailing characters refuse it. The finite test is needed
  // because strtold also accepts "inf" and "nan".
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

long double Wrap360(long double a) {
  // fmod keeps the sign of its argument, so −30 stays −30 and then becomes 330. A tiny negative
  // angle can round to exactly 360 in the addition.
  a = std::fmod(a, 360.0L);
  return a < 0 ? a + 360 : a;
}

Vector3 Cross(const Vector3& u, const Vector3& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

long double Determinant(const Matrix3& m) {
  return m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
         m[0][2] * m[1][1] * m[2][0] - m[0][0] * m[1][2] * m[2][1] - m[0][1] * m[1][0] * m[2][2];
}

void SetColumn(Matrix3& m, int column, const Vector3& v) {
  for (int row = 0; row < 3; ++row) m[row][column] = v[row];
}

Vector3 Column(const Matrix3& m, int column) { return {m[0][column], m[1][column], m[2][column]}; }

// Column 3 is the unit normal of columns 1 and 2; false when they are parallel.
bool CompleteFrame(Matrix3& m) {
  const Vector3 n = Cross(Column(m, 0), Column(m, 1));
  const long double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length == 0) return false;
  // With unit columns 1 and 2, this unit normal makes the determinant the sine of the angle
  // between them, about 0.17 at 10 degrees.
  SetColumn(m, 2, {n[0] / length, n[1] / length, n[2] / length});
  return true;
}

}  // namespace

std::int32_t UsableResolution(std::int32_t resolution) {
  return resolution >= kMinResolution && resolution <= kMaxResolution ? resolution : kDefaultResolution;
}

std::optional<EncoderCounts> ParseEncoderReply(std::string_view reply) {
  // Places 0 and 7 hold the signs, 1..5 and 8..12 the digits, 6 the separator and 13 the carriage
  // return. Only '-' makes a count negative; the separator is not examined.
  if (reply.size() != 14) return std::nullopt;
  const auto az = FiveDigits(reply.substr(1, 5));
  const auto alt = FiveDigits(reply.substr(8, 5));
  if (!az || !alt) return std::nullopt;
  EncoderCounts c{*az, *alt};
  if (reply[0] == '-') c.az = -c.az;
  if (reply[7] == '-') c.alt = -c.alt;
  return c;
}

std::int32_t NormaliseCount(std::int32_t raw, std::int32_t resolution, bool reverse) {
  std::int32_t c = raw;
  // With 8192 counts a raw −100 becomes 3996, and 4195 when reversed; a raw 4096 becomes 8192 and
  // is clamped to 8191.
  if (resolution <= 32768) c += resolution / 2;
  c = std::clamp<std::int32_t>(c, 0, resolution - 1);
  if (reverse) c = resolution - 1 - c;
  return c;
}

std::optional<Equatorial> ParseSkyCommanderReply(std::string_view reply) {
  if (reply.size() != 16) return std::nullopt;
  const auto ra = RealField(reply.substr(1, 6));
  const auto dec = RealField(reply.substr(9, 6));
  if (!ra || !dec) return std::nullopt;
  Equatorial p{*ra, *dec};
  // The sign stands in a place of its own before the digits, so it is applied after they are read.
  if (reply[8] == '-') p.decDegrees = -p.decDegrees;
  if (p.raHours < 0 || p.raHours >= 24 || p.decDegrees < -90 || p.decDegrees > 90) return std::nullopt;
  return p;
}

AxisAngles CountsToAngles(EncoderCounts counts, std::int32_t azResolution, std::int32_t altResolution,
                          std::int32_t altEncoderZero) {
  const std::int32_t r = altResolution;
  // Reduced in 64 bits: a zero from outside cannot overflow the difference.
  std::int64_t d = (std::int64_t(counts.alt) - altEncoderZero) % r;
  if (d < 0) d += r;
  const std::int32_t c = static_cast<std::int32_t>(d);
  AxisAngles out;
  out.a = static_cast<long double>(counts.az) * 360 / azResolution;
  // With 8192 counts, c = 0 gives B = 90, 1024 gives 45 and 2048 gives 0, all with flip. From the
  // half turn on B climbs again: 4096 gives −90 and 6144 gives 0.
  if (r / 2 > c) {
    out.flip = true;
    out.b = static_cast<long double>(r / 4 - c) * 360 / r;
  } else {
    out.flip = false;
    out.b = static_cast<long double>(c - (3 * r) / 4) * 360 / r;
    // On this side of the pole the same direction is read half a turn away on the A axis: 30
    // becomes −150, then 210.
    out.a -= 180;
    if (out.a < 0) out.a += 360;
  }
  if (out.a < 0 || out.a >= 360) out.a = 0;
  // The integer quarters can overshoot for a resolution not divisible by 4: with 1027 counts, c =
  // 513 gives −257 · 360 / 1027, about −90.09.
  out.b = std::clamp(out.b, -90.0L, 90.0L);
  return out;
}

std::optional<EncoderCounts> EncoderBox::Query(const SettingsRecord& settings) {
  // Drops the remains of an earlier reply, which would otherwise be taken as the answer to this
  // query.
  link_.FlushInput();
  link_.SendText("Q");
  const auto reply = link_.ReadUntil('\r', 1000);
  if (!reply) return std::nullopt;
  auto counts = ParseEncoderReply(*reply);
  if (!counts) return std::nullopt;
  counts->az = NormaliseCount(counts->az, UsableResolution(settings.AzResolution), settings.AzReverse);
  counts->alt = NormaliseCount(counts->alt, UsableResolution(settings.AltResolution), settings.AltReverse);
  return counts;
}

bool EncoderBox::GuiderSetResolution(std::int32_t azResolution, std::int32_t altResolution) {
  link_.FlushInput();
  const std::string text = "R" + std::to_string(azResolution) + "\t" + std::to_string(altResolution) + "\r";
  for (char c : text) {
    link_.SendText(std::string_view(&c, 1));
    link_.BusyWait(1);
  }
  const auto reply = link_.ReadByte(1000);
  return reply && *reply == 'R';
}

std::string InterfaceResolutionCommand(std::int32_t azResolution, std::int32_t altResolution) {
  char buf[64];
  // The 2048.0 keeps the division real; in integers a resolution above 2048 would give 0. For 8192
  // counts the factor is 0.2500. Neither resolution may be zero.
  std::snprintf(buf, sizeof buf, "Z\t+%.4f\t+%.4f\r", 2048.0 / azResolution, 2048.0 / altResolution);
  return buf;
}

bool EncoderBox::InterfaceSetResolution(std::int32_t azResolution, std::int32_t altResolution) {
  link_.FlushInput();
  link_.SendText(InterfaceResolutionCommand(azResolution, altResolution));
  const auto reply = link_.ReadByte(1000);
  return reply && *reply == '*';
}

std::optional<Equatorial> EncoderBox::SkyCommanderQuery() {
  link_.FlushInput();
  link_.SendText("\r");
  const auto reply = link_.ReadUntil('\0', 1000);
  if (!reply) return std::nullopt;
  return ParseSkyCommanderReply(*reply);
}

bool EncoderBox::RestoreQuery() {
  link_.FlushInput();
  link_.SendText("a");
  const auto reply = link_.ReadByte(1000);
  return reply && *reply == 'Y';
}

void EncoderBox::Send(char c) { link_.SendText(std::string_view(&c, 1)); }

Vector3 DirectionOf(long double aDegrees, long double bDegrees) {
  const long double a = aDegrees / kModelDegreesPerRadian, b = bDegrees / kModelDegreesPerRadian;
  return {std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
}

void AnglesOfVector(const Vector3& v, long double& aDegrees, long double& bDegrees) {
  const long double x = v[0], y = v[1], z = v[2];
  const long double r = std::sqrt(x * x + y * y);
  if (r == 0) bDegrees = z > 0 ? 90 : -90;
  else bDegrees = std::atan(z / r) * kModelDegreesPerRadian;
  // At the pole of the frame the azimuth means nothing; 0 is taken.
  if (x == 0) aDegrees = y > 0 ? 90 : y < 0 ? 270 : 0;
  else if (x > 0) aDegrees = std::atan(y / x) * kModelDegreesPerRadian;
  else aDegrees = std::atan(y / x) * kModelDegreesPerRadian + 180;
  // Angles of the fourth quadrant stay negative, as (1, −1, 0) gives −45, so both model
  // conversions pass the result through Wrap360.
  aDegrees -= std::trunc(aDegrees / 360) * 360;
}

std::optional<Matrix3> Inverse(const Matrix3& m) {
  const long double det = Determinant(m);
  if (det == 0) return std::nullopt;
  Matrix3 inv{};
  // Element (i, j) of the inverse: column i of m replaced by the unit vector e_j.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Matrix3 t = m;
      for (int row = 0; row < 3; ++row) t[row][i] = row == j ? 1 : 0;
      inv[i][j] = Determinant(t) / det;
    }
  return inv;
}

Matrix3 Multiply(const Matrix3& a, const Matrix3& b) {
  Matrix3 p{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) p[i][j] += a[i][k] * b[k][j];
  return p;
}

Vector3 Multiply(const Matrix3& m, const Vector3& v) {
  Vector3 w{};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) w[i] += m[i][k] * v[k];
  return w;
}

long double VectorSeparationDegrees(const Vector3& u, const Vector3& v) {
  const Vector3 c = Cross(u, v);
  const long double s = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  const long double d = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  // atan2 of sine and cosine keeps its precision for small angles, where an arc cosine would lose
  // digits, and does not need unit vectors.
  return std::atan2(s, d) * 180 / 3.14159265358979323846L;
}

void EncoderModel::StartTimeBase(ScopeClock& clock) {
  const UtcReading now = clock.UtcNow();
  const long double dayFraction = (now.hour + now.minute / 60.0L + now.second / 3600.0L) / 24;
  const long double jd =
      JulianDay(CalendarDate{std::int16_t(now.year), std::int16_t(now.month), Float48(now.day + dayFraction)});
  // The steady count is taken off here and added again in TimeBase, so the sum is the present in
  // minutes since the fixed date. UTC is read only at this moment; afterwards the steady count
  // alone carries the time.
  timeBaseEpoch = (jd - 2440000) * 1440 - clock.SteadyMs() / 60000.0L;
}

long double EncoderModel::TimeBase(ScopeClock& clock, bool clockOn) const {
  if (!clockOn) return 0;
  const long double minutes = clock.SteadyMs() / 60000.0L;
  return twoStarMethod ? minutes : timeBaseEpoch + minutes;
}

AxisAngles EncoderModel::Angles(EncoderCounts counts, const SettingsRecord& settings) {
  const AxisAngles a = CountsToAngles(counts, UsableResolution(settings.AzResolution),
                                      UsableResolution(settings.AltResolution), altEncoderZero);
  flipFlag = a.flip;
  return a;
}

Equatorial EncoderModel::OneStarPosition(const AxisAngles& angles, long double t, long double epoch) const {
  Equatorial p;
  p.decDegrees = std::clamp(angles.b + decOffset, -90.0L, 90.0L);
  // A telescope at rest sees right ascension grow as the sky turns: 60 minutes after the sync add
  // 1.002738 hours.
  long double ra = angles.a / 15 + raOffset + (t - syncTime) * kSiderealRate / 60;
  // Takes off whole days in one step, since a restored sync time may lie far back: 50 becomes 2,
  // and −30 becomes −6, which the loop brings to 18.
  ra = (ra / 24 - std::trunc(ra / 24)) * 24;
  while (ra < 0) ra += 24;
  while (ra >= 24) ra -= 24;
  p.raHours = ra;
  return EpochToJ2000(p, epoch);
}

Equatorial EncoderModel::TwoStarPosition(const AxisAngles& angles, long double t, long double epoch) const {
  const Vector3 w = Multiply(scopeToSky, DirectionOf(angles.a, angles.b));
  long double theta = 0, delta = 0;
  AnglesOfVector(w, theta, delta);
  const long double raDegrees = Wrap360(theta + kSiderealRate * t * kDegreesPerMinute);
  Equatorial p{raDegrees / 15, delta};
  // Wrap360 can round up to 360, which would be 24 hours here.
  if (p.raHours >= 24) p.raHours -= 24;
  return EpochToJ2000(p, epoch);
}

AxisAngles EncoderModel::SkyToAngles(long double raDegreesOfDate, long double decDegrees, long double t) const {
  // The reverse of TwoStarPosition: the sky's turning is taken off before the matrix, which holds
  // for time 0.
  const long double theta = raDegreesOfDate - kSiderealRate * t * kDegreesPerMinute;
  const Vector3 w = Multiply(skyToScope, DirectionOf(theta, decDegrees));
  AxisAngles out;
  AnglesOfVector(w, out.a, out.b);
  out.a = Wrap360(out.a);
  return out;
}

void EncoderModel::OneStarSync(const Equatorial& ofDate, const AxisAngles& angles, long double t) {
  syncTime = t;
  // The offset may leave 0..24, as 1 hour at A = 300 gives −19; OneStarPosition wraps the sum.
  raOffset = ofDate.raHours - angles.a / 15;
  decOffset = ofDate.decDegrees - angles.b;
}

std::optional<long double> EncoderModel::BuildTwoStar(const AlignmentStarRecord& first,
                                                      const AlignmentStarRecord& second, long double epoch) {
  Matrix3 cel{}, inst{};
  const AlignmentStarRecord* s[2] = {&first, &second};
  for (int k = 0; k < 2; ++k) {
    const Equatorial ofDate = J2000ToEpoch({s[k]->raHours, s[k]->decDegrees}, epoch);
    const long double theta = 15 * ofDate.raHours - kSiderealRate * s[k]->time * kDegreesPerMinute;
    SetColumn(cel, k, DirectionOf(theta, ofDate.decDegrees));
    SetColumn(inst, k, DirectionOf(s[k]->a, s[k]->b));
  }
  const long double skySeparation = VectorSeparationDegrees(Column(cel, 0), Column(cel, 1));
  if (skySeparation < kMinAlignmentSeparation) return std::nullopt;
  if (!CompleteFrame(cel) || !CompleteFrame(inst)) return std::nullopt;
  const auto celInverse = Inverse(cel);
  if (!celInverse) return std::nullopt;
  // Undoing the sky frame and applying the instrument frame takes each star's sky direction
  // exactly to its measured one. When the two separations differ this is no pure rotation, so the
  // way back needs a true inverse, not the transpose.
  const Matrix3 toScope = Multiply(inst, *celInverse);
  const auto toSky = Inverse(toScope);
  if (!toSky) return std::nullopt;
  celestial = cel;
  instrument = inst;
  skyToScope = toScope;
  scopeToSky = *toSky;
  return std::fabs(skySeparation - VectorSeparationDegrees(Column(inst, 0), Column(inst, 1)));
}

std::string SyncFileText(const EncoderModel& model) {
  char buf[160];
  // The width of 23 pads with blanks on the left, which RealField skips on reading.
  std::snprintf(buf, sizeof buf, "%23.15E\r\n%d\r\n%23.15E\r\n%23.15E\r\n", double(model.syncTime),
                int(model.altEncoderZero), double(model.raOffset), double(model.decOffset));
  return buf;
}

bool ParseSyncFile(std::string_view text, EncoderModel& model) {
  long double values[4];
  for (int i = 0; i < 4; ++i) {
    const auto end = text.find('\n');
    // Each of the four lines must end in a line feed, the last one too; text after them is
    // ignored. The model is written only when all values have passed.
    if (end == std::string_view::npos) return false;
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    const auto v = RealField(line);
    if (!v) return false;
    values[i] = *v;
  }
  // The zero is a count of the axis within one turn, as the alignment stores it.
  if (values[1] != std::trunc(values[1]) || values[1] < 0 || values[1] >= kMaxResolution) return false;
  model.syncTime = values[0];
  model.altEncoderZero = std::int32_t(values[1]);
  model.raOffset = values[2];
  model.decOffset = values[3];
  return true;
}

void ShowEncoderError(MessageSink& messages) { ShowErrorMessages(messages, {274, 285}); }

}  // namespace yot
