// MovePlan: where a coin's walk goes and what its landing does.
//
// planMove walks coin `coin` of `seat` dicePoint cells without changing anything: a yard coin
// comes out onto its start cell and stops there whatever the roll; a coin on its last track cell
// turns into its home column (99 then 100 in the same step) unless rule 8 holds it back, in
// which case it goes on round the track (13s + 51, then folded from 13s + 52 to 13s); a coin in
// its home column climbs to 105. The landing captures every opponent coin on the same cell
// unless the cell is a start cell or (rule 2) a star cell; nothing is captured from the home
// column, cells passed over are never examined, and own coins are never touched.
//
// landMove gives the same walk's end, landing and captures without the cells stepped on the way,
// for callers that only play the move (the whole-match loop, the computer players' search); only
// the match screen animates the steps.
//
// applyMove then makes the plan true: positions, lastMovedCoin, every mark of the seat cleared,
// the captured coins back in their yards, hasKilled, and passTurn cleared by a capture (rule 6)
// or by reaching home (rule 7). Reaching home checks whether the seat has finished (Finishing.h)
// before the rule 7 turn; a finished seat passes the turn anyway.
//
// Depends on MatchState, RuleSettings, MatchObserver, Finishing.
// Usage: `MovePlan p = planMove(st, rules, seat, coin); applyMove(st, rules, p, obs);`
//        `applyMove(st, rules, landMove(st, rules, seat, coin), obs);`
#pragma once

#include <cstdint>

#include "rules/core/CoinLists.h"
#include "rules/core/MatchObserver.h"
#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

// Where a walk ends and what its landing does.
struct MoveLanding {
  int seat = 0;
  int coin = 0;
  int from = -1;
  int to = -1;
  bool arrives = false;      // ends on 105
  bool landsOnStar = false;  // ends on a star position (rule 2 on)
  Captures captured;         // opponent coins sent back by the landing
};

// The landing and the cells stepped on the way to it.
struct MovePlan : MoveLanding {
  int stepCount = 0;  // cells actually stepped (1 for a coin coming out)
  int steps[6] = {};  // position after each step; the turning step already shows 100
  int turnStep = -1;  // index of the step that turned into the home column, or -1
};

struct MoveOutcome {
  int place = 0;           // the place the seat finished in, 0 if it did not finish
  bool matchOver = false;  // that finish settled the match
};

[[nodiscard]] MovePlan planMove(const MatchState& st, const RuleSettings& rules, int seat,
                                int coin);

// planMove's landing alone: the same from, to, arrives, landsOnStar and captures.
[[nodiscard]] MoveLanding landMove(const MatchState& st, const RuleSettings& rules, int seat,
                                   int coin);

// Applies a plan (or a landing) just made on the same state. Reports onMove, then onFinish /
// onEnd.
MoveOutcome applyMove(MatchState& st, const RuleSettings& rules, const MoveLanding& plan,
                      MatchObserver* obs = nullptr);

// Whether a coin of the current seat standing on position t would capture there: some opponent
// coin not in its yard or home column shares t's cell, and t is neither a start nor a star
// position. t is taken only as a number (the computer passes position + roll).
[[nodiscard]] bool canKillAnyCoinAt(const MatchState& st, const RuleSettings& rules, int t);

// One bit per cell 0..51 holding a coin of another seat than `seat` on the track (yard and home
// column coins are not on a cell). Lets the computer test several targets with one scan.
[[nodiscard]] std::uint64_t opponentCells(const MatchState& st, const RuleSettings& rules,
                                          int seat);

// canKillAnyCoinAt with the opponents' cells already gathered.
[[nodiscard]] inline bool wouldCapture(std::uint64_t cells, int t, bool starsAreSafe) {
  // Both parts worked out, with no jump between them: the computer asks this of random sums.
  return ((cells & cellBitOf(t)) != 0) & !isSafePosition(t, starsAreSafe);
}

}  // namespace ludo
