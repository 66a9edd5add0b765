// Encoder replies, counts to angles, the one- and two-star models and the alignment,
// against scripted devices and a simulated mount with a known misalignment.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "astro/coordinates.h"
#include "scope/encoder_unit.h"
#include "settings/settings_defaults.h"
#include "tests/scope/simulator_link.h"

namespace yot {
namespace {

using test::FakeClock;
using test::ScriptedLink;
using test::SimulatorLink;

SettingsRecord EncoderSettings(int type = TypeMicroGuider12) {
  SettingsRecord s{};
  SetDefaults(s);
  s.TelescopeType = std::int16_t(type);
  s.AzResolution = 8192;
  s.AltResolution = 8192;
  s.ClockOn = true;
  s.TestMode = false;
  return s;
}

// The window side of an alignment: answers the dialogs and points the simulated telescope
// at each star when asked to.
class FakeAlignmentUi : public AlignmentUi {
public:
  std::optional<AltitudeAnswer> altitude = AltitudeAnswer{-1, true};
  std::function<void(std::string_view)> onPoint;
  RecordingMessageSink box{MessageButton::Yes};
  int centred = 0;

  std::optional<AltitudeAnswer> AskAltitudeEncoder(int) override { return altitude; }
  void CentreChartOn(long double, long double) override { ++centred; }
  bool AskPointAt(std::string_view name) override {
    if (onPoint) onPoint(name);
    return true;
  }
  MessageSink& Messages() override { return box; }
};

TEST(EncoderRepliesTest, QueryRepliesAndCountNormalisation) {
  EXPECT_FALSE(ParseEncoderReply("+01234\t-0012\r"));    // 13 characters
  EXPECT_FALSE(ParseEncoderReply("+01234\t-001234\r"));  // 15
  EXPECT_FALSE(ParseEncoderReply("+01x34\t-00123\r"));
  const auto c = ParseEncoderReply("+01234\t-00123\r");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->az, 1234);
  EXPECT_EQ(c->alt, -123);

  struct Case {
    std::int32_t raw, resolution;
    bool reverse;
    std::int32_t expected;
  };
  const Case cases[] = {
      {-4096, 8192, false, 0},     {4095, 8192, false, 8191},     {4096, 8192, false, 8191},
      {-4096, 8192, true, 8191},   {1234, 40000, false, 1234},    {40000, 40000, false, 39999},
      {-5, 40000, false, 0},       {0, 32768, false, 16384},
  };
  for (const Case& k : cases)
    EXPECT_EQ(NormaliseCount(k.raw, k.resolution, k.reverse), k.expected) << k.raw << " " << k.resolution;

  FakeClock clock;
  ScriptedLink device(clock, {{"Q", "-04096\t+04095\r"}});
  SerialLink link(device, clock);
  EncoderBox box(link);
  const SettingsRecord s = EncoderSettings();
  const auto q = box.Query(s);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->az, 0);
  EXPECT_EQ(q->alt, 8191);
}

TEST(EncoderRepliesTest, ResolutionsFromAFileAreCheckedBeforeUse) {
  EXPECT_EQ(UsableResolution(0), kDefaultResolution);
  EXPECT_EQ(UsableResolution(-8192), kDefaultResolution);
  EXPECT_EQ(UsableResolution(70000), kDefaultResolution);
  EXPECT_EQ(UsableResolution(40000), 40000);
  // A query with a resolution of 0 in the settings neither divides by zero nor clamps
  // into an empty range.
  FakeClock clock;
  ScriptedLink device(clock, {{"Q", "+00100\t+00200\r"}});
  SerialLink link(device, clock);
  EncoderBox box(link);
  SettingsRecord s = EncoderSettings();
  s.AzResolution = 0;
  s.AltResolution = 0;
  const auto q = box.Query(s);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->az, 100 + kDefaultResolution / 2);
}

TEST(EncoderRepliesTest, CommandsOfTheBoxes) {
  EXPECT_EQ(InterfaceResolutionCommand(1000, 8192), "Z\t+2.0480\t+0.2500\r");
  FakeClock clock;
  ScriptedLink device(clock, {{"R8192\t4096\r", "R"}});
  SerialLink link(device, clock);
  EncoderBox box(link);
  EXPECT_TRUE(box.GuiderSetResolution(8192, 4096));

  const auto sky = ParseSkyCommanderReply(std::string(" 05.278 +45.998") + '\0');
  ASSERT_TRUE(sky);
  EXPECT_NEAR(double(sky->raHours), 5.278, 1e-9);
  EXPECT_NEAR(double(sky->decDegrees), 45.998, 1e-9);
  const auto south = ParseSkyCommanderReply(std::string(" 18.616 -38.783") + '\0');
  ASSERT_TRUE(south);
  EXPECT_LT(south->decDegrees, 0);
  EXPECT_FALSE(ParseSkyCommanderReply(std::string(" 05.278 +45.99") + '\0'));
}

TEST(EncoderAnglesTest, TheZeroCountAndOneBelowIt) {
  const std::int32_t r = 8192;
  const AxisAngles atZero = CountsToAngles({1024, 500}, r, r, 500);
  EXPECT_DOUBLE_EQ(double(atZero.b), 90.0);
  EXPECT_TRUE(atZero.flip);
  EXPECT_DOUBLE_EQ(double(atZero.a), 1024 * 360.0 / r);
  const AxisAngles below = CountsToAngles({1024, 499}, r, r, 500);
  EXPECT_DOUBLE_EQ(double(below.b), (r - 1 - 3 * r / 4) * 360.0 / r);
  EXPECT_LT(below.b, 90);
  EXPECT_FALSE(below.flip);
  EXPECT_DOUBLE_EQ(double(below.a), 1024 * 360.0 / r + 180);
}

TEST(EncoderModelTest, MatrixInverseIsTheInverse) {
  const Matrix3 m{{{0.2L, -0.9L, 0.4L}, {0.7L, 0.1L, -0.3L}, {0.5L, 0.6L, 0.8L}}};
  const auto inv = Inverse(m);
  ASSERT_TRUE(inv);
  const Matrix3 p = Multiply(m, *inv);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(double(p[i][j]), i == j ? 1.0 : 0.0, 1e-15);
  EXPECT_FALSE(Inverse(Matrix3{{{1, 2, 3}, {2, 4, 6}, {0, 1, 1}}}));
}

// Two-star alignment on a mount turned 1.5°, −2° and 35° against the sky, the stars
// taken 15 minutes apart: every position over the sky, an hour later, within 0.05°.
TEST(EncoderAlignmentTest, TwoStarModelFollowsAMisalignedMount) {
  FakeClock clock;
  ScopeSimulator sim(SimulatedDevice::Encoders);
  sim.epoch = PresentEpoch(clock);
  sim.azResolution = sim.altResolution = 8192;
  SimulatorLink device(clock, sim);
  SerialLink link(device, clock);
  SettingsRecord s = EncoderSettings();
  EncoderModel model;
  EncoderUnit unit(link, s, model, "/nonexistent/BGOSYNC.YOT");

  auto pointAt = [&](Equatorial j2000) {
    sim.Mount().target.reset();
    sim.Mount().pointing = J2000ToEpoch(j2000, sim.epoch);
  };
  FakeAlignmentUi ui;
  ui.onPoint = [&](std::string_view name) {
    clock.now += 15 * 60000;
    pointAt(name == s.AlignStar1Name.Str() ? Equatorial{s.AlignStar1Ra, s.AlignStar1Dec}
                                           : Equatorial{s.AlignStar2Ra, s.AlignStar2Dec});
  };
  s.AlignStar2Name = "Vega";
  s.AlignStar2Ra = 18.6156L;
  s.AlignStar2Dec = 38.7837L;
  ASSERT_TRUE(unit.Align(ui));
  EXPECT_TRUE(model.aligned);
  EXPECT_TRUE(model.twoStarMethod);  // "Skip" with "2 Star" is the two-star method
  ASSERT_EQ(ui.box.shown().size(), 1u);
  EXPECT_EQ(ui.box.shown()[0].caption, "Accept Alignment?");
  // The sky turned 3.75° between the stars; the time-corrected error stays at the counts'
  // resolution (0.044° a count).
  const std::string text = ui.box.shown()[0].text;
  const double shownError = std::stod(text.substr(text.find(':') + 1));
  EXPECT_LT(shownError, 0.06) << text;

  clock.now += 60 * 60000;
  double worst = 0;
  for (int raStep = 0; raStep < 24; raStep += 2)
    for (int dec = -60; dec <= 85; dec += 15) {
      const Equatorial truth{raStep + 0.3L, dec + 0.5L};
      pointAt(truth);
      const auto angles = unit.ReadAngles();
      ASSERT_TRUE(angles);
      const Equatorial seen = unit.PositionOf(*angles);
      worst = std::max(worst, double(AngularSeparation(truth.raHours, truth.decDegrees, seen.raHours,
                                                       seen.decDegrees)));
      // And back: the target angles of the position are the mount's angles.
      const AxisAngles back = unit.TargetAngles(truth);
      EXPECT_NEAR(double(std::remainder(back.a - angles->a, 360.0L)), 0.0, 0.1) << raStep << " " << dec;
      EXPECT_NEAR(double(back.b - angles->b), 0.0, 0.05);
    }
  EXPECT_LT(worst, 0.05);
}

TEST(EncoderAlignmentTest, StarsInOneDirectionAreRefused) {
  for (long double apart : {0.0L, 0.5L, 9.0L}) {
    FakeClock clock;
    ScopeSimulator sim(SimulatedDevice::Encoders);
    sim.epoch = PresentEpoch(clock);
    SimulatorLink device(clock, sim);
    SerialLink link(device, clock);
    SettingsRecord s = EncoderSettings();
    s.AlignStar2Ra = s.AlignStar1Ra;
    s.AlignStar2Dec = s.AlignStar1Dec + apart;
    EncoderModel model;
    EncoderUnit unit(link, s, model, "/nonexistent/BGOSYNC.YOT");
    FakeAlignmentUi ui;
    ui.onPoint = [&](std::string_view name) {
      clock.now += 60000;
      const bool first = name == s.AlignStar1Name.Str();
      sim.Mount().pointing = J2000ToEpoch({s.AlignStar1Ra, s.AlignStar1Dec + (first ? 0 : apart)}, sim.epoch);
    };
    s.AlignStar2Name = "Other";
    EXPECT_FALSE(unit.Align(ui)) << double(apart);
    EXPECT_FALSE(model.aligned);
    ASSERT_EQ(ui.box.shown().size(), 1u);
    EXPECT_EQ(ui.box.shown()[0].text, "The encoder interface was \r\nimproperly aligned!");
  }
}

TEST(EncoderAlignmentTest, AFailedReadFailsTheAlignment) {
  FakeClock clock;
  ScopeSimulator sim(SimulatedDevice::Encoders);
  SimulatorLink device(clock, sim);
  SerialLink link(device, clock);
  SettingsRecord s = EncoderSettings();
  EncoderModel model;
  EncoderUnit unit(link, s, model, "/nonexistent/BGOSYNC.YOT");
  FakeAlignmentUi ui;
  ui.onPoint = [&](std::string_view) { device.silent = true; };
  EXPECT_FALSE(unit.Align(ui));
  EXPECT_FALSE(model.aligned);
  ASSERT_EQ(ui.box.shown().size(), 1u);
  EXPECT_EQ(ui.box.shown()[0].text, "An error occurred when attempting to\r\ncommunicate with the encoder interface!");
}

TEST(EncoderAlignmentTest, AltitudeZeroAndOneStarModel) {
  FakeClock clock;
  ScriptedLink device(clock, {{"Q", "+00100\t-01000\r"}});
  SerialLink link(device, clock);
  SettingsRecord s = EncoderSettings();
  s.TestMode = true;
  EncoderModel model;
  EncoderUnit unit(link, s, model, "/nonexistent/BGOSYNC.YOT");
  FakeAlignmentUi ui;
  ui.altitude = AltitudeAnswer{0, false};
  ASSERT_TRUE(unit.Align(ui));
  // Normalised altitude count 3096; at 0° the zero is a quarter turn on.
  EXPECT_EQ(model.altEncoderZero, 3096 + 2048);
  EXPECT_EQ(s.AltEncoderChoice, 0);
  EXPECT_FALSE(model.twoStarMethod);
  EXPECT_EQ(ui.centred, 0);  // test mode stops before the stars

  // One-star: the right ascension follows the clock at the sidereal rate, and stands
  // still with the clock off.
  model.raOffset = 2;
  model.decOffset = 1;
  model.syncTime = 100;
  const AxisAngles angles{30, 40, true};
  const Equatorial at = model.OneStarPosition(angles, 100, 2000);
  EXPECT_NEAR(double(at.raHours), 4.0, 1e-12);
  EXPECT_NEAR(double(at.decDegrees), 41.0, 1e-12);
  const Equatorial later = model.OneStarPosition(angles, 160, 2000);
  EXPECT_NEAR(double(later.raHours), 4.0 + 1.002738, 1e-9);
  EXPECT_EQ(model.TimeBase(clock, false), 0);
}

// A sync on the two-star model: far from both stars it re-aligns, close to the kept
// star it asks first, within a degree it is refused; a pair that fails keeps the old
// alignment.
TEST(EncoderAlignmentTest, TwoStarSyncDistanceRules) {
  FakeClock clock;
  ScopeSimulator sim(SimulatedDevice::Encoders);
  sim.epoch = PresentEpoch(clock);
  SimulatorLink device(clock, sim);
  SerialLink link(device, clock);
  SettingsRecord s = EncoderSettings();
  s.AlignStar2Name = "Vega";
  s.AlignStar2Ra = 18.6156L;
  s.AlignStar2Dec = 38.7837L;
  EncoderModel model;
  EncoderUnit unit(link, s, model, "/nonexistent/BGOSYNC.YOT");
  auto pointAtAngles = [&](long double a, long double b) {
    // The sky position whose axis angles are (a, b) now.
    const long double t = clock.now / 60000.0L;
    const auto inv = Inverse(sim.Mount().Misalignment());
    long double theta = 0, dec = 0;
    // The box reads in the half turn before its zero, where the first axis is turned by
    // 180° against the mount's own.
    AnglesOfVector(Multiply(*inv, DirectionOf(a + 180, b)), theta, dec);
    const long double raDeg = theta + kSiderealRate * t * kDegreesPerMinute;
    sim.Mount().pointing = {std::fmod(raDeg / 15 + 48, 24.0L), dec};
  };
  FakeAlignmentUi ui;
  ui.onPoint = [&](std::string_view name) {
    clock.now += 60000;
    const bool first = name == s.AlignStar1Name.Str();
    sim.Mount().pointing = J2000ToEpoch(first ? Equatorial{s.AlignStar1Ra, s.AlignStar1Dec}
                                              : Equatorial{s.AlignStar2Ra, s.AlignStar2Dec},
                                        sim.epoch);
  };
  ASSERT_TRUE(unit.Align(ui));
  const Matrix3 aligned = model.skyToScope;
  // Saved stars with axis angles chosen for the distance rules.
  const AlignmentStarRecord star1{5.2783L, 46.0L, 10, 100, 1}, star2{18.6156L, 38.78L, 50, 250, 2};

  struct Case {
    const char* what;
    long double a, b;  // axis angles of the sync
    MessageButton answer;
    int boxes;
    bool realigns;
  };
  const Case cases[] = {
      // 153°/2° from star 1 and 3°/38° from star 2: star 2 is kept, 3° away in A.
      {"3 degrees in A from the kept star, answered Yes", 253, 12, MessageButton::Yes, 1, true},
      {"3 degrees in A, answered No", 253, 12, MessageButton::No, 1, false},
      // 149.5° in A and 0.5° in B from the kept star 2.
      {"half a degree: refused", 100.5L, 50.5L, MessageButton::Yes, 2, false},
      {"far from both: re-aligned without a question", 180, -20, MessageButton::No, 0, true},
  };
  for (const Case& c : cases) {
    model.skyToScope = aligned;
    model.stars = {star1, star2};
    pointAtAngles(c.a, c.b);
    RecordingMessageSink box(c.answer);
    EXPECT_TRUE(unit.Sync({1.5L, -10}, false, box)) << c.what;
    ASSERT_EQ(int(box.shown().size()), c.boxes) << c.what;
    if (c.boxes >= 1) {
      EXPECT_EQ(box.shown()[0].text, "A \"sync\" on this object is not recommended.\r\n"
                                     "It is too close to the alignment stars.") << c.what;
    }
    if (c.boxes == 2) {
      EXPECT_EQ(box.shown()[1].text, "A \"sync\" cannot be performed on this object!") << c.what;
    }
    EXPECT_EQ(model.skyToScope != aligned, c.realigns) << c.what;
    EXPECT_EQ(model.stars[0].a, star1.a);  // the saved stars stay
  }

  // A sync on a position within 10° of the kept star's fails the rebuild: the
  // alignment in force stays.
  model.skyToScope = aligned;
  model.stars = {star1, star2};
  pointAtAngles(180, -20);
  RecordingMessageSink box(MessageButton::Yes);
  EXPECT_TRUE(unit.Sync({18.7L, 36}, false, box));
  ASSERT_EQ(box.shown().size(), 1u);
  EXPECT_EQ(box.shown()[0].text, "The encoder interface was \r\nimproperly aligned!");
  EXPECT_EQ(model.skyToScope, aligned);
}

TEST(EncoderAlignmentTest, SyncFileRoundTripAndBadFiles) {
  EncoderModel m;
  m.syncTime = 41234567.125L;
  m.altEncoderZero = 12345;
  m.raOffset = -3.25L;
  m.decOffset = 0.0625L;
  const std::string text = SyncFileText(m);
  EXPECT_EQ(text.substr(0, 25), "  4.123456712500000E+07\r\n");
  EncoderModel back;
  ASSERT_TRUE(ParseSyncFile(text, back));
  EXPECT_EQ(back.syncTime, m.syncTime);
  EXPECT_EQ(back.altEncoderZero, 12345);
  EXPECT_EQ(back.raOffset, m.raOffset);
  EXPECT_EQ(back.decOffset, m.decOffset);
  // An altitude zero is a count within one turn: one beyond it (which turned the axis
  // angle's subtraction into an overflow) is a damaged file.
  for (const char* bad : {"", "1\r\n2\r\n3\r\n", "1\r\nx\r\n3\r\n4\r\n", "1\r\n2.5\r\n3\r\n4\r\n",
                          "1\r\n-2147483000\r\n3\r\n4\r\n", "1\r\n-1\r\n3\r\n4\r\n", "1\r\n65535\r\n3\r\n4\r\n"}) {
    EncoderModel untouched;
    untouched.raOffset = 7;
    EXPECT_FALSE(ParseSyncFile(bad, untouched)) << bad;
    EXPECT_EQ(untouched.raOffset, 7);
  }

  // A BGO sync writes the file and sends "A"; enabling again restores it on "Y".
  const auto dir = std::filesystem::temp_directory_path() / "yot_sync_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "BGOSYNC.YOT").string();
  std::filesystem::remove(path);
  FakeClock clock;
  ScriptedLink device(clock, {{"Q", "+00100\t+00200\r"}, {"Q", "+00100\t+00200\r"}, {"A", ""}, {"a", "Y"}});
  SerialLink link(device, clock);
  SettingsRecord s = EncoderSettings(TypeGuiderBgo);
  EncoderModel model;
  model.StartTimeBase(clock);
  EncoderUnit unit(link, s, model, path);
  RecordingMessageSink box;
  ASSERT_TRUE(unit.Sync({5, 40}, true, box));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(device.written, "QQA");
  EncoderModel fresh;
  EncoderUnit again(link, s, fresh, path);
  ASSERT_TRUE(again.RestoreSync());
  EXPECT_NEAR(double(fresh.raOffset), double(model.raOffset), 1e-12);
  EXPECT_EQ(fresh.altEncoderZero, model.altEncoderZero);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace yot
