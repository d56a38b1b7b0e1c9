// PositionValue: how good a match position is for one seat, as one number.
//
// The harder computer players compare the positions their candidate moves lead to. A seat's
// standing is the sum over its coins of the ground covered (0 in the yard, 1..52 on the track,
// 53..57 up the home column, 58 home), a bonus for being out of the yard, for the home column
// and for home, less what a coin on an unsafe cell stands to lose: its worth and a fixed cost
// of being captured, times the chance that an opponent coin behind it (1..6 cells, or 7..12
// with two rolls, or a yard coin whose start cell is 1..6 behind) lands on it and can still
// pass that cell before turning home; threats from seats that roll sooner count more. With
// rule 8 a seat that has captured gains a bonus, since its coins may go home, and the seat
// about to roll gains a little. The value for a seat is its standing less a mix of the best
// and the mean opponent standing; a seat that has won is worth far more than any standing,
// and a seat whose opponent has won far less.
//
// Depends on MatchState, RuleSettings. Usage: `double v = positionValue(st, rules, seat);`
#pragma once

#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

// The weights of the value; the defaults are the ones the Hard player uses.
struct ValueWeights {
  double out = 30;        // a coin out of its yard
  double column = 0;      // a coin in its home column (safe for good)
  double home = 12;       // a coin home
  double danger = 1.0;    // scale of the expected loss of coins in reach of an opponent
  double farDanger = 2;   // share of that for opponents 7..12 cells behind
  double yardDanger = 1;  // share of a two-roll threat for an opponent's yard coin coming out
  double decay = 0.8;     // weight of a threat per seat that rolls before its owner
  double late = 0;        // extra worth of ground covered late (times progress / 58)
  double lossExtra = 20;  // what a capture costs beyond the coin's worth
  double killed = 25;     // rule 8: the seat has captured, so its coins may go home
  double toRoll = 8;      // the seat rolls next (another roll earned)
  double bestOpponent = 0;
  double meanOpponent = 2;
};

// The standing of one seat alone (no opponents subtracted).
[[nodiscard]] double seatStanding(const MatchState& st, const RuleSettings& rules, int seat,
                                  const ValueWeights& w = ValueWeights{});

// The value of the position for `seat`: its standing against its opponents'.
[[nodiscard]] double positionValue(const MatchState& st, const RuleSettings& rules, int seat,
                                   const ValueWeights& w = ValueWeights{});

// Ground covered by a coin of `seat` at `position`: 0 yard, 1..52 track, 53..57 column, 58 home.
[[nodiscard]] int coinProgress(int seat, int position);

}  // namespace ludo
