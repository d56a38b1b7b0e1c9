// TurnOrder: another roll for the same seat, or the die to the next seat that plays.
// Depends on TurnOrder.h.
#include "rules/core/TurnOrder.h"

namespace ludo {

TurnPass nextTurn(MatchState& st) {
  TurnPass t;
  const int cur = st.curTurnPlayer;
  if (!st.passTurn && cur >= 0 && cur < kSeats && !st.isPlayerWin[cur]) {
    t.seat = cur;
    t.sameSeat = true;
    return t;
  }
  st.lastDicePoint = 0;
  st.NoSamePoint = 1;
  st.sameCoinCount = 1;
  st.lastMovedCoin = 0;
  int seat = cur;
  for (int i = 0; i < kSeats; ++i) {
    seat = (seat + 1) % kSeats;  // from -1 this is seat 0
    st.curTurnPlayer = seat;
    ++t.tries;
    if (!st.isPlayerWin[seat] && st.isPlaying(seat)) {
      t.seat = seat;
      return t;
    }
  }
  return t;  // nobody left to roll; curTurnPlayer has gone once round
}

}  // namespace ludo
