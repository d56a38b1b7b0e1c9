// FastMatch: forced rolls through the whole roll cycle, the human tapper, and whole matches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/rules_core/RecordingObserver.h"
#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

using Lines = std::vector<std::string>;
using test::RecordingObserver;
using test::rulesWith;

// Seat 0 (human or computer) against three computers, seat 0's coins placed, and the rolls
// played in order; returns the moves and penalties.
Lines playSeat0(int mode, const RuleSettings& rules, std::initializer_list<int> coins,
                std::initializer_list<int> rolls) {
  RecordingObserver rec;
  rec.withRolls = false;
  FastMatch fm(rules, {mode, 1, 1, 1}, &rec);
  int c = 0;
  for (int p : coins) fm.state().coinPosition[0][c++] = p;
  for (int v : rolls) {
    EXPECT_EQ(fm.state().curTurnPlayer, 0);
    EXPECT_TRUE(fm.playRoll(v));
  }
  return rec.lines;
}

TEST(FastMatchRolls, ThreeStartValuesWithSeveralCoinsCostAHumanItsLastMovedCoin) {
  // Start value 1 (another roll each time), rule 3 on; seat 0 has two coins on the track.
  const RuleSettings rules = rulesWith({{3, true}, {4, false}}, 2);
  EXPECT_EQ(playSeat0(kModeHuman, rules, {10, 30}, {1, 1, 1}),
            (Lines{"move 0.0 10>11", "move 0.0 11>12", "penalty 0.0 12"}));
  // The computer's choice leaves lastDicePoint alone, so its equal rolls are never counted.
  EXPECT_EQ(playSeat0(kModeComputer, rules, {10, 30}, {1, 1, 1}),
            (Lines{"move 0.0 10>11", "move 0.0 11>12", "move 0.0 12>13"}));
}

TEST(FastMatchRolls, WithOneMovableCoinTheThirdStartValueSendsTheFirstTrackCoinBack) {
  const RuleSettings rules = rulesWith({{3, true}}, 2);
  for (int mode : {kModeHuman, kModeComputer}) {
    EXPECT_EQ(playSeat0(mode, rules, {10, 105}, {1, 1, 1, 1}),
              (Lines{"move 0.0 10>11", "move 0.0 11>12", "penalty 0.0 12", "move 0.0 -1>0"}));
  }
}

TEST(FastMatchRolls, TheTapperPicksAgainAfterRule4TurnsItsChoiceDown) {
  const RuleSettings rules = rulesWith({{3, false}, {4, true}}, 2);
  // Coin 0 climbs its home column with three 1s: the third choice is turned down, the pick
  // again moves it.
  EXPECT_EQ(playSeat0(kModeHuman, rules, {100, 20}, {1, 1, 1}),
            (Lines{"move 0.0 100>101", "move 0.0 101>102", "move 0.0 102>103"}));
  // On the track the same third choice sends it back instead.
  EXPECT_EQ(playSeat0(kModeHuman, rules, {10, 20}, {1, 1, 1}),
            (Lines{"move 0.0 10>11", "move 0.0 11>12", "penalty 0.0 12"}));
}

TEST(FastMatchRolls, OneRollReportsRollResolveAndMoveThenPassesTheDie) {
  RecordingObserver rec;
  FastMatch fm(rulesWith({}), test::kFourComputers, &rec);
  fm.state().coinPosition[0][0] = 10;
  fm.state().coinPosition[1][0] = 14;  // cell 14, where seat 0's coin lands
  ASSERT_TRUE(fm.playRoll(4));
  EXPECT_EQ(rec.lines, (Lines{"roll 0 4", "resolve 0 4 [0]", "move 0.0 10>14 x1.0"}));
  EXPECT_EQ(fm.state().curTurnPlayer, 0) << "rule 6: the capture gives another roll";
  ASSERT_TRUE(fm.playRoll(2));
  EXPECT_EQ(fm.state().curTurnPlayer, 1);
  EXPECT_FALSE(fm.playRoll(0));
  EXPECT_FALSE(fm.playRoll(7));
  EXPECT_EQ(fm.rolls(), 2);
}

TEST(FastMatchWhole, SameSeedSameStoryAndACompleteOrder) {
  auto story = [](long seed) {
    RecordingObserver rec;
    srand48(seed);
    FastMatch fm(rulesWith({}), {0, 1, 2, 1}, &rec);
    const FastMatchResult r = fm.play();
    EXPECT_FALSE(r.stuck);
    EXPECT_EQ(r.order.count, 3);
    EXPECT_EQ(r.rolls, fm.rolls());
    EXPECT_EQ(rec.lines.back().rfind("end ", 0), 0u);
    return rec.lines;
  };
  const Lines a = story(7);
  EXPECT_EQ(a, story(7));
  EXPECT_NE(a, story(8));
}

TEST(FastMatchWhole, NotAMatchOrOverTheCapIsReportedStuck) {
  srand48(3);
  FastMatch one(rulesWith({}), {1, 2, 2, 2});
  EXPECT_FALSE(one.isPlayable());
  FastMatchResult r = one.play();
  EXPECT_TRUE(r.stuck);
  EXPECT_EQ(r.rolls, 0);

  RuleSettings bad = rulesWith({});
  bad.coinCount = 5;
  EXPECT_TRUE(FastMatch(bad, test::kFourComputers).play().stuck);
  EXPECT_TRUE(FastMatch(rulesWith({}), {1, 1, 7, 1}).play().stuck);

  FastMatch capped(rulesWith({}), test::kFourComputers);
  r = capped.play(10);
  EXPECT_TRUE(r.stuck);
  EXPECT_EQ(r.rolls, 10);
}

}  // namespace
}  // namespace ludo
