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
// Then the best candidates, at most `deeperCount` of them (two unless told), are looked at
// again, a roll deeper each round, for up to `deeperRounds` rounds (two unless told: three and
// four rolls after the move), within `deeperBudget` valued positions in all. A round goes face
// by face of the roll that follows the move: for face 1 every looked-at candidate is searched a
// roll deeper, then face 2, and so on. When the budget runs out in the middle of a face, that
// face and the ones after it keep the values of the round before, for every candidate alike,
// so the candidates are always compared over the same rolls at the same depth, and the work
// done before the budget ran out still counts. The work per choice is bounded by counting,
// never by the clock. A candidate whose move ends the search (a finish) keeps its exact value.
// Candidates that lead to the same position are looked at once, and so are two coins of a seat
// on the same cell (neither the one moved last): their moves differ only in which coin is
// which. Ties keep the lowest coin. No random draw, no memory.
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
  long deeperBudget = 4000;       // valued positions the deeper look may cost
  int deeperCount = 2;            // how many of the best candidates it looks at, at most
  int deeperRounds = 2;           // how many rolls deeper it may go, one round a roll
  HardLeaf leaf = HardLeaf::ByRules;
};

// The chosen coin of curTurnPlayer, or -1 when no coin is marked movable.
[[nodiscard]] int hardChooseCoin(const MatchState& st, const RuleSettings& rules,
                                 const HardTuning& tuning = HardTuning{});

}  // namespace ludo
