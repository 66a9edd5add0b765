// The Status Line dialog.
#include "platform/qt/status_line_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "platform/qt/qt_message_box.h"

namespace yot::qt {

namespace {
// The position is the item's index, so this order must match the array passed in and returned:
// index 6 is the animation step, 7 the limiting magnitude.
constexpr const char* kItemCaptions[9] = {
    "Geographic Location",  "Local Time",    "Universal Time",
    "Rt. Ascension and Declination", "Azimuth and Altitude", "Field Size",
    "Animation Step",       "Limiting Magnitude", "Field Flip Status"};
}  // namespace

StatusLineDialog::StatusLineDialog(const std::array<bool, 9>& items, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Status Line"));
  setObjectName(QStringLiteral("STATUSLINE"));
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < 9; ++i) {
    // The dialog is the parent and deletes the boxes; boxes_ only points to them.
    boxes_[std::size_t(i)] = new QCheckBox(QString::fromLatin1(kItemCaptions[i]), this);
    boxes_[std::size_t(i)]->setChecked(items[std::size_t(i)]);
    layout->addWidget(boxes_[std::size_t(i)]);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Reads the boxes as they stand, whichever button closed the dialog, so the caller must check the
// dialog's result before using them.
std::array<bool, 9> StatusLineDialog::Items() const {
  std::array<bool, 9> items{};
  for (std::size_t i = 0; i < 9; ++i) items[i] = boxes_[i]->isChecked();
  return items;
}

// Centring follows the base handler and is repeated on each show event.
void StatusLineDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(*this);
}

}  // namespace yot::qt
