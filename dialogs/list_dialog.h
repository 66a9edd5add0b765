// The list dialog: a modal list (list box 3) with OK (1) and Cancel (2). It is opened on a
// table of names and a text; the entry equal to the text is selected when there is one.
// OK hands back the chosen entry's text and its row in the caller's table, so that two
// entries of one name can be told apart; with no selection OK leaves the text as it was
// and the row is -1. A double click on an entry acts as OK.
//
//   ListDialog list("SETFONTS", "Set Fonts", names, names[0]);
//   if (runner.Run(list) && list.ChosenRow() >= 0) use(list.ChosenRow());
#pragma once

#include <string>
#include <vector>

#include "dialogs/dialog.h"

namespace yot {

constexpr int kListBox = 3;
constexpr std::size_t kListNameLength = 40;

enum class ListOrder { TableOrder, Alphabetical };

class ListDialog : public DialogModel {
public:
  // names: the caller's table (each cut to 40 characters); text: the buffer's text.
  ListDialog(std::string resource, std::string caption, const std::vector<std::string>& names,
             std::string text, ListOrder order = ListOrder::TableOrder);
  // Opens on a row of the caller's table instead of the entry equal to the text.
  void SelectRow(int row);

  // After OK: the buffer's text and the row of the chosen entry in the caller's table.
  const std::string& ChosenText() const { return text_; }
  int ChosenRow() const { return chosenRow_; }
  // The table row shown at list position index.
  int RowAt(int index) const;

  OkResult Activate(int listId, int index) override;

protected:
  OkResult DoOk() override;

private:
  std::vector<int> rows_;  // list position -> row of the caller's table
  std::string text_;
  int chosenRow_ = -1;
};

}  // namespace yot
