// PositionValue: coin progress, safety and reach of the opponents. Depends on PositionValue.h.
#include "rules/core/PositionValue.h"

#include <algorithm>

#include "rules/core/Walkers.h"

namespace ludo {

namespace {

constexpr double kWon = 100000;  // beyond any standing

// The coins of every seat that could land on a cell, and how soon each seat rolls.
struct Reach {
  Walkers walkers[kSeats];
  double soon[kSeats] = {1, 1, 1, 1};  // how soon the seat rolls: 1 now, less the later
};

// Fills one Reach that serves the standing of any seat, so positionValue gathers it once. Weights
// run in seat order from the seat to roll and decay across empty seats too: with decay 0.8 and
// seat 2 to roll, seats 2, 3, 0, 1 get 1, 0.8, 0.64, 0.512. Before the first turn, a negative
// curTurnPlayer counts as seat 0.
void gatherReach(const MatchState& st, const RuleSettings& rules, const ValueWeights& w,
                 Reach& reach) {
  const int now = st.curTurnPlayer < 0 ? 0 : st.curTurnPlayer;
  double f = 1;
  for (int k = 0; k < kSeats; ++k) {
    reach.soon[(now + k) % kSeats] = f;
    f *= w.decay;
  }
  for (int q = 0; q < kSeats; ++q) {
    if (!st.isPlaying(q) || st.isPlayerWin[q]) continue;
    const bool heldBack = rules.isGameRule(8) && !st.hasKilled[q];
    gatherWalkers(st, rules.coinCount, heldBack, q, reach.walkers[q]);
  }
}

// With the default weights, a seat 0 coin on position 20 has progress 21 and worth 21 + 30 = 51.
// One near opponent coin of the seat about to roll makes the risk 1/6, so the coin adds 51 - (51 +
// 20) / 6, about 39.2.
double standing(const MatchState& st, const RuleSettings& rules, int seat, const Reach& reach,
                const ValueWeights& w) {
  const bool stars = rules.isGameRule(2);
  double v = 0;
  for (int c = 0; c < rules.coinCount; ++c) {
    const int pos = st.coinPosition[seat][c];
    if (pos == kYardPosition) continue;
    const double g = coinProgress(seat, pos);
    const double worth = g + w.out + w.late * g * g / 58.0;
    if (pos == kHomePosition) {
      v += worth + w.column + w.home;
      continue;
    }
    // Column coins must leave the loop before cellOf, which would fold 100 onto track cell 48 and
    // invent threats there.
    if (isInHomePath(pos)) {
      v += worth + w.column;
      continue;
    }
    v += worth;
    if (isSafePosition(pos, stars)) continue;
    const int cell = cellOf(pos);
    double risk = 0;
    for (int q = 0; q < kSeats; ++q) {
      if (q == seat) continue;
      const Walkers& walkers = reach.walkers[q];
      const unsigned bits = reachBits(walkers, cell);
      const int near = nearCount(bits);
      const int far = farCount(bits);
      const int fromYard = yardReaches(walkers, q, cell) ? 1 : 0;
      // A near coin needs one face of six, a far or yard coin a pair of rolls out of 36. One near
      // and one far coin of a seat weighted 0.8 add 0.8 * (1/6 + 2/36), about 0.18.
      risk += reach.soon[q] * (near / 6.0 + (w.farDanger * far + w.yardDanger * fromYard) / 36.0);
    }
    // The threats are added up, not combined as true chances, so the sum can pass 1: near counts
    // of 4 at weights 1 and 0.8 give 1.2. The cap keeps a coin from losing more than its full
    // stake times danger.
    if (risk > 1) risk = 1;
    v -= w.danger * risk * (worth + w.lossExtra);
  }
  if (rules.isGameRule(8) && st.hasKilled[seat]) v += w.killed;
  return v;
}

}  // namespace

// Makes coins of different seats comparable by measuring from each seat's own start: seat 1 on 13
// gives 1, and on 64, the cell past its turn, 52. The turning instant 99 counts as 53, the same as
// position 100.
int coinProgress(int seat, int position) {
  if (position == kYardPosition) return 0;
  if (position == kHomePosition) return 58;
  if (position >= kHomeColumnFirst) return 53 + position - kHomeColumnFirst;
  if (position == kTurningPosition) return 53;
  return position - startPosition(seat) + 1;
}

double seatStanding(const MatchState& st, const RuleSettings& rules, int seat,
                    const ValueWeights& w) {
  Reach reach;
  gatherReach(st, rules, w, reach);
  return standing(st, rules, seat, reach, w);
}

double positionValue(const MatchState& st, const RuleSettings& rules, int seat,
                     const ValueWeights& w) {
  // Only first place decides the value; later places are left to the standings.
  if (st.winnerKingNo[0] == seat) return kWon;
  if (st.winnerKingNo[0] >= 0) return -kWon;
  Reach reach;
  gatherReach(st, rules, w, reach);
  const double mine = standing(st, rules, seat, reach, w);
  const double roll = st.curTurnPlayer == seat ? w.toRoll : 0;
  double best = -1e18;
  double sum = 0;
  int n = 0;
  for (int q = 0; q < kSeats; ++q) {
    if (q == seat || !st.isPlaying(q)) continue;
    const double s = standing(st, rules, q, reach, w);
    best = std::max(best, s);
    sum += s;
    ++n;
  }
  // Without opponents the mean would divide by zero and best would still be its -1e18 starting
  // value.
  if (n == 0) return mine + roll;
  // With the default weights only the mean counts: a standing of 120 against 90 and 60, with the
  // roll, gives 8 + 120 - 2 * 75 = -22.
  return roll + mine - w.bestOpponent * best - w.meanOpponent * sum / n;
}

}  // namespace ludo
