// Penalty: sending one of the current seat's own coins back (rules 3 and 4).
//
// The counters of equal rolls start again (NoSamePoint = sameCoinCount = 0), every mark of the
// seat is cleared, the coin goes to its yard (a coin already there stays) and the same seat
// rolls again. hasKilled is not touched. Callers pass only a coin canSendBack allows.
//
// Depends on MatchState, RuleSettings, MatchObserver.
// Usage: `if (canSendBack(st, rules, seat, c)) applyPenalty(st, rules, seat, c, obs);`
#pragma once

#include "rules/core/MatchObserver.h"
#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

// Whether a penalty may take this coin: one of the match's coins, not in its home column (a coin
// in its yard is "sent back" to where it is).
[[nodiscard]] inline bool canSendBack(const MatchState& st, const RuleSettings& rules, int seat,
                                      int coin) {
  return coin >= 0 && coin < rules.coinCount && !isInHomePath(st.coinPosition[seat][coin]);
}

// Returns the coin's position before it was sent back. Reports onPenalty.
int applyPenalty(MatchState& st, const RuleSettings& rules, int seat, int coin,
                 MatchObserver* obs = nullptr);

}  // namespace ludo
