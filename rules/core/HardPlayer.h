// HardPlayer: the strongest computer player, a search over the coming rolls.
//
// For each movable coin the player plays the move on a copy of the match and looks at the
// rolls that follow, whoever makes them: every face of the die is equally likely, its roll is
// resolved by the rules themselves (resolveRoll, the penalties, the turn pass), the seat that
// rolled chooses, and after `depth` rolls the position is valued for this seat. This seat takes
// its best move. An opponent is expected to play as the game's Normal player does
// (cpuChooseCoin: cheap, and what the game's other computer seats play), or, with
// opponentsAsNormal off, the move that is best for it by the same value right after it.
//
// The value: without rule 8, the seat's chance of being the next to finish (WinChance, a model
// fitted to played matches); with rule 8, where that model measured weaker, the hand-made
// standing of PositionValue. A finish during the search is worth the most for this seat and
// the least for another, so after a first finisher the player goes on playing for the next place.
//
// Then the best candidates, at most `deeperCount` of them (two unless told), as many as would
// cost no more than `deeperBudget` valued positions to look at one roll deeper (six times what
// they cost at `depth`), are searched again one roll deeper, best first, and the deeper values
// decide among them. With `deeperRounds` above 1 the ones a round finished go on to the next
// round, one more roll deeper, from what is left of the same budget. The look stops at the
// budget (the choice of the last round that finished two or more stands), so the work per
// choice is bounded by counting, never by the clock.
// Candidates that lead to the same position are looked at once, and ties keep the lowest coin. No
// random draw, no memory.
//
// Depends on MatchState, RuleSettings, WinChance, PositionValue and the rule functions.
// Usage: `int c = hardChooseCoin(st, rules);`
#pragma once

#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

// What the search values its last positions with.
enum class HardLeaf {
  ByRules,    // WinChance without rule 8, PositionValue with it
  WinChance,  // always WinChance
  Standing,   // always PositionValue
};

struct HardTuning {
  int depth = 2;                  // rolls looked at after the move
  bool opponentsAsNormal = true;  // how the other seats are expected to choose (see above)
  long deeperBudget = 1500;       // valued positions the deeper look may cost
  int deeperCount = 2;            // how many of the best candidates it looks at, at most
  int deeperRounds = 1;           // how many rolls deeper it may go, one round a roll
  HardLeaf leaf = HardLeaf::ByRules;
};

// The chosen coin of curTurnPlayer, or -1 when no coin is marked movable.
[[nodiscard]] int hardChooseCoin(const MatchState& st, const RuleSettings& rules,
                                 const HardTuning& tuning = HardTuning{});

}  // namespace ludo
