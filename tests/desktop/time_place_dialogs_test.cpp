// The site and time dialogs on the desktop, driven as a new user drives them: the site
// chosen from the list, sites added, deleted and saved to the location file; a date and
// time typed, with the status line and the chart instant following.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/commands.h"
#include "app/data_files.h"
#include "app/status_line.h"
#include "platform/qt/client_area.h"
#include "platform/qt/dialogs/dialog_view.h"
#include "platform/qt/main_window.h"
#include "settings/location_file.h"
#include "settings/profile.h"
#include "tests/desktop/desktop_fixture.h"

namespace yot::qt {
namespace {

using test::Child;
using test::OnNextDialog;

// Gives each test a main window on its own three-site location file, with a clock that stands at
// 25 December 2026, 09:41, so the expected rows and times are fixed. The order in the constructor
// matters: the session comes first because the path is set on it, and both path and file are in
// place before Open.
struct Window : test::DesktopWindow {
  Window() : DesktopWindow(MessageButton::No) {
    StartSession();
    // The user's own copy of a few sites.
    session.Paths().LocationFile = File("location.yot");
    // The stream is a temporary and closes at the end of this statement, so the text is written
    // out before Open runs. Longitudes and zones count positive to the west: Halifax has 63.6 and
    // 4.0, Wellington -174.77557 and -12.0.
    std::ofstream(session.Paths().LocationFile) << "44.60000 63.60000 4.0 Canada:Halifax NS\n"
                                                   "-41.28664 -174.77557 -12.0 New Zealand:Wellington\n"
                                                   "27.70169 -85.32060 -5.75 Nepal:Kathmandu\n";
    Open(test::BundledData(), [] { return DateTime{2026, 12, 25, 9, 41}; });
  }
  // Built afresh from the current settings and chart instant at each call, so it shows a change
  // made just before. The Status constants index the result.
  std::array<std::string, 9> StatusTexts() {
    StatusInputs inputs;
    inputs.universalTime = window->Logic().State().chartUt;
    return StatusLineTexts(Settings(), inputs);
  }
};

// The old text is selected first so that the typed keys replace it. Real key events make the line
// edit emit textEdited, which setText does not.
void Retype(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, QString::fromLatin1(text));
}

// Gives the first row whose whole text matches, or -1 when there is none; a later entry of the
// same name is not reported.
int Row(QListWidget* list, const char* text) {
  const auto items = list->findItems(QString::fromLatin1(text), Qt::MatchExactly);
  return items.isEmpty() ? -1 : list->row(items.first());
}

TEST(DesktopLocation, ChooseAddDeleteAndSaveFromTheToolbar) {
  Window w;
  bool ran = false;
  OnNextDialog([&](DialogView& view) {
    // Set before any check: a failed ASSERT below leaves only the lambda, so ran says that the
    // dialog opened and nothing more.
    ran = true;
    EXPECT_EQ(view.windowTitle(), "Enter Geographic Location");
    auto* list = Child<QListWidget>(view, "list9");
    auto* name = Child<QLineEdit>(view, "edit10");
    auto* zone = Child<QLineEdit>(view, "edit8");
    ASSERT_TRUE(list && name && zone);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), Row(list, "Canada:Halifax NS"));
    list->setCurrentRow(Row(list, "New Zealand:Wellington"));
    EXPECT_EQ(name->text(), "New Zealand:Wellington");
    EXPECT_EQ(zone->text(), "-12.0");
    // The whole degrees of -174.77557, cut toward zero and not rounded to -175.
    EXPECT_EQ(Child<QLineEdit>(view, "edit6")->text(), "-174");
    // A site of one's own at the same place, added twice and deleted again.
    Retype(name, "New Zealand:Home");
    // Add does not look for an entry of the same name, so two presses take the list from 3 to 5.
    QTest::mouseClick(Child<QPushButton>(view, "button13"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(view, "button13"), Qt::LeftButton);
    EXPECT_EQ(list->count(), 5);
    list->setCurrentRow(Row(list, "New Zealand:Home"));
    QTest::mouseClick(Child<QPushButton>(view, "button12"), Qt::LeftButton);
    EXPECT_EQ(list->count(), 3) << "Delete removes every entry of the name";
    // This is the one Home entry that gets saved: with the three sites it makes the 4 entries read
    // back from the file below.
    QTest::mouseClick(Child<QPushButton>(view, "button13"), Qt::LeftButton);
    EXPECT_EQ(list->count(), 4);
    // A refused zone keeps the dialog open with the field selected.
    Retype(zone, "12.5");
    QTest::mouseClick(Child<QPushButton>(view, "button11"), Qt::LeftButton);
    EXPECT_TRUE(view.isVisible());
    // The window is asked for its focus widget because hasFocus is true only while the window is
    // active, which a test run cannot count on.
    EXPECT_EQ(zone->window()->focusWidget(), zone) << "the refused field holds the dialog's focus";
    EXPECT_EQ(zone->selectedText(), "12.5");
    Retype(zone, "-12");
    QTest::mouseClick(Child<QPushButton>(view, "button11"), Qt::LeftButton);  // Save
  });
  // The button is hit by its place in the client area. The handler has to be set up before the
  // click, since ran is checked as soon as the click returns.
  QTest::mouseClick(w.window->Client(), Qt::LeftButton, {}, QPoint(260, 12));  // LOCATION
  ASSERT_TRUE(ran);
  EXPECT_EQ(w.Settings().LocationName.Str(), "New Zealand:Home");
  // Tight enough to catch a latitude kept only to whole minutes: 41 degrees 17 minutes would be
  // off by 0.0033.
  EXPECT_NEAR(static_cast<long double>(w.Settings().Latitude), -41.28664L, 0.002L);
  EXPECT_EQ(static_cast<long double>(w.Settings().TimeZone), -12);
  EXPECT_TRUE(w.session.SettingsChanged());
  LocationTable table;
  // Reading the file back shows that Save reached the disk and not just the settings.
  ASSERT_TRUE(ReadLocationFile(w.session.Paths().LocationFile, table));
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table.back().Name.Str(), "New Zealand:Home");
  // A site nobody touched must come back with its text unchanged, down to the two decimals of its
  // zone.
  EXPECT_EQ(FormatLocationLine(table[2]), "27.70169 -85.32060 -5.75 Nepal:Kathmandu");
  EXPECT_EQ(w.StatusTexts()[StatusLocation], "New Zealand:Home");
  // The refused zone was shown by focus and selection alone; no message was raised.
  EXPECT_TRUE(w.sink.shown().empty());
}

TEST(DesktopTime, TypedTimeMovesTheStatusLineAndTheChartInstant) {
  Window w;
  w.Settings().Latitude = -41.28664L;
  w.Settings().Longitude = -174.77557L;
  w.Settings().TimeZone = -12;
  w.Settings().ManualTime = false;
  // The settings were written directly, so the menu's check marks have to be brought into line by
  // hand.
  w.window->Logic().UpdateMenu();
  EXPECT_TRUE(w.window->Action(CmdUseSystemTime)->isChecked());
  EXPECT_FALSE(w.window->Action(CmdEnterLocalTime)->isChecked());
  bool ran = false;
  OnNextDialog([&](DialogView& view) {
    ran = true;
    EXPECT_EQ(view.windowTitle(), "Enter Time");
    EXPECT_EQ(Child<QLabel>(view, "label16")->text(), "Local Standard Time");
    EXPECT_EQ(Child<QLineEdit>(view, "edit3")->text(), "2026") << "opens on the clock";
    EXPECT_TRUE(Child<QRadioButton>(view, "radio13")->isChecked()) << "09:41 is am";
    // The dialog opened on December, where 31 is a valid day; only the month typed next makes it
    // wrong, yet the refusal falls on the day field.
    Retype(Child<QLineEdit>(view, "edit5"), "31");
    Retype(Child<QLineEdit>(view, "edit4"), "11");
    QTest::mouseClick(view.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(view.isVisible()) << "31 November is refused";
    QLineEdit* day = Child<QLineEdit>(view, "edit5");
    EXPECT_EQ(day->window()->focusWidget(), day) << "the refused field holds the dialog's focus";
    // Mending the month is enough, because 31 December exists.
    Retype(Child<QLineEdit>(view, "edit4"), "12");
    Retype(Child<QLineEdit>(view, "edit6"), "10");
    Retype(Child<QLineEdit>(view, "edit7"), "30");
    Child<QRadioButton>(view, "radio14")->click();  // pm
    EXPECT_TRUE(Child<QRadioButton>(view, "radio14")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(view, "radio13")->isChecked());
    QTest::mouseClick(view.OkButton(), Qt::LeftButton);
  });
  w.window->Action(CmdEnterLocalTime)->trigger();
  ASSERT_TRUE(ran);
  QApplication::processEvents();
  EXPECT_EQ(w.Settings().ChartTime(), (DateTime{2026, 12, 31, 22, 30}));
  // Accepting a typed time also turns manual time on, so the two check marks have changed places
  // since the start of the test.
  EXPECT_TRUE(w.window->Action(CmdEnterLocalTime)->isChecked());
  EXPECT_FALSE(w.window->Action(CmdUseSystemTime)->isChecked());
  // West-positive zone -12: UT is twelve hours behind.
  EXPECT_EQ(w.window->Logic().State().chartUt, (DateTime{2026, 12, 31, 10, 30}));
  EXPECT_EQ(w.window->Astronomy().Instant(), (DateTime{2026, 12, 31, 10, 30}));
  EXPECT_EQ(w.StatusTexts()[StatusLocalTime], "LMT: 2026/12/31 10:30pm");
  w.Settings().StatusLineItems[StatusUniversalTime] = true;
  EXPECT_EQ(w.StatusTexts()[StatusUniversalTime], "UTC: 2026/12/31 10:30");

  // Universal time from the TIME button's right click: the UTC box is set and stays.
  ran = false;
  OnNextDialog([&](DialogView& view) {
    ran = true;
    EXPECT_TRUE(Child<QCheckBox>(view, "check15")->isChecked());
    // The hour is now that of universal time: 22:30 local less twelve hours is 10:30.
    EXPECT_EQ(Child<QLineEdit>(view, "edit6")->text(), "10");
    EXPECT_FALSE(Child<QRadioButton>(view, "radio13")->isEnabled());
    Retype(Child<QLineEdit>(view, "edit6"), "12");
    QTest::mouseClick(view.OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(w.window->Client(), Qt::RightButton, {}, QPoint(285, 12));  // TIME
  ASSERT_TRUE(ran);
  // 12:30 UT plus twelve hours is 00:30 the next day, so the local date rolls over day, month and
  // year together.
  EXPECT_EQ(w.Settings().ChartTime(), (DateTime{2027, 1, 1, 0, 30}));
}

TEST(DesktopTime, TheArrowButtonsRightClickOpensTheTimeStep) {
  Window w;
  bool ran = false;
  OnNextDialog([&](DialogView& view) {
    ran = true;
    EXPECT_EQ(view.windowTitle(), "Enter Time Step");
    Retype(Child<QLineEdit>(view, "edit105"), "2");
    Child<QRadioButton>(view, "radio101")->click();
    QTest::mouseClick(view.OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(w.window->Client(), Qt::RightButton, {}, QPoint(395, 12));  // UP_ARROW
  ASSERT_TRUE(ran);
  // The stored unit is a code of its own and not the radio's number: radio101 gives 2, which the
  // status line words as hours.
  EXPECT_EQ(w.Settings().TimeStepUnit, 2);
  EXPECT_EQ(w.StatusTexts()[StatusAnimationStep], "Step: 2.000 Hour(s)");
}

}  // namespace
}  // namespace yot::qt
