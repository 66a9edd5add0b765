// The dialogs of the database search: "DATABASESEARCH" with its keypad and prefix
// buttons, and "OBJECTLIST", the lines of the object-list file. Both hand back a text
// for the search; "\" in front of it asks for the telescope to follow (Center Scope).
#pragma once

#include <string>
#include <vector>

#include "dialogs/dialog.h"

namespace yot {

// DATABASESEARCH controls.
constexpr int kSearchField = 30;        // "Search Object:"
constexpr int kSearchDigit0 = 10;       // "0".."9": 10..19
constexpr int kSearchBackspace = 20;    // "<-"
constexpr int kSearchPrefixFirst = 21;  // "M", "NGC", "IC", "UGC", "HR", "SAO", "HD": 21..27
constexpr int kSearchCentreScope = 3;   // "Center Scope"
// The field keeps 30 characters; a button leaves at most 15.
constexpr std::size_t kSearchFieldLength = 30;
constexpr std::size_t kSearchButtonLength = 15;

class DatabaseSearchDialog : public DialogModel {
public:
  // lastSearch: LastSearchText; telescopeEnabled: Center Scope can be pressed.
  DatabaseSearchDialog(std::string_view lastSearch, bool telescopeEnabled);
  // After OK or Center Scope: the field (at most 30 characters), "\" + the field for
  // Center Scope.
  const std::string& Result() const { return result_; }

protected:
  OkResult DoOk() override;
  void OnPress(int id) override;

private:
  std::string result_;
};

// OBJECTLIST controls.
constexpr int kObjectListBox = 3;
constexpr int kObjectListCentreScope = 4;
constexpr int kObjectListLabel = 5;

class ObjectListDialog : public DialogModel {
public:
  // lines: the list lines of the file; position: the entry shown last (0: none yet, the
  // first is selected); fileName: ObjectListFile, empty when no list is chosen.
  ObjectListDialog(const std::vector<std::string>& lines, int position, std::string_view fileName,
                   bool telescopeEnabled);
  // After Search or Center Scope: the chosen line ("\" + the line for Center Scope; empty
  // without a selection) and its number (1-based; 0 without a selection).
  const std::string& Result() const { return result_; }
  int ChosenPosition() const { return chosen_; }

  OkResult Activate(int listId, int index) override;

protected:
  OkResult DoOk() override;
  void OnPress(int id) override;

private:
  void Choose(bool centreScope);
  std::string result_;
  int chosen_ = 0;
};

}  // namespace yot
