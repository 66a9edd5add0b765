/*
 * Offers a list of names in a modal dialog and hands back the chosen row, with the caption also
 * deciding the resource name under which the dialog is looked up.
 */
#include "platform/qt/dialogs/list_dialog_view.h"

#include "dialogs/list_dialog.h"
#include "platform/qt/dialogs/dialog_view.h"
#include "text/ansi.h"

namespace yot::qt {

QString ListResource(const QString& caption) {
  if (caption == QLatin1String("Set Fonts")) return QStringLiteral("SETFONTS");
  if (caption == QLatin1String("Select Comet/Asteroid")) return QStringLiteral("COMETASTEROID");
  // Upper case with the spaces taken out, so "Star Names" would give "STARNAMES".
  QString name = caption.toUpper();
  name.remove(QLatin1Char(' '));
  return name;
}

int ChooseFromList(QWidget* parent, const QString& caption, const QStringList& names, int row) {
  std::vector<std::string> table;
  table.reserve(std::size_t(names.size()));
  for (const QString& n : names) table.push_back(Utf8ToAnsi(n.toStdString()));
  ListDialog list(ListResource(caption).toStdString(), Utf8ToAnsi(caption.toStdString()), table, {});
  list.SelectRow(row);
  // ChosenRow is read only after OK; a cancelled dialog gives -1 whatever row was selected.
  if (!RunDialog(list, parent)) return -1;
  return list.ChosenRow();
}

}  // namespace yot::qt
