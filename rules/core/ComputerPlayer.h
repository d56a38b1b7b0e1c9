// ComputerPlayer: the computer's choice among several movable coins.
//
// Deterministic, no random numbers, one roll ahead, no memory. Five passes over the current
// seat's movable coins in index order; the first coin meeting a pass's test is chosen:
//   1. a coin in its yard (bring a new coin out);
//   2. a coin whose target captures: canKillAnyCoinAt(position + dicePoint);
//   3. a coin whose target is safe: position + dicePoint is a start or (rule 2) star position;
//   4. a coin not standing on a start or star position now;
//   5. the first movable coin.
// The target is the plain sum position + dicePoint, not where the walk would really end.
//
// Depends on MatchState, RuleSettings, MovePlan (canKillAnyCoinAt).
// Usage: `int c = cpuChooseCoin(st, rules); if (c >= 0) ...`
#pragma once

#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

// The chosen coin of curTurnPlayer, or -1 when no coin is marked movable.
[[nodiscard]] int cpuChooseCoin(const MatchState& st, const RuleSettings& rules);

}  // namespace ludo
