// The computer levels: their names, the sensible choices each must make, and whole matches in
// which every level plays only coins the roll allows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "rules/core/HardPlayer.h"
#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

using test::position;
using test::roll;
using test::rulesWith;

TEST(ComputerLevel, NamesAndStoredNumbers) {
  for (int i = 0; i < kCpuLevelCount; ++i) {
    const auto level = static_cast<CpuLevel>(i);
    CpuLevel read = CpuLevel::Easy;
    ASSERT_TRUE(parseCpuLevel(cpuLevelName(level), read));
    EXPECT_EQ(read, level);
    EXPECT_EQ(cpuLevelFromNumber(i), level);
  }
  CpuLevel untouched = CpuLevel::Hard;
  for (const char* bad : {"", "Hard", "hard ", "expert"}) {
    EXPECT_FALSE(parseCpuLevel(bad, untouched)) << bad;
  }
  EXPECT_FALSE(parseCpuLevel(nullptr, untouched));
  EXPECT_EQ(untouched, CpuLevel::Hard);
  for (int bad : {-1, 3, 100}) EXPECT_EQ(cpuLevelFromNumber(bad), CpuLevel::Normal) << bad;
}

struct Choice {
  const char* what;
  RuleSettings rules;
  std::initializer_list<std::initializer_list<int>> coins;  // seat 0 first; seat 0 chooses
  int roll;
  int easy;  // the coin Easy must choose, -1: no expectation
  int hard;  // the same for Hard
};

// Seat-relative positions: seat 0's coin at k stands on cell k, seat 1's coin at 13 + k on
// cell 13 + k. Stars (13k + 8) are safe with rule 2, which the default rules have on.
TEST(ComputerLevel, SensibleChoices) {
  const Choice cases[] = {
      // Coin 0 on 103 goes home (and earns a roll, rule 7); coin 1 would step from 21 to 23.
      {"home over a plain step", rulesWith({}), {{103, 21, 105, 105}}, 2, 0, 0},
      // Coin 1 (30 + 3) captures seat 1's coin on cell 33; coin 0 would step to 13.
      {"a capture over a plain step", rulesWith({}), {{10, 30, 105, 105}, {33}}, 3, 1, 1},
      // With rule 8 on and no capture yet, coin 0 circles past its home column; the capture by
      // coin 1 (on cell 40 + 2) lets the seat go home.
      {"a capture that opens the way home",
       rulesWith({{8, true}}),
       {{50, 40, 105, 105}, {42}},
       2,
       1,
       1},
      // Coin 0 on 42 has seat 1's coin two cells behind; a 5 takes it to the star on 47.
      {"away from danger onto a star", rulesWith({}), {{42, 13, 105, 105}, {40}}, 5, -1, 0},
      // One coin on the board, 6 cells on: Easy walks it rather than bringing a coin out.
      {"a new coin late", rulesWith({}), {{5, -1, 105, 105}}, 1, 0, -1},
      // Its one coin half way round (on 30): now Easy brings the next one out.
      {"a new coin once the first is half way", rulesWith({}), {{29, -1, 105, 105}}, 1, 1, -1},
  };
  for (const Choice& k : cases) {
    SCOPED_TRACE(k.what);
    MatchState st = position(test::kFourComputers, 0, k.coins);
    const RollResolution r = roll(st, k.rules, k.roll);
    ASSERT_EQ(r.outcome, RollOutcome::Choose);
    if (k.easy >= 0) {
      EXPECT_EQ(chooseCoin(CpuLevel::Easy, st, k.rules), k.easy);
    }
    if (k.hard >= 0) {
      EXPECT_EQ(chooseCoin(CpuLevel::Hard, st, k.rules), k.hard);
    }
  }
}

// Once another seat has finished first, Hard still plays for the next place: coin 1 on 103
// goes home with a 2 and finishes the seat, rather than coin 0 stepping from 21 to 23.
TEST(ComputerLevel, HardPlaysOnForTheNextPlace) {
  MatchState st = position(test::kFourComputers, 0, {{21, 103, 105, 105}, {105, 105, 105, 105}});
  st.isPlayerWin[1] = true;
  st.winnerKingNo[0] = 1;
  st.noPlayerWin = 1;
  const RuleSettings rules = rulesWith({});
  ASSERT_EQ(roll(st, rules, 2).outcome, RollOutcome::Choose);
  EXPECT_EQ(chooseCoin(CpuLevel::Hard, st, rules), 1);
}

// Two coins on one cell make the same move but for which coin is which: Hard looks at the
// first only, and never takes the second, which it did not search. The other seats are far
// ahead, so with rule 8, where the values are standings, every candidate is worth less than
// zero: a skipped twin left at no value would then look best.
TEST(ComputerLevel, HardTakesTheFirstOfTwoCoinsOnOneCell) {
  struct Twins {
    const char* what;
    std::initializer_list<std::initializer_list<int>> coins;
    int roll;
    int second;  // the twin Hard must not take
  };
  const Twins cases[] = {
      {"two in the yard", {{-1, -1, 20, 105}, {105, 105, 105, 31}, {105, 105, 104, 30}}, 1, 1},
      {"two on a start cell", {{0, 30, 0, 105}, {105, 105, 103, 45}, {105, 105, 44, 102}}, 3, 2},
  };
  for (const RuleSettings& rules : {rulesWith({}), rulesWith({{8, true}})}) {
    for (const Twins& k : cases) {
      SCOPED_TRACE(k.what);
      MatchState st = position(test::kFourComputers, 0, k.coins);
      st.lastMovedCoin = 3;  // no twin was moved last
      ASSERT_EQ(roll(st, rules, k.roll).outcome, RollOutcome::Choose);
      const int c = chooseCoin(CpuLevel::Hard, st, rules);
      ASSERT_GE(c, 0);
      EXPECT_TRUE(st.coinMovable[0][c]);
      EXPECT_NE(c, k.second);
    }
  }
}

TEST(ComputerLevel, NoChoiceWithoutAMovableCoin) {
  MatchState st = position(test::kFourComputers, 0, {{10, 20}});
  for (int i = 0; i < kCpuLevelCount; ++i) {
    EXPECT_EQ(chooseCoin(static_cast<CpuLevel>(i), st, rulesWith({}, 2)), -1);
  }
  st.curTurnPlayer = -1;
  for (int i = 0; i < kCpuLevelCount; ++i) {
    EXPECT_EQ(chooseCoin(static_cast<CpuLevel>(i), st, rulesWith({}, 2)), -1);
  }
}

// Mixed levels over a few rule settings and coin counts: every choice is a coin the roll marked
// movable, and every match ends with every seat placed. Seat 3 plays Hard with a wider and
// deeper look (four candidates, two more rolls).
TEST(ComputerLevel, WholeMatchesChooseOnlyMovableCoins) {
  HardTuning wide;
  wide.deeperCount = 4;
  wide.deeperBudget = 4000;
  wide.deeperRounds = 2;
  const char* const settings[] = {"101101110", "111111111", "000000000", "101101111"};
  int match = 0;
  for (const char* bits : settings) {
    for (int coins = 2; coins <= 4; coins += 2) {
      SCOPED_TRACE(std::string(bits) + " coins " + std::to_string(coins));
      srand48(100 + match++);
      const RuleSettings rules = RuleSettings::fromBits(bits, coins, 1);
      FastMatch fm(rules, test::kFourComputers);
      fm.setLevels({CpuLevel::Hard, CpuLevel::Easy, CpuLevel::Normal, CpuLevel::Hard});
      int choices = 0;
      int illegal = 0;
      fm.setChooser([&](const MatchState& st, const RuleSettings& r) {
        const CpuLevel level = st.curTurnPlayer == 1   ? CpuLevel::Easy
                               : st.curTurnPlayer == 2 ? CpuLevel::Normal
                                                       : CpuLevel::Hard;
        const int c =
            st.curTurnPlayer == 3 ? hardChooseCoin(st, r, wide) : chooseCoin(level, st, r);
        ++choices;
        if (c < 0 || c >= r.coinCount || !st.coinMovable[st.curTurnPlayer][c]) ++illegal;
        return c;
      });
      const FastMatchResult res = fm.play();
      EXPECT_FALSE(res.stuck);
      EXPECT_EQ(res.order.count, 4);
      EXPECT_GT(choices, 0);
      EXPECT_EQ(illegal, 0);
    }
  }
}

// The levels set on a FastMatch are the ones that play: Hard in seat 0 of a seeded match does
// not play the same match as Normal there, and Normal in every seat is the game's own player.
TEST(ComputerLevel, FastMatchPlaysTheLevelsItIsGiven) {
  const RuleSettings rules = rulesWith({});
  auto playWith = [&](std::array<CpuLevel, kSeats> levels) {
    srand48(7);
    FastMatch fm(rules, test::kFourComputers);
    fm.setLevels(levels);
    return fm.play();
  };
  srand48(7);
  const FastMatchResult plain = FastMatch(rules, test::kFourComputers).play();
  const auto n = CpuLevel::Normal;
  const FastMatchResult normal = playWith({n, n, n, n});
  EXPECT_EQ(normal.rolls, plain.rolls);
  EXPECT_EQ(normal.order.seat[0], plain.order.seat[0]);
  const FastMatchResult hard = playWith({CpuLevel::Hard, n, n, n});
  EXPECT_NE(hard.rolls, plain.rolls);
}

}  // namespace
}  // namespace ludo
