// The main window's client area: the toolbar band, the chart and the status line, with
// the mouse handed to the shell logic and the drag shape drawn with an inverting pen.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <string>

#include "app/main_window_logic.h"

namespace yot::qt {

class MainWindow;

class ClientArea : public QWidget {
  Q_OBJECT

public:
  explicit ClientArea(MainWindow& window);

  // The toolbar bitmap of a name ("ZOUT", "STARS2R"), drawn from its SVG.
  QPixmap ToolbarPixmap(const std::string& name);
  // The status line texts shown now (empty entries for items that are off).
  void SetStatusLineTexts(const std::array<std::string, 9>& texts) { statusTexts_ = texts; }
  QFont StatusFont() const;
  // Draws the status line on a painter over the client area.
  void PaintStatusLine(QPainter& painter);
  void PaintToolbar(QPainter& painter);
  // False for a button whose command is not built: it is drawn faded and does nothing.
  bool ToolbarButtonEnabled(const ToolbarButton& button) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

public:
  // The cursor the point calls for (arrow, white cross or target).
  void UpdateCursor(QPoint point);

private:
  void UpdateDragShape();

  MainWindow& window_;
  bool painting_ = false;
  QRect dragShapeArea_;  // where the drag shape was last drawn
  friend class MainWindow;
  QHash<QString, QPixmap> pixmaps_;
  std::array<std::string, 9> statusTexts_;
};

// The program's cursors: the white cross over the chart, the target near a drag's
// start, the busy cursor while the chart draws.
QCursor WhiteCrossCursor();
QCursor TargetCursor();
QCursor BusyCursor();

}  // namespace yot::qt
