// The dialogs that decide what the chart shows, each a model over its working copy:
// field size, deep-sky options, lines and points, labels, planets, magnitude limits,
// sky colours, telescope fields of view and the printed chart's setup. Controls carry
// the ids of the dialog resources; the constructor fills them from the settings, Ok()
// reads them back in the dialog's order, Store() copies the edited bytes back.
#pragma once

#include <array>

#include "dialogs/settings_dialog.h"

namespace yot {

// "FIELDSIZE": edit 3 holds FieldSize with one decimal, 0.5 to 180 degrees.
class FieldSizeDialog : public SettingsDialog {
public:
  static constexpr int kFieldSizeEdit = 3;
  static constexpr int kRangeLabel = 5;
  explicit FieldSizeDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;
};

// "DEEPSKY": check boxes 3..13 show the eleven deep-sky option bytes in order.
class DeepSkyDialog : public SettingsDialog {
public:
  static constexpr int kFirstCheck = 3;
  static constexpr int kOptionCount = 11;
  explicit DeepSkyDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;
};

// "LINESPOINTS": check boxes 3..8 show the line and point switches (offsets 168..173).
class LinesPointsDialog : public SettingsDialog {
public:
  static constexpr int kFirstCheck = 3;
  static constexpr int kSwitchCount = 6;
  explicit LinesPointsDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;
};

// "LABELS": the label option bytes, and three limits read in the order 18, 25, 36.
class LabelsDialog : public SettingsDialog {
public:
  static constexpr int kStarLimitEdit = 18;
  static constexpr int kDeepSkyLimitEdit = 25;
  static constexpr int kMaxFieldEdit = 36;
  // The control of each LabelOptions byte, in record order.
  static const std::array<int, 26>& OptionControls();
  explicit LabelsDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;
};

// "PLANETS": shown flags in check boxes 3..10, label flags in 14..21; buttons All On
// (11), All Off (12) and Naked Eye (13) set the shown flags of the working copy and
// reload all sixteen boxes from it.
class PlanetsDialog : public SettingsDialog {
public:
  static constexpr int kFirstShown = 3;
  static constexpr int kFirstLabelled = 14;
  static constexpr int kAllOn = 11;
  static constexpr int kAllOff = 12;
  static constexpr int kNakedEye = 13;
  explicit PlanetsDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;
  void OnPress(int id) override;

private:
  void LoadBoxes();
};

// "OBJECTMAGNITUDELIMIT": two scroll bars of magnitudes × 10. The star bar edits the
// Guide Star Catalog limit when the last chart showed its stars, else the star limit.
class MagnitudeLimitsDialog : public SettingsDialog {
public:
  static constexpr int kStarBar = 3;
  static constexpr int kDeepSkyBar = 4;
  static constexpr int kStarText = 5;
  static constexpr int kDeepSkyText = 6;
  static constexpr int kAutoLimit = 7;
  static constexpr int kNormal = 8;  // 9 Brighter, 10 Brightest
  MagnitudeLimitsDialog(const SettingsRecord& settings, bool chartShowsGsc);
  bool EditsGscLimit() const { return gsc_; }

protected:
  OkResult DoOk() override;
  void OnScroll(int id) override;

private:
  void ShowPositions();
  bool gsc_;
};

// "SETCOLORS": the colour scheme and the 26 chart colours. The combo box chooses the
// element, three bars its red, green and blue; the sample shows the bars' colour.
class SetColoursDialog : public SettingsDialog {
public:
  static constexpr int kElementCombo = 100;
  static constexpr int kRedBar = 101;
  static constexpr int kGreenBar = 102;
  static constexpr int kBlueBar = 103;
  static constexpr int kRedText = 111;
  static constexpr int kSample = 200;
  explicit SetColoursDialog(const SettingsRecord& settings);
  int CurrentElement() const { return current_; }
  // The colour of the three bars.
  std::uint32_t BarColour() const;
  // The radio of a scheme code 0..4, and back.
  static int SchemeRadio(int scheme);

protected:
  OkResult DoOk() override;
  void OnScroll(int id) override;
  void OnSelect(int id) override;

private:
  void ShowElement();
  int current_ = 0;
  bool shown_ = false;  // an element is on the bars
};

// "SETFOV": the three telescope fields of view, 0.05 to 10 degrees with 3 decimals.
class FieldsOfViewDialog : public SettingsDialog {
public:
  explicit FieldsOfViewDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;
};

// "CHARTSETUP": the printed chart's title, boxes, borders, scale and legend notes.
class ChartSetupDialog : public SettingsDialog {
public:
  static constexpr int kTitleEdit = 11;
  static constexpr int kFirstNote = 14;
  explicit ChartSetupDialog(const SettingsRecord& settings);

protected:
  OkResult DoOk() override;
};

}  // namespace yot
