// The message table: the shipped texts, the 60-character cut and the planet names.
#include "base/message_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace yot {
namespace {

// Compares whole texts, so trailing blanks, tabs and quotation marks count. Number 375 is the last
// one and has an empty text.
TEST(MessagesTest, KnownTexts) {
  const struct {
    int id;
    const char* text;
  } kKnown[] = {
      {3, "YOT Error"},
      {13, "Insufficient free memory to enable the "},  // the trailing blank is part of it
      {40, "Close The Yotasphere"},
      {51, "YOT Warning"},
      {70, "Constellation Labels"},
      {95, "Animation Trails"},
      {211, "1 min"},
      {234, "4 years"},
      {242, "Undo\tAlt+BkSp"},
      {278, "or below the \"higher\" limit."},
      {300, "Meade LX200/LXD"},
      {309, "Meade Magellan II"},
      {339, "Warning: Error found on line "},
      {375, ""},
  };
  for (const auto& known : kKnown) EXPECT_EQ(Message(known.id), known.text) << "message " << known.id;
}

// Mixes numbers outside the table (-1, 0, 376, 100000) with numbers inside it that have no text
// (1, 6, 23); both give an empty text.
TEST(MessagesTest, NumbersWithoutTextAreEmpty) {
  for (int id : {-1, 0, 1, 6, 23, 376, 100000}) EXPECT_EQ(Message(id), "") << "message " << id;
}

// Planet index 0 is message 162 and index 7 is message 169. An index outside 0..7 must give an
// empty name, not a neighbouring message.
TEST(MessagesTest, PlanetNamesComeFromTheirMessages) {
  const char* kPlanets[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(PlanetName(i), kPlanets[i]);
    EXPECT_EQ(PlanetName(i), Message(162 + i));
  }
  EXPECT_EQ(PlanetName(-1), "");
  EXPECT_EQ(PlanetName(8), "");
}

// Loading would cut a text of more than 60 characters without notice, so the built-in entries are
// checked before that step.
TEST(MessagesTest, ShippedTableFitsTheRecord) {
  std::set<int> ids;
  for (const MessageEntry& entry : BuiltInMessageEntries()) {
    EXPECT_TRUE(entry.id >= 1 && entry.id <= kMessageCount) << entry.id;
    EXPECT_LE(entry.text.size(), 60u) << "message " << entry.id;
    EXPECT_FALSE(entry.text.empty()) << "message " << entry.id;
    // The insertion reports false when the number is already in the set, which exposes a
    // duplicate.
    EXPECT_TRUE(ids.insert(entry.id).second) << "message " << entry.id << " listed twice";
  }
}

// The cut for planet names is separate: message 162 keeps its 30 characters, while the name taken
// from it ends after 25. Planet 1 is empty because no entry 163 is given.
TEST(MessageTableTest, LoadingCutsTextsAndIgnoresStrayNumbers) {
  const std::string longText(70, 'x');
  const std::string longPlanet = "Planet-with-a-rather-long-name";  // 30 characters
  const MessageEntry entries[] = {
      {0, "zero"}, {1, "first"}, {2, longText}, {162, longPlanet}, {375, "last"}, {376, "beyond"},
  };
  const MessageTable table(entries);
  EXPECT_EQ(table.Text(0), "");
  EXPECT_EQ(table.Text(1), "first");
  EXPECT_EQ(table.Text(2), longText.substr(0, 60));
  EXPECT_EQ(table.Text(375), "last");
  EXPECT_EQ(table.Text(376), "");
  EXPECT_EQ(table.Text(162), longPlanet);
  EXPECT_EQ(table.PlanetName(0), longPlanet.substr(0, 25));
  EXPECT_EQ(table.PlanetName(1), "");
}

}  // namespace
}  // namespace yot
