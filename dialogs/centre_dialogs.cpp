/*
 * Lets the user type a new chart centre, as right ascension and declination or as azimuth and
 * altitude. Each constructor turns the stored centre into two angles and fills the fields through
 * Show, which also remembers the texts. On OK, Edited compares the fields with those texts; only
 * after a change are the angles read, checked, converted to J2000 and stored by SetCentre in the
 * working record. Show must therefore run before Edited can mean anything. Center Scope takes the
 * same route but passes the centre to the telescope.
 */
#include "dialogs/centre_dialogs.h"

#include <algorithm>
#include <cmath>

#include "astro/coordinates.h"
#include "text/angle_fields.h"

namespace yot {

namespace {
constexpr int kEpochGroup = 1;
}  // namespace

// Snaps before cutting: 14650.9999999999 gives 14651, while 14650.7 gives 14650 and -10.7 gives
// -10. A bare trunc would lose a whole unit to binary rounding.
std::int32_t TruncatedUnits(long double product) {
  const long double nearest = std::nearbyint(product);
  if (std::fabs(product - nearest) < 1e-9L) return static_cast<std::int32_t>(nearest);
  return static_cast<std::int32_t>(std::trunc(product));
}

// The offsets are written as numbers and cover the 16 centre bytes, both ends included. They must
// be changed if those fields move in SettingsRecord.
CentreDialog::CentreDialog(std::string resource, std::string caption, const SettingsRecord& settings)
    : SettingsDialog(std::move(resource), std::move(caption), settings, {BytesFromTo(140, 155)}) {}

void CentreDialog::Show(long double first, long double second) {
  const SplitAngleTexts a = SplitAngleFields(first), b = SplitAngleFields(second);
  shown_[0] = a.whole;
  shown_[1] = a.minutes;
  shown_[2] = b.whole;
  shown_[3] = b.minutes;
  // The order of the ids must match the filling of shown_ above and the list in Edited, which
  // pairs them by index.
  const int ids[4] = {kWhole1, kMinutes1, kWhole2, kMinutes2};
  for (int i = 0; i < 4; ++i) ShowText(ids[i], shown_[i]);
}

// Compares texts, not values, so typing 05 over 5 counts as an edit, while retyping the same text
// does not.
bool CentreDialog::Edited() const {
  const int ids[4] = {kWhole1, kMinutes1, kWhole2, kMinutes2};
  for (int i = 0; i < 4; ++i)
    if (Text(ids[i]) != shown_[i]) return true;
  return EpochChanged();
}

// The default Angle, with ok false, reports a field that failed; callers then refuse on
// FocusField(), as either of the two fields may be the bad one.
CentreDialog::Angle CentreDialog::ReadAngle(int wholeField, int minutesField, long double wholeMin,
                                            long double wholeMax) {
  const auto whole = ReadNumberField(wholeField, NumberKind::Real, wholeMin, wholeMax);
  if (!whole) return {};
  const auto minutes = ReadNumberField(minutesField, NumberKind::Real, 0, 59.9L);
  if (!minutes) return {};
  // The sign comes from the text because a whole part of -0 compares equal to zero: for -0 degrees
  // 30 minutes the number alone could not show that the angle is south or below the horizon.
  const bool minus = Text(wholeField).find('-') != std::string::npos;
  return {true, JoinAngleFields(*whole, minus, *minutes)};
}

void CentreDialog::SetCentre(long double raHours, long double decDegrees) {
  // Right ascension wraps while declination below is clamped at the poles. The remainder keeps the
  // sign of a negative product, so -10 needs the full turn added and becomes kFullTurn - 10; a
  // product of exactly kFullTurn becomes 0.
  std::int32_t ra = TruncatedUnits(raHours * SkyRa::kPerHour) % SkyRa::kFullTurn;
  if (ra < 0) ra += SkyRa::kFullTurn;
  Work().CentreRa = static_cast<std::uint16_t>(ra);
  Work().CentreDec = static_cast<std::int16_t>(
      std::clamp<std::int32_t>(TruncatedUnits(decDegrees * SkyDec::kPerDegree), -SkyDec::kPole, SkyDec::kPole));
}

// --- CENTERONRADEC ----------------------------------------------------------------

CentreRaDecDialog::CentreRaDecDialog(const SettingsRecord& settings,
                                     std::function<void(long double, long double)> centreScope)
    : CentreDialog("CENTERONRADEC", "Center on RA/Dec", settings), centreScope_(std::move(centreScope)) {
  AddEdit(kWhole1, "hrs", "Right Ascension");
  AddEdit(kMinutes1, "min", "Right Ascension");
  AddEdit(kWhole2, "deg", "Declination");
  AddEdit(kMinutes2, "min", "Declination");
  AddRadio(kEpoch2000, "2000.0", kEpochGroup, "Epoch");
  AddRadio(kEpoch1950, "1950.0", kEpochGroup, "Epoch");
  AddButton(kCentreScope, "Center Scope");
  Show(Work().CentreRa / static_cast<long double>(SkyRa::kPerHour),
       Work().CentreDec / static_cast<long double>(SkyDec::kPerDegree));
  // The stored centre is J2000, so this radio matches the numbers shown. It must be set here,
  // since EpochChanged takes any other state for an edit.
  SetChecked(kEpoch2000, true);
  At(kCentreScope).enabled = static_cast<bool>(centreScope_);
}

OkResult CentreRaDecDialog::Read() {
  const Angle ra = ReadAngle(kWhole1, kMinutes1, 0, 23);
  if (!ra.ok) return Refused(FocusField());
  // The whole field accepts decimals, so its own range is not enough: 23.5 hours and 59.9 minutes
  // pass one by one but join to about 24.498. The negated form also refuses a NaN.
  if (!(ra.value >= 0 && ra.value < 24)) return RefuseOn(kWhole1);
  const Angle dec = ReadAngle(kWhole2, kMinutes2, -90, 90);
  if (!dec.ok) return Refused(FocusField());
  if (!(dec.value >= -90 && dec.value <= 90)) return RefuseOn(kWhole2);
  long double raHours = ra.value, decDegrees = dec.value;
  // Must come before SetCentre, which stores J2000. Choosing 1950.0 without touching the fields
  // therefore reinterprets the numbers shown and moves the centre.
  if (Checked(kEpoch1950)) Precess(raHours, decDegrees, 1950.0L, 2000.0L);
  SetCentre(raHours, decDegrees);
  return Accepted();
}

OkResult CentreRaDecDialog::DoOk() {
  if (!Edited()) return Accepted();
  return Read();
}

void CentreRaDecDialog::OnPress(int id) {
  if (id != kCentreScope || !centreScope_) return;
  // An edited position must pass the same checks as for OK; a refusal leaves the dialog open and
  // sends nothing. Without an edit the stored centre is sent.
  if (Edited() && !Read()) return;
  centreScope_(Work().CentreRa / static_cast<long double>(SkyRa::kPerHour),
               Work().CentreDec / static_cast<long double>(SkyDec::kPerDegree));
  // The dialog closes; the command leaves the chart centre as it was.
  sentToScope_ = true;
  // Called after sentToScope_ is set, so the flag already holds when the dialog ends.
  EndWithOk();
}

// --- CENTERONALTAZ ----------------------------------------------------------------

CentreAzAltDialog::CentreAzAltDialog(const SettingsRecord& settings, const DateTime& chartUt)
    : CentreDialog("CENTERONALTAZ", "Center on Az/Alt", settings), chartUt_(chartUt) {
  AddEdit(kWhole1, "degrees", "Azimuth");
  AddEdit(kMinutes1, "minutes", "Azimuth");
  AddEdit(kWhole2, "degrees", "Altitude");
  AddEdit(kMinutes2, "minutes", "Altitude");
  const SettingsRecord& w = Work();
  // Uses the same instant, site and switches as the way back in DoOk. If the two differed, an
  // edited place would land away from what the fields meant.
  const HorizontalPlace place =
      EquatorialToHorizontal(w.CentreRa / static_cast<long double>(SkyRa::kPerHour),
                             w.CentreDec / static_cast<long double>(SkyDec::kPerDegree), chartUt_,
                             w.Latitude, w.Longitude, SwitchesOf(w));
  Show(place.AzimuthDegrees, place.AltitudeDegrees);
}

OkResult CentreAzAltDialog::DoOk() {
  if (!Edited()) return Accepted();
  const Angle az = ReadAngle(kWhole1, kMinutes1, 0, 359);
  if (!az.ok) return Refused(FocusField());
  // Catches a decimal whole part that passes alone: 359 degrees 59.9 minutes is accepted, but
  // 359.5 with 59.9 joins to about 360.498 and is refused.
  if (!(az.value >= 0 && az.value < 360)) return RefuseOn(kWhole1);
  const Angle alt = ReadAngle(kWhole2, kMinutes2, -90, 90);
  if (!alt.ok) return Refused(FocusField());
  if (!(alt.value >= -90 && alt.value <= 90)) return RefuseOn(kWhole2);
  const SettingsRecord& w = Work();
  const EquatorialPlace place =
      HorizontalToEquatorial(az.value, alt.value, chartUt_, w.Latitude, w.Longitude, SwitchesOf(w));
  SetCentre(place.RaHours, place.DecDegrees);
  return Accepted();
}

}  // namespace yot
