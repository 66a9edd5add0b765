// The user objects file: what a good line becomes, which lines are bad, and what stays
// loaded when one is.
#include <gtest/gtest.h>

#include <string>

#include "catalog/user_objects.h"
#include "test_support.h"

namespace yot {
namespace {

using test::ScratchDir;
using test::WriteText;

int Read(const ScratchDir& dir, const std::string& text, std::vector<UserObject>& objects) {
  WriteText(dir / "user.txt", text);
  return ReadUserObjects((dir / "user.txt").string(), objects);
}

TEST(UserObjects, GoodLinesBecomeEntries) {
  ScratchDir dir;
  std::vector<UserObject> objects;
  ASSERT_EQ(Read(dir,
                 "0 17 57.81   4 41.60  9.51 Barnard's Star\r\n"
                 "1  5 23.57 -69 45.40  0.90 LMC\n"
                 "8 12 0 -0 -30 20 A name of more than twenty characters\n"
                 "7 23 59.99 90 0 -2\n",
                 objects),
            4);
  EXPECT_EQ(objects[0].type, 0);
  EXPECT_EQ(objects[0].point.ra.units, std::lround((17 + 57.81 / 60) * 2730));
  EXPECT_EQ(objects[0].point.dec.units, std::lround((4 + 41.60 / 60) * 364));
  EXPECT_EQ(objects[0].magnitude, 115);  // round((9.51 + 2) x 10)
  EXPECT_EQ(objects[0].name.Str(), "Barnard's Star");
  EXPECT_EQ(objects[1].point.dec.units, -std::lround((69 + 45.40 / 60) * 364));
  // Minus zero degrees is not negative; the minutes carry the sign. The name keeps 15
  // of its first 20 characters.
  EXPECT_EQ(objects[2].point.dec.units, -182);
  EXPECT_EQ(objects[2].name.Str(), "A name of more ");
  EXPECT_EQ(objects[2].magnitude, 220);
  // 23h 59.99m rounds to the full turn and wraps to 0h; no name is an empty name.
  EXPECT_EQ(objects[3].point.ra.units, 0);
  EXPECT_EQ(objects[3].point.dec.units, 32760);
  EXPECT_EQ(objects[3].magnitude, 0);
  EXPECT_EQ(objects[3].name.Str(), "");
}

TEST(UserObjects, ABadLineStopsTheReadingAndKeepsTheLinesBefore) {
  ScratchDir dir;
  const std::string good = "0 1 0 10 0 5 Good\n";
  const struct { const char* line; const char* why; } bad[] = {
      {"9 1 0 10 0 5 x", "type above 8"},
      {"-1 1 0 10 0 5 x", "negative type"},
      {"1.5 1 0 10 0 5 x", "a type that is not whole"},
      {"0 24 0 10 0 5 x", "24 hours"},
      {"0 23 60 10 0 5 x", "minutes carrying to 24 hours"},
      {"0 -1 0 10 0 5 x", "negative hours"},
      {"0 1 0 90 1 5 x", "beyond the pole"},
      {"0 1 0 -91 0 5 x", "beyond the south pole"},
      {"0 1 0 10 0 20.1 x", "magnitude above 20"},
      {"0 1 0 10 0 -2.5 x", "magnitude below -2"},
      {"0 1 0 10 0", "a value missing"},
      {"0 1 zero 10 0 5 x", "a word for a number"},
      {"0 1 0 10 0 nan x", "not a number"},
      {"0 1 0 10 0 inf x", "infinite"},
      {"0,1,0,10,0,5 x", "not blank-separated"},
      {"", "a blank line"},
  };
  for (const auto& c : bad) {
    std::vector<UserObject> objects;
    EXPECT_EQ(Read(dir, good + good + c.line + "\n" + good, objects), 0) << c.why;
    EXPECT_EQ(objects.size(), 2u) << c.why;
    EXPECT_EQ(BadUserObjectLine(objects), 3u) << c.why;
  }
}

TEST(UserObjects, LimitsMissingAndEmptyFiles) {
  ScratchDir dir;
  std::vector<UserObject> objects;
  std::string many;
  for (int i = 0; i < 4000; ++i) many += "0 1 0 10 0 5 Star\n";
  EXPECT_EQ(Read(dir, many, objects), 4000);
  // Line 4001 is bad whatever it holds.
  EXPECT_EQ(Read(dir, many + "0 1 0 10 0 5 Star\n", objects), 0);
  EXPECT_EQ(objects.size(), 4000u);
  // A file without lines gives 0, as a bad first line does.
  EXPECT_EQ(Read(dir, "", objects), 0);
  EXPECT_TRUE(objects.empty());
  // A file longer than any 4000 lines is read only that far: the line cut there is bad.
  EXPECT_EQ(Read(dir, "0 1 0 10 0 5 " + std::string(5 << 20, 'x') + "\n", objects), 0);
  // Missing, or a directory: -1, and the old table is gone.
  ASSERT_EQ(Read(dir, "0 1 0 10 0 5 Star\n", objects), 1);
  EXPECT_EQ(ReadUserObjects((dir / "missing.txt").string(), objects), -1);
  EXPECT_TRUE(objects.empty());
  EXPECT_EQ(ReadUserObjects(dir.Path().string(), objects), -1);
  EXPECT_EQ(ReadUserObjects("", objects), -1);
}

TEST(UserObjects, TheShippedExampleReads) {
  std::vector<UserObject> objects;
  const int count = ReadUserObjects((test::ShippedData() / "examples" / "userobj.txt").string(), objects);
  EXPECT_GT(count, 10);
  EXPECT_EQ(static_cast<std::size_t>(count), objects.size());
}

}  // namespace
}  // namespace yot
