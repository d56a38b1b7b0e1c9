// Moves: the walk, home entry under rule 8, arrival, captures and the capture test.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

using test::position;
using test::rulesWith;

std::vector<int> stepsOf(const MovePlan& p) { return {p.steps, p.steps + p.stepCount}; }

MovePlan plan(MatchState& st, const RuleSettings& rules, int seat, int coin, int roll) {
  st.curTurnPlayer = seat;
  st.dicePoint = roll;
  return planMove(st, rules, seat, coin);
}

struct WalkCase {
  const char* what;
  int seat, from, roll;
  bool rule8, hasKilled;
  std::vector<int> steps;
  int turnStep;
};

TEST(MoveWalk, CellsSteppedAndWhereTheWalkEnds) {
  const WalkCase cases[] = {
      {"out of the yard: one step whatever the roll", 0, -1, 6, false, false, {0}, -1},
      {"seat 2 comes out on its start cell", 2, -1, 1, false, false, {26}, -1},
      {"from the start cell with a 6", 1, 13, 6, false, false, {14, 15, 16, 17, 18, 19}, -1},
      {"13p + 48 with a 6 ends on 103", 0, 48, 6, false, false, {49, 50, 100, 101, 102, 103}, 2},
      {"seat 3 goes from 51 to 52, not 0", 3, 51, 1, false, false, {52}, -1},
      {"seat 2 leaves the track at cell 24", 2, 74, 3, false, false, {75, 76, 100}, 2},
      {"rule 8 before a capture: on past 50 and round to the start cell",
       0,
       48,
       4,
       true,
       false,
       {49, 50, 51, 0},
       -1},
      {"rule 8: 13p + 51 steps on to the start cell even after a capture",
       0,
       51,
       2,
       true,
       true,
       {0, 1},
       -1},
      {"rule 8 after a capture: turns home from 50", 0, 50, 1, true, true, {100}, 0},
      {"seat 3 circling folds 91 to 39", 3, 89, 6, true, false, {90, 39, 40, 41, 42, 43}, -1},
      {"exact roll to home", 1, 102, 3, false, false, {103, 104, 105}, -1},
      {"last track cell to home is six steps",
       0,
       50,
       6,
       true,
       true,
       {100, 101, 102, 103, 104, 105},
       0},
  };
  for (const WalkCase& k : cases) {
    SCOPED_TRACE(k.what);
    const RuleSettings rules = rulesWith({{8, k.rule8}});
    MatchState st = position(test::kFourComputers, k.seat, {});
    st.coinPosition[k.seat][1] = k.from;
    st.hasKilled[k.seat] = k.hasKilled;
    const MovePlan p = plan(st, rules, k.seat, 1, k.roll);
    EXPECT_EQ(p.from, k.from);
    EXPECT_EQ(stepsOf(p), k.steps);
    EXPECT_EQ(p.to, k.steps.back());
    EXPECT_EQ(p.turnStep, k.turnStep);
    EXPECT_EQ(p.arrives, k.steps.back() == 105);
    EXPECT_EQ(st.coinPosition[k.seat][1], k.from) << "planning changes nothing";
  }
}

TEST(MoveWalk, TheLandingIsWhereTheSteppedWalkEndsAndCapturesEveryOpponentOnItsCell) {
  // Random positions of all sixteen coins (mostly ones their seats can hold, some that no
  // coin can), every roll 0..7 and the rule 2 / rule 8 switches: the landing worked out at once
  // must agree with the walk stepped cell by cell, and its captures with the cell test itself.
  std::mt19937 rng(7);
  auto somePosition = [&rng](int seat) {
    const int r = static_cast<int>(rng() % 100);
    if (r < 10) return kYardPosition;
    if (r < 20) return kHomeColumnFirst + r % 6;
    if (r < 25) return static_cast<int>(rng() % 120) - 5;
    return startPosition(seat) + static_cast<int>(rng() % 52);
  };
  for (int round = 0; round < 4000; ++round) {
    const RuleSettings rules = rulesWith({{2, round % 2 == 0}, {8, round % 3 == 0}}, 2 + round % 3);
    const int seat = round % kSeats;
    MatchState st = position(test::kFourComputers, seat, {});
    for (int s = 0; s < kSeats; ++s) {
      for (int c = 0; c < kMaxCoins; ++c) st.coinPosition[s][c] = somePosition(s);
      st.hasKilled[s] = rng() % 2 == 0;
    }
    for (int roll = 0; roll <= 7; ++roll) {
      st.dicePoint = roll;
      const int coin = round % rules.coinCount;
      const MovePlan walk = planMove(st, rules, seat, coin);
      const MoveLanding land = landMove(st, rules, seat, coin);
      SCOPED_TRACE(testing::Message() << "seat " << seat << " from " << land.from << " roll "
                                      << roll << " rule 8 " << rules.isGameRule(8));
      const int end = walk.stepCount > 0 ? walk.steps[walk.stepCount - 1] : walk.from;
      ASSERT_EQ(land.to, end);
      ASSERT_EQ(walk.to, end);
      EXPECT_EQ(land.arrives, end == kHomePosition && land.from != kHomePosition);
      EXPECT_EQ(land.landsOnStar, isStarPosition(end, rules.isGameRule(2)));
      std::vector<std::array<int, 2>> expected;
      if (isOnTrack(end) && !isSafePosition(end, rules.isGameRule(2))) {
        for (int q = 0; q < kSeats; ++q) {
          for (int k = 0; k < rules.coinCount; ++k) {
            const int qp = st.coinPosition[q][k];
            if (q != seat && isOnTrack(qp) && cellOf(qp) == cellOf(end)) expected.push_back({q, k});
          }
        }
      }
      std::vector<std::array<int, 2>> got;
      for (int i = 0; i < land.captured.count; ++i) {
        got.push_back({land.captured.coin[i].seat, land.captured.coin[i].coin});
      }
      EXPECT_EQ(got, expected);
      EXPECT_EQ(walk.captured.count, land.captured.count);
    }
  }
}

TEST(MoveCaptures, StarCellsProtectOnlyWhileRule2IsOn) {
  // Seat 1 walks 57 -> 60 (cell 8, a star); seat 0 waits on 8.
  for (bool stars : {true, false}) {
    SCOPED_TRACE(stars);
    const RuleSettings rules = rulesWith({{2, stars}});
    MatchState st = position(test::kFourComputers, 1, {{8}, {57}});
    const MovePlan p = plan(st, rules, 1, 0, 3);
    EXPECT_EQ(p.to, 60);
    EXPECT_EQ(p.landsOnStar, stars);
    EXPECT_EQ(p.captured.count, stars ? 0 : 1);
  }
}

TEST(MoveCaptures, NothingIsEverCapturedOnAStartCell) {
  const RuleSettings rules = rulesWith({{2, false}});
  // Cell 13: seat 1's start (13), and seats 2 and 3 standing there (65 for both).
  MatchState st = position(test::kFourComputers, 0, {{10}, {13}, {65}, {65}});
  EXPECT_EQ(plan(st, rules, 0, 0, 3).captured.count, 0);
  // Coming out onto cell 0, where a seat 1 coin waits (52).
  st = position(test::kFourComputers, 0, {{-1}, {52}});
  const MovePlan out = plan(st, rules, 0, 0, 1);
  EXPECT_EQ(out.to, 0);
  EXPECT_EQ(out.captured.count, 0);
}

TEST(MoveCaptures, EveryOpponentCoinOnTheCellGoesBackAndOwnCoinsStay) {
  //  cell 30:  seat 2 coins 0 and 1 (30, 30), seat 3 coin 0 (82), seat 0 coin 1 (own, 30)
  //  seat 0 coin 0 walks 27 -> 30; seat 1 coin 0 at 29 is passed over.
  for (bool rule6 : {false, true}) {
    SCOPED_TRACE(rule6);
    const RuleSettings rules = rulesWith({{6, rule6}});
    MatchState st = position(test::kFourComputers, 0, {{27, 30}, {29}, {30, 30, 40}, {82}});
    applyRoll(st, 3);
    const MovePlan p = planMove(st, rules, 0, 0);
    ASSERT_EQ(p.captured.count, 3);
    EXPECT_EQ(p.captured.coin[0].seat, 2);
    EXPECT_EQ(p.captured.coin[0].coin, 0);
    EXPECT_EQ(p.captured.coin[1].seat, 2);
    EXPECT_EQ(p.captured.coin[1].coin, 1);
    EXPECT_EQ(p.captured.coin[2].seat, 3);
    const MoveOutcome o = applyMove(st, rules, p);
    EXPECT_EQ(o.place, 0);
    EXPECT_EQ(st.coinPosition[0][0], 30);
    EXPECT_EQ(st.coinPosition[0][1], 30);
    EXPECT_EQ(st.coinPosition[1][0], 29);
    EXPECT_EQ(st.coinPosition[2][0], -1);
    EXPECT_EQ(st.coinPosition[2][1], -1);
    EXPECT_EQ(st.coinPosition[2][2], 40);
    EXPECT_EQ(st.coinPosition[3][0], -1);
    EXPECT_TRUE(st.hasKilled[0]);
    EXPECT_EQ(st.passTurn, !rule6);
    EXPECT_EQ(st.lastMovedCoin, 0);
  }
}

TEST(MoveCaptures, HomeColumnCoinsAreNeitherCapturedNorCapture) {
  const RuleSettings rules = rulesWith({});
  // Position 100 is "cell 48" as a number: a seat 0 coin landing on 48 must leave it alone.
  MatchState st = position(test::kFourComputers, 0, {{45}, {100}, {100}});
  EXPECT_EQ(plan(st, rules, 0, 0, 3).captured.count, 0);
  // A seat 1 coin walking into 100 does not capture the seat 0 coin on cell 48.
  st = position(test::kFourComputers, 1, {{48}, {63}});
  const MovePlan p = plan(st, rules, 1, 0, 1);
  EXPECT_EQ(p.to, 100);
  EXPECT_EQ(p.captured.count, 0);
}

TEST(MoveArrival, ReachingHomeWithRule7AndTheLastCoinFinishing) {
  struct Case {
    bool rule7;
    int otherCoin;
    bool passTurn;
    int place;
  } cases[] = {
      {true, 20, false, 0},   // another roll
      {false, 20, true, 0},   //
      {true, 105, false, 1},  // finished: rule 7 clears passTurn, but the seat is skipped
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.rule7 << " " << k.otherCoin);
    const RuleSettings rules = rulesWith({{7, k.rule7}}, 2);
    MatchState st = position(test::kFourComputers, 0, {{103, k.otherCoin}});
    applyRoll(st, 2);
    const MoveOutcome o = applyMove(st, rules, planMove(st, rules, 0, 0));
    EXPECT_EQ(st.coinPosition[0][0], 105);
    EXPECT_EQ(st.passTurn, k.passTurn);
    EXPECT_EQ(o.place, k.place);
    EXPECT_FALSE(o.matchOver);
    EXPECT_EQ(nextTurn(st).seat, k.passTurn || k.place ? 1 : 0);
  }
}

TEST(CaptureTest, CanKillAnyCoinAtLooksAtTheNumberOnly) {
  const RuleSettings stars = rulesWith({{2, true}});
  const RuleSettings noStars = rulesWith({{2, false}});
  // Seat 0 to move. Seat 1 on cell 5 (57) and cell 8 (60), seat 2 on cell 51 (51 is not
  // reachable for seat 2, so seat 1 stands there: 51), seat 3 in its home column at 103.
  MatchState st = position(test::kFourComputers, 0, {{5}, {57, 60, 51}, {}, {103}});
  EXPECT_TRUE(canKillAnyCoinAt(st, stars, 57));
  EXPECT_TRUE(canKillAnyCoinAt(st, stars, 5));
  EXPECT_FALSE(canKillAnyCoinAt(st, stars, 52));  // a start position
  EXPECT_FALSE(canKillAnyCoinAt(st, stars, 60));  // a star position
  EXPECT_TRUE(canKillAnyCoinAt(st, noStars, 60));
  EXPECT_TRUE(canKillAnyCoinAt(st, stars, 103));  // 103 % 52 = 51: seat 1's coin there
  EXPECT_FALSE(canKillAnyCoinAt(st, stars, 3));   // empty cell; yard coins never match
  st.coinPosition[1][2] = -1;
  EXPECT_FALSE(canKillAnyCoinAt(st, stars, 103));  // only seat 3's home-column 103 is left
  st.curTurnPlayer = 1;
  EXPECT_TRUE(canKillAnyCoinAt(st, stars, 57));  // seat 0's coin on cell 5 is the opponent now
  st.coinPosition[0][0] = -1;
  EXPECT_FALSE(canKillAnyCoinAt(st, stars, 57));  // seat 1's own coin there does not count
}

TEST(HumanChoice, Rule4TurnsDownAThirdMoveOfTheSameCoin) {
  // After the third equal roll: NoSamePoint 3, coin 0 moved with the two before.
  auto setUp = [](int coin0) {
    MatchState st = position(test::kFourComputers, 0, {{coin0, 20}});
    st.dicePoint = 1;
    st.lastDicePoint = 1;
    st.NoSamePoint = 3;
    st.sameCoinCount = 2;
    st.lastMovedCoin = 0;
    st.coinMovable[0][0] = st.coinMovable[0][1] = true;
    return st;
  };
  const RuleSettings rule4 = rulesWith({{4, true}}, 2);

  MatchState st = setUp(12);
  EXPECT_EQ(checkHumanChoice(st, rule4, 0).outcome, ChoiceOutcome::Penalty);

  st = setUp(101);  // in its home column: turned down, and the next pick moves it
  ChoiceResult r = checkHumanChoice(st, rule4, 0);
  EXPECT_EQ(r.outcome, ChoiceOutcome::Refused);
  EXPECT_EQ(st.sameCoinCount, 3);
  EXPECT_TRUE(st.coinMovable[0][0]);
  r = checkHumanChoice(st, rule4, 0);
  EXPECT_EQ(r.outcome, ChoiceOutcome::Move);
  EXPECT_EQ(st.sameCoinCount, 4);

  st = setUp(12);  // another coin: the count starts again
  r = checkHumanChoice(st, rule4, 1);
  EXPECT_EQ(r.outcome, ChoiceOutcome::Move);
  EXPECT_EQ(st.sameCoinCount, 1);

  st = setUp(12);
  EXPECT_EQ(checkHumanChoice(st, rulesWith({{4, false}}, 2), 0).outcome, ChoiceOutcome::Move);

  st = setUp(12);
  st.coinMovable[0][1] = false;
  for (int coin : {1, 2, -1, 7}) {
    EXPECT_EQ(checkHumanChoice(st, rule4, coin).outcome, ChoiceOutcome::Ignored) << coin;
  }
  EXPECT_EQ(st.sameCoinCount, 2) << "an ignored touch counts nothing";
  EXPECT_EQ(firstMovableCoin(st, rule4), 0);
}

}  // namespace
}  // namespace ludo
