// RollResolution: accepting a roll and deciding what it allows.
//
// resolveRoll marks the current seat's coins that may move with dicePoint, keeps the counters
// of consecutive equal rolls (lastDicePoint, NoSamePoint, sameCoinCount), clears passTurn when
// the roll earns another one, and says what happens next. It makes no move and sends nothing
// back itself: the caller moves the coin (applyMove), sends the coin back (applyPenalty) or lets
// the seat choose.
//
// The rule 3 / rule 4 penalty with one movable coin sends back the seat's first coin on the
// track. When no coin of the seat is on the track (the one movable coin is then a yard coin
// coming out or a coin in its home column), nothing is sent back and the movable coin moves as
// usual: outcome MoveOne, like the two other places where a penalty finds no coin to take (the
// several-coin rule 3 case and the rule 4 check of a human choice), where play goes on as usual.
//
// Depends on MatchState, RuleSettings, MatchObserver.
// Usage: `applyRoll(st, v, obs); RollResolution r = resolveRoll(st, rules, obs);`
#pragma once

#include "rules/core/CoinLists.h"
#include "rules/core/MatchObserver.h"
#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

enum class RollOutcome {
  NoMove,   // nothing may move; the roll is lost (passTurn says who rolls next)
  MoveOne,  // exactly one coin may move: move `coin` at once
  Choose,   // several coins may move: the seat chooses (human touch or cpuChooseCoin)
  Penalty,  // send `coin` back with applyPenalty; with several movable coins every mark is
            // cleared by it, so a pending choice finds nothing to move
};

struct RollResolution {
  RollOutcome outcome = RollOutcome::NoMove;
  int coin = -1;          // MoveOne: the coin to move; Penalty: the coin to send back
  MovableCoins movable;   // the coins marked movable, in index order
  bool thirdSix = false;  // a third 6 in a row with rule 5 on
};

// The die may roll now: no roll is being resolved and the match is not over.
[[nodiscard]] bool canRoll(const MatchState& st);

// Records an accepted roll for curTurnPlayer: passTurn = true, dicePoint = value.
void applyRoll(MatchState& st, int value, MatchObserver* obs = nullptr);

// The roll's resolution for curTurnPlayer with dicePoint. Reports onResolve.
RollResolution resolveRoll(MatchState& st, const RuleSettings& rules, MatchObserver* obs = nullptr);

// Whether the roll lets a yard coin out by itself: a 6 with rule 1 on, or the start value.
[[nodiscard]] inline bool bringsCoinOut(const RuleSettings& rules, int roll) {
  return (roll == 6 && rules.isGameRule(1)) || roll == rules.startValue;
}

// Whether dicePoint is the third 6 in a row with rule 5 on (which lets every yard coin out).
// Read before resolveRoll, which counts the roll.
[[nodiscard]] inline bool isThirdSix(const MatchState& st, const RuleSettings& rules) {
  return st.dicePoint == 6 && st.lastDicePoint == 6 && st.NoSamePoint == 2 && rules.isGameRule(5);
}

}  // namespace ludo
