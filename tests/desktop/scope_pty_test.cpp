// The telescope end to end: the program's Qt links on a pseudo-terminal and a TCP port,
// with the simulated devices of yot scope-sim on the other side.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <thread>

#include "astro/coordinates.h"
#include "platform/qt/scope/scope_links.h"
#include "scope/encoder_unit.h"
#include "scope/lx200.h"
#include "tests/desktop/scope_sim_process.h"

namespace yot {
namespace {

using test::SimProcess;

TEST(ScopePtyTest, Lx200OnAPseudoTerminal) {
  SimProcess sim("lx200", {"--pty"});
  ASSERT_FALSE(sim.port.empty());
  EXPECT_EQ(sim.port.rfind("/dev/", 0), 0u) << sim.port;
  SystemScopeClock clock;
  const auto address = ParsePortName(sim.port);
  ASSERT_TRUE(address);
  auto byteLink = qt::OpenScopeLink(*address, 9600, clock);
  ASSERT_TRUE(byteLink);
  SerialLink link(*byteLink, clock);
  Lx200 scope(link);

  const auto start = scope.GetPosition();
  ASSERT_TRUE(start);
  EXPECT_TRUE(scope.HighPrecision());
  // Capella, where the simulator starts (of date, brought back to J2000).
  EXPECT_LT(AngularSeparation(start->raHours, start->decDegrees, 5.2783L, 46.0L), 0.5L);

  // A slew of 4° takes the mount a second or two at its 4°/s.
  const Equatorial target{start->raHours, start->decDegrees - 4};
  ASSERT_EQ(scope.Slew(target), SlewOutcome::Moving);
  const auto moving = std::chrono::steady_clock::now();
  bool arrived = false;
  while (std::chrono::steady_clock::now() - moving < std::chrono::seconds(5)) {
    const auto p = scope.GetPosition();
    ASSERT_TRUE(p);
    if (AngularSeparation(p->raHours, p->decDegrees, target.raHours, target.decDegrees) < 0.01L) {
      arrived = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_TRUE(arrived);
  EXPECT_LT(std::chrono::steady_clock::now() - moving, std::chrono::seconds(4));
  EXPECT_GT(std::chrono::steady_clock::now() - moving, std::chrono::milliseconds(500));

  // Low precision on the device switches the targets to the short forms.
  sim.Steer("low");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(scope.GetPosition());
  EXPECT_FALSE(scope.HighPrecision());
  EXPECT_TRUE(scope.Sync(target));
  SettingsRecord s{};
  s.Latitude = 44.6L;
  s.Longitude = 63.6L;
  s.TimeZone = 4;
  EXPECT_TRUE(scope.SetSite(s));
  EXPECT_TRUE(scope.SetClock(s));
  byteLink->Close();
}

TEST(ScopePtyTest, AWaitOnASilentPortKeepsItsTimeOutAndRests) {
  SimProcess sim("encoders", {"--pty"});
  ASSERT_FALSE(sim.port.empty());
  SystemScopeClock clock;
  auto byteLink = qt::OpenScopeLink(*ParsePortName(sim.port), 9600, clock);
  ASSERT_TRUE(byteLink);
  SerialLink link(*byteLink, clock);
  link.SendText("#:GR#");  // the encoder box has no answer to this
  const auto cpuStart = std::clock();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(link.ReadUntil('#', 1000));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(1000));
  EXPECT_LT(elapsed, std::chrono::milliseconds(1500));
  // A waiting read sleeps on the port: far less processor time than wall time.
  EXPECT_LT(double(std::clock() - cpuStart) / CLOCKS_PER_SEC, 0.3);

  // The device goes away (the cable pulled): reads fail at once on the port, and still
  // the wait rests and keeps its time-out.
  sim.Quit();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  link.SendText("Q");
  const auto cpuGone = std::clock();
  const auto gone = std::chrono::steady_clock::now();
  EXPECT_FALSE(link.ReadUntil('\r', 1000));
  EXPECT_LT(std::chrono::steady_clock::now() - gone, std::chrono::milliseconds(1500));
  EXPECT_LT(double(std::clock() - cpuGone) / CLOCKS_PER_SEC, 0.3);
}

TEST(ScopePtyTest, Lx200OverTcpBeginsWithTheAck) {
  SimProcess sim("lx200", {"--tcp", "0"});
  ASSERT_EQ(sim.port.rfind("tcp:127.0.0.1:", 0), 0u) << sim.port;
  SystemScopeClock clock;
  auto byteLink = qt::OpenScopeLink(*ParsePortName(sim.port), 9600, clock);
  ASSERT_TRUE(byteLink);
  SerialLink link(*byteLink, clock);
  Lx200 scope(link);
  EXPECT_TRUE(scope.GetPosition());
  byteLink->Close();
  sim.Quit();
  EXPECT_EQ(sim.Log().rfind("\\x06", 0), 0u) << sim.Log();
}

TEST(ScopePtyTest, EncoderBoxOnAPseudoTerminal) {
  SimProcess sim("encoders", {"--pty"});
  SystemScopeClock clock;
  auto byteLink = qt::OpenScopeLink(*ParsePortName(sim.port), 9600, clock);
  ASSERT_TRUE(byteLink);
  SerialLink link(*byteLink, clock);
  EncoderBox box(link);
  SettingsRecord s{};
  s.AzResolution = 8192;
  s.AltResolution = 8192;
  const auto counts = box.Query(s);
  ASSERT_TRUE(counts);
  EXPECT_GE(counts->az, 0);
  EXPECT_LT(counts->az, 8192);
  EXPECT_TRUE(box.GuiderSetResolution(8192, 8192));
  EXPECT_TRUE(box.InterfaceSetResolution(8192, 8192));
}

TEST(ScopePtyTest, TheSimulatorRefusesUnknownDevicesAndOptions) {
  test::EnsureApplication();
  // arguments, what the error says before the usage (empty: the usage alone)
  const struct {
    QStringList args;
    const char* problem;
  } kCases[] = {
      {{"scope-sim"}, ""},
      {{"scope-sim", "lx300"}, "\"lx300\" is not a simulated device."},
      {{"scope-sim", "lx200", "--tcp", "70000"}, "\"70000\" is not a TCP port (0..65535)."},
      {{"scope-sim", "lx200", "--tcp"}, "--tcp needs a port number."},
      {{"scope-sim", "lx200", "--serial"}, "\"--serial\" is not an option."},
      {{"scope-sim", "lx200", "--pty", "--tcp", "4030"}, "Give either --pty or --tcp, not both."},
  };
  for (const auto& c : kCases) {
    QProcess p;
    p.start(QStringLiteral(YOT_BINARY), c.args);
    ASSERT_TRUE(p.waitForFinished(5000));
    EXPECT_EQ(p.exitCode(), 2) << c.args.join(' ').toStdString();
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("Usage:"))) << err.toStdString();
    if (*c.problem) {
      EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.problem) + QLatin1Char('\n'))) << err.toStdString();
    } else {
      EXPECT_TRUE(err.startsWith(QStringLiteral("Usage:"))) << err.toStdString();
    }
  }
}

}  // namespace
}  // namespace yot
