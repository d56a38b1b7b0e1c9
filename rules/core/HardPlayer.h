// HardPlayer: the strongest computer player, a search over the coming rolls.
//
// For each movable coin the player plays the move on a copy of the match and looks at the
// rolls that follow, whoever makes them: every face of the die is equally likely, its roll is
// resolved by the rules themselves (resolveRoll, the penalties, the turn pass), the seat that
// rolled chooses, and after `depth` rolls the position is valued for this seat by
// PositionValue. This seat takes its best move. An opponent is expected to play as the game's
// Normal player does (cpuChooseCoin: cheap, and what the game's other computer seats play), or,
// with opponentsAsNormal off, the move that is best for it by PositionValue right after it.
// The candidate with the best expected value is chosen; candidates that lead to the same
// position are looked at once, and ties keep the lowest coin. No random draw, no memory.
//
// Depends on MatchState, RuleSettings, PositionValue and the rule functions.
// Usage: `int c = hardChooseCoin(st, rules);`
#pragma once

#include "rules/core/MatchState.h"
#include "rules/core/PositionValue.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

struct HardTuning {
  int depth = 2;                  // rolls looked at after the move
  bool opponentsAsNormal = true;  // how the other seats are expected to choose (see above)
  ValueWeights weights;
};

// The chosen coin of curTurnPlayer, or -1 when no coin is marked movable.
[[nodiscard]] int hardChooseCoin(const MatchState& st, const RuleSettings& rules,
                                 const HardTuning& tuning = HardTuning{});

}  // namespace ludo
