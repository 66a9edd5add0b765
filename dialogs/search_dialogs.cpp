/*
 * Builds the search text for the caller in two ways: from a field with keypad and prefix buttons,
 * or from a chosen line of an object list. In both dialogs OK gives the plain text, while the
 * telescope button puts a backslash in front and ends the dialog itself. Keypad presses only
 * rewrite the field; result_ is set when the dialog is about to end.
 */
#include "dialogs/search_dialogs.h"

#include <algorithm>

namespace yot {

namespace {

constexpr const char* kPrefixes[] = {"M", "NGC", "IC", "UGC", "HR", "SAO", "HD"};

}  // namespace

DatabaseSearchDialog::DatabaseSearchDialog(std::string_view lastSearch, bool telescopeEnabled)
    : DialogModel("DATABASESEARCH", "Database Search") {
  AddEdit(kSearchField, "Search Object:", {}, kSearchFieldLength);
  for (int digit = 0; digit <= 9; ++digit) AddButton(kSearchDigit0 + digit, std::to_string(digit), "Keypad");
  AddButton(kSearchBackspace, "<-", "Keypad");
  for (int i = 0; i < 7; ++i) AddButton(kSearchPrefixFirst + i, kPrefixes[i], "Catalogue");
  AddButton(kSearchCentreScope, "Center Scope").enabled = telescopeEnabled;
  SetOkCaption("Search");
  ShowText(kSearchField, lastSearch.substr(0, kSearchFieldLength));
}

void DatabaseSearchDialog::OnPress(int id) {
  std::string text = Text(kSearchField);
  if (id >= kSearchDigit0 && id <= kSearchDigit0 + 9) {
    text += char('0' + (id - kSearchDigit0));
  } else if (id == kSearchBackspace) {
    if (text.empty()) {
      Beep();
      return;
    }
    text.pop_back();
  } else if (id >= kSearchPrefixFirst && id < kSearchPrefixFirst + 7) {
    // A prefix replaces the whole field while digits are appended, so NGC, 3, 1 gives "NGC31" and
    // a following M leaves just "M".
    text = kPrefixes[id - kSearchPrefixFirst];
  } else if (id == kSearchCentreScope) {
    if (!Enabled(kSearchCentreScope)) return;
    result_ = "\\" + ReadTextField(kSearchField, kSearchFieldLength);
    EndWithOk();
    return;
  } else {
    return;
  }
  // The limit applies to the whole text, typed part included: with 20 typed characters even a
  // backspace leaves 15 and beeps.
  if (text.size() > kSearchButtonLength) {
    text.resize(kSearchButtonLength);
    Beep();
  }
  SetText(kSearchField, text);
}

OkResult DatabaseSearchDialog::DoOk() {
  result_ = ReadTextField(kSearchField, kSearchFieldLength);
  return Accepted();
}

ObjectListDialog::ObjectListDialog(const std::vector<std::string>& lines, int position, std::string_view fileName,
                                   bool telescopeEnabled)
    : DialogModel("OBJECTLIST", "Object List") {
  AddLabel(kObjectListLabel, fileName.empty() ? "Empty Object List!" : "\"" + std::string(fileName) + "\"");
  AddList(kObjectListBox, lines);
  AddButton(kObjectListCentreScope, "Center Scope").enabled = telescopeEnabled;
  SetOkCaption("Search");
  if (!lines.empty()) {
    // Brings the 1-based position into the list before making it an index: with 5 lines, 0 selects
    // index 0 and 9 selects index 4.
    const int p = position < 1 ? 1 : std::min<int>(position, int(lines.size()));
    Select(kObjectListBox, p - 1);
  }
}

// Sets result_ and chosen_ together for both ways out. Without a valid selection they become empty
// and 0, even for the telescope button, so no lone backslash is returned.
void ObjectListDialog::Choose(bool centreScope) {
  const int index = Selection(kObjectListBox);
  const Control* list = Find(kObjectListBox);
  if (index < 0 || index >= int(list->items.size())) {
    result_.clear();
    chosen_ = 0;
    return;
  }
  result_ = (centreScope ? "\\" : "") + list->items[std::size_t(index)];
  chosen_ = index + 1;
}

OkResult ObjectListDialog::DoOk() {
  Choose(false);
  return Accepted();
}

void ObjectListDialog::OnPress(int id) {
  if (id != kObjectListCentreScope || !Enabled(kObjectListCentreScope)) return;
  Choose(true);
  EndWithOk();
}

OkResult ObjectListDialog::Activate(int listId, int index) {
  if (listId != kObjectListBox) return Refused(0);
  Select(kObjectListBox, index);
  return Ok();
}

}  // namespace yot
