// TurnOrder: who rolls next.
//
// When passTurn is clear and the seat has not finished, the same seat rolls again and the
// counters stay. Otherwise the counters start again (lastDicePoint 0, NoSamePoint 1,
// sameCoinCount 1, lastMovedCoin 0) and the die goes round 0, 1, 2, 3 to the next seat that plays
// and has not finished, trying at most four seats; finished and empty seats are skipped.
//
// Depends on MatchState. Usage: `TurnPass t = nextTurn(st); if (t.seat < 0) ...`
#pragma once

#include "rules/core/MatchState.h"

namespace ludo {

struct TurnPass {
  int seat = -1;          // who rolls now; -1 when no playing seat is left unfinished
  bool sameSeat = false;  // another roll for the same seat
  int tries = 0;          // seats looked at (from the old curTurnPlayer + 1 on), 0 if sameSeat
};

TurnPass nextTurn(MatchState& st);

}  // namespace ludo
