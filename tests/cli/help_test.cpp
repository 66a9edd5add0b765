// Every sub-command answers --help with its usage on standard output and status 0: a
// user who asked for help has not made a mistake.
#include <gtest/gtest.h>

#include "cli_test_support.h"

namespace yot {
namespace {

TEST(CommandHelp, EveryCommandAnswersHelpWithItsUsage) {
  for (const char* command : {"config", "ephemeris", "gsc-index", "print", "render", "riseset", "search"}) {
    const test::YotRun run = test::RunYot({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_EQ(run.out.rfind("Usage: ", 0), 0u) << command << ": " << run.out;
  }
  // Without its arguments a command still says how it is used, as an error.
  const test::YotRun wrong = test::RunYot({"gsc-index"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("Usage: "), std::string::npos);
}

}  // namespace
}  // namespace yot
