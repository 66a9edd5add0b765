// The client area: toolbar band, chart, status line, mouse and cursors.
#include "platform/qt/client_area.h"

#include <QBitmap>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>

#include "app/status_line.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_message_box.h"

namespace yot::qt {

namespace {

// The greys belong to the ordinary scheme. In a red scheme black replaces the band, and kRed the
// frame, the separators and the text.
const QColor kBandGrey(192, 192, 192);
const QColor kFrameGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

PixelPoint ToPixel(QPoint p) { return {p.x(), p.y()}; }

// A cursor drawn white with a black edge so that it shows on any sky.
QCursor DrawnCursor(void (*draw)(QPainter&)) {
  // The shape is drawn twice along the same lines, first three pixels wide in black and then one
  // pixel wide in white, which leaves a black pixel on either side. The hot spot is (15, 15), so a
  // draw function has to centre its shape there.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 3));
  draw(painter);
  painter.setPen(QPen(Qt::white, 1));
  draw(painter);
  painter.end();
  return QCursor(pixmap, 15, 15);
}

}  // namespace

QCursor WhiteCrossCursor() {
  return DrawnCursor([](QPainter& p) {
    // Each arm stops three pixels short of the hot spot, at 12 or 18, so the point aimed at stays
    // visible.
    p.drawLine(15, 3, 15, 12);
    p.drawLine(15, 18, 15, 27);
    p.drawLine(3, 15, 12, 15);
    p.drawLine(18, 15, 27, 15);
  });
}

QCursor TargetCursor() {
  return DrawnCursor([](QPainter& p) {
    p.drawEllipse(QPoint(15, 15), 8, 8);
    p.drawLine(15, 3, 15, 27);
    p.drawLine(3, 15, 27, 15);
  });
}

QCursor BusyCursor() { return QCursor(Qt::WaitCursor); }

ClientArea::ClientArea(MainWindow& window) : QWidget(&window), window_(window) {
  // Without tracking, Qt sends moves only while a button is held, and the cursor could not follow
  // the pointer over the window.
  setMouseTracking(true);
  // Qt no longer clears the background before a paint, so paintEvent has to fill whatever it is
  // asked to show; in return, parts it leaves alone keep their picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(WhiteCrossCursor());
}

// Renders the named SVG resource on first use and keeps it in pixmaps_, so later paints only copy
// it. The name is the whole key: a picture that differs by scheme needs a name of its own.
QPixmap ClientArea::ToolbarPixmap(const std::string& name) {
  const QString key = QString::fromStdString(name);
  auto it = pixmaps_.find(key);
  if (it != pixmaps_.end()) return *it;
  QPixmap pixmap(kToolbarButtonWidth, kToolbarButtonWidth);
  pixmap.fill(Qt::transparent);
  QSvgRenderer svg(QStringLiteral(":/toolbar/%1.svg").arg(key));
  QPainter painter(&pixmap);
  svg.render(&painter);
  painter.end();
  pixmaps_.insert(key, pixmap);
  return pixmap;
}

QFont ClientArea::StatusFont() const { return QFontDatabase::systemFont(QFontDatabase::GeneralFont); }

void ClientArea::PaintToolbar(QPainter& painter) {
  MainWindowLogic& logic = window_.Logic();
  painter.fillRect(QRect(0, 0, width(), kToolbarHeight), logic.RedScheme() ? Qt::black : kBandGrey);
  for (const ToolbarButton& button : ToolbarButtons()) {
    // A button whose command this build does not carry out is drawn faded: clicking it
    // does nothing. Fading keeps the red schemes red.
    painter.setOpacity(ToolbarButtonEnabled(button) ? 1.0 : 0.3);
    painter.drawPixmap(button.left, 1, ToolbarPixmap(logic.ToolbarBitmap(button)));
  }
  // The same painter goes on to draw the status line, which must not come out faded.
  painter.setOpacity(1.0);
}

// The left button's command alone decides.
bool ClientArea::ToolbarButtonEnabled(const ToolbarButton& button) const {
  return window_.Handles(button.leftCommand);
}

// Measures the texts, lets PlaceStatusLine lay them out and draws the items that got a place. The
// font has to be set before the metrics are taken, or the widths would not fit the text drawn.
void ClientArea::PaintStatusLine(QPainter& painter) {
  MainWindowLogic& logic = window_.Logic();
  const SettingsRecord& s = logic.Settings();
  const int height = window_.StatusLineHeight();
  const int top = this->height() - height;
  const bool red = logic.RedScheme();
  const QRect strip(0, top, width(), height);
  painter.fillRect(strip, red ? Qt::black : kBandGrey);
  const QColor ink = red ? kRed : Qt::black;
  painter.setPen(QPen(red ? kRed : kFrameGrey, 2));
  painter.setBrush(Qt::NoBrush);
  // Drawn one pixel inside the strip because the two-pixel pen straddles the rectangle's edge and
  // would otherwise spill outside.
  painter.drawRect(strip.adjusted(1, 1, -1, -1));

  painter.setFont(StatusFont());
  const QFontMetrics metrics(painter.font());
  auto measure = [&metrics](std::string_view text) {
    return metrics.horizontalAdvance(FromAnsi(text));
  };
  StatusLinePlacement place = PlaceStatusLine(statusTexts_, s, top, top + height, measure);
  // The shell state gets the layout just painted; paintEvent resets it when the status line is
  // off, so no old positions remain.
  logic.State().statusLine = place.layout;
  // Leaves three pixels below the descenders: with top 580, height 20 and descent 4 the baseline
  // is at 593.
  const int baseline = top + height - 3 - metrics.descent();
  for (int i = 0; i < kStatusLineItems; ++i) {
    // A negative position marks an item that is not shown; its separator is left out too.
    if (place.textX[i] < 0) continue;
    // Set again for each item, because drawing the separator changes the pen.
    painter.setPen(ink);
    painter.drawText(place.textX[i], baseline, FromAnsi(statusTexts_[i]));
    painter.setPen(QPen(red ? kRed : kFrameGrey, 1));
    painter.drawLine(place.separatorX[i], top + 1, place.separatorX[i], top + height - 2);
  }
}

// Paints from the bottom up: chart, drag shape, toolbar, status line and scroll bar corner. The
// bands come after the shape so that they cover any part of a drag that runs over them.
void ClientArea::paintEvent(QPaintEvent* event) {
  // Stays set until the last line of the paint; an early return added in between would have to
  // clear it.
  painting_ = true;
  if (window_.firstPaint_) window_.FirstPaint();
  MainWindowLogic& logic = window_.Logic();
  const SettingsRecord& s = logic.Settings();
  const PixelRect chart = window_.ComputeChartRect();
  const QRect chartRect(chart.left, chart.top, chart.Width(), chart.Height());
  // The chart through the window's chart paint: a pending draw, or an exposure served
  // from the bitmap (Fast Update) or drawn again (Continuous Drawing), with the overlay
  // markers over it. A paint of the toolbar or the status line alone leaves it as it is.
  if (logic.State().chartDrawn && (window_.drawPending_ || event->region().intersects(chartRect)))
    window_.PaintChartOnWindow(*this, event->region());

  // Opened only after the chart paint, which is handed this same widget: Qt allows one active
  // painter on a paint device at a time.
  QPainter painter(this);
  // Before the first chart there is no picture to keep, and Qt does not clear the area either.
  if (!logic.State().chartDrawn) painter.fillRect(chartRect, Qt::black);

  // The drag shape in the inverting pen: drawn over the picture, it inverts it.
  const DragShape shape = logic.CurrentDragShape();
  if (shape != DragShape::None) {
    const ShellState& st = logic.State();
    painter.save();
    // XOR with white flips each colour channel: black turns white, and pure red (255, 0, 0) turns
    // into (0, 255, 255). The restore below ends this mode before the bands are painted.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    const QPoint a(st.dragStart.x, st.dragStart.y), b(st.dragEnd.x, st.dragEnd.y);
    // A drag may run up or to the left, so the corners are put in order first.
    if (shape == DragShape::Rectangle) painter.drawRect(QRect(a, b).normalized());
    else painter.drawLine(a, b);
    painter.restore();
  }

  if (s.ToolbarOn) PaintToolbar(painter);
  if (s.StatusLineOn) PaintStatusLine(painter);
  else logic.State().statusLine = StatusLineLayout{};
  // The corner between the two scroll bars.
  if (s.ScrollBarsOn && window_.HorizontalBar() && window_.VerticalBar()) {
    // As wide as the vertical bar and as high as the horizontal one, resting on the status line if
    // there is one. In an 800 x 600 area with 16-pixel bars and a 20-pixel status line, it starts
    // at (784, 564).
    const int w = window_.VerticalBar()->width(), h = window_.HorizontalBar()->height();
    const int bottom = height() - (s.StatusLineOn ? window_.StatusLineHeight() : 0);
    painter.fillRect(QRect(width() - w, bottom - h, w, h), palette().window());
  }
  painting_ = false;
}

void ClientArea::resizeEvent(QResizeEvent*) {
  window_.LayOutWindow();
  // Until the first paint has happened a resize only lays the window out; paintEvent runs
  // FirstPaint before it needs the chart.
  if (!window_.firstPaint_) window_.DrawChart(DrawReason::Full);
}

void ClientArea::UpdateDragShape() {
  // The part of the window where the last shape was and the new one is: the chart is
  // painted there again and the shape drawn over it.
  QRect shape;
  // Call this after the logic has taken the mouse event. When the drag is over, shape stays null
  // and the union is just the old area, so the last shape is wiped and forgotten. The extra pixel
  // on each side covers the pen line on the rectangle's edge.
  const ShellState& st = window_.Logic().State();
  if (window_.Logic().CurrentDragShape() != DragShape::None)
    shape = QRect(QPoint(st.dragStart.x, st.dragStart.y), QPoint(st.dragEnd.x, st.dragEnd.y))
                .normalized()
                .adjusted(-1, -1, 1, 1);
  update(shape.united(dragShapeArea_));
  dragShapeArea_ = shape;
}

void ClientArea::UpdateCursor(QPoint point) {
  switch (window_.Logic().CursorAt(ToPixel(point))) {
    case CursorKind::Arrow: setCursor(Qt::ArrowCursor); break;
    case CursorKind::Target: setCursor(TargetCursor()); break;
    case CursorKind::WhiteCross: setCursor(WhiteCrossCursor()); break;
  }
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
  MouseButton button;
  if (event->button() == Qt::LeftButton) button = MouseButton::Left;
  else if (event->button() == Qt::RightButton) button = MouseButton::Right;
  else return;
  // The logic decides whether this press starts a drag, so the state is asked only afterwards; the
  // target cursor then appears without waiting for a move.
  window_.Logic().MouseDown(button, ToPixel(event->position().toPoint()));
  if (window_.Logic().State().dragging) setCursor(TargetCursor());
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // The logic hears of moves only during a drag; at other times a move just updates the cursor.
  if (window_.Logic().State().dragging) {
    window_.Logic().MouseMove(ToPixel(point));
    UpdateDragShape();
  }
  UpdateCursor(point);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
  MouseButton button;
  if (event->button() == Qt::LeftButton) button = MouseButton::Left;
  else if (event->button() == Qt::RightButton) button = MouseButton::Right;
  else return;
  // Read before MouseUp, which may end the drag; asked afterwards, the state could no longer tell
  // that a shape has to be wiped.
  const bool wasDragging = window_.Logic().State().dragging;
  window_.Logic().MouseUp(button, ToPixel(event->position().toPoint()));
  if (wasDragging) UpdateDragShape();
  UpdateCursor(event->position().toPoint());
}

}  // namespace yot::qt
