// The dialog machinery every dialog of the program is built on: a platform-free model
// that owns the controls' state (texts, checks, scroll positions, list selections) and
// the rules (how each field is shown and read, the order of the checks, which field a
// refusal falls on). A view binds widgets to the controls and shows what the model
// decides; a test drives the model alone.
//
// Writing a dialog:
//   class FooDialog : public SettingsDialog {           // settings_dialog.h
//    public:
//     explicit FooDialog(const SettingsRecord& s)
//         : SettingsDialog("FOO", "Foo", s, {YOT_FIELD_RANGE(FieldSize)}) {
//       AddEdit(3, "Size:");                              // controls in tab order
//       AddLabel(5, "(0.5 to 180 degrees)");
//       ShowReal(3, Work().FieldSize, 1);                 // fill from the working copy
//     }
//    protected:
//     OkResult DoOk() override {                          // checks and radios first,
//       auto v = ReadNumberField(3, NumberKind::Real, 0.5L, 180.0L);  // then the fields
//       if (!v) return Refused(3);                         // in the dialog's order
//       Work().FieldSize = *v;
//       return Accepted();
//     }
//   };
// A test: FooDialog d(s); d.SetText(3, "0.49"); EXPECT_EQ(d.Ok().refusedField, 3);
// The desktop shows it with qt::RunDialog(model, parent) (platform/qt/dialogs/dialog_view.h);
// a command runs it through a DialogRunner and, on OK, copies the working copy back
// (SettingsDialog::Store) after its undo snapshot.
//
// Controls are named after their kind and id ("edit3", "check12", "radio10", "scroll3",
// "combo100", "list3", "label5", "button11", "sample200"); OK is button 1, Cancel 2.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yot {

enum class ControlKind { Button, Check, Radio, Edit, Label, Scroll, Combo, List, ColourSample };

constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;

// Scroll codes of a dialog's scroll bar.
enum class ScrollAction { LineLeft, LineRight, PageLeft, PageRight, ThumbPosition, ThumbTrack };

struct Control {
  ControlKind kind = ControlKind::Label;
  int id = 0;             // 0: a caption without an id (a column heading)
  std::string caption;    // button, check box and radio text; the caption before an edit,
                          // scroll bar or combo box
  std::string group;      // title of the group box it sits in; empty: none
  int radioGroup = 0;     // radios of one group exclude each other
  std::string text;       // edit and label text (ANSI bytes)
  std::size_t capacity = 255;  // edit: the characters it takes
  bool checked = false;
  bool enabled = true;
  int position = 0;       // scroll bar
  int minimum = 0;
  int maximum = 0;
  int lineStep = 1;
  int pageStep = 10;
  std::vector<std::string> items;  // combo and list box entries
  int selection = -1;     // -1: none
  std::uint32_t colour = 0;  // colour sample: red + 256 × green + 65536 × blue
};

// The objectName of a control: its kind and id ("edit18").
std::string ControlName(const Control& control);

// How OK ended: accepted, or refused with the field that takes the focus.
struct OkResult {
  bool accepted = false;
  int refusedField = 0;  // 0 when accepted
  explicit operator bool() const { return accepted; }
};
inline OkResult Accepted() { return OkResult{true, 0}; }
inline OkResult Refused(int field) { return OkResult{false, field}; }

enum class NumberKind { Whole, Real };

// Converts a field's text completely, as a 16-bit whole number or a decimal real (an
// optional sign, fraction and exponent); blanks around the number are allowed.
std::optional<long double> ParseNumber(std::string_view text, NumberKind kind);
// The text of a real field: `decimals` places, no leading blanks; a whole field.
std::string RealFieldText(long double value, int decimals);
std::string WholeFieldText(long value);

class DialogModel {
public:
  DialogModel(std::string resource, std::string caption);
  virtual ~DialogModel() = default;
  DialogModel(const DialogModel&) = delete;
  DialogModel& operator=(const DialogModel&) = delete;

  const std::string& Resource() const { return resource_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  const std::string& OkCaption() const { return okCaption_; }
  bool HasCancel() const { return hasCancel_; }

  // The controls in tab order.
  const std::vector<Control>& Controls() const { return controls_; }
  const Control* Find(int id) const;

  // --- What the user does (the view and tests call these) ---
  void SetText(int id, std::string_view text);
  // A radio button checked unchecks the others of its group.
  void SetChecked(int id, bool on);
  // The user checks or clears a box or a radio: SetChecked, then the dialog's own
  // reaction (OnCheck), such as relabelling on a change of kind.
  void Toggle(int id, bool on) {
    SetChecked(id, on);
    OnCheck(id);
  }
  void Scroll(int id, ScrollAction action, int thumb = 0);
  void Select(int id, int index);  // combo or list box; -1: none
  // A button other than OK and Cancel.
  void Press(int id);
  // A double click on a list entry (the list dialog takes it as OK).
  virtual OkResult Activate(int /*listId*/, int /*index*/) { return Refused(0); }
  // OK: reads the controls into the working copy in the dialog's order. On a refusal the
  // dialog stays open; the refused field has the focus and its text selected.
  OkResult Ok();
  // True once a button's handler ended the dialog with OK (READGSC's Read and Purge).
  bool EndedWithOk() const { return endedWithOk_; }

  // --- What the view shows ---
  std::string Text(int id) const;
  bool Checked(int id) const;
  int Position(int id) const;
  int Selection(int id) const;
  bool Enabled(int id) const;
  // The refusal: the field with the focus and its text selected; beeps sounded so far.
  int FocusField() const { return focusField_; }
  int SelectedField() const { return selectedField_; }
  int Beeps() const { return beeps_; }
  // Told the id of every control the model changes while a button's handler runs (a
  // progress text), so that the view can show it at once.
  std::function<void(int id)> onChanged;
  // Told of every beep (the view sounds the system's).
  std::function<void()> onBeep;

protected:
  Control& Add(ControlKind kind, int id, std::string caption, std::string group);
  Control& AddButton(int id, std::string caption, std::string group = {});
  Control& AddCheck(int id, std::string caption, std::string group = {});
  Control& AddRadio(int id, std::string caption, int radioGroup, std::string group = {});
  Control& AddEdit(int id, std::string caption, std::string group = {}, std::size_t capacity = 255);
  Control& AddLabel(int id, std::string text, std::string group = {});
  Control& AddScroll(int id, std::string caption, int minimum, int maximum, int pageStep,
                     std::string group = {});
  Control& AddCombo(int id, std::string caption, std::vector<std::string> items, std::string group = {});
  Control& AddList(int id, std::vector<std::string> items, std::string group = {});
  Control& AddColourSample(int id);
  void SetOkCaption(std::string caption) { okCaption_ = std::move(caption); }
  void SetHasCancel(bool on) { hasCancel_ = on; }

  Control& At(int id);
  // Field kinds, shown from the working copy.
  void ShowCheck(int id, bool nonZero) { SetChecked(id, nonZero); }
  void ShowWhole(int id, long value) { SetText(id, WholeFieldText(value)); }
  void ShowReal(int id, long double value, int decimals) { SetText(id, RealFieldText(value, decimals)); }
  void ShowText(int id, std::string_view text) { SetText(id, text); }
  // Sets the scroll position, pulled into the bar's range.
  void SetPosition(int id, int position);
  // The value of a number field, or nothing after the refusal (beep, text selected, focus).
  std::optional<long double> ReadNumberField(int id, NumberKind kind, long double minimum,
                                             long double maximum);
  // A text field's text, at most maxChars characters.
  std::string ReadTextField(int id, std::size_t maxChars) const;
  // The checked radio of a group (its id), 0 when none.
  int CheckedRadio(int radioGroup) const;
  void Refuse(int id);
  void Beep();
  void EndWithOk() { endedWithOk_ = true; }
  void Notify(int id) {
    if (onChanged) onChanged(id);
  }

  // The dialog's own rules.
  virtual OkResult DoOk() = 0;
  virtual void OnPress(int /*id*/) {}
  virtual void OnScroll(int /*id*/) {}
  virtual void OnSelect(int /*id*/) {}
  virtual void OnCheck(int /*id*/) {}

private:
  std::string resource_;
  std::string caption_;
  std::string okCaption_ = "OK";
  bool hasCancel_ = true;
  std::vector<Control> controls_;
  int focusField_ = 0;
  int selectedField_ = 0;
  int beeps_ = 0;
  bool endedWithOk_ = false;
};

// Shows a dialog modally; true when it ended with OK. The desktop's runner shows the
// view; tests script the model.
class DialogRunner {
public:
  virtual ~DialogRunner() = default;
  virtual bool Run(DialogModel& dialog) = 0;
};

}  // namespace yot
