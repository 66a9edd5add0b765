// An encoder interface at work: its angles and position, the alignment procedure with its
// dialogs, the syncs, and the Micro-Guider III/BGO's sync file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scope/encoders.h"
#include "text/message_box.h"

namespace yot {

// The answer of the altitude encoder dialog: 0 or 90 degrees, or −1 for "Skip", and the
// method of the button that closed it.
struct AltitudeAnswer {
  int choice = 90;
  bool twoStar = false;
};

// What the alignment asks of the window.
class AlignmentUi {
public:
  virtual ~AlignmentUi() = default;
  // "Align Altitude (Declination) Encoder"; nothing when cancelled.
  virtual std::optional<AltitudeAnswer> AskAltitudeEncoder(int altEncoderChoice) = 0;
  // Centres the chart on a J2000 position and draws it.
  virtual void CentreChartOn(long double raHours, long double decDegrees) = 0;
  // "Align Telescope": point at the star, then Continue (true); closing it cancels.
  virtual bool AskPointAt(std::string_view starName) = 0;
  virtual MessageSink& Messages() = 0;
};

class EncoderUnit {
public:
  // syncFilePath: where the BGO sync file lives (the user's configuration folder).
  EncoderUnit(SerialLink& link, SettingsRecord& settings, EncoderModel& model, std::string syncFilePath)
      : link_(link), box_(link), settings_(settings), model_(model), syncFilePath_(std::move(syncFilePath)) {}

  EncoderBox& Box() { return box_; }
  EncoderModel& Model() { return model_; }
  long double TimeBase() { return model_.TimeBase(link_.Clock(), settings_.ClockOn); }
  long double Epoch() { return PresentEpoch(link_.Clock()); }

  // EncoderAngles: query and convert.
  std::optional<AxisAngles> ReadAngles();
  // EncoderPosition: the model in use applied to angles, J2000.
  Equatorial PositionOf(const AxisAngles& angles) {
    return model_.Position(angles, TimeBase(), Epoch());
  }
  // SkyToAngles of a J2000 position (two-star model).
  AxisAngles TargetAngles(Equatorial j2000);

  // The alignment run when the interface is enabled. Reports its own errors.
  bool Align(AlignmentUi& ui);
  // A sync on a J2000 position: false when the device did not answer (the caller shows
  // the communication error); the two-star rules ask and warn through messages.
  bool Sync(Equatorial j2000, bool resetZero, MessageSink& messages);

  // The restore of the BGO: "a" answered "Y" and a readable sync file.
  bool RestoreSync();
  // Writes the sync file atomically; false when it could not be written.
  bool WriteSyncFile();

private:
  bool OneStarSync(Equatorial j2000, bool resetZero);
  bool TwoStarSync(Equatorial j2000, MessageSink& messages);

  SerialLink& link_;
  EncoderBox box_;
  SettingsRecord& settings_;
  EncoderModel& model_;
  std::string syncFilePath_;
};

// The text of the accept question: "The angular error is:" and the error, two decimals.
std::string AlignmentErrorText(long double errorDegrees);
// The "improperly aligned" warning.
void ShowImproperAlignment(MessageSink& messages);

}  // namespace yot
