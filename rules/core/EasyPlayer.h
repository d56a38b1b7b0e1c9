// EasyPlayer: a gentle computer player that still plays sensible moves.
//
// It never passes up a capture or a coin that can go home, but otherwise it hurries its
// leading coin along, does not look where the opponents stand (so it leaves coins in reach of
// capture), and brings a new coin out only when it has no coin on the board or its one coin
// there has gone half way round (26 cells). In order, the first coin that
//   1. brings the seat's last coin home (the seat finishes);
//   2. captures with its walk (the real walk, planMove);
//   3. reaches home with it;
//   4. comes out of its yard, when the seat brings coins out (see above);
//   5. is the movable coin furthest on out of its yard;
//   6. is movable at all (a yard coin: nothing else may move).
//
// Depends on MatchState, RuleSettings, MovePlan, PositionValue (coinProgress).
// Usage: `int c = easyChooseCoin(st, rules);`
#pragma once

#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

// The chosen coin of curTurnPlayer, or -1 when no coin is marked movable.
[[nodiscard]] int easyChooseCoin(const MatchState& st, const RuleSettings& rules);

}  // namespace ludo
