// Penalty: sending one of the current seat's own coins back (rules 3 and 4).
//
// The counters of equal rolls start again (NoSamePoint = sameCoinCount = 0), every mark of the
// seat is cleared, the coin goes to its yard (a coin already there stays) and the same seat
// rolls again. hasKilled is not touched. Callers pass only a coin not in its home column.
//
// Depends on MatchState, MatchObserver. Usage: `int from = applyPenalty(st, seat, coin, obs);`
#pragma once

#include "rules/core/MatchObserver.h"
#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

// Returns the coin's position before it was sent back. Reports onPenalty.
int applyPenalty(MatchState& st, const RuleSettings& rules, int seat, int coin,
                 MatchObserver* obs = nullptr);

}  // namespace ludo
