// The yot riseset command, run as a separate program.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <map>
#include <string>

#include "cli_test_support.h"

namespace yot {
namespace {

struct CommandRun {
  int status = -1;
  std::map<std::string, std::string> values;  // Name=Value lines of the output
  std::string out, err;
};

CommandRun RiseSet(const QStringList& args) {
  const test::YotRun r = test::RunYot(QStringList{QStringLiteral("riseset")} + args);
  CommandRun run;
  run.status = r.status;
  run.out = r.out;
  run.err = r.err;
  test::ForEachNameValue(run.out, [&](const std::string& name, const std::string& value) { run.values[name] = value; });
  return run;
}

const QStringList kBoston = {"--set", "Latitude=42.3333", "--set", "Longitude=71.0833", "--set", "TimeZone=0",
                             "--set", "DaylightSaving=0"};

TEST(RiseSetCommand, VenusAtBostonInUniversalTime) {
  // Meeus ex. 15.a: rising 12h25.4m, transit 19h40.5m, setting 2h54.7m UT.
  const CommandRun r = RiseSet(QStringList{"venus", "--date", "1988-03-20", "--set", "HighAccuracy=1"} << kBoston);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NEAR(std::strtod(r.values.at("Rise").c_str(), nullptr), 12.4238, 0.005);
  EXPECT_NEAR(std::strtod(r.values.at("Transit").c_str(), nullptr), 19.6752, 0.005);
  EXPECT_NEAR(std::strtod(r.values.at("Set").c_str(), nullptr), 2.9112, 0.005);
  EXPECT_EQ(r.values.at("Flag"), "0");
  EXPECT_EQ(r.values.at("Rise").size(), std::string("12.424106").size()) << "six decimals";
}

TEST(RiseSetCommand, WhatEachKindPrints) {
  // body and date, the names printed, the flag
  const struct {
    QStringList args;
    std::vector<std::string> names;
    const char* flag;
  } cases[] = {
      {{"sun", "--date", "2025-03-01"}, {"Rise", "Transit", "Set"}, "0"},
      {{"moon", "--date", "2024-05-01"}, {"Rise", "Set"}, "0"},
      {{"twilight-civil", "--date", "2024-03-10"}, {"Begin", "End"}, "0"},
      {{"twilight-astronomical", "--date", "2024-06-21", "--set", "Latitude=55"}, {}, "1"},
      {{"sun", "--date", "2024-12-21", "--set", "Latitude=80"}, {"Transit"}, "2"},
      {{"pluto", "--date", "2030-07-04", "--data-dir", "/nonexistent"}, {"Rise", "Transit", "Set"}, "0"},
  };
  for (const auto& c : cases) {
    const CommandRun r = RiseSet(c.args);
    ASSERT_EQ(r.status, 0) << c.args.join(' ').toStdString() << ": " << r.err;
    EXPECT_EQ(r.values.at("Flag"), c.flag) << c.args.join(' ').toStdString();
    EXPECT_EQ(r.values.size(), c.names.size() + 1) << r.out;
    for (const auto& name : c.names) EXPECT_EQ(r.values.count(name), 1u) << name << " in " << r.out;
  }
}

TEST(RiseSetCommand, BadInputGivesOneLineAndFailure) {
  const QStringList cases[] = {
      {"sun", "--date", "2024-02-30"},
      {"sun", "--date", "2024-2-3"},
      {"sun"},
      {"jupiterx", "--date", "2024-02-03"},
      {"orbit:3", "--date", "2024-02-03"},
      {"orbit:51", "--date", "2024-02-03"},
      {"sun", "--date", "2024-02-03", "--set", "NoSuchField=1"},
      {"sun", "--date", "2024-02-03", "--config", "/nonexistent/yot.cfg"},
      {"sun", "--date", "2024-02-03", "--orbits", "/nonexistent/x.orb"},
  };
  for (const auto& args : cases) {
    const CommandRun r = RiseSet(args);
    EXPECT_NE(r.status, 0) << args.join(' ').toStdString();
    EXPECT_TRUE(r.out.empty()) << args.join(' ').toStdString();
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
}  // namespace yot
