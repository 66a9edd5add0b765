// The status box window and its fields.
#include "platform/qt/status_box.h"

#include <QCloseEvent>
#include <QGridLayout>

#include "platform/qt/qt_message_box.h"

namespace yot::qt {


// Kind 2 gets nine rows, kind 1 five. The row counter advances only for rows that are added, so
// the small box has no gaps.
StatusBox::StatusBox(int kind, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), kind_(kind) {
  setWindowTitle(QStringLiteral("YOT Status"));
  // Closing destroys the box, so a pointer to it must not be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setObjectName(kind == 1 ? QStringLiteral("STATUSS") : QStringLiteral("STATUSL"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(1);
  int row = 0;
  if (kind == 2) {
    AddRow(row++, QStringLiteral("Location"), 100);
    AddRow(row++, QString(), 101);
  }
  AddRow(row++, QString(), 103, 102);  // the label field shows "LMT" or "LDT"
  if (kind == 2) AddRow(row++, QStringLiteral("UTC"), 104);
  AddRow(row++, QStringLiteral("RA/Dec"), 105);
  if (kind == 2) AddRow(row++, QStringLiteral("Azim/Alt"), 106);
  AddRow(row++, QStringLiteral("Field"), 107);
  AddRow(row++, QStringLiteral("Mag"), 108);
  AddRow(row++, QStringLiteral("Step"), 109);
  // The size is fixed while the values are still empty, so later texts do not resize the box; 230
  // or 190 is the least width.
  setFixedSize(sizeHint().expandedTo(QSize(kind == 2 ? 230 : 190, 0)));
}

// Needs the grid installed as the layout beforehand, since the cast is unchecked. A non-zero
// labelFieldId makes the label a field too, as 102 is beside 103.
void StatusBox::AddRow(int row, const QString& label, int fieldId, int labelFieldId) {
  auto* grid = static_cast<QGridLayout*>(layout());
  QLabel* name = new QLabel(label, this);
  if (labelFieldId != 0) fields_[labelFieldId] = name;
  grid->addWidget(name, row, 0);
  QLabel* value = new QLabel(this);
  value->setTextFormat(Qt::PlainText);
  fields_[fieldId] = value;
  grid->addWidget(value, row, 1);
}

void StatusBox::SetTexts(const StatusBoxTexts& t) {
  const std::pair<int, const std::string*> values[] = {
      {100, &t.location}, {101, &t.latLong}, {102, &t.timeLabel}, {103, &t.localTime},
      {104, &t.universalTime}, {105, &t.raDec}, {106, &t.azAlt}, {107, &t.field},
      {108, &t.mag}, {109, &t.step}};
  // Ids that this kind lacks are skipped, so the same texts serve both boxes.
  for (const auto& [id, text] : values)
    if (auto it = fields_.find(id); it != fields_.end()) it->second->setText(FromAnsi(*text));
}

QString StatusBox::FieldText(int id) const {
  auto it = fields_.find(id);
  return it == fields_.end() ? QString() : it->second->text();
}

void StatusBox::closeEvent(QCloseEvent* event) {
  // The signal goes out while the box still exists; a closing flagged by the program stays silent.
  if (!closingByProgram_) emit closedByUser();
  event->accept();
}

}  // namespace yot::qt
