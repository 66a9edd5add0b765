/*
 * Keeps the controls of a dialog in one vector in tab order and applies user input to them. Each
 * change goes through a setter that finds the control by id, brings the value within its limits
 * and then calls Notify. Scroll, Select and Press go on to the derived dialog's hook, which
 * therefore sees the state already updated. Ok hands over to the dialog's DoOk, whose field
 * readers take text back out of the controls and mark the refused field through Refuse. The Add
 * functions have to run before a setter names the id, because At throws for an unknown one.
 */
#include "dialogs/dialog.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dialogs/settings_dialog.h"
#include "text/format.h"

namespace yot {

std::string ControlName(const Control& control) {
  const char* prefix = "label";
  switch (control.kind) {
    case ControlKind::Button: prefix = "button"; break;
    case ControlKind::Check: prefix = "check"; break;
    case ControlKind::Radio: prefix = "radio"; break;
    case ControlKind::Edit: prefix = "edit"; break;
    case ControlKind::Label: prefix = "label"; break;
    case ControlKind::Scroll: prefix = "scroll"; break;
    case ControlKind::Combo: prefix = "combo"; break;
    case ControlKind::List: prefix = "list"; break;
    case ControlKind::ColourSample: prefix = "sample"; break;
  }
  // Captions without an id all share 0, so a name built from it would not be unique; they get an
  // empty one.
  if (control.id == 0) return {};
  return prefix + std::to_string(control.id);
}

// Conversion is all or nothing: empty text, a stray character or a whole number out of range
// yields no value, never a partial one.
std::optional<long double> ParseNumber(std::string_view text, NumberKind kind) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  if (kind == NumberKind::Whole) {
    std::size_t at = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
      negative = text[0] == '-';
      at = 1;
    }
    // A sign with no digit after it is no number.
    if (at == text.size()) return std::nullopt;
    long value = 0;
    for (; at < text.size(); ++at) {
      if (text[at] < '0' || text[at] > '9') return std::nullopt;
      value = value * 10 + (text[at] - '0');
      // The sign is applied only after the loop, so 32768 must pass here for "-32768" to be
      // accepted; a plain "32768" is caught by the check below. Testing after each digit also
      // keeps value from overflowing on a long run of digits.
      if (value > 32768) return std::nullopt;  // beyond a 16-bit whole number
    }
    if (negative) value = -value;
    if (value > 32767) return std::nullopt;
    return static_cast<long double>(value);
  }
  std::size_t pos = 0;
  long double value = 0;
  // The reader advances pos, and text left over after the number, as in "1.5x", refuses the whole
  // field.
  if (!ReadDecimalNumber(text, pos, value) || pos != text.size()) return std::nullopt;
  return value;
}

std::string RealFieldText(long double value, int decimals) { return Str(value, 0, decimals); }
std::string WholeFieldText(long value) { return std::to_string(value); }

DialogModel::DialogModel(std::string resource, std::string caption)
    : resource_(std::move(resource)), caption_(std::move(caption)) {}

// Id 0 finds nothing, since it stands for captions and not for one particular control. The public
// getters build on this and return a default for an unknown id, where At throws.
const Control* DialogModel::Find(int id) const {
  if (id == 0) return nullptr;
  for (const Control& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

Control& DialogModel::At(int id) {
  for (Control& c : controls_)
    if (c.id == id && id != 0) return c;
  throw std::out_of_range("no control " + std::to_string(id) + " in " + resource_);
}

// The reference returned points into the vector, so it holds only until the next control is added,
// which may move them all.
Control& DialogModel::Add(ControlKind kind, int id, std::string caption, std::string group) {
  Control c;
  c.kind = kind;
  c.id = id;
  c.caption = std::move(caption);
  c.group = std::move(group);
  controls_.push_back(std::move(c));
  return controls_.back();
}

Control& DialogModel::AddButton(int id, std::string caption, std::string group) {
  return Add(ControlKind::Button, id, std::move(caption), std::move(group));
}
Control& DialogModel::AddCheck(int id, std::string caption, std::string group) {
  return Add(ControlKind::Check, id, std::move(caption), std::move(group));
}
Control& DialogModel::AddRadio(int id, std::string caption, int radioGroup, std::string group) {
  Control& c = Add(ControlKind::Radio, id, std::move(caption), std::move(group));
  c.radioGroup = radioGroup;
  return c;
}
Control& DialogModel::AddEdit(int id, std::string caption, std::string group, std::size_t capacity) {
  Control& c = Add(ControlKind::Edit, id, std::move(caption), std::move(group));
  c.capacity = capacity;
  return c;
}
Control& DialogModel::AddLabel(int id, std::string text, std::string group) {
  Control& c = Add(ControlKind::Label, id, {}, std::move(group));
  c.text = std::move(text);
  return c;
}
Control& DialogModel::AddScroll(int id, std::string caption, int minimum, int maximum, int pageStep,
                                std::string group) {
  Control& c = Add(ControlKind::Scroll, id, std::move(caption), std::move(group));
  c.minimum = minimum;
  c.maximum = maximum;
  // Starts the bar inside its range even when the minimum is above 0.
  c.position = minimum;
  c.pageStep = pageStep;
  return c;
}
Control& DialogModel::AddCombo(int id, std::string caption, std::vector<std::string> items, std::string group) {
  Control& c = Add(ControlKind::Combo, id, std::move(caption), std::move(group));
  c.items = std::move(items);
  return c;
}
Control& DialogModel::AddList(int id, std::vector<std::string> items, std::string group) {
  Control& c = Add(ControlKind::List, id, {}, std::move(group));
  c.items = std::move(items);
  return c;
}
Control& DialogModel::AddColourSample(int id) { return Add(ControlKind::ColourSample, id, {}, {}); }

void DialogModel::SetText(int id, std::string_view text) {
  Control& c = At(id);
  // An edit field takes no more than its capacity, as the platform's edit control does.
  if (c.kind == ControlKind::Edit && text.size() > c.capacity) text = text.substr(0, c.capacity);
  c.text = std::string(text);
  Notify(id);
}

void DialogModel::SetChecked(int id, bool on) {
  Control& c = At(id);
  c.checked = on;
  // Only checking a radio touches its group. Clearing one leaves the group with none checked, and
  // CheckedRadio then returns 0.
  if (on && c.kind == ControlKind::Radio) {
    for (Control& other : controls_)
      if (other.kind == ControlKind::Radio && other.radioGroup == c.radioGroup && other.id != id)
        other.checked = false;
  }
  Notify(id);
}

void DialogModel::SetPosition(int id, int position) {
  Control& c = At(id);
  // Callers may pass a position beyond either end; clamp needs minimum to be no greater than
  // maximum.
  c.position = std::clamp(position, c.minimum, c.maximum);
  Notify(id);
}

// The new position is worked out unbounded and SetPosition pulls it into range: at 5 with a page
// step of 10 and a minimum of 0, PageLeft gives -5 and ends at 0. The thumb argument counts only
// for the two thumb actions. OnScroll runs even when the position stays the same.
void DialogModel::Scroll(int id, ScrollAction action, int thumb) {
  const Control& c = At(id);
  int p = c.position;
  switch (action) {
    case ScrollAction::LineLeft: p -= c.lineStep; break;
    case ScrollAction::LineRight: p += c.lineStep; break;
    case ScrollAction::PageLeft: p -= c.pageStep; break;
    case ScrollAction::PageRight: p += c.pageStep; break;
    case ScrollAction::ThumbPosition:
    case ScrollAction::ThumbTrack: p = thumb; break;
  }
  SetPosition(id, p);
  OnScroll(id);
}

void DialogModel::Select(int id, int index) {
  Control& c = At(id);
  // An index outside the items, such as any index into an empty list, becomes -1, so a selection
  // of 0 or more was valid for the items when it was made.
  c.selection = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
  Notify(id);
  OnSelect(id);
}

void DialogModel::Press(int id) {
  // A button that reads fields (Add, Save) refuses as OK does; the refusal it leaves is
  // its own.
  focusField_ = 0;
  selectedField_ = 0;
  OnPress(id);
}

OkResult DialogModel::Ok() {
  // Cleared first, because the test after DoOk compares focusField_ with the refused field; a
  // value left from an earlier attempt would silence the beep of a repeated refusal.
  focusField_ = 0;
  selectedField_ = 0;
  const OkResult r = DoOk();
  // ReadNumberField has already called Refuse for its field, so this covers a DoOk that returns
  // Refused by itself. Either way the field gets the focus and one refusal does not beep twice.
  if (!r.accepted && r.refusedField != 0 && focusField_ != r.refusedField) Refuse(r.refusedField);
  return r;
}

std::string DialogModel::Text(int id) const {
  const Control* c = Find(id);
  return c ? c->text : std::string();
}
bool DialogModel::Checked(int id) const {
  const Control* c = Find(id);
  return c && c->checked;
}
int DialogModel::Position(int id) const {
  const Control* c = Find(id);
  return c ? c->position : 0;
}
int DialogModel::Selection(int id) const {
  const Control* c = Find(id);
  return c ? c->selection : -1;
}
bool DialogModel::Enabled(int id) const {
  const Control* c = Find(id);
  return c && c->enabled;
}

std::optional<long double> DialogModel::ReadNumberField(int id, NumberKind kind, long double minimum,
                                                        long double maximum) {
  // The platform hands over at most 255 characters of a field.
  const std::string text = Text(id).substr(0, 255);
  const std::optional<long double> value = ParseNumber(text, kind);
  // Both limits are accepted values: with 0.5 to 180, "0.5" passes and "0.49" is refused.
  if (!value || *value < minimum || *value > maximum) {
    Refuse(id);
    return std::nullopt;
  }
  return value;
}

std::string DialogModel::ReadTextField(int id, std::size_t maxChars) const {
  return Text(id).substr(0, maxChars);
}

int DialogModel::CheckedRadio(int radioGroup) const {
  for (const Control& c : controls_)
    if (c.kind == ControlKind::Radio && c.radioGroup == radioGroup && c.checked) return c.id;
  return 0;
}

void DialogModel::Refuse(int id) {
  Beep();
  selectedField_ = id;
  focusField_ = id;
}

void DialogModel::Beep() {
  ++beeps_;
  if (onBeep) onBeep();
}

// Copies just the edited byte ranges, each to the same offset, so changes made to other settings
// in target since the working copy was taken survive.
void WorkingCopy::StoreInto(SettingsRecord& target) const {
  for (const ByteRange& r : edits_)
    std::copy_n(record_.Bytes() + r.offset, r.size, target.Bytes() + r.offset);
}

}  // namespace yot
