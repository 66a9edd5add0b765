// The two centring dialogs, "CENTERONRADEC" and "CENTERONALTAZ", on the 16 bytes of
// CentreRa, CentreDec, CentreAlt and CentreAz. Each angle is shown in a whole-part and a
// minutes field (text/angle_fields.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "astro/apparent.h"
#include "dialogs/settings_dialog.h"

namespace yot {

// A product of an angle and its units per hour or degree, cut toward zero. A product
// within 1e-9 of a whole unit is that unit: 5 h 22.0 min is 14651 units although the
// binary product falls just below it.
std::int32_t TruncatedUnits(long double product);

// What the two dialogs share: the four fields and the rule that OK without an edit keeps
// the stored centre (the fields show a tenth of a minute, finer than the chart units of
// the centre, so reading them back would move it).
class CentreDialog : public SettingsDialog {
public:
  static constexpr int kWhole1 = 3, kMinutes1 = 4, kWhole2 = 6, kMinutes2 = 7;
  // True when a field or the epoch was changed since the dialog was filled.
  bool Edited() const;

protected:
  CentreDialog(std::string resource, std::string caption, const SettingsRecord& settings);
  // Fills the two angles and remembers what was shown.
  void Show(long double first, long double second);
  // The centre from a right ascension (hours) and declination (degrees), truncated.
  void SetCentre(long double raHours, long double decDegrees);
  // Reads a whole-part field and its minutes field; the sign rule for a signed angle.
  struct Angle {
    bool ok = false;
    long double value = 0;
  };
  Angle ReadAngle(int wholeField, int minutesField, long double wholeMin, long double wholeMax);

  // A refusal of a combined check, which falls on the whole-part field.
  OkResult RefuseOn(int id) {
    Refuse(id);
    return Refused(id);
  }

  std::string shown_[4];
  virtual bool EpochChanged() const { return false; }
};

// "CENTERONRADEC": right ascension in edits 3 ("hrs") and 4 ("min"), declination in 6
// ("deg") and 7 ("min"), the epoch radios 16 "2000.0" and 17 "1950.0", and button 14
// "Center Scope", enabled only when centreScope is given (the telescope is on).
class CentreRaDecDialog : public CentreDialog {
public:
  static constexpr int kEpoch2000 = 16, kEpoch1950 = 17, kCentreScope = 14;
  // centreScope: sends a position (RA hours, Dec degrees of the equinox J2000.0) to the
  // telescope; empty while the telescope interface is off.
  CentreRaDecDialog(const SettingsRecord& settings,
                    std::function<void(long double raHours, long double decDegrees)> centreScope = {});
  // True when the dialog ended through "Center Scope": the chart centre stays.
  bool SentToScope() const { return sentToScope_; }

protected:
  OkResult DoOk() override;
  void OnPress(int id) override;
  bool EpochChanged() const override { return !Checked(kEpoch2000); }

private:
  OkResult Read();
  std::function<void(long double, long double)> centreScope_;
  bool sentToScope_ = false;
};

// "CENTERONALTAZ": azimuth in edits 3 ("degrees") and 4 ("minutes"), altitude in 6 and 7,
// of the centre at the chart instant chartUt (UT) and the site of the settings.
class CentreAzAltDialog : public CentreDialog {
public:
  CentreAzAltDialog(const SettingsRecord& settings, const DateTime& chartUt);

protected:
  OkResult DoOk() override;

private:
  DateTime chartUt_;
};

}  // namespace yot
