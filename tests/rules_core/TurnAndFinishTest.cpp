// Who rolls next, finishing places and the end of the match.
#include <gtest/gtest.h>

#include <vector>

#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

using test::rulesWith;

// On a new match the search begins at seat 0: seats 0 and 1 are empty, so seat 2 is found on the
// third try. The pass also sets the same-roll counters to their starting values.
TEST(TurnOrder, TheFirstPassLandsOnTheFirstPlayingSeat) {
  MatchState st = MatchState::forSeats({2, 2, 1, 0});
  const TurnPass t = nextTurn(st);
  EXPECT_EQ(t.seat, 2);
  EXPECT_EQ(t.tries, 3);
  EXPECT_FALSE(t.sameSeat);
  EXPECT_EQ(st.lastDicePoint, 0);
  EXPECT_EQ(st.NoSamePoint, 1);
  EXPECT_EQ(st.sameCoinCount, 1);
}

TEST(TurnOrder, EmptySeatsAreSkippedBothWays) {
  MatchState st = MatchState::forSeats({0, 2, 2, 1});  // human, empty, empty, computer
  std::vector<int> seats, tries;
  for (int i = 0; i < 4; ++i) {
    // From seat 0 the search tries 1, 2 and 3, which makes three tries. From seat 3 it wraps round
    // to seat 0 in one.
    const TurnPass t = nextTurn(st);
    seats.push_back(t.seat);
    tries.push_back(t.tries);
  }
  EXPECT_EQ(seats, (std::vector<int>{0, 3, 0, 3}));
  EXPECT_EQ(tries, (std::vector<int>{1, 3, 1, 3}));
}

TEST(TurnOrder, AnotherRollKeepsTheCountersUnlessTheSeatHasFinished) {
  MatchState st = MatchState::forSeats({1, 1, 1, 1});
  st.curTurnPlayer = 1;
  // With passTurn false the seat rolls again, and the counters of its run must survive for the
  // rules about repeated rolls.
  st.passTurn = false;
  st.lastDicePoint = 6;
  st.NoSamePoint = 2;
  st.sameCoinCount = 2;
  st.lastMovedCoin = 3;
  TurnPass t = nextTurn(st);
  EXPECT_TRUE(t.sameSeat);
  EXPECT_EQ(t.seat, 1);
  EXPECT_EQ(st.NoSamePoint, 2);
  EXPECT_EQ(st.lastMovedCoin, 3);

  // passTurn is still false, but a finished seat cannot roll again. The turn moves on past seat 2,
  // which has finished too, and the counters start afresh for seat 3.
  st.isPlayerWin[1] = true;
  st.isPlayerWin[2] = true;
  t = nextTurn(st);
  EXPECT_FALSE(t.sameSeat);
  EXPECT_EQ(t.seat, 3);
  EXPECT_EQ(st.NoSamePoint, 1);
  EXPECT_EQ(st.lastMovedCoin, 0);

  // With every seat finished the search tries 0, 1, 2 and 3, finds nobody and reports -1, leaving
  // the turn where it began.
  st.isPlayerWin[0] = st.isPlayerWin[3] = true;
  t = nextTurn(st);
  EXPECT_EQ(t.seat, -1);
  EXPECT_EQ(st.curTurnPlayer, 3) << "four tries go once round";
}

struct Events : MatchObserver {
  std::vector<std::pair<int, int>> finishes;
  std::vector<std::vector<int>> ends;
  void onFinish(int seat, int place) override { finishes.push_back({seat, place}); }
  // Copies the placed seats out as a pointer range, o.count entries long.
  void onEnd(const FinishingOrder& o) override { ends.push_back({o.seat, o.seat + o.count}); }
};

// Puts the first coins of a seat on 105, the home position, and leaves its other coins alone.
void bringHome(MatchState& st, int seat, int coins) {
  for (int c = 0; c < coins; ++c) st.coinPosition[seat][c] = 105;
}

TEST(Finishing, TwoPlayingSeatsEndWithTheFirstFinish) {
  // Human, empty, computer, empty: seat 0 finishes first and seat 2 takes place 2.
  const RuleSettings rules = rulesWith({}, 2);
  MatchState st = MatchState::forSeats({0, 2, 1, 2});
  Events ev;
  // One of two coins home is not a finish, so no place may be given yet.
  st.coinPosition[0][0] = 105;
  EXPECT_FALSE(checkSeatFinish(st, rules, 0, &ev).finished);
  EXPECT_EQ(st.noPlayerWin, 0);
  bringHome(st, 0, 2);
  // Cleared first so that the check below proves the finish itself ends the turn.
  st.passTurn = false;
  const FinishResult f = checkSeatFinish(st, rules, 0, &ev);
  EXPECT_TRUE(f.finished);
  EXPECT_EQ(f.place, 1);
  EXPECT_TRUE(f.matchOver);
  EXPECT_TRUE(st.gameOver);
  EXPECT_TRUE(st.passTurn);
  EXPECT_EQ(st.noPlayerWin, 1);
  // Seat 2 is listed second although it never finished. noPlayerWin stays at 1, and the unused
  // entries stay at -1.
  EXPECT_EQ(std::vector<int>(st.winnerKingNo, st.winnerKingNo + 4),
            (std::vector<int>{0, 2, -1, -1}));
  EXPECT_EQ(ev.finishes, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(ev.ends, (std::vector<std::vector<int>>{{0, 2}}));
}

TEST(Finishing, FourSeatsTakePlacesInTurnAndTheLastIsPlacedWhenTheThirdFinishes) {
  const RuleSettings rules = rulesWith({}, 3);
  MatchState st = MatchState::forSeats({1, 1, 0, 1});
  Events ev;
  for (int seat : {1, 3}) {
    bringHome(st, seat, 3);
    EXPECT_FALSE(checkSeatFinish(st, rules, seat, &ev).matchOver);
    EXPECT_FALSE(st.gameOver);
  }
  bringHome(st, 3, 3);
  // Place 0 means nothing new was finished. The event list further down shows that the repeated
  // call sent no event either.
  EXPECT_EQ(checkSeatFinish(st, rules, 3, &ev).place, 0) << "a seat finishes once";
  bringHome(st, 0, 3);
  EXPECT_TRUE(checkSeatFinish(st, rules, 0, &ev).matchOver);
  EXPECT_EQ(ev.finishes, (std::vector<std::pair<int, int>>{{1, 1}, {3, 2}, {0, 3}}));
  // Seats 1, 3 and 0 finished in that order, and seat 2 is added behind them as the last one left.
  EXPECT_EQ(ev.ends, (std::vector<std::vector<int>>{{1, 3, 0, 2}}));
  EXPECT_EQ(st.noPlayerWin, 3);
  const FinishingOrder o = finishingOrder(st);
  EXPECT_EQ(o.count, 4);
}

}  // namespace
}  // namespace ludo
