// MovePlan: the walk, home entry under rule 8, arrival and captures. Depends on MovePlan.h,
// Finishing.h.
#include "rules/core/MovePlan.h"

#include "rules/core/Finishing.h"

namespace ludo {

MovePlan planMove(const MatchState& st, const RuleSettings& rules, int seat, int coin) {
  MovePlan plan;
  plan.seat = seat;
  plan.coin = coin;
  plan.from = st.coinPosition[seat][coin];
  const int start = startPosition(seat);
  const int last = lastTrackPosition(seat);
  const bool heldBack = rules.isGameRule(8) && !st.hasKilled[seat];
  int pos = plan.from;
  int n = 0;
  for (int i = 0; i < st.dicePoint && n < 6; ++i) {
    if (pos == kHomePosition) break;  // nothing lies beyond home
    if (pos == kYardPosition) {
      plan.steps[n++] = start;  // out onto the start cell, one step whatever the roll
      pos = start;
      break;
    }
    if (isInHomePath(pos) || pos < last) {
      plan.steps[n++] = ++pos;
    } else if (pos == last && !heldBack) {
      pos = kHomeColumnFirst;  // 99 and on to 100 in the same step
      plan.turnStep = n;
      plan.steps[n++] = pos;
    } else {
      // Held back on its last cell, or already past it: on round the track. A coin on
      // 13s + 51 always goes on to its start cell, even if its seat has captured since.
      ++pos;
      if (pos == start + kTrackLength) pos = start;
      plan.steps[n++] = pos;
    }
  }
  plan.stepCount = n;
  plan.to = pos;
  plan.arrives = pos == kHomePosition && plan.from != kHomePosition;  // a walk, not a stay
  const bool stars = rules.isGameRule(2);
  plan.landsOnStar = isStarPosition(pos, stars);

  // Two coins on one cell have equal positions modulo 13, so the landing's own start/star test
  // stands for every coin there: a safe landing captures nothing.
  if (isOnTrack(pos) && !isSafePosition(pos, stars)) {
    const int cell = cellOf(pos);
    for (int q = 0; q < kSeats; ++q) {
      if (q == seat) continue;
      for (int k = 0; k < rules.coinCount; ++k) {
        const int qp = st.coinPosition[q][k];
        if (isOnTrack(qp) && cellOf(qp) == cell) plan.captured.coin[plan.captured.count++] = {q, k};
      }
    }
  }
  return plan;
}

MoveOutcome applyMove(MatchState& st, const RuleSettings& rules, const MovePlan& plan,
                      MatchObserver* obs) {
  MoveOutcome out;
  const int p = plan.seat;
  st.lastMovedCoin = plan.coin;
  for (int c = 0; c < rules.coinCount; ++c) st.coinMovable[p][c] = false;
  st.coinPosition[p][plan.coin] = plan.to;
  for (int i = 0; i < plan.captured.count; ++i) {
    const SeatCoin& k = plan.captured.coin[i];
    st.coinPosition[k.seat][k.coin] = kYardPosition;
    st.hasKilled[p] = true;
    if (rules.isGameRule(6)) st.passTurn = false;
  }
  if (obs) obs->onMove(p, plan.coin, plan.from, plan.to, plan.captured);
  if (plan.arrives) {
    const FinishResult f = checkSeatFinish(st, rules, p, obs);
    out.place = f.place;
    out.matchOver = f.matchOver;
    // After the finish check: a seat that has just finished is skipped by nextTurn anyway.
    if (rules.isGameRule(7)) st.passTurn = false;
  }
  return out;
}

std::uint64_t opponentCells(const MatchState& st, const RuleSettings& rules, int seat) {
  std::uint64_t cells = 0;
  for (int q = 0; q < kSeats; ++q) {
    if (q == seat) continue;
    for (int k = 0; k < rules.coinCount; ++k) {
      const int qp = st.coinPosition[q][k];
      if (isOnTrack(qp)) cells |= std::uint64_t{1} << cellOf(qp);
    }
  }
  return cells;
}

bool canKillAnyCoinAt(const MatchState& st, const RuleSettings& rules, int t) {
  return wouldCapture(opponentCells(st, rules, st.curTurnPlayer), t, rules.isGameRule(2));
}

}  // namespace ludo
