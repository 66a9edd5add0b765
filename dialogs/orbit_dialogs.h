// "DEFINEORBIT": one orbit slot of the table on a copy of its 107 bytes. The labels 20,
// 21 and 25 and edit 39 follow the kind radios 36 "Comet" and 37 "Asteroid".
#pragma once

#include "dialogs/dialog.h"
#include "settings/settings_record.h"

namespace yot {

class DefineOrbitDialog : public DialogModel {
public:
  static constexpr int kEnabled = 3, kName = 4, kYear = 5, kMonth = 6, kDay = 7;
  static constexpr int kQ = 8, kEccentricity = 9, kPerihelion = 10, kNode = 11, kInclination = 12;
  static constexpr int kJ2000 = 13, kB1950 = 14, kMagH = 17, kMagG = 18;
  static constexpr int kNameLabel = 20, kDateLabel = 21, kQLabel = 25;
  static constexpr int kComet = 36, kAsteroid = 37, kMeanAnomaly = 39;

  explicit DefineOrbitDialog(const OrbitElements& slot);
  // After OK: the edited slot.
  const OrbitElements& Slot() const { return slot_; }

protected:
  OkResult DoOk() override;
  void OnCheck(int id) override;

private:
  void ShowKind();
  bool Asteroid() const { return slot_.Kind == static_cast<Byte>(OrbitKind::Asteroid); }

  OrbitElements slot_;
};

}  // namespace yot
