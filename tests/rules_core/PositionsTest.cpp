// Position numbers: start and star positions, and the settings text.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

TEST(Positions, StartAndStarListsHoldEveryNumberOfTheirCellsAndNothingElse) {
  // Every position a coin of any seat can have on the track, judged by the board cell it
  // stands on; yard, home column and home are never start or star positions.
  for (int s = 0; s < kSeats; ++s) {
    for (int p = startPosition(s); p <= lastTrackPosition(s) + 1; ++p) {
      const int cell = cellOf(p);
      const bool start = cell % 13 == 0;  // the start cells of seats 0..3: 0, 13, 26, 39
      bool star = false;
      for (int k : kStarCells) star = star || cell == k;
      EXPECT_EQ(isCoinStartPosition(p), start) << "seat " << s << " at " << p;
      EXPECT_EQ(isStarPosition(p, true), star) << "seat " << s << " at " << p;
      EXPECT_EQ(isSafePosition(p, true), start || star) << "seat " << s << " at " << p;
      EXPECT_EQ(isSafePosition(p, false), start) << "seat " << s << " at " << p;
      EXPECT_FALSE(isStarPosition(p, false)) << p;
    }
  }
  for (int p : {kYardPosition, 100, 101, 102, 103, 104, kHomePosition}) {
    EXPECT_FALSE(isCoinStartPosition(p)) << p;  // 104 is 13 x 8, yet no start
    EXPECT_FALSE(isStarPosition(p, true)) << p;
  }
  // A seat 1 coin on cell 0 has position 52; seat 1 on cell 8 has 60; seat 2 on cell 47 has 47.
  EXPECT_TRUE(isCoinStartPosition(52));
  EXPECT_TRUE(isStarPosition(60, true));
  EXPECT_TRUE(isStarPosition(47, true));
}

TEST(Positions, EveryNumberIsJudgedAsItsArithmeticSays) {
  // The computer tests sums of a position and a roll too, and tests may hold any number: the
  // look-up tables must agree with the arithmetic for every number, not just the positions.
  for (int n = -200; n <= 300; ++n) {
    const bool start = n >= 0 && n <= 91 && n % 13 == 0;
    const bool star = n >= 8 && n <= 99 && n % 13 == 8;
    EXPECT_EQ(isCoinStartPosition(n), start) << n;
    EXPECT_EQ(isStarPosition(n, true), star) << n;
    EXPECT_FALSE(isStarPosition(n, false)) << n;
    EXPECT_EQ(isSafePosition(n, true), start || star) << n;
    EXPECT_EQ(isSafePosition(n, false), start) << n;
    const std::uint64_t cell = n >= 0 ? std::uint64_t{1} << (n % kTrackLength) : 0;
    EXPECT_EQ(cellBitOf(n), cell) << n;
    EXPECT_EQ(trackCellBit(n), isOnTrack(n) ? cell : 0) << n;
  }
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
