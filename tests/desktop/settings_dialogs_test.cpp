// The chart display dialogs on the desktop, driven as a user drives them: typed into,
// confirmed, refused, cancelled; opened from their menu items, toolbar buttons and the
// status line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QComboBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "app/commands.h"
#include "app/data_files.h"
#include "catalog/gsc.h"
#include "platform/qt/client_area.h"
#include "dialogs/list_dialog.h"
#include "platform/qt/dialogs/dialog_view.h"
#include "platform/qt/main_window.h"
#include "platform/qt/night_palette.h"
#include "settings/profile.h"
#include "tests/catalog/test_support.h"
#include "tests/desktop/desktop_fixture.h"

namespace yot::qt {
namespace {

using test::App;
using test::Child;
using test::OnNextDialog;

// The bundled data with a region index of the Guide Star Catalog, so that its dialogs have
// regions to work on.
DesktopData& DataWithGscRegions() {
  static DesktopData* data = [] {
    DesktopData* d = test::LoadBundledData();
    d->files.gsc.Enable(test::GscTestIndex(), 4);
    return d;
  }();
  return *data;
}

struct Window : test::DesktopWindow {
  Window() : DesktopWindow(MessageButton::No) {
    StartSession();
    Open(DataWithGscRegions(), [] { return DateTime{2000, 6, 15, 12, 0}; });
  }
};

TEST(DesktopFieldSize, ARefusalSelectsTheTextAndKeepsTheDialogOpen) {
  Window w;
  w.Settings().FieldSize = 45;
  bool checked = false;
  OnNextDialog([&](DialogView& view) {
    EXPECT_EQ(view.objectName(), "FIELDSIZE");
    EXPECT_EQ(view.windowTitle(), "Field Size");
    EXPECT_TRUE(view.isModal());
    EXPECT_TRUE(view.OkButton()->isDefault());
    auto* edit = Child<QLineEdit>(view, "edit3");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "45.0");
    edit->selectAll();
    QTest::keyClicks(edit, "0.49");
    QTest::mouseClick(view.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(view.isVisible()) << "refused";
    EXPECT_EQ(edit->selectedText(), "0.49");
    EXPECT_EQ(edit->window()->focusWidget(), edit) << "the refused field holds the dialog's focus";
    EXPECT_EQ(view.Model().Beeps(), 1);
    edit->selectAll();
    QTest::keyClicks(edit, "12.5");
    QTest::keyClick(edit, Qt::Key_Return);  // Enter presses the default button, OK
    EXPECT_FALSE(view.isVisible());
    checked = true;
  });
  w.window->Action(CmdFieldSize)->trigger();
  EXPECT_TRUE(checked);
  EXPECT_EQ(static_cast<long double>(w.Settings().FieldSize), 12.5L);
  EXPECT_TRUE(w.window->Action(CmdUndo)->isEnabled());
}

TEST(DesktopFieldSize, CancelEscapeAndTheCloseButtonChangeNothing) {
  const std::vector<std::pair<const char*, std::function<void(DialogView&)>>> ways = {
      {"Cancel", [](DialogView& v) { QTest::mouseClick(v.findChild<QPushButton*>("button2"), Qt::LeftButton); }},
      {"Escape", [](DialogView& v) { QTest::keyClick(&v, Qt::Key_Escape); }},
      {"close", [](DialogView& v) { v.close(); }},
  };
  for (const auto& [name, close] : ways) {
    Window w;
    const SettingsRecord before = w.Settings();
    const auto closeDialog = close;
    OnNextDialog([&](DialogView& view) {
      auto* edit = Child<QLineEdit>(view, "edit3");
      edit->selectAll();
      QTest::keyClicks(edit, "10");
      closeDialog(view);
    });
    w.window->Command(CmdFieldSize);
    EXPECT_EQ(std::memcmp(&before, &w.Settings(), sizeof before), 0) << name;
    EXPECT_FALSE(w.window->Action(CmdUndo)->isEnabled()) << name;
  }
}

TEST(DesktopFieldSize, OpensFromTheToolbarAndTheStatusLine) {
  Window w;
  int opened = 0;
  auto cancel = [&](DialogView& view) {
    EXPECT_EQ(view.objectName(), "FIELDSIZE");
    ++opened;
    view.reject();
  };
  OnNextDialog(cancel);
  QTest::mouseClick(w.window->Client(), Qt::LeftButton, {}, QPoint(310, 12));  // FIELD
  EXPECT_EQ(opened, 1);
  const StatusLineLayout& line = w.window->Logic().State().statusLine;
  ASSERT_TRUE(line.shown);
  ASSERT_GE(line.left[StatusFieldSize], 0);
  OnNextDialog(cancel);
  QTest::mouseClick(w.window->Client(), Qt::LeftButton, {},
                    QPoint((line.left[StatusFieldSize] + line.right[StatusFieldSize]) / 2, (line.top + line.bottom) / 2));
  EXPECT_EQ(opened, 2);
}

// Every dialog of the chart display commands opens from its menu item with its
// resource name, caption and named controls, in the day scheme and in All Red. With
// YOT_DIALOG_SHOTS set to a folder, each is saved there as a picture to look at.
TEST(DesktopDisplayDialogs, EveryDialogOpensFromItsMenuItemInBothSchemes) {
  struct Case {
    int command;
    const char* resource;
    const char* caption;
    std::vector<const char*> controls;
  };
  const std::vector<Case> cases = {
      {CmdFieldSize, "FIELDSIZE", "Field Size", {"edit3", "label5"}},
      {CmdDeepSkyDialog, "DEEPSKY", "Deep Sky", {"check3", "check13", "label22"}},
      {CmdLinesPoints, "LINESPOINTS", "Lines/Points", {"check3", "check8"}},
      {CmdLabelsDialog, "LABELS", "Labels", {"radio10", "radio11", "edit18", "edit25", "edit36", "check45"}},
      {CmdPlanetsDialog, "PLANETS", "Planets", {"check3", "check10", "check14", "check21", "button11", "button13"}},
      {CmdMagnitudeLimits, "OBJECTMAGNITUDELIMIT", "Magnitude Limits", {"scroll3", "scroll4", "label5", "radio10", "check7"}},
      {CmdSetSkyColours, "SETCOLORS", "Set Sky Colors", {"combo100", "scroll101", "scroll103", "label113", "radio114", "sample200"}},
      {CmdSetFieldOfView, "SETFOV", "Set Field of View", {"edit10", "edit15", "check16"}},
      {CmdChartSetup, "CHARTSETUP", "Chart Setup", {"radio9", "edit11", "edit5", "edit12", "edit20", "check13"}},
      {CmdGscSettings, "HGSC", "Hubble GSC Settings", {"check3", "combo4", "scroll6", "edit9", "edit17", "edit15"}},
      {CmdReadGscRegions, "READGSC", "Read GSC Regions from CD-ROM", {"edit3", "edit6", "radio12", "label10", "button11"}},
  };
  const QString shots = qEnvironmentVariable("YOT_DIALOG_SHOTS");
  for (int scheme : {0, 4}) {
    Window w;
    w.Settings().ColourScheme = std::uint8_t(scheme);
    w.window->Logic().RedrawChart();
    QApplication::processEvents();
    for (const Case& c : cases) {
      QAction* action = w.window->Action(c.command);
      ASSERT_NE(action, nullptr) << c.resource;
      bool opened = false;
      OnNextDialog([&](DialogView& view) {
        opened = true;
        EXPECT_EQ(view.objectName(), c.resource);
        EXPECT_EQ(view.windowTitle(), c.caption);
        for (const char* name : c.controls) EXPECT_NE(view.findChild<QWidget*>(name), nullptr) << c.resource << " " << name;
        // Centred on the screen.
        const QRect screen = view.screen()->geometry();
        EXPECT_LE(std::abs(view.geometry().center().x() - screen.center().x()), 4) << c.resource;
        if (!shots.isEmpty()) {
          view.grab().save(QStringLiteral("%1/%2-%3.png").arg(shots, c.resource, scheme ? "allred" : "day"));
          // On a real display (xvfb-run with QT_QPA_PLATFORM=xcb) also the whole screen.
          if (QGuiApplication::platformName() == QLatin1String("xcb"))
            view.screen()->grabWindow(0).save(
                QStringLiteral("%1/screen-%2-%3.png").arg(shots, c.resource, scheme ? "allred" : "day"));
        }
        view.reject();
      });
      // The catalogue's items are greyed without its index; the command is what they issue.
      if (action->isEnabled()) action->trigger();
      else w.window->Command(c.command);
      EXPECT_TRUE(opened) << c.resource;
    }
    // The menus as they open, greyed items and separators included.
    if (!shots.isEmpty()) {
      for (QAction* title : w.window->menuBar()->actions()) {
        QMenu* menu = title->menu();
        if (!menu) continue;
        menu->popup(QPoint(100, 100));
        QApplication::processEvents();
        menu->grab().save(QStringLiteral("%1/menu-%2-%3.png")
                              .arg(shots, title->text().remove('&'), scheme ? "allred" : "day"));
        menu->hide();
      }
    }
  }
}

TEST(DesktopDisplayDialogs, ToolbarButtonsAndTheirRightClicksOpenTheirDialogs) {
  Window w;
  const std::pair<QPoint, Qt::MouseButton> clicks[] = {
      {{335, 12}, Qt::LeftButton},   // MAG
      {{100, 12}, Qt::RightButton},  // STARS
      {{125, 12}, Qt::RightButton},  // DEEP
      {{150, 12}, Qt::RightButton},  // SOLAR
      {{200, 12}, Qt::RightButton},  // LINES
      {{225, 12}, Qt::RightButton},  // LABELS
  };
  const char* expected[] = {"OBJECTMAGNITUDELIMIT", "OBJECTMAGNITUDELIMIT", "DEEPSKY", "PLANETS", "LINESPOINTS", "LABELS"};
  for (std::size_t i = 0; i < std::size(clicks); ++i) {
    std::string shown;
    OnNextDialog([&](DialogView& view) {
      shown = view.objectName().toStdString();
      view.reject();
    });
    QTest::mouseClick(w.window->Client(), clicks[i].second, {}, clicks[i].first);
    EXPECT_EQ(shown, expected[i]) << i;
  }
  for (const ToolbarButton& button : ToolbarButtons())
    if (button.leftCommand == CmdFieldSize || button.leftCommand == CmdMagnitudeLimits)
      EXPECT_TRUE(w.window->Client()->ToolbarButtonEnabled(button)) << button.bitmap;
}

TEST(DesktopDisplayDialogs, SetColorsBarsMoveTheSampleAndOkRebuildsTheChart) {
  Window w;
  const SettingsRecord before = w.Settings();
  OnNextDialog([&](DialogView& view) {
    auto* combo = Child<QComboBox>(view, "combo100");
    auto* red = Child<QScrollBar>(view, "scroll101");
    combo->setCurrentIndex(ColourGrid);
    red->setValue(0);
    red->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(red->value(), 32);
    EXPECT_EQ(Child<QLabel>(view, "label111")->text(), "32");
    Child<QRadioButton>(view, "radio110")->click();  // Mostly Red
    QTest::mouseClick(view.OkButton(), Qt::LeftButton);
  });
  const int draws = w.window->ChartDraws();
  w.window->Command(CmdSetSkyColours);
  EXPECT_EQ(w.Settings().ColourScheme, 2);
  EXPECT_EQ(w.Settings().ChartColours[ColourGrid] & 0xFF, 32u);
  EXPECT_EQ(w.Settings().ChartColours[ColourGrid] & 0xFFFF00, before.ChartColours[ColourGrid] & 0xFFFF00);
  QApplication::processEvents();
  EXPECT_GT(w.window->ChartDraws(), draws);
  EXPECT_TRUE(w.window->Logic().RedScheme());
}

// Under the red schemes greyed texts are dimmer than live ones, and the outlines of
// check boxes, radio buttons, edit fields and scroll bars still show on the black faces.
TEST(DesktopNightPalette, GreyedTextsAreDimmerAndFramesStayVisible) {
  const QPalette night = NightPalette();
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    EXPECT_LT(night.color(QPalette::Disabled, role).red(), night.color(QPalette::Active, role).red() * 3 / 4) << role;
  EXPECT_GT(night.color(QPalette::Mid).red(), 96) << "separators and bevels";

  Window w;
  w.Settings().ColourScheme = 4;
  w.window->Logic().RedrawChart();
  QApplication::processEvents();
  auto redPixels = [](QWidget& widget) {
    widget.resize(widget.sizeHint().expandedTo(QSize(120, 24)));
    const QImage image = widget.grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) red += qRed(image.pixel(x, y)) > 80;
    return red;
  };
  QCheckBox box;  // no text: only its outline can show
  QRadioButton radio;
  QLineEdit edit;
  QScrollBar bar(Qt::Horizontal);
  for (QWidget* widget : std::initializer_list<QWidget*>{&box, &radio, &edit, &bar})
    EXPECT_GT(redPixels(*widget), 8) << widget->metaObject()->className();

  // A menu keeps its frame and its separator: red lines across the whole width.
  QMenu menu;
  menu.addAction(QStringLiteral("One"));
  menu.addSeparator();
  menu.addAction(QStringLiteral("Two"));
  menu.popup(QPoint(50, 50));
  QApplication::processEvents();
  const QImage image = menu.grab().toImage();
  menu.hide();
  int fullRows = 0;
  for (int y = 0; y < image.height(); ++y) {
    int red = 0;
    for (int x = 0; x < image.width(); ++x) red += qRed(image.pixel(x, y)) > 80;
    fullRows += red > image.width() * 8 / 10;
  }
  EXPECT_GE(fullRows, 3) << "top and bottom frame and the separator";
}

// The chosen row of a list reads in both red schemes: bright red letters on a dark red
// bar that still stands out from the black rows; the day scheme keeps the desktop's bar.
TEST(DesktopNightPalette, TheChosenRowOfAListIsBrightTextOnADarkBar) {
  const QColor dayBar = (App(), QApplication::palette().color(QPalette::Highlight));
  for (int scheme : {2, 4}) {
    Window w;
    w.Settings().ColourScheme = std::uint8_t(scheme);
    w.window->Logic().RedrawChart();
    QApplication::processEvents();
    QListWidget list;
    list.addItems({QStringLiteral("New Zealand:Auckland"), QStringLiteral("New Zealand:Wellington")});
    list.resize(240, 80);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.setFocus();
    list.setCurrentRow(1);
    QApplication::processEvents();
    const QImage image = list.viewport()->grab().toImage();
    const QRect row = list.visualItemRect(list.item(1)) & image.rect();
    ASSERT_FALSE(row.isEmpty());
    // The bar is the row's commonest shade; the letters its brightest.
    std::map<int, int> shades;
    int brightest = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
      for (int x = row.left(); x <= row.right(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        EXPECT_EQ(qGreen(pixel) + qBlue(pixel), 0) << "scheme " << scheme << ": red only";
        ++shades[qRed(pixel)];
        brightest = std::max(brightest, qRed(pixel));
      }
    const int bar = std::max_element(shades.begin(), shades.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                    })->first;
    EXPECT_GE(bar, 48) << "scheme " << scheme << ": the bar shows on black";
    EXPECT_LE(bar, 128) << "scheme " << scheme << ": the bar is dark";
    EXPECT_GE(brightest - bar, 128) << "scheme " << scheme << ": the letters stand out from the bar";
  }
  EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), dayBar);
}

// A list opened on a text that is not in it shows no selection, also once it has the
// focus, and OK then hands the text back unchanged; a click chooses, a click on the
// chosen entry chooses it again, a double click is OK.
TEST(DesktopListDialog, FocusIsNoChoiceAndClicksAre) {
  App();
  struct Counting : ListDialog {
    using ListDialog::ListDialog;
    int selects = 0;
    void OnSelect(int) override { ++selects; }
  };
  Counting model("SETFONTS", "Set Fonts", {"Grid Labels", "Animation Trails", "Horizon Labels"}, "Not There");
  DialogView view(model);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  auto* list = Child<QListWidget>(view, "list3");
  ASSERT_NE(list, nullptr);
  list->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(model.Selection(kListBox), -1);
  EXPECT_EQ(model.selects, 0);
  const QRect second = list->visualItemRect(list->item(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(model.Selection(kListBox), 1);
  EXPECT_EQ(model.selects, 1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(model.selects, 2) << "the chosen entry clicked again";
  // A double click: the press of its first click, then the double click.
  const QPoint third = list->visualItemRect(list->item(2)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
  EXPECT_FALSE(view.isVisible()) << "a double click is OK";
  EXPECT_EQ(model.ChosenRow(), 2);
  EXPECT_EQ(model.ChosenText(), "Horizon Labels");

  Counting untouched("SETFONTS", "Set Fonts", {"Grid Labels"}, "Not There");
  DialogView second_view(untouched);
  second_view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&second_view));
  Child<QListWidget>(second_view, "list3")->setFocus(Qt::TabFocusReason);
  QTest::mouseClick(second_view.OkButton(), Qt::LeftButton);
  EXPECT_EQ(untouched.ChosenRow(), -1);
  EXPECT_EQ(untouched.ChosenText(), "Not There");
}

TEST(DesktopListDialog, SetFontsOpensTheListOnItsFirstEntry) {
  Window w;
  bool seen = false;
  OnNextDialog([&](DialogView& view) {
    EXPECT_EQ(view.objectName(), "SETFONTS");
    EXPECT_EQ(view.windowTitle(), "Set Fonts");
    auto* list = Child<QListWidget>(view, "list3");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 8);
    EXPECT_EQ(list->currentRow(), 0);
    seen = true;
    view.reject();
  });
  w.window->Command(CmdSetScreenFonts);
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace yot::qt
