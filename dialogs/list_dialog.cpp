/*
 * Keeps the list box and the caller's table in step through rows_, which holds one table row
 * number for each list position. The constructor fills rows_ and the shown items in the same
 * order, SelectRow searches it backwards and RowAt reads it forwards, and DoOk turns the final
 * selection into text and row.
 */
#include "dialogs/list_dialog.h"

#include <algorithm>
#include <numeric>

namespace yot {

ListDialog::ListDialog(std::string resource, std::string caption, const std::vector<std::string>& names,
                       std::string text, ListOrder order)
    : DialogModel(std::move(resource), std::move(caption)), text_(std::move(text)) {
  rows_.resize(names.size());
  std::iota(rows_.begin(), rows_.end(), 0);
  std::vector<std::string> cut;
  cut.reserve(names.size());
  for (const std::string& n : names) cut.push_back(n.substr(0, kListNameLength));
  // Equal cut names keep their table order: B, A, A gives rows_ 1, 2, 0.
  if (order == ListOrder::Alphabetical)
    std::stable_sort(rows_.begin(), rows_.end(), [&cut](int a, int b) { return cut[std::size_t(a)] < cut[std::size_t(b)]; });
  std::vector<std::string> items;
  items.reserve(rows_.size());
  for (int row : rows_) items.push_back(cut[std::size_t(row)]);
  AddList(kListBox, std::move(items));
  // The entry equal to the text, when there is one.
  const std::vector<std::string>& shown = Find(kListBox)->items;
  // The text is cut like the entries, or a longer one could not match; among equals the first
  // wins.
  const auto it = std::find(shown.begin(), shown.end(), text_.substr(0, kListNameLength));
  if (it != shown.end()) Select(kListBox, int(it - shown.begin()));
}

void ListDialog::SelectRow(int row) {
  const auto it = std::find(rows_.begin(), rows_.end(), row);
  Select(kListBox, it == rows_.end() ? -1 : int(it - rows_.begin()));
}

int ListDialog::RowAt(int index) const {
  return index >= 0 && index < int(rows_.size()) ? rows_[std::size_t(index)] : -1;
}

OkResult ListDialog::DoOk() {
  const int index = Selection(kListBox);
  chosenRow_ = RowAt(index);
  if (chosenRow_ >= 0) text_ = Find(kListBox)->items[std::size_t(index)];
  return Accepted();
}

OkResult ListDialog::Activate(int listId, int index) {
  if (listId != kListBox || RowAt(index) < 0) return Refused(0);
  Select(kListBox, index);
  return Ok();
}

}  // namespace yot
