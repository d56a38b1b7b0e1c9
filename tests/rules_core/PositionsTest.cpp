// Position numbers: start and star positions, and the settings text.
#include <gtest/gtest.h>

#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

TEST(Positions, StartAndStarListsHoldEveryNumberOfTheirCellsAndNothingElse) {
  for (int p = -1; p <= 112; ++p) {
    const bool start = p >= 0 && p <= 91 && p % 13 == 0;  // 0, 13, ..., 91 (not 104)
    const bool star = p >= 8 && p <= 99 && p % 13 == 8;   // 8, 21, ..., 99 (not 112)
    EXPECT_EQ(isCoinStartPosition(p), start) << p;
    EXPECT_EQ(isStarPosition(p, true), star) << p;
    EXPECT_FALSE(isStarPosition(p, false)) << p;
  }
  // A seat 1 coin on cell 0 has position 52; seat 1 on cell 8 has 60; seat 2 on cell 47 has 47.
  EXPECT_TRUE(isCoinStartPosition(52));
  EXPECT_TRUE(isStarPosition(60, true));
  EXPECT_TRUE(isStarPosition(47, true));
}

TEST(Positions, EachSeatLeavesTheTrackFromItsOwnLastCell) {
  const int cells[kSeats] = {50, 11, 24, 37};
  for (int s = 0; s < kSeats; ++s) EXPECT_EQ(cellOf(lastTrackPosition(s)), cells[s]) << s;
}

TEST(RuleSettingsText, ParsesNineSwitchesAndRejectsAnythingElse) {
  RuleSettings r;
  ASSERT_TRUE(RuleSettings::parse("100000001", 3, 6, r));
  EXPECT_TRUE(r.isGameRule(0));
  EXPECT_TRUE(r.isGameRule(8));
  EXPECT_FALSE(r.isGameRule(4));
  EXPECT_FALSE(r.isGameRule(9));
  EXPECT_FALSE(r.isGameRule(-1));
  EXPECT_EQ(r.coinCount, 3);
  EXPECT_EQ(r.startValue, 6);

  const RuleSettings before = r;
  for (const char* bad : {"", "10110111", "1011011100", "10110111x", "1011 1110"}) {
    EXPECT_FALSE(RuleSettings::parse(bad, 4, 1, r)) << bad;
  }
  EXPECT_FALSE(RuleSettings::parse(nullptr, 4, 1, r));
  EXPECT_FALSE(RuleSettings::parse("101101110", 1, 1, r));
  EXPECT_FALSE(RuleSettings::parse("101101110", 5, 1, r));
  EXPECT_FALSE(RuleSettings::parse("101101110", 4, 0, r));
  EXPECT_FALSE(RuleSettings::parse("101101110", 4, 7, r));
  EXPECT_EQ(r.startValue, before.startValue);
  EXPECT_EQ(r.gameRule[1], before.gameRule[1]);
}

}  // namespace
}  // namespace ludo
