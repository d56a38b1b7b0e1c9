// Seeded whole matches over every seat layout and a table of rule settings, with the match's
// invariants checked after every roll and every event.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

// Checks each event against the state it reports on, and counts them per roll.
struct CheckingObserver : MatchObserver {
  // Set by playChecked() after the match is built, because FastMatch takes the observer in its
  // constructor. The callbacks read the live state through it, so no event may arrive while it is
  // null.
  const FastMatch* fm = nullptr;
  int rollsSeen = 0, resolves = 0, actions = 0, finishes = 0, ends = 0;
  // Coin positions as they stood before the current roll. snapshot() must refresh them before each
  // playRoll(), because by the time a callback runs the state already holds the new positions.
  int before[kSeats][kMaxCoins] = {};

  void snapshot() {
    for (int s = 0; s < kSeats; ++s)
      for (int c = 0; c < kMaxCoins; ++c) before[s][c] = fm->state().coinPosition[s][c];
  }
  void onRoll(int seat, int roll) override {
    ++rollsSeen;
    EXPECT_TRUE(fm->state().isPlaying(seat));
    EXPECT_FALSE(fm->state().isPlayerWin[seat]);
    EXPECT_GE(roll, 1);
    EXPECT_LE(roll, 6);
  }
  void onResolve(int seat, int roll, const MovableCoins& m) override {
    ++resolves;
    for (int i = 0; i < m.count; ++i) {
      EXPECT_TRUE(fm->state().coinMovable[seat][m.coin[i]]);
      // Strictly ascending coin numbers also rule out a coin listed twice.
      if (i) {
        EXPECT_LT(m.coin[i - 1], m.coin[i]);
      }
    }
    EXPECT_EQ(roll, fm->state().dicePoint);
  }
  void onMove(int seat, int coin, int from, int to, const Captures& cap) override {
    ++actions;
    // The start of the move is checked against the snapshot and its end against the live state.
    EXPECT_EQ(before[seat][coin], from);
    EXPECT_EQ(fm->state().coinPosition[seat][coin], to);
    if (from >= kHomeColumnFirst) {
      EXPECT_GT(to, from) << "home column coins only climb";
    }
    for (int i = 0; i < cap.count; ++i) {
      const SeatCoin& k = cap.coin[i];
      EXPECT_NE(k.seat, seat);
      EXPECT_TRUE(isOnTrack(before[k.seat][k.coin]));
      // Compared as cells and not as raw positions, since each seat counts its track over its own
      // range. The live position of a captured coin is already -1, so its old cell comes from the
      // snapshot.
      EXPECT_EQ(cellOf(before[k.seat][k.coin]), cellOf(to));
      EXPECT_EQ(fm->state().coinPosition[k.seat][k.coin], -1);
    }
  }
  void onPenalty(int seat, int coin, int from) override {
    ++actions;
    EXPECT_EQ(before[seat][coin], from);
    EXPECT_FALSE(isInHomePath(from)) << "the home column is never penalised";
  }
  void onFinish(int, int place) override {
    ++finishes;
    // The finish is counted before the event is sent, so the first seat home reports place 1 with
    // noPlayerWin at 1.
    EXPECT_EQ(place, fm->state().noPlayerWin);
  }
  void onEnd(const FinishingOrder& o) override {
    ++ends;
    EXPECT_EQ(o.count, countPlayingSeats(fm->state()));
  }
};

// Checks the state between two rolls, with prev as the state before the roll. A failed ASSERT
// leaves only this function, so the caller has to look for failures itself.
void checkState(const MatchState& st, const RuleSettings& rules, const MatchState& prev) {
  int finished = 0;
  for (int s = 0; s < kSeats; ++s) {
    const int start = startPosition(s);
    // Rule index 8 lets a coin stand one position past the usual end of its track.
    const int lastAllowed = lastTrackPosition(s) + (rules.isGameRule(8) ? 1 : 0);
    bool allHome = true;
    for (int c = 0; c < rules.coinCount; ++c) {
      const int p = st.coinPosition[s][c];
      const bool ok = p == -1 || (p >= start && p <= lastAllowed) ||
                      (p >= kHomeColumnFirst && p <= kHomePosition);
      ASSERT_TRUE(ok) << "seat " << s << " coin " << c << " at " << p;
      EXPECT_FALSE(st.coinMovable[s][c]) << "no mark outlives its roll";
      if (!st.isPlaying(s)) {
        EXPECT_EQ(p, -1) << "empty seats never play";
      }
      // Under rule 8 the home column is open only to a seat whose hasKilled flag is set.
      if (p >= kHomeColumnFirst && rules.isGameRule(8)) {
        EXPECT_TRUE(st.hasKilled[s]);
      }
      const int q = prev.coinPosition[s][c];
      if (q >= kHomeColumnFirst) {
        EXPECT_GE(p, q) << "nothing leaves the home column";
      }
      // Only the first coinCount coins decide. Coins outside the chosen count are not looked at.
      allHome = allHome && p == kHomePosition;
    }
    EXPECT_EQ(st.isPlayerWin[s], st.isPlaying(s) && allHome);
    if (prev.hasKilled[s]) {
      EXPECT_TRUE(st.hasKilled[s]);
    }
    finished += st.isPlayerWin[s] ? 1 : 0;
  }
  EXPECT_EQ(st.noPlayerWin, finished);
  // Only the first noPlayerWin entries belong to finished seats. At the end of a match the seat
  // left over is listed behind them without having finished.
  for (int k = 0; k < st.noPlayerWin; ++k) EXPECT_TRUE(st.isPlayerWin[st.winnerKingNo[k]]);
  if (!st.gameOver) {
    EXPECT_TRUE(st.isPlaying(st.curTurnPlayer));
    EXPECT_FALSE(st.isPlayerWin[st.curTurnPlayer]);
  }
}

// Plays one match to its end, checking the events during each roll and the whole state after it.
void playChecked(const RuleSettings& rules, const std::array<int, kSeats>& modes, long seed) {
  SCOPED_TRACE(testing::Message() << "seed " << seed << " modes " << modes[0] << modes[1]
                                  << modes[2] << modes[3] << " coins " << rules.coinCount
                                  << " start " << rules.startValue);
  // Seeds the process-wide generator before the first die is drawn, so the seed in the trace names
  // a match that can be repeated.
  srand48(seed);
  CheckingObserver obs;
  FastMatch fm(rules, modes, &obs);
  obs.fm = &fm;
  ASSERT_TRUE(fm.isPlayable());
  while (!fm.isOver()) {
    // A match that stops making progress fails here instead of hanging the test run.
    ASSERT_LT(fm.rolls(), 20000) << "the match must end";
    const MatchState prev = fm.state();
    obs.snapshot();
    const int rolls = obs.rollsSeen, resolves = obs.resolves, actions = obs.actions;
    ASSERT_TRUE(fm.playRoll(FastMatch::drawDie()));
    EXPECT_EQ(obs.rollsSeen, rolls + 1);
    EXPECT_EQ(obs.resolves, resolves + 1);
    // A roll that no coin can use gives neither event, so zero is allowed too.
    EXPECT_LE(obs.actions, actions + 1) << "at most one move or penalty per roll";
    checkState(fm.state(), rules, prev);
    // Stops at the first bad roll, which also catches an ASSERT that ended checkState() early.
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_EQ(obs.ends, 1);
  // The last seat is placed without finishing: four playing seats give three finish events.
  EXPECT_EQ(obs.finishes, countPlayingSeats(fm.state()) - 1);
  const FinishingOrder o = finishingOrder(fm.state());
  int seen = 0;
  for (int i = 0; i < o.count; ++i) {
    EXPECT_TRUE(fm.state().isPlaying(o.seat[i]));
    // One bit per seat, so a seat listed twice lowers the bit count: 1, 3, 0, 2 gives four bits,
    // 1, 3, 1, 2 only three.
    seen |= 1 << o.seat[i];
  }
  EXPECT_EQ(__builtin_popcount(seen), o.count) << "every playing seat placed once";
}

// Every layout of human, computer and empty seats with at least two in play.
std::vector<std::array<int, kSeats>> layouts() {
  std::vector<std::array<int, kSeats>> all;
  // The 81 codes are four-digit numbers in base 3, one digit per seat with the lowest first: code
  // 5 gives {2, 1, 0, 0}.
  for (int code = 0; code < 81; ++code) {
    std::array<int, kSeats> m{code % 3, code / 3 % 3, code / 9 % 3, code / 27 % 3};
    int playing = 0;
    for (int x : m) playing += x != kModeEmpty;
    if (playing >= 2) all.push_back(m);
  }
  return all;
}

TEST(SimulationHarness, EveryLayoutWithEveryRuleSetEnds) {
  const char* ruleSets[] = {"101101110", "111111111", "000000000",
                            "000100001", "010011000", "100010101"};
  const auto all = layouts();
  // 81 layouts less the one with no seat in play and the eight with a single one (four seats, two
  // modes).
  ASSERT_EQ(all.size(), 72u);
  // Six rule sets per layout use six seeds in a row, so each layout meets start values 1 to 6 once
  // and each coin count twice. Seed 1 gives 3 coins and start value 2.
  long seed = 1;
  for (const auto& modes : all) {
    for (const char* bits : ruleSets) {
      SCOPED_TRACE(bits);
      // Coins and start value go round with the seed, so every value meets every layout.
      const RuleSettings rules = RuleSettings::fromBits(bits, 2 + seed % 3, 1 + seed % 6);
      playChecked(rules, modes, seed++);
      if (HasFailure()) return;
    }
  }
}

TEST(SimulationHarness, FourComputersOverEveryCoinCountAndStartValue) {
  for (const char* bits : {"101101110", "111111111", "000000000"}) {
    for (int coins = 2; coins <= 4; ++coins) {
      for (int start = 1; start <= 6; ++start) {
        SCOPED_TRACE(bits);
        // The seed is built from the two settings, 21 for 2 coins and start 1 up to 46 for 4 and
        // 6, so all three rule sets share it.
        playChecked(RuleSettings::fromBits(bits, coins, start), test::kFourComputers,
                    coins * 10 + start);
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace ludo
