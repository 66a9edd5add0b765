// The Qt view of a dialog model (dialogs/dialog.h): it builds the widgets from the
// model's controls, names each after its kind and id ("edit3", "check12"), lays them out
// by the dialog's layout table (dialog_layouts.cpp) and mirrors the model: every user
// action goes to the model, and after it every widget shows the model's state again.
// Modal, centred on the screen; Escape, Cancel and the close button reject; OK is the
// default button and asks the model, which may refuse: then the beep sounds, the field's
// text is selected, it takes the focus and the dialog stays open.
//
// Showing a dialog from a command:
//   FieldSizeDialog model(settings);
//   if (qt::RunDialog(model, window)) { TakeUndoSnapshot(); model.Store(settings); ... }
// or through a QtDialogRunner where the command code takes a DialogRunner.
// A new dialog needs no view code of its own: add its model, and where the default
// layout (groups stacked, one control a row) does not suit it, a row in dialog_layouts.cpp.
#pragma once

#include <QDialog>
#include <QHash>

#include "dialogs/dialog.h"

class QPushButton;

namespace yot::qt {

// Where a section (the controls of one group box, or those outside any box: group "")
// sits in the dialog's grid, and in how many columns its controls flow.
struct SectionPlacement {
  const char* group;
  int row = 0;
  int column = 0;
  int rowSpan = 1;
  int columnSpan = 1;
  int columns = 1;
};
struct DialogLayout {
  const char* resource;
  std::vector<SectionPlacement> sections;
  bool buttonsAtSide = false;  // OK and Cancel in a column at the right, not a row below
};
// The layout of a dialog by resource name; nullptr: the default layout.
const DialogLayout* FindDialogLayout(std::string_view resource);

class DialogView : public QDialog {
  Q_OBJECT

public:
  explicit DialogView(DialogModel& model, QWidget* parent = nullptr);
  ~DialogView() override;

  DialogModel& Model() { return model_; }
  // The widget of a control id (OK is 1, Cancel 2); nullptr when there is none.
  QWidget* Control(int id) const { return widgets_.value(id, nullptr); }
  QPushButton* OkButton() const { return ok_; }
  // Brings every widget in line with the model.
  void Load();

  void accept() override;

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void Build();
  QWidget* MakeWidget(const yot::Control& control);
  void ShowRefusal();
  void LoadControl(const yot::Control& control);
  void PlaceColourSample();

  DialogModel& model_;
  QHash<int, QWidget*> widgets_;
  QPushButton* ok_ = nullptr;
  bool loading_ = false;
  int clickChosen_ = -1;  // the list row the current mouse press chose
};

// Runs the dialog modally over parent; true when it ended with OK.
bool RunDialog(DialogModel& model, QWidget* parent);

class QtDialogRunner : public DialogRunner {
public:
  explicit QtDialogRunner(QWidget* parent) : parent_(parent) {}
  bool Run(DialogModel& dialog) override { return RunDialog(dialog, parent_); }

private:
  QWidget* parent_;
};

}  // namespace yot::qt
