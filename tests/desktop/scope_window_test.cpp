// The Telescope menu end to end: the window on a simulated telescope behind a
// pseudo-terminal (yot scope-sim), its marker, Move, Sync, the control pad, and an encoder
// box aligned on two stars. With YOT_SCOPE_SCREENSHOTS naming a folder, the screen is
// saved there at the interesting moments (run under a display server to see the windows).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/commands.h"
#include "app/data_files.h"
#include "astro/coordinates.h"
#include "platform/qt/client_area.h"
#include "platform/qt/identify_window_view.h"
#include "platform/qt/main_window.h"
#include "platform/qt/scope/telescope_ui.h"
#include "settings/config_session.h"
#include "tests/desktop/scope_sim_process.h"

namespace yot::qt {
namespace {

using test::SimProcess;

void Screenshot(const char* name) {
  const QByteArray dir = qgetenv("YOT_SCOPE_SCREENSHOTS");
  if (dir.isEmpty()) return;
  QApplication::processEvents();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// The window with Port1 on a simulator.
struct ScopeDesktop : test::DesktopWindow {
  explicit ScopeDesktop(const std::string& port) : DesktopWindow(MessageButton::Yes) {
    profile.Write("Port1", port);
    StartSession();
    session.Settings().ComPort = 1;
    session.Settings().ChartMode = 0;  // Star Atlas
    session.Settings().FieldSize = 40;
    session.Settings().UpdateDelayIndex = 1;
    Open(test::BundledData(), {}, 1000, 760);
  }
  TelescopeUi& Scope() { return *window->Telescope(); }
  // Timer ticks for about ms milliseconds of wall time.
  void Run(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      window->Tick();
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
  }
  void CentreOn(long double raHours, long double decDegrees) {
    session.Settings().CentreRa = SkyRa::FromHours(raHours).units;
    session.Settings().CentreDec = SkyDec::FromDegrees(decDegrees).units;
    window->Logic().RedrawChart();
    QApplication::processEvents();
  }
};

TEST(ScopeWindowTest, Lx200MarkerMoveSyncAndPad) {
  SimProcess sim("lx200", {"--pty"});
  ASSERT_FALSE(sim.port.empty());
  ScopeDesktop d(sim.port);
  d.CentreOn(5.2783L, 46.0L);
  d.window->Command(CmdEnableTelescope);
  ASSERT_EQ(d.Scope().Unit().State(), TelescopeState::Lx200) << (d.sink.shown().empty() ? "" : d.sink.shown()[0].text);
  EXPECT_TRUE(d.window->Action(CmdEnableTelescope)->isChecked());
  EXPECT_TRUE(d.window->Action(CmdMoveTelescope)->isEnabled());
  EXPECT_FALSE(d.window->Action(CmdTelescopeSettings)->isEnabled());
  ASSERT_NE(d.Scope().CoordinatesWindow(), nullptr);
  d.Run(600);
  for (QAction* a : d.window->menuBar()->actions()) {
    if (a->text().remove(QLatin1Char('&')) != QStringLiteral("Telescope") || !a->menu()) continue;
    a->menu()->popup(d.window->mapToGlobal(QPoint(300, 30)));
    Screenshot("telescope_menu");
    a->menu()->close();
  }
  EXPECT_TRUE(d.Scope().CoordinatesWindow()->Line(0).startsWith(QStringLiteral("RA: 05:")))
      << d.Scope().CoordinatesWindow()->Line(0).toStdString();
  ASSERT_TRUE(d.Scope().MarkerPixel());
  const PixelPoint start = *d.Scope().MarkerPixel();

  // The chart centre 8° south: Move Telescope slews there and the marker follows to the
  // centre cross.
  d.CentreOn(5.2783L, 38.0L);
  const PixelPoint centre{d.window->Renderer().Geometry().centreX, d.window->Renderer().Geometry().centreY};
  d.window->Command(CmdMoveTelescope);
  EXPECT_TRUE(d.sink.shown().empty());
  EXPECT_EQ(d.Scope().CentreWindow(), nullptr);  // the LX200 slews by itself
  d.Run(1000);
  ASSERT_TRUE(d.Scope().MarkerPixel());
  Screenshot("lx200_moving");
  EXPECT_NE(d.Scope().MarkerPixel()->y, start.y);
  d.Run(2500);
  ASSERT_TRUE(d.Scope().MarkerPixel());
  EXPECT_NEAR(d.Scope().MarkerPixel()->x, centre.x, 3);
  EXPECT_NEAR(d.Scope().MarkerPixel()->y, centre.y, 3);

  d.window->Command(CmdSyncTelescope);
  EXPECT_TRUE(d.sink.shown().empty());

  // The pad: "Center" rate when it opens, a press of N starts the move north.
  d.window->Command(CmdTelescopeControl);
  ASSERT_NE(d.Scope().PadWindow(), nullptr);
  auto* north = d.Scope().PadWindow()->findChild<QPushButton*>(QStringLiteral("north"));
  ASSERT_NE(north, nullptr);
  north->click();
  EXPECT_EQ(north->text(), "<N>");
  d.Run(500);
  Screenshot("lx200_pad");
  north->click();
  EXPECT_EQ(north->text(), "N");
  d.window->Command(CmdTelescopeControl);
  EXPECT_EQ(d.Scope().PadWindow(), nullptr);

  // The Identify window's Scope and Sync buttons send its object to the telescope.
  const std::vector<PlottedObject> plotted = d.window->Logic().State().plotted;
  ASSERT_FALSE(plotted.empty());
  d.window->OpenIdentification({plotted.front()});
  IdentifyWindowView* identify = d.window->Identification();
  ASSERT_NE(identify, nullptr);
  ASSERT_TRUE(identify->Button(kIdentifyScope)->isEnabled());
  ASSERT_TRUE(identify->Button(kIdentifySync)->isEnabled());
  identify->Button(kIdentifyScope)->click();
  identify->Button(kIdentifySync)->click();
  EXPECT_TRUE(d.sink.shown().empty());
  d.window->CloseIdentification();

  d.window->Command(CmdEnableTelescope);
  EXPECT_EQ(d.Scope().Unit().State(), TelescopeState::Off);
  EXPECT_EQ(d.Scope().CoordinatesWindow(), nullptr);
  sim.Quit();
  const std::string& log = sim.Log();
  auto count = [&](const char* what) {
    int n = 0;
    for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("#:MS#"), 2);  // Move, and the Identify window's Scope
  EXPECT_EQ(count("#:CM#"), 2);  // Sync, and its Sync
  EXPECT_NE(log.find("#:RC#"), std::string::npos);
  EXPECT_NE(log.find("#:RC##:Mn#"), std::string::npos) << log;
  EXPECT_NE(log.find("#:Qn#"), std::string::npos);
}

TEST(ScopeWindowTest, EncoderBoxAlignedOnTwoStars) {
  SimProcess sim("encoders", {"--pty"});
  ASSERT_FALSE(sim.port.empty());
  ScopeDesktop d(sim.port);
  SettingsRecord& s = d.session.Settings();
  s.TelescopeType = 1;
  s.AzResolution = 8192;
  s.AltResolution = 8192;
  s.AlignStar2Name = "Vega";
  s.AlignStar2Ra = 18.6156L;
  s.AlignStar2Dec = 38.7837L;
  d.window->Logic().UpdateMenu();
  d.Scope().askAltitude = [](int) { return AltitudeAnswer{-1, true}; };
  std::vector<std::string> asked;
  d.Scope().askPointAt = [&](std::string_view name) {
    asked.emplace_back(name);
    sim.Steer(name == "Vega" ? "at 18.6156 38.7837" : "at 5.2783 45.998");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return true;
  };
  d.window->Command(CmdEnableTelescope);
  ASSERT_EQ(d.Scope().Unit().State(), TelescopeState::Encoders)
      << (d.sink.shown().empty() ? "" : d.sink.shown().back().text);
  EXPECT_EQ(asked, (std::vector<std::string>{"Capella", "Vega"}));
  ASSERT_EQ(d.sink.shown().size(), 1u);
  EXPECT_EQ(d.sink.shown()[0].caption, "Accept Alignment?");
  EXPECT_TRUE(d.Scope().Unit().Model().twoStarMethod);

  // Anywhere on the sky the marker shows where the simulated telescope points.
  sim.Steer("at 6.7525 -16.7161");  // Sirius
  d.CentreOn(6.7525L, -16.7161L);
  d.Run(800);
  ASSERT_TRUE(d.Scope().Unit().Position());
  const Equatorial p = *d.Scope().Unit().Position();
  EXPECT_LT(AngularSeparation(p.raHours, p.decDegrees, 6.7525L, -16.7161L), 0.1L);
  ASSERT_TRUE(d.Scope().MarkerPixel());

  // Move Telescope: the Center Scope window opens at the next poll and shows the way.
  d.CentreOn(7.6550L, 5.2250L);  // Procyon
  d.window->Command(CmdMoveTelescope);
  d.Run(600);
  ASSERT_NE(d.Scope().CentreWindow(), nullptr);
  EXPECT_TRUE(d.Scope().CentreWindow()->Text("axis1").startsWith(QStringLiteral("Azim: ")));
  sim.Steer("point 7.6550 5.2250");
  d.Run(1500);
  Screenshot("encoders_centre_scope");
  d.Run(6500);
  Screenshot("encoders_arrived");
  const QString a1 = d.Scope().CentreWindow()->Text("axis1"), a2 = d.Scope().CentreWindow()->Text("axis2");
  EXPECT_LT(std::fabs(a1.mid(6).toDouble()), 0.2) << a1.toStdString();
  EXPECT_LT(std::fabs(a2.mid(5).toDouble()), 0.2) << a2.toStdString();
  d.window->Command(CmdEnableTelescope);
  EXPECT_EQ(d.Scope().CentreWindow(), nullptr);
}

// An Identify window that stays open while the interface is switched on and off (a
// window made too small for a chart keeps it): its Scope and Sync buttons follow at once.
TEST(ScopeWindowTest, AnOpenIdentifyWindowFollowsTheInterface) {
  SimProcess sim("lx200", {"--pty"});
  ASSERT_FALSE(sim.port.empty());
  ScopeDesktop d(sim.port);
  d.CentreOn(5.2783L, 46.0L);
  const std::vector<PlottedObject> plotted = d.window->Logic().State().plotted;
  ASSERT_FALSE(plotted.empty());
  d.window->OpenIdentification({plotted.front()});
  QPointer<IdentifyWindowView> identify = d.window->Identification();
  ASSERT_NE(identify, nullptr);
  EXPECT_FALSE(identify->Button(kIdentifyScope)->isEnabled());
  EXPECT_FALSE(identify->Button(kIdentifySync)->isEnabled());
  d.window->resize(320, 200);
  QApplication::processEvents();
  ASSERT_FALSE(d.window->Logic().State().chartDrawn);

  d.window->Command(CmdEnableTelescope);
  ASSERT_EQ(d.Scope().Unit().State(), TelescopeState::Lx200);
  QApplication::processEvents();
  ASSERT_FALSE(identify.isNull());
  EXPECT_TRUE(identify->Button(kIdentifyScope)->isEnabled());
  EXPECT_TRUE(identify->Button(kIdentifySync)->isEnabled());
  identify->Button(kIdentifyScope)->click();

  d.window->Command(CmdEnableTelescope);
  ASSERT_EQ(d.Scope().Unit().State(), TelescopeState::Off);
  QApplication::processEvents();
  ASSERT_FALSE(identify.isNull());
  EXPECT_FALSE(identify->Button(kIdentifyScope)->isEnabled());
  EXPECT_FALSE(identify->Button(kIdentifySync)->isEnabled());
  d.window->CloseIdentification();
  sim.Quit();
  EXPECT_NE(sim.Log().find("#:MS#"), std::string::npos);
}

// Track Telescope puts the chart centre on a telescope that left the chart. While the chart
// stays centred there, a centre cross (Center on RA/Dec confirmed as it stands) would only
// garble the marker and is left out; a centre of its own gets its cross again.
TEST(ScopeWindowTest, TrackingCentresOnTheTelescopeWithoutACrossOverTheMarker) {
  SimProcess sim("lx200", {"--pty"});
  ASSERT_FALSE(sim.port.empty());
  ScopeDesktop d(sim.port);
  d.CentreOn(5.2783L, 46.0L);
  d.session.Settings().TrackTelescope = true;
  d.window->Command(CmdEnableTelescope);
  ASSERT_EQ(d.Scope().Unit().State(), TelescopeState::Lx200);
  d.Run(500);
  ASSERT_TRUE(d.Scope().MarkerPixel());
  EXPECT_FALSE(d.Scope().CentredOnTelescope());

  sim.Steer("at 12 0");
  d.Run(1200);
  const SettingsRecord& s = d.session.Settings();
  EXPECT_NEAR(static_cast<double>(s.CentreRa) / SkyRa::kPerHour, 12.0, 0.01);
  EXPECT_NEAR(static_cast<double>(s.CentreDec) / SkyDec::kPerDegree, 0.0, 0.01);
  const ChartGeometry& g = d.window->Renderer().Geometry();
  ASSERT_TRUE(d.Scope().MarkerPixel());
  EXPECT_EQ(*d.Scope().MarkerPixel(), (PixelPoint{g.centreX, g.centreY}));
  EXPECT_TRUE(d.Scope().CentredOnTelescope());

  const QImage tracked = d.window->Client()->grab().toImage();
  d.window->Logic().State().centreMarker = true;
  d.window->Logic().RedrawChart();
  QApplication::processEvents();
  ASSERT_EQ(d.window->CrossMarkers().size(), 1u);
  EXPECT_EQ(d.window->Client()->grab().toImage(), tracked) << "no cross over the telescope marker";

  // The telescope moves on within the chart: the centre is no longer where it points.
  sim.Steer("at 12.1 1");
  d.Run(800);
  EXPECT_NEAR(static_cast<double>(s.CentreRa) / SkyRa::kPerHour, 12.0, 0.01);
  ASSERT_TRUE(d.Scope().MarkerPixel());
  EXPECT_NE(*d.Scope().MarkerPixel(), (PixelPoint{g.centreX, g.centreY}));
  EXPECT_FALSE(d.Scope().CentredOnTelescope());

  // Centred elsewhere, the cross shows again.
  d.session.Settings().TrackTelescope = false;
  d.CentreOn(11.5L, 5.0L);
  EXPECT_FALSE(d.Scope().CentredOnTelescope());
  const QImage plain = d.window->Client()->grab().toImage();
  d.window->Logic().State().centreMarker = true;
  d.window->Logic().RedrawChart();
  QApplication::processEvents();
  EXPECT_NE(d.window->Client()->grab().toImage(), plain);
  d.window->Command(CmdEnableTelescope);
}

TEST(ScopeWindowTest, AlignmentStarsFromTheSelectedObject) {
  ScopeDesktop d("/dev/null-no-such-port");
  d.window->Command(CmdAlignStar1);
  ASSERT_EQ(d.sink.shown().size(), 1u);
  EXPECT_EQ(d.sink.shown()[0].text, "An object is not currently selected!");
  SelectedObject& o = d.window->Logic().State().selectedObject;
  o.valid = true;
  o.name = "Betelgeuse";
  o.raHours = 5.9195L;
  o.decDegrees = 7.4071L;
  d.window->Command(CmdAlignStar2);
  EXPECT_EQ(d.session.Settings().AlignStar2Name.Str(), "Betelgeuse");
  EXPECT_NEAR(double(d.session.Settings().AlignStar2Ra), 5.9195, 1e-9);
  EXPECT_EQ(d.window->Action(CmdAlignStar2)->text(), "2nd Alignment Star - Betelgeuse");
  EXPECT_TRUE(d.session.SettingsChanged());
  // A port that cannot be opened.
  d.window->Command(CmdEnableTelescope);
  EXPECT_EQ(d.Scope().Unit().State(), TelescopeState::Off);
  EXPECT_EQ(d.sink.shown().back().text, "Unable to open communication port!");
}

TEST(ScopeWindowTest, FieldsOfViewFollowTheZoomWithTheLinesOff) {
  SimProcess sim("lx200", {"--pty"});
  ScopeDesktop d(sim.port);
  SettingsRecord& s = d.session.Settings();
  s.LinesOn = false;
  s.UseFieldsOfView = true;
  s.FovCircle1On = true;
  s.FovCircle1Diameter = 2;
  d.CentreOn(5.2783L, 46.0L);
  d.window->Command(CmdEnableTelescope);
  ASSERT_TRUE(d.Scope().Unit().Enabled());
  d.Run(300);
  const int wide = d.window->Renderer().FieldsOfView()[0].halfHeight;
  EXPECT_GT(wide, 4);
  s.FieldSize = 20;
  d.window->Logic().RedrawChart();
  d.Run(300);
  EXPECT_NEAR(d.window->Renderer().FieldsOfView()[0].halfHeight, 2 * wide, 2);
  ASSERT_TRUE(d.Scope().MarkerPixel());
  Screenshot("fields_of_view_marker");
}

TEST(ScopeWindowTest, GuiderBgoPadAndAutomaticCentring) {
  SimProcess sim("encoders", {"--pty"});
  ASSERT_FALSE(sim.port.empty());
  ScopeDesktop d(sim.port);
  SettingsRecord& s = d.session.Settings();
  s.TelescopeType = 3;
  s.AzResolution = 8192;
  s.AltResolution = 8192;
  s.ShowScopeControl = true;
  d.Scope().askPointAt = [&](std::string_view) {
    sim.Steer("at 5.2783 45.998");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return true;
  };
  d.window->Command(CmdEnableTelescope);
  ASSERT_EQ(d.Scope().Unit().State(), TelescopeState::GuiderBgo)
      << (d.sink.shown().empty() ? "" : d.sink.shown().back().text);
  ASSERT_NE(d.Scope().PadWindow(), nullptr);
  EXPECT_EQ(d.Scope().PadWindow()->objectName(), "BGO_CONTROL");
  // The sync was written to the configuration folder and announced with "A".
  EXPECT_TRUE(std::filesystem::exists(d.Folder() / "BGOSYNC.YOT"));
  d.CentreOn(5.2783L, 45.998L);
  d.Run(500);
  // A target half a degree north: the motors drive there at 30x and 5x.
  d.CentreOn(5.2783L, 46.5L);
  d.window->Command(CmdMoveTelescope);
  d.Run(1500);
  ASSERT_NE(d.Scope().CentreWindow(), nullptr);
  EXPECT_EQ(d.Scope().CentreWindow()->objectName(), "BGOCENTERSCOPE");
  EXPECT_TRUE(d.Scope().CentreWindow()->Text("minutes2").startsWith(QStringLiteral("(")));
  Screenshot("bgo_centring");
  d.Run(2000);
  sim.Quit();
  const std::string& log = sim.Log();
  EXPECT_NE(log.find("R\n8\n1\n9\n2\n\\x09\n"), std::string::npos) << log;  // one character at a time
  EXPECT_NE(log.find("A"), std::string::npos);
  EXPECT_NE(log.find("N"), std::string::npos) << log;
}

}  // namespace
}  // namespace yot::qt
