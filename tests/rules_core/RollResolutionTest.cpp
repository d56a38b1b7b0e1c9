// Roll resolution: which coins a roll marks, what follows, and the equal-roll counters.
#include <gtest/gtest.h>

#include <string>

#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

using test::marks;
using test::position;
using test::roll;
using test::rulesWith;

// The tests build a MatchState by hand, feed it a chosen roll, and check both the returned
// RollResolution and the flags and counters left in the state. Two tables cover single rolls, one
// for marks and one for the third equal roll. Other tests keep one state over several rolls, so
// their order matters: each roll builds on the counters left by the one before. Applying a penalty
// and passing the turn are steps of their own after the resolution.
struct MarkCase {
  const char* what;
  RuleSettings rules;
  std::initializer_list<int> seat0;
  int roll;
  RollOutcome outcome;
  // Indexed by coin, 1 for movable. In rows with two coins the last two entries stay 0.
  std::array<int, 4> marks;
  // The flag as the roll leaves it, before a move is applied; a capture or an arrival can still
  // change it in applyMove.
  bool passTurn;
  int coin;  // MoveOne / Penalty coin, else -1
};

TEST(RollResolution, MarksAndOutcomeOfOneRoll) {
  // Rows that name no start value use 1, so there a 6 frees a yard coin only with rule 1 on. That
  // is why -1 and 10 are both marked in the "rule 1 alone" row, while the row after it marks just
  // the coin on 10. In the home column the sum decides: 101 + 5 = 106 is past 105, so that coin
  // stays unmarked.
  const MarkCase cases[] = {
      {"all in yard, start 1: a 6 with rule 0 moves nothing but rolls again",
       rulesWith({{0, true}, {1, false}}),
       {-1, -1, -1, -1},
       6,
       RollOutcome::NoMove,
       {0, 0, 0, 0},
       false,
       -1},
      {"same without rule 0: the turn passes",
       rulesWith({{0, false}, {1, false}}),
       {-1, -1, -1, -1},
       6,
       RollOutcome::NoMove,
       {0, 0, 0, 0},
       true,
       -1},
      {"the start value marks every yard coin",
       rulesWith({{1, false}}),
       {-1, -1, -1, -1},
       1,
       RollOutcome::Choose,
       {1, 1, 1, 1},
       false,
       -1},
      {"a start value of 6 brings out and rolls again with rules 0 and 1 off",
       rulesWith({{0, false}, {1, false}}, 4, 6),
       {-1, -1, -1, -1},
       6,
       RollOutcome::Choose,
       {1, 1, 1, 1},
       false,
       -1},
      {"103 cannot move 3 (106 > 105), home never moves",
       rulesWith({}, 2),
       {103, 105},
       3,
       RollOutcome::NoMove,
       {0, 0, 0, 0},
       true,
       -1},
      {"103 reaches home with exactly 2",
       rulesWith({}, 2),
       {103, 105},
       2,
       RollOutcome::MoveOne,
       {1, 0, 0, 0},
       true,
       0},
      {"5 and 101 with a 5: only the track coin, moved at once",
       rulesWith({}, 2),
       {5, 101},
       5,
       RollOutcome::MoveOne,
       {1, 0, 0, 0},
       true,
       0},
      {"rule 1 alone: the yard coin's mark earns another roll",
       rulesWith({{0, false}, {1, true}}, 2),
       {-1, 10},
       6,
       RollOutcome::Choose,
       {1, 1, 0, 0},
       false,
       -1},
      {"neither rule 0 nor 1: a 6 moves the track coin and passes",
       rulesWith({{0, false}, {1, false}}, 2, 3),
       {-1, 10},
       6,
       RollOutcome::MoveOne,
       {0, 1, 0, 0},
       true,
       1},
      {"a coin on its last track cell moves with a 6",
       rulesWith({}, 2),
       {50, 105},
       6,
       RollOutcome::MoveOne,
       {1, 0, 0, 0},
       false,
       0},
  };
  for (const MarkCase& k : cases) {
    SCOPED_TRACE(k.what);
    MatchState st = position(test::kFourComputers, 0, {k.seat0});
    const RollResolution r = roll(st, k.rules, k.roll);
    EXPECT_EQ(r.outcome, k.outcome);
    EXPECT_EQ(marks(st, 0), k.marks);
    EXPECT_EQ(st.passTurn, k.passTurn);
    EXPECT_EQ(r.coin, k.coin);
    int marked = 0;
    for (int m : k.marks) marked += m;
    // Stops here on a wrong count, because the loop below reads the list entry by entry.
    ASSERT_EQ(r.movable.count, marked);
    // i advances only on a marked coin, so the list must be in rising coin order without gaps:
    // marks {0, 1, 0, 0} need coin[0] to be 1.
    for (int i = 0, c = 0; c < 4; ++c) {
      if (k.marks[c]) {
        EXPECT_EQ(r.movable.coin[i++], c);
      }
    }
  }
}

TEST(RollResolution, CountsEqualRollsPerCase) {
  // No move: an equal roll counts on, a new value starts both counters again.
  MatchState st = position(test::kFourComputers, 0, {{-1, -1, -1, -1}});
  const RuleSettings rules = rulesWith({{1, false}});
  st.lastDicePoint = 4;
  st.NoSamePoint = 1;
  st.sameCoinCount = 2;
  // With start value 1 neither this 4 nor the 5 after it frees a yard coin, so both rolls take the
  // no-move path.
  roll(st, rules, 4);
  EXPECT_EQ(st.NoSamePoint, 2);
  EXPECT_EQ(st.sameCoinCount, 2);
  roll(st, rules, 5);
  EXPECT_EQ(st.NoSamePoint, 1);
  EXPECT_EQ(st.sameCoinCount, 1);
  EXPECT_EQ(st.lastDicePoint, 5);

  // One movable coin: sameCoinCount follows the coin moved last.
  st = position(test::kFourComputers, 0, {{10, -1, -1, -1}});
  st.lastDicePoint = 3;
  st.NoSamePoint = 1;
  st.sameCoinCount = 1;
  st.lastMovedCoin = 0;
  roll(st, rules, 3);
  EXPECT_EQ(st.NoSamePoint, 2);
  EXPECT_EQ(st.sameCoinCount, 2);
  // Coin 0 is still the movable one but no longer the coin moved last, so sameCoinCount restarts
  // at 1 while NoSamePoint goes on from 2 to 3.
  st.lastMovedCoin = 1;
  roll(st, rules, 3);
  EXPECT_EQ(st.NoSamePoint, 3);
  EXPECT_EQ(st.sameCoinCount, 1);

  // Several movable coins: only NoSamePoint moves; the human's choice counts the rest.
  st = position(test::kFourComputers, 0, {{10, 20, -1, -1}});
  st.lastDicePoint = 3;
  st.NoSamePoint = 1;
  st.sameCoinCount = 2;
  roll(st, rules, 3);
  EXPECT_EQ(st.NoSamePoint, 2);
  EXPECT_EQ(st.sameCoinCount, 2);
  EXPECT_EQ(st.lastDicePoint, 3);
  // The new value restarts NoSamePoint, yet lastDicePoint stays 3: with several movable coins the
  // roll itself does not record its value.
  roll(st, rules, 4);
  EXPECT_EQ(st.NoSamePoint, 1);
  EXPECT_EQ(st.lastDicePoint, 3);
}

TEST(RollResolution, ThirdEqualRollWithOneCoinGivesAnotherRollOnlyWithRule5) {
  for (bool rule5 : {false, true}) {
    SCOPED_TRACE(rule5);
    MatchState st = position(test::kFourComputers, 0, {{10, 105, 105, 105}});
    st.lastDicePoint = 3;
    st.NoSamePoint = 2;
    // Rule 3 is off because it would answer the third equal roll by sending the coin on 10 back,
    // and the move under test would not happen.
    const RollResolution r = roll(st, rulesWith({{3, false}, {5, rule5}}), 3);
    EXPECT_EQ(r.outcome, RollOutcome::MoveOne);
    EXPECT_EQ(st.NoSamePoint, 3);
    EXPECT_EQ(st.passTurn, !rule5);
  }
}

TEST(RollResolution, ThirdSixLetsEveryYardCoinOutAndStartsTheCountAgain) {
  // Start value 1, rules 0 and 5 on, rule 1 off, all four coins in the yard.
  const RuleSettings rules = rulesWith({{0, true}, {1, false}, {3, true}, {5, true}});
  MatchState st = position(test::kFourComputers, 0, {{-1, -1, -1, -1}});
  for (int i = 0; i < 2; ++i) {
    const RollResolution r = roll(st, rules, 6);
    EXPECT_EQ(r.outcome, RollOutcome::NoMove);
    EXPECT_FALSE(r.thirdSix);
    EXPECT_FALSE(st.passTurn);
    // Rule 0 keeps the turn after a lost 6. If the die passed on, the next 6 would belong to
    // another seat and the count of three would mean nothing.
    ASSERT_TRUE(nextTurn(st).sameSeat);
  }
  const RollResolution r = roll(st, rules, 6);
  EXPECT_TRUE(r.thirdSix);
  EXPECT_EQ(r.outcome, RollOutcome::Choose);  // no rule 3 penalty: the count restarted at 0
  // A 6 is not the start value and rule 1 is off, so these marks come from the third 6 alone.
  EXPECT_EQ(marks(st, 0), (std::array<int, 4>{1, 1, 1, 1}));
  EXPECT_EQ(st.NoSamePoint, 0);
  EXPECT_FALSE(st.passTurn);

  // Without rule 5 the third 6 is just another lost roll.
  st = position(test::kFourComputers, 0, {{-1, -1, -1, -1}});
  const RuleSettings noRule5 = rulesWith({{0, true}, {1, false}, {5, false}});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(roll(st, noRule5, 6).outcome, RollOutcome::NoMove);
    nextTurn(st);
  }
}

struct PenaltyCase {
  const char* what;
  RuleSettings rules;
  std::initializer_list<int> seat0;
  // Values set before the roll. Rule 4 needs both: a count of 2 reaches 3 only if the coin about
  // to move is also the last moved one.
  int sameCoinCount, lastMovedCoin;
  RollOutcome outcome;
  int coin;
};

// Seat 0 has already counted two rolls of 1 (start value 1); this is the third.
TEST(RollResolution, ThirdEqualRollPenalties) {
  // One penalty rule is on at a time, so a Penalty outcome can be traced to that rule.
  const RuleSettings r3 = rulesWith({{3, true}, {4, false}});
  const RuleSettings r4 = rulesWith({{3, false}, {4, true}});
  const RuleSettings none = rulesWith({{3, false}, {4, false}});
  // With one movable coin rule 3 ignores lastMovedCoin: the first row names coin 3, which is home,
  // and coin 0 goes back. With several, lastMovedCoin picks the coin, so the second of 10 and 30
  // is hit when it is 1. If that coin is already in the yard, the outcome is still Penalty and the
  // roll is used up.
  const PenaltyCase cases[] = {
      {"one coin, rule 3: the first track coin goes back",
       r3,
       {10, 105, 105, 105},
       1,
       3,
       RollOutcome::Penalty,
       0},
      {"one coin, rule 4, same coin thrice",
       r4,
       {10, 105, 105, 105},
       2,
       0,
       RollOutcome::Penalty,
       0},
      {"one coin, rule 4, another coin moved last",
       r4,
       {10, 105, 105, 105},
       2,
       1,
       RollOutcome::MoveOne,
       0},
      {"one coin, neither rule", none, {10, 105, 105, 105}, 2, 0, RollOutcome::MoveOne, 0},
      // No coin of the seat on the track: nothing is sent back and the coin moves as usual.
      {"one coin out of the yard, rule 3, nothing on the track",
       r3,
       {-1, 105, 105, 105},
       1,
       1,
       RollOutcome::MoveOne,
       0},
      {"one coin in the home column, rule 4, nothing on the track",
       r4,
       {102, 105, 105, 105},
       2,
       0,
       RollOutcome::MoveOne,
       0},
      {"several coins, rule 3: the last moved coin goes back",
       r3,
       {10, 30, -1, 105},
       1,
       1,
       RollOutcome::Penalty,
       1},
      {"several coins, rule 3, last moved coin in the yard: roll lost",
       r3,
       {-1, 10, 30, 105},
       1,
       0,
       RollOutcome::Penalty,
       0},
      {"several coins, rule 3, last moved coin in its home column: choose",
       r3,
       {101, 10, 30, 105},
       1,
       0,
       RollOutcome::Choose,
       -1},
      {"several coins, rule 4 alone waits for the choice",
       r4,
       {10, 30, -1, 105},
       2,
       0,
       RollOutcome::Choose,
       -1},
  };
  for (const PenaltyCase& k : cases) {
    SCOPED_TRACE(k.what);
    MatchState st = position(test::kFourComputers, 0, {k.seat0});
    st.lastDicePoint = 1;
    st.NoSamePoint = 2;
    st.sameCoinCount = k.sameCoinCount;
    st.lastMovedCoin = k.lastMovedCoin;
    const RollResolution r = roll(st, k.rules, 1);
    EXPECT_EQ(r.outcome, k.outcome);
    EXPECT_EQ(r.coin, k.coin);
    // The count stays 3 even when the outcome is Penalty, since resolving only names the coin;
    // applyPenalty does the reset.
    EXPECT_EQ(st.NoSamePoint, 3);
  }
}

TEST(Penalty, SendsTheCoinBackAndTheSameSeatRollsAgain) {
  const RuleSettings rules = rulesWith({});
  MatchState st = position(test::kFourComputers, 0, {{12, 30, -1, 105}});
  st.NoSamePoint = 3;
  st.sameCoinCount = 3;
  st.hasKilled[0] = true;
  // Coin 2 is marked although it is in the yard, to show that the penalty clears the marks of the
  // whole seat and not just of the coin sent back.
  st.coinMovable[0][0] = st.coinMovable[0][1] = st.coinMovable[0][2] = true;
  const int from = applyPenalty(st, rules, 0, 1);
  EXPECT_EQ(from, 30);
  EXPECT_EQ(st.coinPosition[0][1], -1);
  EXPECT_EQ(st.coinPosition[0][0], 12);
  // Zero, not one, so the next roll counts as the first of a new series, even if it shows the same
  // value.
  EXPECT_EQ(st.NoSamePoint, 0);
  EXPECT_EQ(st.sameCoinCount, 0);
  EXPECT_EQ(marks(st, 0), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_FALSE(st.passTurn);
  // A capture made earlier outlives the penalty; under rule 8 it is what lets the seat turn into
  // its home column.
  EXPECT_TRUE(st.hasKilled[0]);
  const TurnPass t = nextTurn(st);
  EXPECT_TRUE(t.sameSeat);
  EXPECT_EQ(t.seat, 0);
}

TEST(RollResolution, RollIsRefusedWhileResolvingOrAfterTheEnd) {
  MatchState st;
  EXPECT_TRUE(canRoll(st));
  st.coinAnyMoving = true;
  EXPECT_FALSE(canRoll(st));
  // Cleared again so that the last refusal can come only from gameOver.
  st.coinAnyMoving = false;
  st.gameOver = true;
  EXPECT_FALSE(canRoll(st));
}

}  // namespace
}  // namespace ludo
