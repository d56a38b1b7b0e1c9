// Finishing: places and the end of the match. Depends on Finishing.h.
#include "rules/core/Finishing.h"

namespace ludo {

int countPlayingSeats(const MatchState& st) {
  int n = 0;
  for (int s = 0; s < kSeats; ++s) n += st.isPlaying(s) ? 1 : 0;
  return n;
}

FinishResult checkSeatFinish(MatchState& st, const RuleSettings& rules, int seat,
                             MatchObserver* obs) {
  FinishResult r;
  if (seat < 0 || seat >= kSeats) return r;
  for (int c = 0; c < rules.coinCount; ++c) {
    if (!st.isCoinHome(seat, c)) return r;
  }
  r.finished = true;
  // A seat takes one place only; this also keeps winnerKingNo in bounds.
  if (st.isPlayerWin[seat] || st.noPlayerWin >= kSeats) return r;

  st.isPlayerWin[seat] = true;
  st.winnerKingNo[st.noPlayerWin] = seat;
  st.passTurn = true;
  ++st.noPlayerWin;
  r.place = st.noPlayerWin;
  if (obs) obs->onFinish(seat, r.place);

  if (st.noPlayerWin + 1 == countPlayingSeats(st)) {
    st.gameOver = true;
    for (int q = 0; q < kSeats; ++q) {
      if (st.isPlaying(q) && !st.isPlayerWin[q]) st.winnerKingNo[st.noPlayerWin] = q;
    }
    r.matchOver = true;
    if (obs) obs->onEnd(finishingOrder(st));
  }
  return r;
}

FinishingOrder finishingOrder(const MatchState& st) {
  FinishingOrder o;
  for (int k = 0; k < kSeats && st.winnerKingNo[k] >= 0; ++k)
    o.seat[o.count++] = st.winnerKingNo[k];
  return o;
}

}  // namespace ludo
