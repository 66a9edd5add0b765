// The telescope unit against the simulated devices: enabling, polling with its back-off,
// the marker and tracking, Move and the Center Scope guidance, the BGO's motors, the pads
// and the menu states.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/coordinates.h"
#include "scope/telescope_unit.h"
#include "settings/settings_defaults.h"
#include "tests/scope/simulator_link.h"

namespace yot {
namespace {

using test::FakeClock;
using test::SimulatorLink;

// A link that shares the simulator and the test's silence switch.
class SharedLink : public ByteLink {
public:
  explicit SharedLink(SimulatorLink& link) : link_(link) {}
  bool Write(std::string_view b) override { return link_.Write(b); }
  std::optional<std::uint8_t> ReadByte(int t) override { return link_.ReadByte(t); }
  void FlushInput() override { link_.FlushInput(); }
  void Close() override {}

private:
  // Whoever opens the link owns it and may destroy it at any time. The wrapper therefore only
  // refers to the SimulatorLink, which stays with the host and keeps its state for the next
  // enabling.
  SimulatorLink& link_;
};

// Stands in for the main window and for the alignment's questions at once. It records what the
// unit shows and opens, and the tests steer it through a few switches: portOpens, markerOnChart,
// device.silent and onPoint.
class FakeHost : public TelescopeHost, public AlignmentUi {
public:
  FakeHost(FakeClock& clock, ScopeSimulator& sim) : device(clock, sim) {}
  SimulatorLink device;
  RecordingMessageSink box{MessageButton::Yes};
  bool portOpens = true;
  // The baud rate is recorded before portOpens is looked at, so a value still at 0 means that the
  // unit never asked for a link.
  int beeps = 0, redraws = 0, openedBaud = 0;
  // Unlike its neighbours, markerOnChart is set by the tests: ShowMarker returns it to tell the
  // unit whether the marker lies on the chart.
  bool coordinatesOpen = false, padOpen = false, centreOpen = false, markerOnChart = true;
  std::string line1, line2;
  std::optional<Equatorial> marker;
  CentreDisplay centre;
  // Runs when the alignment asks for the telescope to be pointed at a star. A test moves the
  // simulated mount here, as the observer would by hand.
  std::function<void(std::string_view)> onPoint;

  MessageSink& Messages() override { return box; }
  void Beep() override { ++beeps; }
  void SetWaitCursor(bool) override {}
  std::unique_ptr<ByteLink> OpenLink(const PortAddress&, int baud) override {
    openedBaud = baud;
    if (!portOpens) return nullptr;
    return std::make_unique<SharedLink>(device);
  }
  std::string PortName(int) override { return "/dev/ttyUSB0"; }
  AlignmentUi& Alignment() override { return *this; }
  void SettingsChanged() override {}
  void MenusChanged() override {}
  void RedrawChart() override { ++redraws; }
  bool ShowMarker(std::optional<Equatorial> p) override {
    marker = p;
    return markerOnChart;
  }
  void ShowCoordinates(bool open) override { coordinatesOpen = open; }
  void SetCoordinates(const std::string& a, const std::string& b) override {
    line1 = a;
    line2 = b;
  }
  void ShowPad(bool open, bool) override { padOpen = open; }
  bool OpenCentreWindow(bool) override { return centreOpen = true; }
  void CloseCentreWindow() override { centreOpen = false; }
  bool CentreWindowOpen() override { return centreOpen; }
  void SetCentreDisplay(const CentreDisplay& d) override { centre = d; }
  // AlignmentUi: "Skip" with "1 Star", the telescope pointed at the star.
  std::optional<AltitudeAnswer> AskAltitudeEncoder(int) override { return AltitudeAnswer{-1, false}; }
  void CentreChartOn(long double, long double) override {}
  bool AskPointAt(std::string_view name) override {
    if (onPoint) onPoint(name);
    return true;
  }
};

struct Rig {
  explicit Rig(SimulatedDevice device, int type) : sim(device), host(clock, sim) {
    SetDefaults(settings);
    settings.TelescopeType = std::int16_t(type);
    settings.AzResolution = 8192;
    settings.AltResolution = 8192;
    // The simulator and the unit must work at the same epoch, or the marker would be off by the
    // precession between the two.
    sim.epoch = PresentEpoch(clock);
  }
  // Ticks of 100 ms for the given time.
  void Run(int ms) {
    // The loop counts only its own steps. A poll that waits for a silent device moves the clock
    // further within Tick, so more time than `ms` can pass.
    for (int t = 0; t < ms; t += 100) {
      clock.now += 100;
      unit.Tick();
    }
  }
  FakeClock clock;
  ScopeSimulator sim;
  FakeHost host;
  SettingsRecord settings{};
  // Members are built in the order of declaration, so the clock, the host and the settings must
  // stand above the unit that uses them. The settings are filled only afterwards, in the
  // constructor's body; changes made to them there or in a test reach the unit, and the unit's own
  // changes show up in them.
  TelescopeUnit unit{host, settings, clock, "/nonexistent/BGOSYNC.YOT"};
};

TEST(TelescopeUnitTest, Lx200MarkerFollowsTheMountAndMoveSlews) {
  Rig rig(SimulatedDevice::Lx200, TypeLx200);
  rig.unit.ToggleInterface();
  ASSERT_EQ(rig.unit.State(), TelescopeState::Lx200);
  EXPECT_EQ(rig.host.openedBaud, 9600);
  EXPECT_TRUE(rig.host.coordinatesOpen);
  // Searching backwards from position 0 can match only at the start of the text, so this is a test
  // for a prefix.
  EXPECT_EQ(rig.host.line1.rfind("RA: 05:", 0), 0u) << rig.host.line1;
  rig.Run(300);
  ASSERT_TRUE(rig.host.marker);
  // Ten degrees at 4°/s take 2.5 s. After the first second about 6° are left, and after the
  // further three seconds the mount has arrived.
  const Equatorial target{rig.host.marker->raHours, rig.host.marker->decDegrees + 10};
  rig.unit.MoveTo(target);
  EXPECT_FALSE(rig.host.centreOpen);  // the LX200 slews; no Center Scope window
  rig.Run(1000);
  const long double halfway = AngularSeparation(rig.host.marker->raHours, rig.host.marker->decDegrees,
                                                target.raHours, target.decDegrees);
  EXPECT_GT(halfway, 3);  // 4°/s: still on the way
  rig.Run(3000);
  EXPECT_LT(AngularSeparation(rig.host.marker->raHours, rig.host.marker->decDegrees, target.raHours,
                              target.decDegrees),
            0.01L);
  rig.unit.ToggleInterface();
  EXPECT_EQ(rig.unit.State(), TelescopeState::Off);
  EXPECT_FALSE(rig.host.coordinatesOpen);
  EXPECT_FALSE(rig.host.marker);
}

// The first two failures each give exactly one message: the port does not open, or it opens and
// nothing answers. In the last two the unit stays off without asking for a link at all, which
// openedBaud still at 0 shows.
TEST(TelescopeUnitTest, FailuresToEnable) {
  {
    Rig rig(SimulatedDevice::Lx200, TypeLx200);
    rig.host.portOpens = false;
    rig.unit.ToggleInterface();
    EXPECT_EQ(rig.unit.State(), TelescopeState::Off);
    ASSERT_EQ(rig.host.box.shown().size(), 1u);
    EXPECT_EQ(rig.host.box.shown()[0].text, "Unable to open communication port!");
  }
  {
    Rig rig(SimulatedDevice::Lx200, TypeLx200);
    rig.host.device.silent = true;
    rig.unit.ToggleInterface();
    EXPECT_EQ(rig.unit.State(), TelescopeState::Off);
    ASSERT_EQ(rig.host.box.shown().size(), 1u);
    EXPECT_EQ(rig.host.box.shown()[0].text, "An error occurred when attempting to\r\ncommunicate with the LX200 telescope!");
  }
  {
    Rig rig(SimulatedDevice::Lx200, TypeGuiderDev);
    rig.unit.ToggleInterface();
    EXPECT_EQ(rig.unit.State(), TelescopeState::Off);
    EXPECT_EQ(rig.host.openedBaud, 0);
    EXPECT_EQ(rig.host.redraws, 0);
  }
  {
    Rig rig(SimulatedDevice::Lx200, TypeLx200);
    rig.settings.ComPort = 7;  // from a damaged configuration file
    rig.unit.ToggleInterface();
    EXPECT_EQ(rig.unit.State(), TelescopeState::Off);
    EXPECT_EQ(rig.host.openedBaud, 0);
  }
}

TEST(TelescopeUnitTest, ASilentTelescopeIsPolledLessOftenAndSaidToBeSilent) {
  Rig rig(SimulatedDevice::Lx200, TypeLx200);
  rig.settings.UpdateDelayIndex = 0;
  rig.unit.ToggleInterface();
  ASSERT_TRUE(rig.unit.Enabled());
  rig.host.device.silent = true;
  // A silent link still hands the commands to the simulator, so the growth of its log measures how
  // often the unit asks.
  const int before = int(rig.sim.Log().size());
  rig.Run(30000);
  // A poll that fails costs its time-out; three in a row, then one every five seconds.
  EXPECT_FALSE(rig.unit.Answering());
  EXPECT_EQ(rig.host.line1, kNoAnswerText);
  EXPECT_EQ(rig.unit.PollIntervalMs(), kBackOffPollMs);
  // Fifty characters leave room for ten commands of five characters in the whole run. Polling at
  // the normal pace would go far beyond that.
  EXPECT_LE(int(rig.sim.Log().size()) - before, 10 * 5);
  rig.host.device.silent = false;
  // Six seconds are longer than the pause between polls in back-off, so at least one poll falls
  // after the link is back. One good answer is to restore the normal interval.
  rig.Run(6000);
  EXPECT_TRUE(rig.unit.Answering());
  EXPECT_EQ(rig.unit.PollIntervalMs(), 100);
  EXPECT_EQ(rig.host.line1.rfind("RA: ", 0), 0u);
}

TEST(TelescopeUnitTest, TrackTelescopeRecentresWhenTheMarkerLeavesTheChart) {
  Rig rig(SimulatedDevice::Lx200, TypeLx200);
  rig.unit.ToggleInterface();
  // From here on the host reports each marker as lying off the chart, the condition under which
  // tracking has to move the chart.
  rig.host.markerOnChart = false;
  rig.settings.TrackTelescope = false;
  const int redraws = rig.host.redraws;
  rig.Run(1200);
  EXPECT_EQ(rig.host.redraws, redraws);  // the marker simply is not shown
  rig.settings.TrackTelescope = true;
  rig.Run(1200);
  EXPECT_GT(rig.host.redraws, redraws);
  ASSERT_TRUE(rig.unit.Position());
  // The chart centre is stored in whole internal units. Converting the position the same way
  // allows an exact comparison in place of a tolerance.
  EXPECT_EQ(rig.settings.CentreRa, SkyRa::FromHours(rig.unit.Position()->raHours).units);
  EXPECT_EQ(rig.settings.CentreDec, SkyDec::FromDegrees(rig.unit.Position()->decDegrees).units);
}

TEST(TelescopeUnitTest, EncoderMoveOpensTheCenterScopeWindowAndArrives) {
  Rig rig(SimulatedDevice::Encoders, TypeMicroGuider12);
  rig.sim.Mount().SetMisalignment(0, 0, 0);  // an equatorial mount for the one-star method
  rig.host.onPoint = [&](std::string_view) {
    // The star's coordinates in the settings are J2000 while the mount points in coordinates of
    // date, so they are converted first. Without this the alignment would be wrong by the
    // precession.
    rig.sim.Mount().pointing = J2000ToEpoch({rig.settings.AlignStar1Ra, rig.settings.AlignStar1Dec}, rig.sim.epoch);
  };
  rig.unit.ToggleInterface();
  ASSERT_EQ(rig.unit.State(), TelescopeState::Encoders);
  rig.Run(300);
  ASSERT_TRUE(rig.host.marker);
  // Aligned on Capella: the marker is there.
  EXPECT_LT(AngularSeparation(rig.host.marker->raHours, rig.host.marker->decDegrees, rig.settings.AlignStar1Ra,
                              rig.settings.AlignStar1Dec),
            0.1L);
  const Equatorial target{6.0L, 40.0L};
  rig.unit.MoveTo(target);
  EXPECT_FALSE(rig.host.centreOpen);
  // MoveTo only notes the target; the window is opened by a later tick.
  rig.Run(200);
  EXPECT_TRUE(rig.host.centreOpen);
  EXPECT_FALSE(rig.host.centre.onTarget[0] || rig.host.centre.onTarget[1]);
  // The display gives position minus target: Capella at about 5h 17m less 6h is some -43 minutes,
  // hence the negative sign and the leading 4.
  EXPECT_EQ(rig.host.centre.axis1.rfind("RA: -00h4", 0), 0u) << rig.host.centre.axis1;
  rig.sim.PointAt(target);
  const int beeps = rig.host.beeps;
  rig.Run(5000);
  EXPECT_TRUE(rig.host.centre.onTarget[0] && rig.host.centre.onTarget[1]) << rig.host.centre.axis1 << " / " << rig.host.centre.axis2 << " " << double(rig.unit.Position()->raHours) << " " << double(rig.unit.Position()->decDegrees);
  EXPECT_GT(rig.host.beeps, beeps);  // PC Sound while on target
  // The mount has not moved since, so it is the acknowledgement that clears the on-target state,
  // not a change of position.
  rig.unit.Acknowledge(false);
  rig.Run(300);
  EXPECT_FALSE(rig.host.centre.onTarget[0] || rig.host.centre.onTarget[1]);
}

TEST(TelescopeUnitTest, BgoCentresWithItsMotorsAndStopsAfterThreeSeconds) {
  Rig rig(SimulatedDevice::Encoders, TypeGuiderBgo);
  rig.sim.Mount().SetMisalignment(0, 0, 0);
  rig.host.onPoint = [&](std::string_view) {
    rig.sim.Mount().pointing = J2000ToEpoch({rig.settings.AlignStar1Ra, rig.settings.AlignStar1Dec}, rig.sim.epoch);
  };
  rig.settings.GuiderSound = true;
  rig.unit.ToggleInterface();
  ASSERT_EQ(rig.unit.State(), TelescopeState::GuiderBgo);
  // The target is 0.5° north of the star and 0.02 h, or 1.2 minutes of time, east of it. Both axes
  // therefore have some way to go, and the 0.1° allowed at the end cannot be met without moving.
  rig.unit.MoveTo({rig.settings.AlignStar1Ra + 0.02L, rig.settings.AlignStar1Dec + 0.5L});
  rig.Run(200);
  ASSERT_TRUE(rig.host.centreOpen);
  // The second line of the motor-driven display is put in brackets. Devices without motors leave
  // the minutes empty.
  EXPECT_EQ(rig.host.centre.minutes2.front(), '(');
  // The motors drive the mount onto the target; the window closes 3 s after both axes
  // came within a count.
  rig.Run(120000);
  EXPECT_FALSE(rig.host.centreOpen);
  const std::string& log = rig.sim.Log();
  // Capital letters are the 30x rate and small ones the 5x rate, as in the pad test further down.
  // Finding both shows that the way north was driven at both speeds.
  EXPECT_NE(log.find('N'), std::string::npos);
  EXPECT_NE(log.find('n'), std::string::npos);
  EXPECT_NE(log.find("B"), std::string::npos);  // guider sound at arrival
  ASSERT_TRUE(rig.unit.Position());
  EXPECT_LT(std::fabs(rig.unit.Position()->decDegrees - (rig.settings.AlignStar1Dec + 0.5L)), 0.1L);
}

TEST(TelescopeUnitTest, PositionDevicesAtTheirBaudRates) {
  struct Case {
    SimulatedDevice device;
    int type, baud;
    TelescopeState state;
  };
  const Case cases[] = {
      {SimulatedDevice::SkyCommander, TypeSkyCommander, 2400, TelescopeState::SkyCommander},
      {SimulatedDevice::Magellan, TypeMagellan1, 1200, TelescopeState::Magellan},
      {SimulatedDevice::Magellan, TypeMagellan2, 300, TelescopeState::Magellan},
  };
  for (const Case& c : cases) {
    Rig rig(c.device, c.type);
    rig.sim.PlaceAt({10.1395L, 11.9672L});  // Regulus, J2000
    rig.unit.ToggleInterface();
    ASSERT_EQ(rig.unit.State(), c.state) << c.type;
    EXPECT_EQ(rig.host.openedBaud, c.baud);
    rig.Run(500);
    ASSERT_TRUE(rig.host.marker);
    // Both report the place of date; the marker is J2000 (the Sky Commander's three
    // decimals of an hour and the Magellan's tenth of a minute are their resolution).
    EXPECT_LT(AngularSeparation(rig.host.marker->raHours, rig.host.marker->decDegrees, 10.1395L, 11.9672L), 0.05L)
        << c.type;
    // Move guides through the Center Scope window, without motors.
    rig.unit.MoveTo({10.1395L, 11.9672L});
    rig.Run(300);
    EXPECT_TRUE(rig.host.centreOpen);
    EXPECT_TRUE(rig.host.centre.onTarget[0] && rig.host.centre.onTarget[1]);
    EXPECT_TRUE(rig.host.centre.minutes1.empty());
  }
}

TEST(TelescopeUnitTest, TestModeShowsTheAxisAnglesAndNoMarker) {
  Rig rig(SimulatedDevice::Encoders, TypeMicroGuider12);
  rig.settings.TestMode = true;
  rig.unit.ToggleInterface();
  ASSERT_EQ(rig.unit.State(), TelescopeState::Encoders);
  rig.Run(500);
  // Both lines are tested by their prefix alone, since the angles depend on where the simulated
  // encoders stand. No sky position is worked out in this mode, so the marker stays empty.
  EXPECT_EQ(rig.host.line1.rfind("Azim: ", 0), 0u) << rig.host.line1;
  EXPECT_EQ(rig.host.line2.rfind("Alt: ", 0), 0u) << rig.host.line2;
  EXPECT_FALSE(rig.host.marker);
}

TEST(TelescopeUnitTest, APadMoveCancelsAPendingBgoCentring) {
  Rig rig(SimulatedDevice::Encoders, TypeGuiderBgo);
  rig.unit.ToggleInterface();
  ASSERT_EQ(rig.unit.State(), TelescopeState::GuiderBgo);
  rig.unit.PadOpened();
  // With pulses off a press starts a motion that lasts until the same button is pressed again, so
  // the pad is still moving during the ticks below.
  rig.settings.BgoPulse = false;
  rig.unit.MoveTo({6, 30});
  // The press comes before any tick has run, so the centring is still waiting to begin. The unit
  // then gives it up with a single beep, as it must not drive the motors against the pad.
  rig.unit.Pad()->Press(PadNorth);
  const int beeps = rig.host.beeps;
  rig.Run(300);
  EXPECT_EQ(rig.host.beeps, beeps + 1);
  EXPECT_FALSE(rig.host.centreOpen);
  rig.unit.Pad()->Press(PadNorth);  // stopped: the next Move opens the window
  rig.unit.MoveTo({6, 30});
  rig.Run(300);
  EXPECT_TRUE(rig.host.centreOpen);
}

TEST(TelescopeUnitTest, Lx200PadStrings) {
  Rig rig(SimulatedDevice::Lx200, TypeLx200);
  rig.unit.ToggleInterface();
  rig.unit.PadOpened();
  ControlPad& pad = *rig.unit.Pad();
  // Taken after the pad is opened, so that the commands of enabling and opening stay out of the
  // comparison.
  const std::size_t start = rig.sim.Log().size();
  auto sent = [&] { return rig.sim.Log().substr(start); };
  EXPECT_EQ(pad.Rate(), RateCenter);
  pad.Press(PadNorth);
  EXPECT_EQ(pad.Caption(PadNorth), "<N>");
  pad.Press(PadSouth);  // the opposite of a running move beeps
  EXPECT_EQ(rig.host.beeps, 1);
  pad.Press(PadNorth);
  EXPECT_EQ(pad.Caption(PadNorth), "N");
  // A new rate is sent at once, and again before the next move starts; this is why RG stands twice
  // in the expected text.
  pad.SetRate(RateGuide);
  pad.SetPulse(true);
  pad.Press(PadEast);
  pad.SetFocus(FocusFast);
  EXPECT_EQ(pad.Caption(PadNorth), "O");
  pad.Press(PadWest);  // no east-west in focus mode
  EXPECT_EQ(rig.host.beeps, 2);
  pad.SetPulse(false);
  pad.Press(PadSouth);
  pad.Press(PadSouth);
  rig.unit.PadClosed();
  // The first north press sends RC and Mn, the second Qn, and the refused south press in between
  // sends nothing. East in pulse mode gives start and stop in one press. In focus mode the two
  // south presses are F- and FQ. Closing the pad sends the stops for all four directions and for
  // the focus, whether or not anything is running.
  EXPECT_EQ(sent(), "#:RC##:Mn##:Qn##:RG##:RG##:Me##:Qe##:FF##:Qn##:Qs##:Qe##:Qw##:FQ##:F-##:FQ#"
                    "#:Qn##:Qs##:Qe##:Qw##:FQ#");
}

TEST(TelescopeUnitTest, BgoPadSwapsNorthAndSouthPastTheZero) {
  Rig rig(SimulatedDevice::Encoders, TypeGuiderBgo);
  rig.unit.ToggleInterface();
  ASSERT_EQ(rig.unit.State(), TelescopeState::GuiderBgo);
  rig.unit.PadOpened();
  ControlPad& pad = *rig.unit.Pad();
  rig.settings.BgoRate30x = true;
  rig.settings.BgoPulse = false;
  rig.unit.Model().flipFlag = false;
  const std::size_t start = rig.sim.Log().size();
  pad.Press(PadNorth);
  pad.Press(PadSouth);  // turns the axis round
  pad.SetRate(1);       // 5x: the running direction again at the new speed
  pad.Press(PadSouth);  // stops everything
  rig.unit.Model().flipFlag = true;
  pad.Press(PadNorth);
  pad.Press(PadNorth);
  // N starts north at 30x, S reverses it, s repeats south at 5x and the blank stops. With flipFlag
  // set, the north button sends s at the same slow rate, and the second press sends the blank
  // again.
  EXPECT_EQ(rig.sim.Log().substr(start), "NSs s ");
}

TEST(TelescopeUnitTest, MenuStatesByTypeAndState) {
  SettingsRecord s{};
  SetDefaults(s);
  // The menu is built anew for each query from the settings as they stand, so a change of
  // TelescopeType between two checks takes effect without further steps.
  auto item = [&](int id, TelescopeState state) {
    for (const ScopeMenuItem& i : TelescopeMenuItems(s, state))
      if (i.id == id) return i;
    return ScopeMenuItem{};
  };
  using namespace scope_cmd;
  s.TelescopeType = TypeLx200;
  EXPECT_FALSE(item(kMove, TelescopeState::Off).enabled);
  EXPECT_FALSE(item(kSetTime, TelescopeState::Off).enabled);
  EXPECT_TRUE(item(kSetTime, TelescopeState::Lx200).enabled);
  EXPECT_TRUE(item(kControl, TelescopeState::Lx200).enabled);
  EXPECT_TRUE(item(kEnable, TelescopeState::Lx200).checked);
  // The general settings hold the telescope type and the port, so they are locked while the
  // interface is on.
  EXPECT_FALSE(item(kGeneralSettings, TelescopeState::Lx200).enabled);
  EXPECT_EQ(item(kMove, TelescopeState::Lx200).text, "Move Telescope to Chart Center\tCtrl-T");
  s.TelescopeType = TypeSgtMax;
  EXPECT_TRUE(item(kResolution, TelescopeState::Off).enabled);
  EXPECT_FALSE(item(kResolution, TelescopeState::Encoders).enabled);  // the port is held
  EXPECT_TRUE(item(kEncoderSettings, TelescopeState::Off).enabled);
  EXPECT_FALSE(item(kEncoderSettings, TelescopeState::Encoders).enabled);
  EXPECT_FALSE(item(kControl, TelescopeState::Encoders).enabled);
  s.TelescopeType = TypeGuiderBgo;
  EXPECT_TRUE(item(kControl, TelescopeState::GuiderBgo).enabled);
  s.TelescopeType = TypeSkyCommander;
  // Move needs only a position to guide by, which the Sky Commander gives. Sync stays disabled for
  // it even while it is connected.
  EXPECT_TRUE(item(kMove, TelescopeState::SkyCommander).enabled);
  EXPECT_FALSE(item(kSync, TelescopeState::SkyCommander).enabled);
  EXPECT_EQ(item(kAlignStar1, TelescopeState::Off).text, "1st Alignment Star - Capella");
}

}  // namespace
}  // namespace yot
