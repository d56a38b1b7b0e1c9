// WinChance: the shares of the seats, the danger a coin stands in, the knots of ground
// covered, and the fitted tables' sense of what is good for a seat.
#include <gtest/gtest.h>

#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

using test::position;
using test::rulesWith;

constexpr int kYard = 0;
constexpr int kBefore = kKnots + 1;  // danger from seats rolling before the coin's own seat
constexpr int kAfter = kKnots + 3;   // danger from seats rolling after it
constexpr int kAttack = kKnots + 7;

double share(const MatchState& st, const RuleSettings& rules, int seat) {
  return winChance(st, rules, seat);
}

TEST(WinChance, SharesOfTheSeatsStillPlaying) {
  const RuleSettings rules = rulesWith({});
  MatchState st = position({1, 1, 2, 1}, 3, {{5, 20}, {}, {}, {40, 45, 105}});
  double p[kSeats];
  winChances(winFeatures(st, rules), winWeights(rules), p);
  EXPECT_EQ(p[2], 0);  // the empty seat
  EXPECT_NEAR(p[0] + p[1] + p[3], 1, 1e-12);
  for (int s : {0, 1, 3}) EXPECT_GT(p[s], 0);

  // Seat 1 has finished: the chance is of being the next to finish, among seats 0 and 3.
  for (int c = 0; c < 4; ++c) st.coinPosition[1][c] = kHomePosition;
  st.isPlayerWin[1] = true;
  winChances(winFeatures(st, rules), winWeights(rules), p);
  EXPECT_EQ(p[1], 0);
  EXPECT_NEAR(p[0] + p[3], 1, 1e-12);
  EXPECT_EQ(share(st, rules, -1), 0);
}

// Seat 0's coin on cell 20 has seat 1's coin 3 cells behind it (cell 17 is seat 1's
// position 17). Whether that is a danger before or after seat 0's own roll follows the turn;
// a seat with a yard coin brings it out on its start value instead of capturing.
TEST(WinChance, DangerFollowsTheTurnAndTheYard) {
  struct Case {
    const char* what;
    int turn;
    int start;         // start value
    bool seat1InYard;  // seat 1 has a coin in its yard
    double before;     // seat 0's danger from seats rolling before it
    double after;
  };
  const Case cases[] = {
      {"seat 1 rolls now, before seat 0", 1, 1, false, 1.0 / 6, 0},
      {"seat 0 rolls first", 0, 1, false, 0, 1.0 / 6},
      {"a yard coin takes the start value 3", 1, 3, true, 0, 0},
      {"a yard coin but another start value", 1, 1, true, 1.0 / 6, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const RuleSettings rules = rulesWith({}, 4, k.start);
    MatchState st = position({1, 1, 2, 2}, k.turn,
                             {{20, 105, 105, 105}, {17, 105, 105, k.seat1InYard ? -1 : 105}});
    const WinFeatures wf = winFeatures(st, rules);
    EXPECT_NEAR(wf.f[0][kBefore], k.before, 1e-12);
    EXPECT_NEAR(wf.f[0][kAfter], k.after, 1e-12);
    // The same reach is seat 1's chance to capture; seat 0 has nothing in front of it.
    EXPECT_NEAR(wf.f[1][kAttack], k.before + k.after, 1e-12);
    EXPECT_EQ(wf.f[0][kAttack], 0);
  }
  // On a star (cell 21 with rule 2) the coin is safe; without rule 2 it is not.
  MatchState st = position({1, 1, 2, 2}, 1, {{21, 105, 105, 105}, {17, 105, 105, 105}});
  EXPECT_EQ(winFeatures(st, rulesWith({})).f[0][kBefore], 0);
  EXPECT_NEAR(winFeatures(st, rulesWith({{2, false}})).f[0][kBefore], 1.0 / 6, 1e-12);
  EXPECT_NEAR(winFeatures(st, rulesWith({{2, false}})).f[1][kAttack], 1.0 / 6, 1e-12);
}

TEST(WinChance, GroundCoveredSpreadsOverTheKnots) {
  const RuleSettings rules = rulesWith({});
  // Seat 0: yard, just out (ground 1), ground 20 (between knots 14 and 27), home.
  const MatchState st = position({1, 1, 2, 2}, 0, {{-1, 0, 19, 105}, {}});
  const WinFeatures wf = winFeatures(st, rules);
  EXPECT_EQ(wf.f[0][kYard], 1);
  EXPECT_NEAR(wf.f[0][1], 1, 1e-12);         // ground 1
  EXPECT_NEAR(wf.f[0][2], 7.0 / 13, 1e-12);  // knot 14 of ground 20
  EXPECT_NEAR(wf.f[0][3], 6.0 / 13, 1e-12);  // knot 27 of ground 20
  EXPECT_NEAR(wf.f[0][kKnots], 1, 1e-12);    // home
  EXPECT_EQ(wf.f[1][kYard], 4);
}

// What the fitted tables must hold whatever matches they were fitted to: ground covered is
// good, being captured is bad, a coin in reach of a capture is worse off than a safe one.
TEST(WinChance, TheFittedTablesValueTheObviousRight) {
  for (const char* bits : {"101101110", "111111111"}) {
    SCOPED_TRACE(bits);
    const RuleSettings rules = RuleSettings::fromBits(bits);
    const auto modes = test::kFourComputers;
    const MatchState behind = position(modes, 1, {{10, 30}, {20}, {30}, {45}});
    const MatchState ahead = position(modes, 1, {{16, 30}, {20}, {30}, {45}});
    EXPECT_GT(share(ahead, rules, 0), share(behind, rules, 0));
    const MatchState captured = position(modes, 1, {{10, -1}, {20}, {30}, {45}});
    EXPECT_LT(share(captured, rules, 0), share(behind, rules, 0));
    // Seat 1's coin on cell 20 four behind seat 0's coin on 24, or seat 0's on the star 21.
    const MatchState exposed = position(modes, 1, {{24, -1}, {20}, {}, {}});
    const MatchState safe = position(modes, 1, {{21, -1}, {20}, {}, {}});
    EXPECT_LT(share(exposed, rules, 0), share(safe, rules, 0));
  }
}

}  // namespace
}  // namespace ludo
