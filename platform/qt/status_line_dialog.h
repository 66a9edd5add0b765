// The Status Line dialog (STATUSLINE): which items the status line shows.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;

namespace yot::qt {

class StatusLineDialog : public QDialog {
  Q_OBJECT

public:
  // items: a working copy of StatusLineItems, in their order.
  StatusLineDialog(const std::array<bool, 9>& items, QWidget* parent = nullptr);
  std::array<bool, 9> Items() const;
  QCheckBox* Box(int item) { return boxes_[std::size_t(item)]; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  std::array<QCheckBox*, 9> boxes_{};
};

}  // namespace yot::qt
