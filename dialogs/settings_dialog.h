// A dialog on a working copy of settings: the command copies the bytes the dialog edits
// into the copy, the dialog shows and edits the copy, and only on OK does the command
// copy those bytes back (Store) after its undo snapshot. Cancel, Escape or the close
// button drop the copy, so nothing reaches the settings.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "dialogs/dialog.h"
#include "settings/settings_record.h"

namespace yot {

// A run of bytes of the settings record.
struct ByteRange {
  std::size_t offset = 0;
  std::size_t size = 0;
};
// The bytes of one field, and the bytes first..last of the record (both included).
#define YOT_FIELD_RANGE(field) \
  ::yot::ByteRange { offsetof(::yot::SettingsRecord, field), sizeof(::yot::SettingsRecord::field) }
constexpr ByteRange BytesFromTo(std::size_t first, std::size_t last) { return {first, last - first + 1}; }

// The working copy: the whole record is copied so that fields read naturally, but only
// the ranges it edits are ever written back.
class WorkingCopy {
public:
  WorkingCopy(const SettingsRecord& settings, std::initializer_list<ByteRange> edits)
      : record_(settings), edits_(edits) {}
  SettingsRecord& Record() { return record_; }
  const SettingsRecord& Record() const { return record_; }
  const std::vector<ByteRange>& Edits() const { return edits_; }
  // Copies the edited ranges into target.
  void StoreInto(SettingsRecord& target) const;

private:
  SettingsRecord record_;
  std::vector<ByteRange> edits_;
};

class SettingsDialog : public DialogModel {
public:
  SettingsDialog(std::string resource, std::string caption, const SettingsRecord& settings,
                 std::initializer_list<ByteRange> edits)
      : DialogModel(std::move(resource), std::move(caption)), copy_(settings, edits) {}
  SettingsRecord& Work() { return copy_.Record(); }
  const SettingsRecord& Work() const { return copy_.Record(); }
  // After OK: the edited bytes into the settings.
  void Store(SettingsRecord& target) const { copy_.StoreInto(target); }
  const WorkingCopy& Copy() const { return copy_; }

private:
  WorkingCopy copy_;
};

}  // namespace yot
