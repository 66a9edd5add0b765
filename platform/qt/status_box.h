// The floating status box, small (STATUSS) or large (STATUSL), caption "YOT Status".
#pragma once

#include <QLabel>
#include <QWidget>

#include <map>

#include "app/status_line.h"

namespace yot::qt {

class StatusBox : public QWidget {
  Q_OBJECT

public:
  // kind 1 small, 2 large.
  StatusBox(int kind, QWidget* owner);
  int Kind() const { return kind_; }
  void SetTexts(const StatusBoxTexts& texts);
  // The text of field id 100..109 as shown (tests, screenshots).
  QString FieldText(int id) const;
  bool HasField(int id) const { return fields_.count(id) != 0; }

signals:
  // The user closed the box with its system menu.
  void closedByUser();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void AddRow(int row, const QString& label, int fieldId, int secondFieldId = 0);

  int kind_;
  std::map<int, QLabel*> fields_;
  bool closingByProgram_ = false;
  friend class MainWindow;
};

}  // namespace yot::qt
