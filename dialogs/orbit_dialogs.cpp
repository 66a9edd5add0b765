/*
 * Edits one orbit slot on the dialog's own copy, slot_. The constructor shows the slot, and the
 * kind radios write slot_.Kind at once, so that ShowKind and DoOk both follow the current kind
 * through Asteroid(). DoOk reads the numbers in a fixed order, stops at the first refused field,
 * and stores them only when all have passed. The caller takes the result from Slot() after OK.
 */
#include "dialogs/orbit_dialogs.h"

#include <cmath>

#include "base/messages.h"

namespace yot {

namespace {

std::string Msg(int id) { return std::string(Message(id)); }
constexpr int kKindGroup = 1;
constexpr int kEquinoxGroup = 2;
constexpr std::size_t kNameLength = 39;

}  // namespace

DefineOrbitDialog::DefineOrbitDialog(const OrbitElements& slot)
    : DialogModel("DEFINEORBIT", "Define Orbit"), slot_(slot) {
  AddRadio(kComet, "Comet", kKindGroup, "Orbit Type:");
  AddRadio(kAsteroid, "Asteroid", kKindGroup, "Orbit Type:");
  AddCheck(kEnabled, "Enable Orbit");
  AddLabel(kNameLabel, {});
  AddEdit(kName, {}, {}, kNameLength);
  AddLabel(kDateLabel, {});
  AddEdit(kYear, "Year:");
  AddEdit(kMonth, "Month:");
  AddEdit(kDay, "Date:");
  AddEdit(kMeanAnomaly, "Mean Anomaly (M):");
  AddLabel(kQLabel, {});
  AddEdit(kQ, {});
  AddEdit(kEccentricity, "Eccentricity (e):");
  AddEdit(kPerihelion, "Argument of Perihelion (w):");
  AddEdit(kNode, "Long. of Asc. Node (omega):");
  AddEdit(kInclination, "Inclination of Orbit (i):");
  AddRadio(kJ2000, "J2000.0", kEquinoxGroup, "Epoch of Elements:");
  AddRadio(kB1950, "B1950.0", kEquinoxGroup, "Epoch of Elements:");
  AddEdit(kMagH, "H:", "Magnitude Constants:");
  AddEdit(kMagG, "G:", "Magnitude Constants:");

  SetChecked(Asteroid() ? kAsteroid : kComet, true);
  ShowCheck(kEnabled, slot_.Enabled);
  ShowText(kName, slot_.Name.Str());
  ShowReal(kYear, slot_.Year, 5);
  ShowWhole(kMonth, slot_.Month);
  ShowReal(kDay, slot_.Day, 4);
  ShowReal(kQ, slot_.Q, 5);
  ShowReal(kEccentricity, slot_.Eccentricity, 7);
  ShowReal(kPerihelion, slot_.Perihelion, 5);
  ShowReal(kNode, slot_.Node, 5);
  ShowReal(kInclination, slot_.Inclination, 5);
  // An equinox value other than B1950 is shown as J2000.
  SetChecked(slot_.Equinox == static_cast<Byte>(OrbitEquinox::B1950) ? kB1950 : kJ2000, true);
  ShowReal(kMagH, slot_.MagH, 2);
  ShowReal(kMagG, slot_.MagG, 2);
  ShowKind();
}

// Switches the labels and the mean anomaly field to the current kind. For a comet the field shows
// message 257 and is disabled; slot_.MeanAnomaly is untouched, so going back to asteroid shows the
// stored value again, not a number typed since.
void DefineOrbitDialog::ShowKind() {
  const bool asteroid = Asteroid();
  SetText(kNameLabel, Msg(asteroid ? 261 : 260));
  SetText(kDateLabel, Msg(asteroid ? 255 : 256));
  SetText(kQLabel, Msg(asteroid ? 259 : 258));
  if (asteroid) ShowReal(kMeanAnomaly, slot_.MeanAnomaly, 5);
  else SetText(kMeanAnomaly, Msg(257));
  At(kMeanAnomaly).enabled = asteroid;
}

void DefineOrbitDialog::OnCheck(int id) {
  if (id != kComet && id != kAsteroid) return;
  // The kind must be stored before ShowKind, which reads it from slot_.
  slot_.Kind = static_cast<Byte>(Checked(kAsteroid) ? OrbitKind::Asteroid : OrbitKind::Comet);
  ShowKind();
}

OkResult DefineOrbitDialog::DoOk() {
  // These three are stored before the number checks, so they stay in slot_ even when a number is
  // refused afterwards.
  slot_.Enabled = Checked(kEnabled);
  slot_.Equinox = static_cast<Byte>(Checked(kB1950) ? OrbitEquinox::B1950 : OrbitEquinox::J2000);
  slot_.Name.AssignClean(ReadTextField(kName, kNameLength));

  auto real = [this](int id, long double low, long double high) { return ReadNumberField(id, NumberKind::Real, low, high); };
  // An angle of the turn: 360 itself is 0 and the orbit file refuses it, so it is
  // refused here too, on its own field.
  auto turn = [this, &real](int id) -> std::optional<long double> {
    const auto v = real(id, 0, 360);
    // The reader accepts both ends of its range, so 360 gets through it and is caught here;
    // 359.99999 passes.
    if (v && *v >= 360) {
      Refuse(id);
      return std::nullopt;
    }
    return v;
  };
  const auto year = real(kYear, -4713, 9999);
  if (!year) return Refused(kYear);
  const auto month = real(kMonth, 0, 12);
  if (!month) return Refused(kMonth);
  const auto day = real(kDay, 1, 32);
  if (!day) return Refused(kDay);
  std::optional<long double> meanAnomaly;
  // For a comet the field holds message text instead of an entry, so it is not read and the slot
  // keeps its earlier mean anomaly.
  if (Asteroid()) {
    meanAnomaly = turn(kMeanAnomaly);
    if (!meanAnomaly) return Refused(kMeanAnomaly);
  }
  const auto q = real(kQ, 0.001L, 1000);
  if (!q) return Refused(kQ);
  const auto e = real(kEccentricity, 0, 2);
  if (!e) return Refused(kEccentricity);
  const auto perihelion = turn(kPerihelion);
  if (!perihelion) return Refused(kPerihelion);
  const auto node = turn(kNode);
  if (!node) return Refused(kNode);
  const auto inclination = real(kInclination, -90, 180);
  if (!inclination) return Refused(kInclination);
  const auto magH = real(kMagH, -50, 50);
  if (!magH) return Refused(kMagH);
  const auto magG = real(kMagG, -50, 50);
  if (!magG) return Refused(kMagG);

  // The numbers are stored together after the last check, so a refusal cannot leave a mix of old
  // and new elements.
  slot_.Year = *year;
  // The month is read as a real and rounded to a whole number: 6.4 becomes 6, 6.6 becomes 7.
  slot_.Month = static_cast<std::int16_t>(std::nearbyint(*month));
  slot_.Day = *day;
  if (meanAnomaly) slot_.MeanAnomaly = *meanAnomaly;
  slot_.Q = *q;
  slot_.Eccentricity = *e;
  slot_.Perihelion = *perihelion;
  slot_.Node = *node;
  slot_.Inclination = *inclination;
  slot_.MagH = *magH;
  slot_.MagG = *magG;
  return Accepted();
}

}  // namespace yot
