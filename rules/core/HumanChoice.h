// HumanChoice: a human's touch on one of its movable coins.
//
// Counts the choice (sameCoinCount, lastDicePoint) and applies rule 4: the third equal roll that
// would move the same coin a third time sends that coin back instead. When that coin is in its
// home column the choice is turned down and the seat keeps waiting; its next touch is a new
// choice (sameCoinCount is then 4 or 1, so it moves). The computer's choice does not come here
// and leaves those counters alone.
//
// Depends on MatchState, RuleSettings.
// Usage: `ChoiceResult r = checkHumanChoice(st, rules, coin); if (r.outcome == ...Move) ...`
#pragma once

#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

enum class ChoiceOutcome {
  Move,     // move the coin (applyMove)
  Penalty,  // send `coin` back (applyPenalty) instead of moving
  Refused,  // rule 4 turned the choice down; the seat still waits
  Ignored,  // not a movable coin of the current seat: nothing changed
};

struct ChoiceResult {
  ChoiceOutcome outcome = ChoiceOutcome::Ignored;
  int coin = -1;
};

ChoiceResult checkHumanChoice(MatchState& st, const RuleSettings& rules, int coin);

// The coin a tapping player picks: the lowest-index movable coin of the current seat, or -1.
[[nodiscard]] int firstMovableCoin(const MatchState& st, const RuleSettings& rules);

}  // namespace ludo
