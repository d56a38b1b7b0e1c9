// The computer's choice among several movable coins.
#include <gtest/gtest.h>

#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

using test::position;
using test::roll;
using test::rulesWith;

struct CpuCase {
  const char* what;
  RuleSettings rules;
  std::initializer_list<std::initializer_list<int>> coins;  // seat 0 first
  int roll;
  int chosen;
};

TEST(ComputerPlayer, FivePassesOfPreference) {
  const CpuCase cases[] = {
      // Seat 1's coin on cell 11 (63) could be captured by coin 0 (10 + 1).
      {"a yard coin first, even over a capture",
       rulesWith({{1, false}}),
       {{10, 20, -1, -1}, {63}},
       1,
       2},
      {"then a target that captures", rulesWith({}), {{10, 3, 105, 105}, {59}}, 4, 1},
      // Coin 0 itself captures (10 + 4 reaches seat 1's coin on 66); coin 1 would reach star 8.
      {"the first movable coin's capture counts too",
       rulesWith({{2, true}}),
       {{10, 4, 105, 105}, {66}},
       4,
       0},
      {"then a target that is safe (star 8, rule 2 on)",
       rulesWith({{2, true}}),
       {{5, 4, 105, 105}},
       4,
       1},
      {"with rule 2 off the star is no target; coin 0 stands unsafe",
       rulesWith({{2, false}}),
       {{5, 4, 105, 105}},
       4,
       0},
      {"then a coin not yet on a safe cell", rulesWith({}), {{13, 20, 105, 105}}, 2, 1},
      {"then simply the first", rulesWith({}), {{13, 26, 105, 105}}, 2, 0},
      // 101 + 2 = 103, and 103 % 52 = 51: seat 1's coin on cell 51 passes the capture test.
      {"the target is the plain sum, also from the home column",
       rulesWith({}),
       {{20, 101, 105, 105}, {51}},
       2,
       1},
      // Coin 0's target 26 is seat 2's start cell: no capture there, so coin 1's (64) wins.
      {"a capture on a start position does not count",
       rulesWith({}),
       {{24, 10, 105, 105}, {64}, {26}},
       2,
       1},
  };
  for (const CpuCase& k : cases) {
    SCOPED_TRACE(k.what);
    MatchState st = position(test::kFourComputers, 0, k.coins);
    const RollResolution r = roll(st, k.rules, k.roll);
    ASSERT_EQ(r.outcome, RollOutcome::Choose);
    EXPECT_EQ(cpuChooseCoin(st, k.rules), k.chosen);
  }
}

TEST(ComputerPlayer, ChoosesNothingWhenNoCoinIsMarked) {
  MatchState st = position(test::kFourComputers, 0, {{10, 20}});
  EXPECT_EQ(cpuChooseCoin(st, rulesWith({}, 2)), -1);
  st.curTurnPlayer = -1;
  EXPECT_EQ(cpuChooseCoin(st, rulesWith({}, 2)), -1);
}

}  // namespace
}  // namespace ludo
