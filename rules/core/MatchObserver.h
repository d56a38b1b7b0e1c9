// MatchObserver: the events of a match, as the rule functions make them.
//
// The rule functions that change the match report here (pass nullptr to report nothing), so
// the timed match and the fast one tell the same story event for event: onStart once, onTurn
// each time the die passes (or stays for another roll). Order within a roll:
// onRoll, onResolve, then either onPenalty, or onMove followed (when the move brings the seat's
// last coin home) by onFinish and, when that settles the match, onEnd. Positions are position
// numbers (-1 yard, track numbers, 100..105).
//
// Depends on CoinLists.h. Usage: `struct Trace : MatchObserver { void onRoll(...) override; };`
#pragma once

#include "rules/core/CoinLists.h"

namespace ludo {

struct MatchState;
struct RuleSettings;

class MatchObserver {
 public:
  virtual ~MatchObserver() = default;
  // The match as it stands before its first turn, and the rules it is played with.
  virtual void onStart(const MatchState& /*state*/, const RuleSettings& /*rules*/) {}
  // The die has passed to the seat (or stays with it for another roll).
  virtual void onTurn(int /*seat*/) {}
  virtual void onRoll(int /*seat*/, int /*roll*/) {}
  // The coins marked movable by the roll, in index order (may be empty).
  virtual void onResolve(int /*seat*/, int /*roll*/, const MovableCoins& /*movable*/) {}
  // `to` is the final position of the walk; captured coins were sent to their yards.
  virtual void onMove(int /*seat*/, int /*coin*/, int /*from*/, int /*to*/,
                      const Captures& /*captured*/) {}
  virtual void onPenalty(int /*seat*/, int /*coin*/, int /*from*/) {}
  virtual void onFinish(int /*seat*/, int /*place*/) {}
  // Every place, in winnerKingNo order.
  virtual void onEnd(const FinishingOrder& /*order*/) {}
};

}  // namespace ludo
