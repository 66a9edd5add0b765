// The telescope's small tool windows: Scope Coordinates, the two control pads and the two
// Center Scope windows. Each shows what the telescope unit decides and hands the user's
// presses to it; closing one tells the unit.
#pragma once

#include <QLabel>
#include <QWidget>

#include <array>
#include <functional>

#include "scope/telescope_unit.h"

class QAbstractButton;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace yot::qt {

// A tool window that stays over the main window and tells when the user closed it.
class ScopeToolWindow : public QWidget {
  Q_OBJECT

public:
  explicit ScopeToolWindow(QWidget* parent);
  // Closing by the program does not count as the user's.
  void CloseByProgram();
  std::function<void()> onClosedByUser;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  bool byProgram_ = false;
};

// "Scope Coordinates": two lines.
class ScopeCoordinatesWindow : public ScopeToolWindow {
  Q_OBJECT

public:
  explicit ScopeCoordinatesWindow(QWidget* parent);
  void SetLines(const QString& first, const QString& second);
  QString Line(int i) const { return lines_[i]->text(); }

private:
  std::array<QLabel*, 2> lines_{};
};

// LX200_CONTROL "Telescope Control" and BGO_CONTROL: direction buttons "north", "south",
// "east", "west"; rates "rateSlew".."rateGuide" (LX200) or "rate30x", "rate5x"; focus
// "focusSlow", "focusFast" (LX200) or the "focus" check box; the "pulse" check box.
class ControlPadWindow : public ScopeToolWindow {
  Q_OBJECT

public:
  ControlPadWindow(ControlPad& pad, QWidget* parent);
  // Shows the pad's captions and choices again.
  void Refresh();

private:
  ControlPad& pad_;
  std::array<QPushButton*, 4> directions_{};
  std::vector<QRadioButton*> rates_;
  std::vector<QRadioButton*> focus_;
  QCheckBox* focusCheck_ = nullptr;
  QCheckBox* pulse_ = nullptr;
};

// CENTER_SCOPE and BGOCENTERSCOPE "Center Scope": the remaining offsets ("axis1",
// "axis2"), the BGO's motor minutes ("minutes1", "minutes2"), the "*" and "OK" buttons.
class CentreScopeWindow : public ScopeToolWindow {
  Q_OBJECT

public:
  CentreScopeWindow(bool bgo, QWidget* parent);
  void Show(const CentreDisplay& display);
  std::function<void()> onStar;
  QString Text(const char* name) const;

private:
  std::array<QLabel*, 2> axes_{};
  std::array<QLabel*, 2> minutes_{};
};

}  // namespace yot::qt
