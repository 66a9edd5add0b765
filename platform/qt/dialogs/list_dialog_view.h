// The list dialog on the desktop: the window's list choices (Set Fonts, the comet and
// asteroid choice) open a ListDialog (dialogs/list_dialog.h) in a DialogView.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace yot::qt {

// The resource name of a list by its caption ("Set Fonts" gives "SETFONTS").
QString ListResource(const QString& caption);
// Shows names with the entry of `row` selected; the chosen row, -1 when cancelled or
// when nothing was selected.
int ChooseFromList(QWidget* parent, const QString& caption, const QStringList& names, int row);

}  // namespace yot::qt
