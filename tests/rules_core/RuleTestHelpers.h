// RuleTestHelpers: setting up a position for the rule-core tests.
//
// Depends on the rule core. Usage: `MatchState st = position({1, 1, 1, 1}, 0, {{5, -1}, ...});`
#pragma once

#include <array>
#include <initializer_list>

#include "rules/core/RuleCore.h"

namespace ludo::test {

// Default rules ("101101110") with the given switches changed.
inline RuleSettings rulesWith(std::initializer_list<std::pair<int, bool>> changes, int coins = 4,
                              int start = 1) {
  RuleSettings r = RuleSettings::fromBits("101101110", coins, start);
  for (auto [i, on] : changes) r.gameRule[i] = on;
  return r;
}

// Seats with the given modes, the turn at `seat` (counters as after a pass of the die), and
// the listed coin positions per seat (missing coins stay in the yard).
inline MatchState position(const std::array<int, kSeats>& modes, int seat,
                           std::initializer_list<std::initializer_list<int>> coins) {
  MatchState st = MatchState::forSeats(modes);
  int s = 0;
  for (const auto& seatCoins : coins) {
    int c = 0;
    for (int p : seatCoins) st.coinPosition[s][c++] = p;
    ++s;
  }
  st.curTurnPlayer = seat;
  st.lastDicePoint = 0;
  st.NoSamePoint = 1;
  st.sameCoinCount = 1;
  st.lastMovedCoin = 0;
  return st;
}

// Accepts and resolves one roll for the current seat.
inline RollResolution roll(MatchState& st, const RuleSettings& rules, int value) {
  applyRoll(st, value);
  return resolveRoll(st, rules);
}

inline std::array<int, kMaxCoins> marks(const MatchState& st, int seat) {
  std::array<int, kMaxCoins> m{};
  for (int c = 0; c < kMaxCoins; ++c) m[c] = st.coinMovable[seat][c] ? 1 : 0;
  return m;
}

constexpr std::array<int, kSeats> kFourComputers = {1, 1, 1, 1};

}  // namespace ludo::test
