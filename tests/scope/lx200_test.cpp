// The serial link and the LX200 command set against a scripted device.
#include <gtest/gtest.h>

#include <cmath>

#include "scope/lx200.h"
#include "scope/scope_ports.h"
#include "settings/settings_defaults.h"

#include "tests/scope/scripted_device.h"

namespace yot {
namespace {

using test::FakeClock;
using test::ScriptedLink;
using test::ScriptStep;

// A clock at the start of 2000, so that the present epoch and J2000 coincide to well
// below the replies' resolution.
FakeClock ClockAtJ2000() {
  FakeClock c;
  // Only this reading decides the epoch for precession. SleepMs and the scripted reads move `now`
  // and leave `utc` alone, so the epoch holds still however long a test waits.
  c.utc = {2000, 1, 1, 12, 0, 0.0};
  return c;
}

TEST(SerialLinkTest, ReadUntilKeepsItsTimeOutsAndItsLengthCap) {
  struct Case {
    const char* what;
    ScriptStep step;
    // An empty value passes no overall deadline, so only the time-out between bytes and the length
    // cap can end the read.
    std::optional<int> overallMs;
    bool ok;
    std::int64_t maxElapsedMs;
  };
  // The time-out of 1000 ms starts again with each byte: six bytes 990 ms apart take 5940 ms and
  // still make a good reply, while a first byte due at 1010 ms is given up by 1002. For the length
  // cap, 49 characters and the '#' make 50 and pass, but after 51 the '#' comes too late. In the
  // trickle, bytes fall at 900, 1800 and 2700 ms, and the overall 3000 ms runs out before the
  // fourth at 3600.
  const Case cases[] = {
      {"prompt reply", {"Q", "12:34:56#", 0}, {}, true, 10},
      {"byte at a time, each just inside the time-out", {"Q", "12:34#", 990}, {}, true, 6 * 990},
      {"a byte just too late", {"Q", "12:34#", 1010}, {}, false, 1002},
      {"silence: the time-out and no more", {"Q", "", 0}, {}, false, 1002},
      {"51 characters without the terminator", {"Q", std::string(51, 'x') + "#", 0}, {}, false, 10},
      {"50 characters with the terminator last", {"Q", std::string(49, 'x') + "#", 0}, {}, true, 10},
      {"an endless reply stops at the length cap", {"Q", "x", 10, true}, {}, false, 60 * 10},
      {"a trickle stops at the overall deadline", {"Q", "x", 900, true}, 3000, false, 3002},
  };
  for (const Case& c : cases) {
    FakeClock clock;
    ScriptedLink device(clock, {c.step});
    SerialLink link(device, clock);
    // The script releases a reply only once its expected bytes are written, and the bytes fall due
    // counted from that write. The start time is therefore taken right after it.
    link.SendText("Q");
    const std::int64_t start = clock.now;
    const auto reply = link.ReadUntil('#', 1000, c.overallMs);
    EXPECT_EQ(reply.has_value(), c.ok) << c.what;
    EXPECT_LE(clock.now - start, c.maxElapsedMs) << c.what;
    // A link may block for the whole wait it is asked for, so no single request may exceed the
    // time-out by more than a millisecond.
    EXPECT_LE(device.maxWaitMs, 1001) << c.what;
  }
}

// A link in error answers every read at once: the reads rest between tries instead of
// spinning, and the time-out is kept.
TEST(SerialLinkTest, ALinkThatAnswersAtOnceIsNotSpunOn) {
  // This link returns without moving the clock. Time then passes only through SleepMs, and a read
  // loop that did not sleep between tries would never reach its deadline.
  class BrokenLink : public ByteLink {
  public:
    int reads = 0;
    bool Write(std::string_view) override { return false; }
    std::optional<std::uint8_t> ReadByte(int) override {
      ++reads;
      return std::nullopt;
    }
    void FlushInput() override {}
    void Close() override {}
  };
  FakeClock clock;
  BrokenLink broken;
  SerialLink link(broken, clock);
  const std::int64_t start = clock.now;
  EXPECT_FALSE(link.ReadByte(1000));
  EXPECT_GT(clock.now - start, 1000);
  EXPECT_LE(clock.now - start, 1011);
  // A rest of about 10 ms between tries gives some 100 reads in 1000 ms. The upper bound of 1011
  // ms above leaves room for one rest that runs past the deadline.
  EXPECT_LE(broken.reads, 102);
}

TEST(SerialLinkTest, BusyWaitSleepsForTheTimeAsked) {
  FakeClock clock;
  ScriptedLink device(clock, {});
  SerialLink link(device, clock);
  const std::int64_t start = clock.now;
  link.BusyWait(250);
  EXPECT_GT(clock.now - start, 250);
  EXPECT_LE(clock.now - start, 252);
  // The wait must go through the clock alone; a read here could swallow a byte that belongs to the
  // next reply.
  EXPECT_EQ(device.reads, 0);
}

TEST(Lx200Test, PositionRepliesOfBothFormsAndTheirRefusals) {
  struct Case {
    const char* what;
    std::string ra, dec;
    bool ok;
    long double raHours, decDegrees;
    bool high;
  };
  // The octal escape \337 is the device's degree byte; an escape ends after three octal digits, so
  // the digits behind it are plain text. The flag in the last column is the form expected after
  // the call, for refused replies too: "5:16:41" has seven characters like "05:16.7", so it
  // selects low precision and then fails as a value.
  const Case cases[] = {
      {"high precision", "05:16:41#", "+45\33759:53#", true, 5 + 16 / 60.0L + 41 / 3600.0L,
       45 + 59 / 60.0L + 53 / 3600.0L, true},
      {"low precision", "05:16.7#", "+45\33759#", true, 5 + 16.7L / 60, 45 + 59 / 60.0L, false},
      {"southern declination", "18:36:56#", "-38\33747:01#", true, 18 + 36 / 60.0L + 56 / 3600.0L,
       -(38 + 47 / 60.0L + 1 / 3600.0L), true},
      {"24:00:00 is not a right ascension", "24:00:00#", "+00\33700:00#", false, 0, 0, true},
      {"declination beyond the pole", "05:16:41#", "+90\33700:01#", false, 0, 0, true},
      {"declination form of the other precision", "05:16:41#", "+45\33759#", false, 0, 0, true},
      {"garbage in a field", "05:1x:41#", "+45\33759:53#", false, 0, 0, true},
      {"reply of the wrong length", "5:16:41#", "+45\33759:53#", false, 0, 0, false},
  };
  for (const Case& c : cases) {
    FakeClock clock = ClockAtJ2000();
    ScriptedLink device(clock, {{"#:GR#", c.ra}, {"#:GD#", c.dec}});
    SerialLink link(device, clock);
    Lx200 scope(link);
    // Starting from the opposite form shows that the reply itself sets the precision, and not what
    // was set before.
    scope.SetHighPrecision(!c.high);
    const auto p = scope.GetPosition();
    ASSERT_EQ(p.has_value(), c.ok) << c.what;
    EXPECT_EQ(scope.HighPrecision(), c.high) << c.what;
    if (!p) continue;
    // The tolerances are 0.07 s of time and 0.7", finer than one unit of the high form, yet wide
    // enough for rounding in the conversion between epochs.
    EXPECT_NEAR(double(p->raHours), double(c.raHours), 2e-5) << c.what;
    EXPECT_NEAR(double(p->decDegrees), double(c.decDegrees), 2e-4) << c.what;
  }
}

TEST(Lx200Test, TheLastPositionReplyChoosesTheTargetForm) {
  struct Case {
    std::string raReply, decReply, sentRa, sentDec;
  };
  const Case cases[] = {
      {"05:16:41#", "+45\33759:53#", "#:Sr 05:16:41#", "#:Sd +45\33759:53#"},
      {"05:16.7#", "+45\33759#", "#:Sr 05:16.7#", "#:Sd +45\33759#"},
  };
  for (const Case& c : cases) {
    FakeClock clock = ClockAtJ2000();
    ScriptedLink device(clock, {{"#:GR#", c.raReply}, {"#:GD#", c.decReply}, {c.sentRa, "1"}, {c.sentDec, "1"}});
    SerialLink link(device, clock);
    Lx200 scope(link);
    const auto p = scope.GetPosition();
    ASSERT_TRUE(p);
    // Clearing the record drops the two position queries, so the comparison below covers the
    // target commands alone. The remaining script steps are not touched by this.
    device.written.clear();
    EXPECT_TRUE(scope.SetTarget(*p));
    EXPECT_EQ(device.written, c.sentRa + c.sentDec);
  }
}

TEST(Lx200Test, TargetsArePrecessedToThePresentNotTheChartDate) {
  // J2000 (0 h, 0°) at the end of 2026 is about 83 s of time east and 9' north (annual
  // precession 3.07 s and 20.0").
  FakeClock clock;
  clock.utc = {2026, 12, 25, 0, 0, 0.0};
  // The interval is about 27 years: 27 × 3.07 s is 83 s, sent as 00:01:23, and 27 × 20.04" is
  // 541", sent as 09:01. A target sent unprecessed would match neither step.
  ScriptedLink device(clock, {{"#:Sr 00:01:23#", "1"}, {"#:Sd +00\33709:01#", "1"}});
  SerialLink link(device, clock);
  Lx200 scope(link);
  scope.SetHighPrecision(true);
  EXPECT_TRUE(scope.SetTarget({0, 0}));
  // A step leaves the script only when its exact bytes arrive in turn, so an empty script proves
  // both commands and their order.
  EXPECT_TRUE(device.ScriptDone()) << device.written;
}

// Rounding must happen before the value is split into fields, or a field could read 60. So 5h 59m
// 59.96s becomes 06:00:00, and 23.9999 h, which is 23h 59.994m, becomes 24:00.0 and wraps to
// 00:00.0. Declinations round by magnitude with the sign kept apart, which is why -0.25° still
// shows its minus as -00°15. Longitudes are brought into 0 to 359 degrees: -10.5 gives 349°30.
TEST(Lx200Test, TextFormsCarryAndWrap) {
  EXPECT_EQ(Lx200RaText(5 + 59 / 60.0L + 59.96L / 3600, true), "06:00:00");
  EXPECT_EQ(Lx200RaText(23 + 59 / 60.0L + 59.7L / 3600, true), "00:00:00");
  EXPECT_EQ(Lx200RaText(23.9999L, false), "00:00.0");
  EXPECT_EQ(Lx200RaText(5.2783L, false), "05:16.7");
  EXPECT_EQ(Lx200DecText(-(16 + 59 / 60.0L + 59.8L / 3600), true), "-17\33700:00");
  EXPECT_EQ(Lx200DecText(44.9999L, false), "+45\33700");
  EXPECT_EQ(Lx200DecText(-0.25L, false), "-00\33715");
  EXPECT_EQ(Lx200LatitudeText(-33.87L), "-33\33752");
  EXPECT_EQ(Lx200LongitudeText(71.1L), "071\33706");
  EXPECT_EQ(Lx200LongitudeText(-10.5L), "349\33730");
  EXPECT_EQ(Lx200LongitudeText(359.999L), "000\33700");
}

TEST(Lx200Test, TimeZoneForms) {
  struct Case {
    long double zone;
    bool dst;
    const char* text;
  };
  // Zones count hours west of Greenwich as positive, and daylight saving takes one hour off: 5
  // becomes +04 and 3.5 becomes +02.5. Whole hours carry no decimal, other values are rounded to
  // one, so -5.75 gives -05.8, and zero takes the plus sign.
  const Case cases[] = {
      {5, false, "+05"},  {-1, false, "-01"},    {5, true, "+04"},       {0, false, "+00"},
      {1, true, "+00"},   {-5.5L, false, "-05.5"}, {-5.75L, false, "-05.8"}, {3.5L, true, "+02.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lx200TimeZoneText(c.zone, c.dst), c.text) << double(c.zone);
}

TEST(Lx200Test, SlewAnswers) {
  struct Case {
    std::string reply;
    SlewOutcome outcome;
    int boxes;
  };
  const Case cases[] = {{"0", SlewOutcome::Moving, 0},       {"1", SlewOutcome::BelowHorizon, 1},
                        {"2", SlewOutcome::BelowHorizon, 1}, {"3", SlewOutcome::Unreachable, 1},
                        {"4", SlewOutcome::Unreachable, 1},  {"5", SlewOutcome::Failed, 0},
                        {"", SlewOutcome::Failed, 0}};
  for (const Case& c : cases) {
    FakeClock clock = ClockAtJ2000();
    ScriptedLink device(clock, {{"#:Sr 05:16.7#", "1"}, {"#:Sd +45\33759#", "1"}, {"#:MS#", c.reply}});
    SerialLink link(device, clock);
    int cursor = 0;
    // The count goes up when the wait cursor is set and down when it is taken away. It must come
    // back to zero on every outcome, failures included.
    link.waitCursor = [&](bool on) { cursor += on ? 1 : -1; };
    // No precision is set and no position read here, so the script also fixes that a new Lx200
    // sends the low precision form.
    Lx200 scope(link);
    const std::int64_t start = clock.now;
    const SlewOutcome outcome = scope.Slew({5 + 16.7L / 60, 45 + 59 / 60.0L});
    EXPECT_EQ(outcome, c.outcome) << c.reply;
    EXPECT_EQ(cursor, 0);
    // A silent mount is given more than ten seconds for the slew command before the call fails.
    if (c.reply.empty()) {
      EXPECT_GT(clock.now - start, 10000);
    }
    RecordingMessageSink box;
    // Only the two refusals by the mount raise a message here. Moving needs none, and Failed shows
    // nothing through this function.
    ShowSlewOutcome(box, outcome);
    EXPECT_EQ(int(box.shown().size()), c.boxes) << c.reply;
    if (c.boxes) {
      EXPECT_EQ(box.shown()[0].caption, "LX200 Message");
    }
  }
}

TEST(Lx200Test, RefusedTargetStopsTheCommand) {
  FakeClock clock = ClockAtJ2000();
  ScriptedLink device(clock, {{"#:Sr 05:16.7#", "0"}});
  SerialLink link(device, clock);
  Lx200 scope(link);
  EXPECT_EQ(scope.Slew({5 + 16.7L / 60, 45 + 59 / 60.0L}), SlewOutcome::Failed);
  // Neither the declination nor the slew command may follow a refused right ascension; otherwise
  // the mount could move to a target made of new and old coordinates.
  EXPECT_EQ(device.written, "#:Sr 05:16.7#");
}

TEST(Lx200Test, SyncRepliesAreCutAndDeadlined) {
  struct Case {
    const char* what;
    ScriptStep reply;
    bool ok;
  };
  // At 900 ms a byte only six bytes arrive within the 6000 ms bound, far fewer than the accepted
  // object name has, so a length cap alone could not end the slow stream in time. The fast stream
  // and the silence are held to the same bound.
  const Case cases[] = {
      {"object name", {"#:CM#", " M31 EX GAL MAG 3.5 SZ178.0'#", 5}, true},
      {"endless stream", {"#:CM#", "M", 1, true}, false},
      {"slow endless stream", {"#:CM#", "M", 900, true}, false},
      {"silence", {"#:CM#", ""}, false},
  };
  for (const Case& c : cases) {
    FakeClock clock = ClockAtJ2000();
    ScriptedLink device(clock, {{"#:Sr 05:16.7#", "1"}, {"#:Sd +45\33759#", "1"}, c.reply});
    SerialLink link(device, clock);
    Lx200 scope(link);
    const std::int64_t start = clock.now;
    EXPECT_EQ(scope.Sync({5 + 16.7L / 60, 45 + 59 / 60.0L}), c.ok) << c.what;
    EXPECT_LE(clock.now - start, 6000) << c.what;
  }
}

TEST(Lx200Test, ClockSendsTheSiteCivilTimeFromOneReading) {
  SettingsRecord s = DefaultSettings();
  s.TimeZone = -1;  // one hour east of Greenwich
  s.DaylightSaving = false;
  FakeClock clock;
  // One hour ahead, 23:30:15.7 on 31 December is 00:30:15 on 1 January, so day, month and year all
  // roll over together with the time. The fraction of the second is cut off, not rounded up to 16.
  clock.utc = {2026, 12, 31, 23, 30, 15.7};
  // The step that expects nothing fires in the same write as the date command, so its blanks queue
  // up behind the first text. Both texts belong to the reply, each with its own '#'.
  ScriptedLink device(clock, {{"#:SL 00:30:15#", "1"},
                              {"#:SC 01/01/27#", "1Updating planetary data#", 20},
                              {"", "                                #", 0}});
  SerialLink link(device, clock);
  Lx200 scope(link);
  EXPECT_TRUE(scope.SetClock(s));
  EXPECT_EQ(device.written, "#:SL 00:30:15##:SC 01/01/27#");

  // West with daylight saving: UT 03:10 is 23:10 the day before at zone +5.
  s.TimeZone = 5;
  s.DaylightSaving = true;
  clock.utc = {2026, 3, 1, 3, 10, 0.2};
  // Going back from 1 March 2026 lands on 28 February, as 2026 is not a leap year. The two texts
  // of the date reply may also be empty.
  ScriptedLink west(clock, {{"#:SL 23:10:00#", "1"}, {"#:SC 02/28/26#", "1#"}, {"", "#"}});
  SerialLink westLink(west, clock);
  Lx200 westScope(westLink);
  EXPECT_TRUE(westScope.SetClock(s));
  EXPECT_EQ(west.written, "#:SL 23:10:00##:SC 02/28/26#");
}

TEST(Lx200Test, ClockRepliesWithoutTerminatorEnd) {
  SettingsRecord s = DefaultSettings();
  s.TimeZone = 0;
  s.DaylightSaving = false;
  FakeClock clock;
  // One byte every 1500 ms and never a '#': at most eight bytes fit in the 12 seconds allowed, so
  // the call has to give up by a time limit.
  ScriptedLink device(clock, {{"#:SL 10:00:00#", "1"}, {"#:SC 12/25/26#", "U", 1500, true}});
  SerialLink link(device, clock);
  Lx200 scope(link);
  const std::int64_t start = clock.now;
  EXPECT_FALSE(scope.SetClock(s));
  EXPECT_LE(clock.now - start, 12000);
}

TEST(Lx200Test, SiteSendsLatitudeLongitudeAndZone) {
  SettingsRecord s = DefaultSettings();
  s.Latitude = 44.6L;
  s.Longitude = -63.6L;  // east
  s.TimeZone = -5.5L;
  s.DaylightSaving = false;
  FakeClock clock;
  // Settings count longitude positive to the west and the command takes 0 to 360 degrees, so -63.6
  // goes out as 296.4, that is 296°24. The zone keeps its half hour.
  ScriptedLink device(clock, {{"#:St +44\33736#", "1"}, {"#:Sg 296\33724#", "1"}, {"#:SG -05.5#", "1"}});
  SerialLink link(device, clock);
  Lx200 scope(link);
  EXPECT_TRUE(scope.SetSite(s));
  EXPECT_TRUE(device.ScriptDone()) << device.written;

  FakeClock quiet;
  ScriptedLink refuses(quiet, {{"#:St +44\33736#", "1"}, {"#:Sg 296\33724#", "0"}});
  SerialLink refusing(refuses, quiet);
  Lx200 refused(refusing);
  EXPECT_FALSE(refused.SetSite(s));
  // A refused longitude ends the sequence, and the time zone is not sent after it.
  EXPECT_EQ(refuses.written.find("#:SG"), std::string::npos);
}

TEST(Lx200Test, PulseMovesForAQuarterSecond) {
  FakeClock clock;
  ScriptedLink device(clock, {});
  SerialLink link(device, clock);
  Lx200 scope(link);
  const std::int64_t start = clock.now;
  scope.Pulse(lx200::kRateCenter, lx200::kMoveNorth, lx200::kStopNorth);
  // The start must be followed by its own stop command, or the mount would go on moving after the
  // pulse. The elapsed time below is the program's own waiting, since nothing else moves the
  // clock.
  EXPECT_EQ(device.written, "#:RC##:Mn##:Qn#");
  EXPECT_GT(clock.now - start, 250);
}

TEST(ScopePortsTest, PortNames) {
  MemoryProfile profile;
  // Profile keys count ports from 1 and the returned names from 0, so Port3 is names[2]. The
  // blanks around the stored name are trimmed.
  profile.Write("Port3", "  tcp:192.168.0.10:4030 ");
  const auto names = ReadTelescopePorts(profile);
  EXPECT_EQ(names[0], "/dev/ttyUSB0");
  EXPECT_EQ(names[2], "tcp:192.168.0.10:4030");
  // Port4 was never written by this test: reading the ports also stores the default names for
  // missing keys.
  EXPECT_EQ(profile.Read("Port4").value_or(""), "/dev/ttyS1");

  const auto tcp = ParsePortName("tcp:scope.local:4030");
  ASSERT_TRUE(tcp);
  EXPECT_TRUE(tcp->tcp);
  EXPECT_EQ(tcp->host, "scope.local");
  EXPECT_EQ(tcp->port, 4030);
  // An IPv6 host needs the brackets to keep its own colons apart from the one before the port; the
  // parsed host comes without them.
  const auto v6 = ParsePortName("tcp:[::1]:4030");
  ASSERT_TRUE(v6);
  EXPECT_EQ(v6->host, "::1");
  const auto serial = ParsePortName("/dev/ttyUSB0");
  ASSERT_TRUE(serial);
  EXPECT_FALSE(serial->tcp);
  for (const char* bad : {"", "tcp:", "tcp:host", "tcp:host:0", "tcp:host:70000", "tcp::4030",
                          "tcp:ho st:4030", "tcp:host;rm:4030"})
    EXPECT_FALSE(ParsePortName(bad)) << bad;
}

}  // namespace
}  // namespace yot
