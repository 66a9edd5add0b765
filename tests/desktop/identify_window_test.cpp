// The Identify Object window in the desktop program: a click on a star of the drawn chart
// opens it on that star, the more button steps, Center centres the chart, and the objects
// within reach of a click are the ones the chart drew there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/commands.h"
#include "app/data_files.h"
#include "platform/qt/client_area.h"
#include "platform/qt/identify_window_view.h"
#include "platform/qt/main_window.h"
#include "settings/profile.h"
#include "tests/desktop/desktop_fixture.h"
#include "text/message_box.h"

namespace yot::qt {
namespace {

// A window on Orion at a fixed time, 900 x 700.
struct OrionWindow : test::DesktopWindow {
  OrionWindow() : DesktopWindow(MessageButton::Ok) {
    StartSession();
    SettingsRecord& s = session.Settings();
    s.ManualTime = true;
    s.SetChartTime(DateTime{2024, 1, 15, 21, 0});
    s.CentreRa = std::uint16_t(SkyRa::FromHours(5.6L).units);
    s.CentreDec = std::int16_t(SkyDec::FromDegrees(3.0L).units);
    s.FieldSize = 40.0L;
    Open(test::BundledData());
  }
  // The plotted entry of bright star `record`, or nothing when the chart did not draw it.
  std::optional<PlottedObject> BrightStar(int record) const {
    for (const PlottedObject& o : window->Logic().State().plotted)
      if (((o.kind >> 8) & 0xFF) == 0x20 && o.index == record) return o;
    return std::nullopt;
  }
  void Click(const PlottedObject& o) {
    QTest::mouseClick(window->Client(), Qt::LeftButton, Qt::NoModifier, QPoint(o.x, o.y));
    QApplication::processEvents();
  }
};

TEST(DesktopIdentify, AClickOnAStarOpensTheWindowOnIt) {
  OrionWindow w;
  const std::optional<PlottedObject> betelgeuse = w.BrightStar(2060);
  ASSERT_TRUE(betelgeuse) << "Betelgeuse is on the chart";
  w.Click(*betelgeuse);
  IdentifyWindowView* view = w.window->Identification();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_TRUE(view->windowTitle().contains(QStringLiteral("Betelgeuse"))) << view->windowTitle().toStdString();
  EXPECT_EQ(view->Lines()->item(0)->text().left(9), QStringLiteral("HR# 2061 "));
  EXPECT_FALSE(view->Field("ra").isEmpty());
  const ShellState& st = w.window->Logic().State();
  EXPECT_TRUE(st.identificationOpen);
  EXPECT_TRUE(st.selectedObject.valid);
  EXPECT_EQ(st.selectedObject.name.Str(), "Betelgeuse");
  // The identification mark sits on the star.
  EXPECT_EQ(w.window->IdentificationMark(), (PixelPoint{betelgeuse->x, betelgeuse->y}));
  EXPECT_FALSE(view->Button(kIdentifyScope)->isEnabled()) << "no telescope";
  EXPECT_FALSE(view->Button(kIdentifySync)->isEnabled());

  // Quit closes it; the mark and the selected object go with it.
  const QPointer<IdentifyWindowView> shown(view);
  QTest::mouseClick(view->Button(kIdentifyQuit), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(w.window->Identification(), nullptr);
  EXPECT_TRUE(shown.isNull() || !shown->isVisible()) << "Quit hides the window";
  EXPECT_FALSE(st.identificationOpen);
  EXPECT_FALSE(st.selectedObject.valid);
  EXPECT_EQ(w.window->IdentificationMark(), std::nullopt);

  // A click on empty sky with no window open beeps.
  const int beeps = w.window->Beeps();
  const PixelRect r = w.window->ComputeChartRect();
  PlottedObject empty{std::int16_t(r.left + 2), std::int16_t(r.top + 2), 0, 0, 0};
  if (w.window->Logic().ObjectsNear({empty.x, empty.y}).empty()) {
    w.Click(empty);
    EXPECT_EQ(w.window->Beeps(), beeps + 1);
  }
}

TEST(DesktopIdentify, TheMoreButtonStepsAndCenterCentresTheChart) {
  OrionWindow w;
  const std::optional<PlottedObject> betelgeuse = w.BrightStar(2060), rigel = w.BrightStar(1712);
  ASSERT_TRUE(betelgeuse && rigel);
  w.window->OpenIdentification({*betelgeuse, *rigel});
  IdentifyWindowView* view = w.window->Identification();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Button(kIdentifyMore)->text(), QStringLiteral("1 more"));
  QTest::mouseClick(view->Button(kIdentifyMore), Qt::LeftButton);
  EXPECT_TRUE(view->windowTitle().contains(QStringLiteral("Rigel")));
  EXPECT_EQ(view->Button(kIdentifyMore)->text(), QStringLiteral("0 more"));
  EXPECT_EQ(w.window->Logic().State().selectedObject.name.Str(), "Rigel");
  EXPECT_EQ(w.window->IdentificationMark(), (PixelPoint{rigel->x, rigel->y})) << "the mark follows the object shown";

  // Center: the chart is centred on Rigel at the next tick, and the window has closed.
  QTest::mouseClick(view->Button(kIdentifyCenter), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(w.window->Identification(), nullptr);
  EXPECT_TRUE(w.window->Logic().State().pendingCentre);
  w.window->Tick();
  QApplication::processEvents();
  const SkyPoint rigelPlace = test::BundledData().files.catalogues.stars[1712].Point();
  EXPECT_EQ(w.session.Settings().CentreRa.Get(), rigelPlace.ra.units);
  EXPECT_EQ(w.session.Settings().CentreDec.Get(), rigelPlace.dec.units);

  // Escape closes it too, and the next identification opens one window, not a second.
  w.window->OpenIdentification({*rigel});
  const QPointer<IdentifyWindowView> escaped(w.window->Identification());
  QTest::keyClick(escaped.data(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(w.window->Identification(), nullptr);
  EXPECT_TRUE(escaped.isNull() || !escaped->isVisible()) << "Escape hides the window";

  // After the last object the more button closes the window.
  w.window->OpenIdentification({*rigel});
  QTest::mouseClick(w.window->Identification()->Button(kIdentifyMore), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(w.window->Identification(), nullptr);
}

TEST(DesktopIdentify, PicturesNotesAndANewChart) {
  OrionWindow w;
  const std::optional<PlottedObject> betelgeuse = w.BrightStar(2060);
  ASSERT_TRUE(betelgeuse);
  // A picture of the star and a notes folder of the profile's.
  const std::filesystem::path images = w.Folder() / "My Pictures", notes = w.Folder() / "notes";
  std::filesystem::create_directories(images);
  std::ofstream(images / "HR2061.jpg") << "x";
  w.session.Paths().ImageDir1 = images.string() + "/";
  w.session.Paths().NotesDir = notes.string() + "/";
  w.session.Paths().ImageFile = "/no/such/viewer";
  w.window->Logic().State().imageViewerAvailable = true;
  w.window->OpenIdentification({*betelgeuse});
  IdentifyWindowView* view = w.window->Identification();
  ASSERT_NE(view, nullptr);
  std::vector<QStringList> started;
  view->startProgram = [&started](const QString& program, const QStringList& arguments) {
    started.push_back(QStringList{program} + arguments);
    return program != QStringLiteral("/no/such/viewer");
  };
  ASSERT_TRUE(view->Button(kIdentifyImage)->isEnabled());
  QTest::mouseClick(view->Button(kIdentifyImage), Qt::LeftButton);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (QStringList{"/no/such/viewer", QString::fromStdString((images / "HR2061.jpg").string())}));
  // The viewer could not be started: the box names it, and the viewer is off for the run.
  ASSERT_EQ(w.sink.shown().size(), 1u);
  EXPECT_EQ(w.sink.shown()[0].text, "Error Running External Program.\r\n/no/such/viewer\r\nImage Viewer Disabled.");
  EXPECT_FALSE(view->Button(kIdentifyImage)->isEnabled());
  EXPECT_FALSE(w.window->Logic().State().imageViewerAvailable);

  // Notes: the file is written and the editor started on it.
  QTest::mouseClick(view->Button(kIdentifyNotes), Qt::LeftButton);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].value(1), QString::fromStdString((notes / "HR2061.txt").string()));
  EXPECT_TRUE(std::filesystem::exists(notes / "HR2061.txt"));

  // A new chart closes the window.
  w.window->Command(CmdZoom15);
  QApplication::processEvents();
  EXPECT_EQ(w.window->Identification(), nullptr);
  EXPECT_FALSE(w.window->Logic().State().selectedObject.valid);
}

TEST(DesktopIdentify, ObjectsWithinReachOfAClick) {
  OrionWindow w;
  ShellState& st = w.window->Logic().State();
  st.plotted = {
      PlottedObject{100, 100, 0x2000, 1, 0},  // at the click
      PlottedObject{103, 97, 0x2000, 2, 0},   // 3 pixels off in x and y: within reach
      PlottedObject{104, 100, 0x2000, 3, 0},  // 4 pixels off in x: not
      PlottedObject{100, 96, 0x2000, 4, 0},   // 4 pixels off in y: not
  };
  const std::vector<PlottedObject> near = w.window->Logic().ObjectsNear({100, 100});
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[0].index, 1);
  EXPECT_EQ(near[1].index, 2);
  // More than 50 under the cursor: the first 50 in drawing order.
  st.plotted.assign(60, PlottedObject{200, 200, 0x2000, 0, 0});
  for (int i = 0; i < 60; ++i) st.plotted[std::size_t(i)].index = std::int16_t(i);
  const std::vector<PlottedObject> crowd = w.window->Logic().ObjectsNear({201, 199});
  ASSERT_EQ(crowd.size(), 50u);
  EXPECT_EQ(crowd.back().index, 49);
}

}  // namespace
}  // namespace yot::qt
