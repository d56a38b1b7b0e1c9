// PendingStep: a match one roll at a time, where a choice among several coins waits for the
// outside (a player across the network, a timer, the computer).
//
// The same roll cycle as FastMatch, cut in two where a seat must choose: stepRoll accepts the
// die face of the seat whose turn it is and resolves it; when several coins may move it stops
// with the seat still to choose (phase Choose) and stepChoose finishes the roll. A computer seat's
// choice moves the coin as the computer does in the local match; a human seat's choice is
// counted and checked by rule 4 as a touch is (a choice that rule 4 turns down keeps the seat
// choosing). The one copy of this logic is used by the online room and by every client, so the
// same rolls and choices give the same match everywhere: stateHash (StateHash.h) checks it.
//
// The choice the computer player would make for the seat is stepComputerChoice: the room uses it
// for computer seats and for a seat whose player did not act in time.
//
// Depends on the rule functions of rules/core.
// Usage: `StepMatch m = startStepMatch(rules, {0, 0, 2, 2}); if (stepRoll(m, 5) == ...) ...`
#pragma once

#include <array>

#include "rules/core/MatchObserver.h"
#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

enum class StepPhase {
  Roll,        // the seat curTurnPlayer may roll
  Choose,      // the seat curTurnPlayer must choose one of its movable coins
  Over,        // the finishing order is complete
  Unplayable,  // bad settings or fewer than two playing seats: nothing can happen
};

enum class StepResult {
  Refused,  // not allowed now (wrong phase, a bad face, a coin that may not move): no change
  Settled,  // the roll is over and the die has passed (phase Roll or Over)
  Choose,   // the seat now chooses (phase Choose)
};

struct StepMatch {
  RuleSettings rules;
  MatchState state;
  bool choosing = false;
  bool playable = false;
  long rolls = 0;  // accepted rolls
};

// A new match with the first pass of the die made (to the first playing seat from seat 0 on).
[[nodiscard]] StepMatch startStepMatch(const RuleSettings& rules,
                                       const std::array<int, kSeats>& modes);

[[nodiscard]] StepPhase stepPhase(const StepMatch& m);

// A roll of `value` (1..6) by the seat whose turn it is.
StepResult stepRoll(StepMatch& m, int value, MatchObserver* obs = nullptr);

// The seat whose turn it is chooses `coin`, which must be marked movable.
StepResult stepChoose(StepMatch& m, int coin, MatchObserver* obs = nullptr);

// The computer player's choice for the waiting seat, or -1 when nothing is being chosen.
[[nodiscard]] int stepComputerChoice(const StepMatch& m);

// The movable marks of the current seat as bits (coin c is bit c); 0 outside phase Choose.
[[nodiscard]] int stepMovableMask(const StepMatch& m);

}  // namespace ludo
