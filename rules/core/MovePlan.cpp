// MovePlan: the walk, home entry under rule 8, arrival and captures. Depends on MovePlan.h,
// Finishing.h.
#include "rules/core/MovePlan.h"

#include "rules/core/Finishing.h"

namespace ludo {

namespace {

// Steps the walk cell by cell: the positions after each step go to `steps` (up to six), the
// step that turned into the home column to `turnStep`; returns how many steps were made and
// leaves the end in `pos`.
int walkSteps(int& pos, int dicePoint, int seat, bool heldBack, int* steps, int& turnStep) {
  const int start = startPosition(seat);
  const int last = lastTrackPosition(seat);
  int n = 0;
  for (int i = 0; i < dicePoint && n < 6; ++i) {
    if (pos == kHomePosition) break;  // nothing lies beyond home
    if (pos == kYardPosition) {
      steps[n++] = start;  // out onto the start cell, one step whatever the roll
      pos = start;
      break;
    }
    if (isInHomePath(pos) || pos < last) {
      steps[n++] = ++pos;
    } else if (pos == last && !heldBack) {
      pos = kHomeColumnFirst;  // 99 and on to 100 in the same step
      turnStep = n;
      steps[n++] = pos;
    } else {
      // Held back on its last cell, or already past it: on round the track. A coin on
      // 13s + 51 always goes on to its start cell, even if its seat has captured since.
      ++pos;
      if (pos == start + kTrackLength) pos = start;
      steps[n++] = pos;
    }
  }
  return n;
}

// Where the walk of walkSteps ends, without stepping: every position a coin of the seat can
// hold is worked out at once; anything else is stepped.
int walkEnd(int from, int dicePoint, int seat, bool heldBack) {
  const int k = dicePoint < 0 ? 0 : (dicePoint > 6 ? 6 : dicePoint);
  if (k == 0 || from == kHomePosition) return from;
  if (from == kYardPosition) return startPosition(seat);
  if (from >= kTurningPosition && from < kHomePosition) {
    return from + k < kHomePosition ? from + k : kHomePosition;
  }
  const int start = startPosition(seat);
  const int last = lastTrackPosition(seat);
  if (from >= 0 && from <= last + 1) {
    const int to = from + k;
    if (from <= last && to > last && !heldBack) return kHomeColumnFirst + to - last - 1;
    return to >= start + kTrackLength ? to - kTrackLength : to;
  }
  int pos = from;
  int steps[6];
  int turnStep = -1;
  walkSteps(pos, dicePoint, seat, heldBack, steps, turnStep);
  return pos;
}

}  // namespace

MoveLanding landMove(const MatchState& st, const RuleSettings& rules, int seat, int coin) {
  MoveLanding m;
  m.seat = seat;
  m.coin = coin;
  m.from = st.coinPosition[seat][coin];
  const bool heldBack = rules.isGameRule(8) && !st.hasKilled[seat];
  const int to = walkEnd(m.from, st.dicePoint, seat, heldBack);
  m.to = to;
  m.arrives = to == kHomePosition && m.from != kHomePosition;  // a walk, not a stay
  const bool stars = rules.isGameRule(2);
  m.landsOnStar = isStarPosition(to, stars);

  // Two coins on one cell have equal positions modulo 13, so the landing's own start/star test
  // stands for every coin there: a safe landing captures nothing. Most landings find no
  // opponent on their cell, which the opponents' cells tell at once; otherwise the coins there
  // are listed in seat and coin order.
  if (isOnTrack(to) && !isSafePosition(to, stars) &&
      (opponentCells(st, rules, seat) & trackCellBit(to)) != 0) {
    const int cell = cellOf(to);
    int count = 0;
    for (int q = 0; q < kSeats; ++q) {
      if (q == seat) continue;
      for (int k = 0; k < rules.coinCount; ++k) {
        const int qp = st.coinPosition[q][k];
        if (isOnTrack(qp) && cellOf(qp) == cell) m.captured.coin[count++] = {q, k};
      }
    }
    m.captured.count = count;
  }
  return m;
}

MovePlan planMove(const MatchState& st, const RuleSettings& rules, int seat, int coin) {
  MovePlan plan;
  static_cast<MoveLanding&>(plan) = landMove(st, rules, seat, coin);
  int pos = plan.from;
  const bool heldBack = rules.isGameRule(8) && !st.hasKilled[seat];
  plan.stepCount = walkSteps(pos, st.dicePoint, seat, heldBack, plan.steps, plan.turnStep);
  return plan;
}

MoveOutcome applyMove(MatchState& st, const RuleSettings& rules, const MoveLanding& plan,
                      MatchObserver* obs) {
  MoveOutcome out;
  const int p = plan.seat;
  st.lastMovedCoin = plan.coin;
  // Every mark of the match's coins cleared; the others, never set, are written back as they are.
  for (int c = 0; c < kMaxCoins; ++c) {
    st.coinMovable[p][c] = c < rules.coinCount ? false : st.coinMovable[p][c];
  }
  st.coinPosition[p][plan.coin] = plan.to;
  for (int i = 0; i < plan.captured.count; ++i) {
    const SeatCoin& k = plan.captured.coin[i];
    st.coinPosition[k.seat][k.coin] = kYardPosition;
  }
  if (plan.captured.count > 0) {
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
  const bool aSeat = seat >= 0 && seat < kSeats;
  // The other seats in any order; every seat when `seat` is none of them.
  for (int i = aSeat ? 1 : 0; i < kSeats; ++i) {
    const int q = aSeat ? (seat + i) % kSeats : i;
    for (int k = 0; k < rules.coinCount; ++k) cells |= trackCellBit(st.coinPosition[q][k]);
  }
  return cells;
}

bool canKillAnyCoinAt(const MatchState& st, const RuleSettings& rules, int t) {
  return wouldCapture(opponentCells(st, rules, st.curTurnPlayer), t, rules.isGameRule(2));
}

}  // namespace ludo
