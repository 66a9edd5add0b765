// Tooltips and status tips, the Help menu's items, dialog titles that fit, and the
// program's desktop identity.
#include "platform/qt/help_tips.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHelpEvent>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QSpacerItem>
#include <QStatusTipEvent>
#include <QSvgRenderer>
#include <QToolTip>

#include <functional>

#include "app/commands.h"
#include "app/main_window_logic.h"
#include "platform/qt/client_area.h"
#include "platform/qt/help_windows.h"
#include "platform/qt/main_window.h"
#include "text/ansi.h"

static void InitHelpResources() { Q_INIT_RESOURCE(help); }

namespace yot::qt {

namespace {

// The zoom buttons issue the hidden PageUp and PageDown commands, which have no menu
// text of their own.
QString HiddenCommandText(int command) {
  switch (command) {
    case CmdPageUp: return QStringLiteral("Zoom Out");
    case CmdPageDown: return QStringLiteral("Zoom In");
    default: return {};
  }
}

// A menu text as the user reads it: no "&" mnemonic marks and no key column.
QString PlainMenuText(std::string_view text) {
  QString plain = FromAnsi(text);
  const qsizetype tab = plain.indexOf(QLatin1Char('\t'));
  if (tab >= 0) plain.truncate(tab);
  plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  plain.remove(QLatin1Char('&'));
  plain.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return plain;
}

QString KeyText(std::string_view key) {
  if (key.empty()) return {};
  return QKeySequence(FromAnsi(key)).toString(QKeySequence::NativeText);
}

QString WithKey(const QString& text, const QString& key) {
  return key.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, key);
}

// Shows the status tip of a menu item or toolbar button over the window's status line,
// the place where the window shows what it is doing; the window has no status bar of
// the toolkit's.
class StatusTipLine : public QLabel {
public:
  explicit StatusTipLine(MainWindow& window) : QLabel(window.Client()), window_(window) {
    setObjectName(QStringLiteral("statusTip"));
    setAutoFillBackground(true);
    setMargin(2);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  void Show(const QString& tip) {
    if (tip.isEmpty()) {
      hide();
      return;
    }
    ClientArea* client = window_.Client();
    const int height = window_.StatusLineHeight();
    // The colours and font of the status line it covers: red on black in the red schemes.
    const bool red = window_.Logic().RedScheme();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, red ? QColor(Qt::black) : QColor(192, 192, 192));
    colours.setColor(QPalette::WindowText, red ? QColor(255, 0, 0) : QColor(Qt::black));
    setPalette(colours);
    setFont(client->StatusFont());
    setGeometry(0, client->height() - height, client->width(), height);
    setText(tip);
    show();
    raise();
  }

private:
  MainWindow& window_;
};

// Catches the status tips the menus send to the window, and the toolbar's help and
// mouse events on the client area.
class TipFilter : public QObject {
public:
  TipFilter(MainWindow& window, StatusTipLine* line) : QObject(&window), window_(window), line_(line) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::StatusTip) {
      line_->Show(static_cast<QStatusTipEvent*>(event)->tip());
      return true;
    }
    if (watched != window_.Client()) return false;
    switch (event->type()) {
      case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        QRect area;
        const QString tip = TipAt(help->pos(), area);
        if (tip.isEmpty()) {
          QToolTip::hideText();
          event->ignore();
        } else {
          QToolTip::showText(help->globalPos(), tip, window_.Client(), area);
        }
        return true;
      }
      case QEvent::MouseMove: {
        QRect area;
        const QString tip = TipAt(static_cast<QMouseEvent*>(event)->position().toPoint(), area);
        if (tip != shownTip_) {
          shownTip_ = tip;
          line_->Show(QString(tip).replace(QLatin1Char('\n'), QStringLiteral("; ")));
        }
        return false;
      }
      case QEvent::Leave:
        if (!shownTip_.isEmpty()) line_->Show({});
        shownTip_.clear();
        return false;
      default: return false;
    }
  }

private:
  // The tip of the toolbar place under a point of the client area, and the area it
  // covers; empty outside the toolbar and between buttons.
  QString TipAt(QPoint point, QRect& area) const {
    const SettingsRecord& s = window_.Logic().Settings();
    if (!s.ToolbarOn || point.y() < 1 || point.y() > kToolbarHeight - 2) return {};
    for (const ToolbarButton& button : ToolbarButtons()) {
      if (point.x() < button.left || point.x() > button.right) continue;
      area = QRect(button.left, 0, button.right - button.left + 1, kToolbarHeight);
      return ToolbarTip(button, window_);
    }
    if (point.x() >= kToolbarStatusBoxLeft) {
      area = QRect(kToolbarStatusBoxLeft, 0, window_.Client()->width() - kToolbarStatusBoxLeft, kToolbarHeight);
      return StatusBoxSwitchTip(window_);
    }
    return {};
  }

  MainWindow& window_;
  StatusTipLine* line_;
  QString shownTip_;
};

// Makes every dialog and message box wide enough for its whole title as it is shown.
class TitleFitter : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) Fit(*dialog);
    return false;
  }

private:
  static void Fit(QDialog& dialog) {
    const int needed = TitleBarWidth(dialog.windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      // A message box sets its own fixed size from its layout when it is shown: a strut
      // of the title's width in that layout makes the room.
      auto* grid = qobject_cast<QGridLayout*>(box->layout());
      if (!grid || box->property("yotTitleStrut").toInt() == needed) return;
      grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                    grid->columnCount());
      box->setProperty("yotTitleStrut", needed);
      return;
    }
    if (dialog.maximumWidth() < needed) dialog.setMaximumWidth(needed);
    if (dialog.minimumWidth() < needed) dialog.setMinimumWidth(needed);
    if (dialog.width() < needed) dialog.resize(needed, dialog.height());
  }
};

QIcon ProgramIcon() {
  QSvgRenderer svg(QStringLiteral(":/help/program_icon.svg"));
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

void AddHelpItems(MainWindow& window) {
  QMenu* help = nullptr;
  for (QAction* a : window.Menus()->actions())
    if (a->menu() && a->text() == QStringLiteral("&Help")) help = a->menu();
  if (!help) return;
  QAction* first = help->actions().isEmpty() ? nullptr : help->actions().first();
  auto* guide = new QAction(QStringLiteral("&User Guide"), help);
  guide->setObjectName(QStringLiteral("userGuide"));
  guide->setShortcut(QKeySequence(Qt::Key_F1));
  guide->setShortcutContext(Qt::ApplicationShortcut);
  QObject::connect(guide, &QAction::triggered, &window, [&window] { ShowUserGuide(window); });
  auto* legend = new QAction(QStringLiteral("Chart &Legend"), help);
  legend->setObjectName(QStringLiteral("chartLegend"));
  QObject::connect(legend, &QAction::triggered, &window, [&window] { ShowChartLegend(window); });
  help->insertAction(first, guide);
  help->insertAction(first, legend);
  if (first) help->insertSeparator(first);
  guide->setStatusTip(WithKey(QStringLiteral("User Guide"), guide->shortcut().toString(QKeySequence::NativeText)));
  legend->setStatusTip(QStringLiteral("Chart Legend: what each symbol and colour of the chart means"));
}

// Tooltips and status tips on every item of the menu bar, sub-menus included.
void TipMenus(QMenuBar& bar) {
  std::function<void(QMenu*)> tip = [&tip](QMenu* menu) {
    menu->setToolTipsVisible(true);
    for (QAction* action : menu->actions()) {
      if (action->menu()) {
        tip(action->menu());
        continue;
      }
      if (action->isSeparator()) continue;
      QString text;
      bool ok = false;
      const int id = action->data().toInt(&ok);
      if (ok) text = CommandTip(id);
      if (text.isEmpty()) text = action->statusTip();
      if (text.isEmpty()) text = WithKey(PlainMenuText(action->text().toStdString()),
                                         action->shortcut().toString(QKeySequence::NativeText));
      action->setToolTip(text);
      action->setStatusTip(text);
    }
  };
  for (QAction* a : bar.actions())
    if (a->menu()) tip(a->menu());
}

}  // namespace

QString CommandTip(int command) {
  const CommandInfo* info = FindCommandInfo(command);
  if (!info) return {};
  QString text = PlainMenuText(info->text);
  if (text.isEmpty()) text = HiddenCommandText(command);
  if (text.isEmpty()) return {};
  return WithKey(text, KeyText(info->key));
}

QString ToolbarTip(const ToolbarButton& button, MainWindow& w) {
  int left = button.leftCommand;
  if (left == CmdStart && w.Logic().Settings().AnimationRunning) left = CmdStop;
  QString tip = CommandTip(left);
  if (!w.Handles(button.leftCommand)) tip += QStringLiteral(" - not available in this version");
  if (button.rightCommand != 0) tip += QStringLiteral("\nRight click: ") + CommandTip(button.rightCommand);
  return tip;
}

QString StatusBoxSwitchTip(MainWindow& window) {
  const int kind = window.Logic().Settings().StatusBoxKind;
  const int next = kind == 0 ? CmdSmallStatusBox : kind == 1 ? CmdLargeStatusBox : CmdNoStatusBox;
  return CommandTip(next) + QStringLiteral("\nRight click: ") + CommandTip(CmdStatusLineOn);
}

int TitleBarWidth(const QString& title) {
  // Title bars use a bold face of about the application font's size; the window's icon
  // and its three buttons take about 140 pixels beside it.
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) * 6 / 5 + 140;
}

void ShowHelpForLook(MainWindow& window, const QString& help, QPoint tooltip) {
  if (help == QStringLiteral("guide")) ShowUserGuide(window);
  else if (help == QStringLiteral("legend")) ShowChartLegend(window);
  if (tooltip.x() >= 0) {
    QWidget* client = window.Client();
    // The pointer resting there: the status tip, then the tooltip.
    QMouseEvent move(QEvent::MouseMove, tooltip, client->mapToGlobal(tooltip), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    QHelpEvent event(QEvent::ToolTip, tooltip, client->mapToGlobal(tooltip));
    QApplication::sendEvent(client, &event);
  }
}

void SetDesktopIdentity() {
  InitHelpResources();
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
  QApplication::setWindowIcon(ProgramIcon());
}

void InstallHelpAndTips(MainWindow& window) {
  InitHelpResources();
  static QPointer<TitleFitter> fitter;
  if (!fitter) {
    fitter = new TitleFitter(qApp);
    qApp->installEventFilter(fitter);
  }
  AddHelpItems(window);
  TipMenus(*window.Menus());
  auto* line = new StatusTipLine(window);
  auto* filter = new TipFilter(window, line);
  window.installEventFilter(filter);
  window.Client()->installEventFilter(filter);
}

}  // namespace yot::qt
