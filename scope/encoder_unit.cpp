/*
 * Runs an encoder interface: it queries the box for counts, has the model turn them into axis
 * angles, and gives those angles with a star's position back to the model as an alignment or a
 * sync. Settings, link and model are references shared with the owner. Align settles the method
 * and the altitude zero before it takes a star, because the time base and the angles depend on
 * them. Sync then follows the method held in the model.
 */
#include "scope/encoder_unit.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/file_io.h"
#include "base/messages.h"

namespace yot {

namespace {

// a − b brought into −180..180.
long double AngleDifference(long double a, long double b) {
  // Both angles must lie in 0..360, since a turn is added or taken only once: 350 − 10 gives 340,
  // which becomes −20.
  long double d = a - b;
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

std::string AlignmentErrorText(long double errorDegrees) {
  char buf[32];
  // The degree sign is the single byte B0, as in Latin-1, not UTF-8.
  std::snprintf(buf, sizeof buf, "%.2f\xB0", double(errorDegrees));
  return std::string(Message(312)) + buf;
}

void ShowImproperAlignment(MessageSink& messages) { ShowErrorMessages(messages, {292, 293}); }

std::optional<AxisAngles> EncoderUnit::ReadAngles() {
  const auto counts = box_.Query(settings_);
  if (!counts) return std::nullopt;
  return model_.Angles(*counts, settings_);
}

AxisAngles EncoderUnit::TargetAngles(Equatorial j2000) {
  const Equatorial ofDate = J2000ToEpoch(j2000, Epoch());
  return model_.SkyToAngles(ofDate.raHours * 15, ofDate.decDegrees, TimeBase());
}

bool EncoderUnit::Align(AlignmentUi& ui) {
  // Cleared first, so that each early return below leaves the model unaligned.
  model_.aligned = false;
  const int type = settings_.TelescopeType;
  MessageSink& messages = ui.Messages();
  if (IsGuiderIII(type) && !box_.GuiderSetResolution(UsableResolution(settings_.AzResolution),
                                                     UsableResolution(settings_.AltResolution))) {
    ShowEncoderError(messages);
    return false;
  }
  if (type != TypeGuiderBgo) {
    const auto answer = ui.AskAltitudeEncoder(settings_.AltEncoderChoice);
    if (!answer) return false;
    // The button decides the method, "Skip" or not.
    model_.twoStarMethod = answer->twoStar;
    if (answer->choice >= 0) {
      settings_.AltEncoderChoice = std::int16_t(answer->choice);
      // A zero taken from a failed read would misplace every position: the alignment
      // fails instead of going on.
      const auto counts = box_.Query(settings_);
      if (!counts) {
        ShowEncoderError(messages);
        return false;
      }
      const std::int32_t r = UsableResolution(settings_.AltResolution);
      std::int32_t zero = counts->alt;
      // The zero is the count at which B is 90; from 0 degrees it lies a quarter turn on. With
      // 8192 counts a reading of 7000 gives 9048, less one turn 856, and CountsToAngles then finds
      // B = 0.
      if (answer->choice == 0) zero += r / 4;
      if (zero >= r) zero -= r;
      model_.altEncoderZero = zero;
    }
  }
  if (settings_.TestMode) {
    model_.aligned = true;
    return true;
  }
  const Equatorial star1{settings_.AlignStar1Ra, settings_.AlignStar1Dec};
  ui.CentreChartOn(star1.raHours, star1.decDegrees);
  if (!ui.AskPointAt(settings_.AlignStar1Name.Str())) return false;
  if (!model_.twoStarMethod) {
    if (!OneStarSync(star1, true)) {
      ShowEncoderError(messages);
      return false;
    }
    model_.aligned = true;
    return true;
  }
  AlignmentStarRecord records[2];
  const Equatorial star2{settings_.AlignStar2Ra, settings_.AlignStar2Dec};
  for (int k = 0; k < 2; ++k) {
    const Equatorial star = k == 0 ? star1 : star2;
    if (k == 1) {
      ui.CentreChartOn(star.raHours, star.decDegrees);
      if (!ui.AskPointAt(settings_.AlignStar2Name.Str())) return false;
    }
    const long double t = TimeBase();
    const auto angles = ReadAngles();
    if (!angles) {
      ShowEncoderError(messages);
      return false;
    }
    records[k] = AlignmentStarRecord{star.raHours, star.decDegrees, angles->b, angles->a, t};
  }
  const auto error = model_.BuildTwoStar(records[0], records[1], Epoch());
  if (!error) {
    ShowImproperAlignment(messages);
    return false;
  }
  model_.stars = {records[0], records[1]};
  // BuildTwoStar has already put the new matrices in the model; the answer decides only whether
  // aligned is set.
  const MessageButton accept = ShowMessage(messages, AlignmentErrorText(*error), Message(311),
                                           {MessageIcon::Question, MessageButtons::YesNo});
  if (accept != MessageButton::Yes) return false;
  model_.aligned = true;
  return true;
}

bool EncoderUnit::OneStarSync(Equatorial j2000, bool resetZero) {
  const Equatorial ofDate = J2000ToEpoch(j2000, Epoch());
  if (resetZero) {
    const auto counts = box_.Query(settings_);
    if (!counts) return false;
    const std::int32_t r = UsableResolution(settings_.AltResolution);
    // Counts from the pole to the star: at declination 30 with 8192 counts, 60 · 8192 / 360 rounds
    // to 1365. A zero that far past the present count makes CountsToAngles give about 30.01,
    // without flip.
    const std::int32_t n = std::int32_t(std::lround((90 - ofDate.decDegrees) * r / 360));
    std::int32_t zero = counts->alt + n;
    if (zero >= r) zero -= r;
    if (zero < 0) zero += r;
    model_.altEncoderZero = zero;
  }
  // Read after the zero is set, so that the offsets come from angles counted from the new zero.
  const auto angles = ReadAngles();
  if (!angles) return false;
  model_.OneStarSync(ofDate, *angles, TimeBase());
  // The box is told only once the file is written, so that its kept counts and the file belong to
  // the same sync. A failed write still returns true.
  if (settings_.TelescopeType == TypeGuiderBgo && WriteSyncFile()) box_.Send('A');
  return true;
}

bool EncoderUnit::TwoStarSync(Equatorial j2000, MessageSink& messages) {
  const auto angles = ReadAngles();
  if (!angles) return false;
  const long double t = TimeBase();
  long double dA[2], dB[2];
  for (int i = 0; i < 2; ++i) {
    dA[i] = std::fabs(AngleDifference(angles->a, model_.stars[i].a));
    dB[i] = std::fabs(angles->b - model_.stars[i].b);
  }
  // When the new position is nearer to the second star on both axes, that star gives way and the
  // farther first one is kept, for a wider pair. The second test compares across the axes; when
  // neither holds, the second star is kept.
  const bool keepFirst = (dA[1] < dA[0] && dB[1] < dB[0]) || (dA[1] < dB[0] && dB[1] < dA[0]);
  const int kept = keepFirst ? 0 : 1;
  const long double a = dA[kept], b = dB[kept];
  if (a < 5.0L || b < 5.0L) {
    const MessageButton go = ShowMessage(messages, MessageLines({313, 314}), Message(291),
                                         {MessageIcon::Question, MessageButtons::YesNo});
    // Declining is no failure: true tells the caller that the device answered.
    if (go != MessageButton::Yes) return true;
  }
  if (a >= 1.0L && b >= 1.0L) {
    const AlignmentStarRecord synced{j2000.raHours, j2000.decDegrees, angles->b, angles->a, t};
    // Built into temporaries: a pair that fails keeps the alignment in force.
    if (!model_.BuildTwoStar(synced, model_.stars[kept], Epoch())) ShowImproperAlignment(messages);
  } else {
    ShowMessage(messages, Message(315), Message(291), {MessageIcon::Warning, MessageButtons::Ok});
  }
  return true;
}

bool EncoderUnit::Sync(Equatorial j2000, bool resetZero, MessageSink& messages) {
  return model_.twoStarMethod ? TwoStarSync(j2000, messages) : OneStarSync(j2000, resetZero);
}

bool EncoderUnit::WriteSyncFile() { return WriteFileAtomically(syncFilePath_, SyncFileText(model_)); }

bool EncoderUnit::RestoreSync() {
  if (!box_.RestoreQuery()) return false;
  std::ifstream in(syncFilePath_, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  EncoderModel restored = model_;
  if (!ParseSyncFile(text.str(), restored)) return false;
  // The sync file holds a one-star sync.
  model_.twoStarMethod = false;
  // The stored time counts from the fixed date of the one-star time base, which TimeBase uses once
  // twoStarMethod is false.
  model_.syncTime = restored.syncTime;
  model_.altEncoderZero = restored.altEncoderZero;
  model_.raOffset = restored.raOffset;
  model_.decOffset = restored.decOffset;
  return true;
}

}  // namespace yot
