// Help for a new user: the tips of the menus and the toolbar, the Help menu's guide and
// legend, and dialog titles that are shown whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "app/commands.h"
#include "tests/desktop/desktop_fixture.h"
#include "app/data_files.h"
#include "platform/qt/client_area.h"
#include "platform/qt/help_tips.h"
#include "platform/qt/help_windows.h"
#include "platform/qt/main_window.h"
#include "settings/profile.h"
#include "text/ansi.h"

namespace yot::qt {
namespace {

// The main window over a scratch session on the bundled data.
struct Window : test::DesktopWindow {
  Window() : DesktopWindow(MessageButton::No) {
    StartSession();
    Open(test::BundledData());
  }
};

// Every command item of the menu bar, sub-menus included.
std::vector<QAction*> MenuItems(QMenuBar* bar) {
  std::vector<QAction*> items;
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->menu()) walk(a->menu());
      else if (!a->isSeparator()) items.push_back(a);
    }
  };
  for (QAction* a : bar->actions())
    if (a->menu()) walk(a->menu());
  return items;
}

TEST(HelpTips, EveryMenuItemHasATipWithItsTextAndKey) {
  Window w;
  const std::vector<QAction*> items = MenuItems(w.window->Menus());
  ASSERT_GT(items.size(), 40u);
  for (QAction* item : items) {
    EXPECT_FALSE(item->toolTip().isEmpty()) << item->text().toStdString();
    EXPECT_EQ(item->toolTip(), item->statusTip()) << item->text().toStdString();
    bool isCommand = false;
    const int id = item->data().toInt(&isCommand);
    const CommandInfo* info = isCommand ? FindCommandInfo(id) : nullptr;
    if (!info) continue;
    // The tip reads as the menu does, without mnemonics or the key column, and names the
    // key where the command has one.
    QString text = FromAnsi(info->text);
    text = text.left(text.indexOf(QLatin1Char('\t')) >= 0 ? text.indexOf(QLatin1Char('\t')) : text.size());
    text.remove(QLatin1Char('&'));
    EXPECT_TRUE(item->toolTip().startsWith(text)) << item->toolTip().toStdString();
    EXPECT_FALSE(item->toolTip().contains(QLatin1Char('\t'))) << id;
    if (!info->key.empty()) {
      const QString key = QKeySequence(FromAnsi(info->key)).toString(QKeySequence::NativeText);
      EXPECT_TRUE(item->toolTip().endsWith(QStringLiteral("(%1)").arg(key))) << item->toolTip().toStdString();
    }
  }
  for (QAction* bar : w.window->Menus()->actions())
    if (bar->menu()) EXPECT_TRUE(bar->menu()->toolTipsVisible());
}

TEST(HelpTips, ToolbarButtonsShowTheirCommandsInTooltipAndStatusLine) {
  Window w;
  QWidget* client = w.window->Client();
  QLabel* statusTip = client->findChild<QLabel*>(QStringLiteral("statusTip"));
  ASSERT_NE(statusTip, nullptr);
  const struct {
    int x;               // a point inside the button
    const char* left;    // the tip's first line
    const char* right;   // its right-click line, or nullptr
  } cases[] = {
      {16, "Zoom Out (PgUp)", nullptr},
      {66, "Undo (Alt+Backspace)", nullptr},
      {100, "Stars", "Right click: Magnitude Limits... (Alt+M)"},
      {200, "Lines", "Right click: Lines/Points..."},
      {496, "Start", nullptr},
      {600, "Small Status Box", "Right click: Status Line On"},
  };
  for (const auto& c : cases) {
    const QPoint point(c.x, 12);
    QHelpEvent help(QEvent::ToolTip, point, client->mapToGlobal(point));
    QApplication::sendEvent(client, &help);
    const QString expected = QString::fromUtf8(c.left) + (c.right ? "\n" + QString::fromUtf8(c.right) : QString());
    EXPECT_EQ(QToolTip::text().toStdString(), expected.toStdString());
    QMouseEvent move(QEvent::MouseMove, point, client->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    EXPECT_TRUE(statusTip->isVisible()) << c.left;
    EXPECT_TRUE(statusTip->text().startsWith(QString::fromUtf8(c.left))) << statusTip->text().toStdString();
  }
  // In a red scheme the tip keeps the night colours of the status line it covers.
  w.session.Settings().ColourScheme = 4;
  QMouseEvent onStars(QEvent::MouseMove, QPoint(16, 12), client->mapToGlobal(QPoint(16, 12)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(client, &onStars);
  EXPECT_EQ(statusTip->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(statusTip->palette().color(QPalette::WindowText).red(), 255);
  EXPECT_EQ(statusTip->palette().color(QPalette::WindowText).green(), 0);
  w.session.Settings().ColourScheme = 0;

  // Between buttons and on the chart there is nothing to explain.
  const QPoint gap(82, 12), chart(450, 350);
  QHelpEvent none(QEvent::ToolTip, gap, client->mapToGlobal(gap));
  QApplication::sendEvent(client, &none);
  for (int i = 0; i < 40 && QToolTip::isVisible(); ++i) QTest::qWait(25);
  EXPECT_FALSE(QToolTip::isVisible());
  QMouseEvent move(QEvent::MouseMove, chart, client->mapToGlobal(chart), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(client, &move);
  EXPECT_FALSE(statusTip->isVisible());
}

TEST(HelpMenu, UserGuideCoversTheFirstStepsThroughTheCommandLine) {
  Window w;
  QAction* guide = w.window->Menus()->findChild<QAction*>(QStringLiteral("userGuide"));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->shortcut(), QKeySequence(Qt::Key_F1));
  guide->trigger();
  auto* browser = w.window->findChild<QTextBrowser*>(QStringLiteral("userGuideWindow"));
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->isVisible());
  const QString text = browser->toPlainText();
  for (const char* heading : {"First steps", "Setting the site and time", "Finding objects", "Printing",
                              "The telescope", "The command line"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
  // A second call brings the same window back.
  guide->trigger();
  EXPECT_EQ(w.window->findChildren<QTextBrowser*>(QStringLiteral("userGuideWindow")).size(), 1);
}

TEST(HelpMenu, LegendNamesEveryChartColourAndDrawsTheChartsSymbols) {
  Window w;
  QAction* legend = w.window->Menus()->findChild<QAction*>(QStringLiteral("chartLegend"));
  ASSERT_NE(legend, nullptr);
  legend->trigger();
  QWidget* window = w.window->findChild<QWidget*>(QStringLiteral("chartLegendWindow"));
  ASSERT_NE(window, nullptr);
  QStringList texts;
  for (QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
  for (int id : {77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 70, 76})
    EXPECT_TRUE(texts.contains(FromAnsi(Message(id)))) << Message(id);

  // Each deep-sky class has its own symbol in its own colour; a symbol is drawn, not an
  // empty tile.
  std::vector<QImage> tiles;
  for (int k = 1; k <= 6; ++k) {
    const QImage tile = LegendTile(*w.window, LegendSymbol::DeepSky, k);
    const QRgb background = tile.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x) drawn += tile.pixel(x, y) != background;
    EXPECT_GT(drawn, 4) << k;
    for (const QImage& other : tiles) EXPECT_NE(tile, other) << k;
    tiles.push_back(tile);
  }
  // Brighter stars get dots at least as large as fainter ones.
  auto dotPixels = [&](int magnitude) {
    const QImage tile = LegendTile(*w.window, LegendSymbol::Star, magnitude, 1);
    int n = 0;
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x) n += tile.pixel(x, y) != tile.pixel(0, 0);
    return n;
  };
  EXPECT_GT(dotPixels(0), dotPixels(6));
  EXPECT_GE(dotPixels(6), 1);
}

TEST(DialogTitles, MessageBoxesAndDialogsAreWideEnoughForTheirTitles) {
  Window w;
  for (const QString& title : {QStringLiteral("About YOT"),
                               QStringLiteral("Close The Yotasphere - a title far longer than the text")}) {
    QMessageBox box(QMessageBox::Information, title, QStringLiteral("OK"), QMessageBox::Ok, w.window.get());
    box.show();
    QApplication::processEvents();
    EXPECT_GE(box.width(), TitleBarWidth(title)) << title.toStdString();
    box.close();
    // A dialog that was sized, or fixed, narrower than its title.
    for (const bool fixed : {false, true}) {
      QDialog dialog(w.window.get());
      dialog.setWindowTitle(title);
      if (fixed) dialog.setFixedSize(50, 50);
      else dialog.resize(50, 50);
      dialog.show();
      QApplication::processEvents();
      EXPECT_GE(dialog.width(), TitleBarWidth(title)) << title.toStdString() << fixed;
      dialog.close();
    }
  }
}

}  // namespace
}  // namespace yot::qt
