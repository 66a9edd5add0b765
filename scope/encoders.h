// The encoder interfaces: digital setting circles that report raw counts, the Sky
// Commander and the Micro-Guider III's motor and sync commands; counts turned into axis
// angles; and the one-star and two-star models that turn axis angles into the sky and
// back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scope/lx200.h"
#include "scope/serial_link.h"
#include "settings/settings_record.h"

namespace yot {

// The interface types of TelescopeType.
enum ScopeType : int {
  TypeLx200 = 0,
  TypeMicroGuider12 = 1,
  TypeMicroGuider3 = 2,
  TypeGuiderBgo = 3,
  TypeGuiderDev = 4,
  TypeSgtMax = 5,
  TypeNgcMax = 6,
  TypeSkyCommander = 7,
  TypeMagellan1 = 8,
  TypeMagellan2 = 9,
};
constexpr int kScopeTypeCount = 10;
// The types that report raw encoder counts.
inline bool IsCountType(int type) { return (type >= 1 && type <= 3) || type == 5 || type == 6; }
// The Micro-Guider III family (resolution command, guider sound).
inline bool IsGuiderIII(int type) { return type >= 2 && type <= 4; }

// Counts per turn as the dialog accepts them.
constexpr std::int32_t kMinResolution = 1024;
constexpr std::int32_t kMaxResolution = 65535;
constexpr std::int32_t kDefaultResolution = 32768;
// A resolution read from a configuration file is used only inside the dialog's range; any
// other value (0 would divide by zero) is taken as the default.
std::int32_t UsableResolution(std::int32_t resolution);

struct EncoderCounts {
  std::int32_t az = 0;
  std::int32_t alt = 0;
};

// The "Q" reply, 14 characters with its carriage return: sign and five digits of each
// count around a separator.
std::optional<EncoderCounts> ParseEncoderReply(std::string_view reply);
// A raw count brought into 0..R−1: devices of at most 32768 counts report counts centred
// on zero; then clamped, then reversed when asked.
std::int32_t NormaliseCount(std::int32_t raw, std::int32_t resolution, bool reverse);

// The Sky Commander reply, 16 characters with its terminating 0: right ascension (hours)
// and declination (degrees) of date.
std::optional<Equatorial> ParseSkyCommanderReply(std::string_view reply);

// Axis angles: A 0 ≤ A < 360 (azimuth or right-ascension axis), B −90..90.
struct AxisAngles {
  long double a = 0;
  long double b = 0;
  bool flip = false;  // the first half turn past the zero: the pad swaps north and south
};
AxisAngles CountsToAngles(EncoderCounts counts, std::int32_t azResolution, std::int32_t altResolution,
                          std::int32_t altEncoderZero);

// The device exchanges. Every query flushes the input first.
class EncoderBox {
public:
  explicit EncoderBox(SerialLink& link) : link_(link) {}
  SerialLink& Link() { return link_; }
  // "Q": the counts normalised with the settings' resolutions and reverse flags.
  std::optional<EncoderCounts> Query(const SettingsRecord& settings);
  // "R", the resolutions, a carriage return, one character at a time; the reply "R".
  bool GuiderSetResolution(std::int32_t azResolution, std::int32_t altResolution);
  // "Z", the scale factors 2048/R with four decimals; the reply "*".
  bool InterfaceSetResolution(std::int32_t azResolution, std::int32_t altResolution);
  // A carriage return; the reply up to its 0 byte.
  std::optional<Equatorial> SkyCommanderQuery();
  // "a": true when the device answers "Y" (it kept its counts since the last "A").
  bool RestoreQuery();
  // One character without reply: "A" aligned notice, "B"/"b" guider sound, motors.
  void Send(char c);

private:
  SerialLink& link_;
};

// The "Z" command's text ("Z\t+2.0480\t+2.0480\r" for 1000 counts on both axes).
std::string InterfaceResolutionCommand(std::int32_t azResolution, std::int32_t altResolution);

using Vector3 = std::array<long double, 3>;
using Matrix3 = std::array<std::array<long double, 3>, 3>;  // [row][column]

// Degrees per radian as the models use it on both sides of every conversion.
constexpr long double kModelDegreesPerRadian = 57.2958L;
// Sidereal days per solar day, and the sky's turning in degrees per minute.
constexpr long double kSiderealRate = 1.002738L;
constexpr long double kDegreesPerMinute = 0.25L;
// Two alignment stars closer than this are refused: a near-parallel pair leaves the
// model's third axis to rounding.
constexpr long double kMinAlignmentSeparation = 10.0L;

Vector3 DirectionOf(long double aDegrees, long double bDegrees);
// Angles (degrees) of a vector; A in (−360, 360) as the division leaves it.
void AnglesOfVector(const Vector3& v, long double& aDegrees, long double& bDegrees);
// Cramer's rule; nothing when the determinant is zero.
std::optional<Matrix3> Inverse(const Matrix3& m);
Matrix3 Multiply(const Matrix3& a, const Matrix3& b);
Vector3 Multiply(const Matrix3& m, const Vector3& v);
long double VectorSeparationDegrees(const Vector3& u, const Vector3& v);

struct AlignmentStarRecord {
  long double raHours = 0;    // J2000
  long double decDegrees = 0; // J2000
  long double b = 0;          // axis angles, degrees
  long double a = 0;
  long double time = 0;       // minutes on the time base
};

// The alignment and the models. Positions handed in and out are J2000; the models work
// in the equinox of the present (the clock's), where the telescope points.
class EncoderModel {
public:
  bool aligned = false;
  bool twoStarMethod = false;
  std::int32_t altEncoderZero = 0;
  // One-star sync.
  long double syncTime = 0;   // minutes on the time base
  long double raOffset = 0;   // hours
  long double decOffset = 0;  // degrees
  std::array<AlignmentStarRecord, 2> stars{};
  Matrix3 celestial{}, instrument{}, skyToScope{}, scopeToSky{};
  bool flipFlag = false;
  long double timeBaseEpoch = 0;  // minutes

  // Sets the one-star time base's origin from the clock: minutes since JD 2440000.
  void StartTimeBase(ScopeClock& clock);
  // Minutes on the time base: 0 with the clock off; the monotonic count in two-star
  // mode; in one-star mode counted from a fixed date, so that a sync file outlives a run.
  long double TimeBase(ScopeClock& clock, bool clockOn) const;

  // The encoder angles of the counts; sets flipFlag.
  AxisAngles Angles(EncoderCounts counts, const SettingsRecord& settings);

  // The sky position (J2000) of axis angles at time t.
  Equatorial OneStarPosition(const AxisAngles& angles, long double t, long double epoch) const;
  Equatorial TwoStarPosition(const AxisAngles& angles, long double t, long double epoch) const;
  Equatorial Position(const AxisAngles& angles, long double t, long double epoch) const {
    return twoStarMethod ? TwoStarPosition(angles, t, epoch) : OneStarPosition(angles, t, epoch);
  }
  // Axis angles of a position of date (right ascension in degrees) at time t.
  AxisAngles SkyToAngles(long double raDegreesOfDate, long double decDegrees, long double t) const;

  // The one-star sync on a position of date: offsets from the angles.
  void OneStarSync(const Equatorial& ofDate, const AxisAngles& angles, long double t);

  // The two-star matrices from two stars (J2000 positions, angles, times). Built into
  // temporaries and kept only on success: a failed rebuild leaves the alignment as it
  // was. Fails for a pair less than 10° apart, or a singular matrix. On success the
  // angular error of the accept question is returned: the time-corrected sky columns
  // against the instrument columns.
  std::optional<long double> BuildTwoStar(const AlignmentStarRecord& first, const AlignmentStarRecord& second,
                                          long double epoch);
};

// The sync file: four lines ended by CR LF (sync time, zero count, right ascension and
// declination offsets).
std::string SyncFileText(const EncoderModel& model);
bool ParseSyncFile(std::string_view text, EncoderModel& model);
constexpr std::string_view kSyncFileName = "BGOSYNC.YOT";

// The encoder communication error, caption "YOT Error".
void ShowEncoderError(MessageSink& messages);

}  // namespace yot
