// HardPlayer: expectation over the die, a few rolls deep. Depends on HardPlayer.h and the rule
// functions it plays the rolls with.
#include "rules/core/HardPlayer.h"

#include "rules/core/ComputerPlayer.h"
#include "rules/core/MovePlan.h"
#include "rules/core/Penalty.h"
#include "rules/core/RollResolution.h"
#include "rules/core/TurnOrder.h"

namespace ludo {

namespace {

struct Search {
  const RuleSettings& rules;
  const HardTuning& tuning;
  int me;
  double value(const MatchState& s) const { return positionValue(s, rules, me, tuning.weights); }

  static bool over(const MatchState& s) { return s.gameOver || s.curTurnPlayer < 0; }

  // The position after `coin` of the current seat moves and the die passes on.
  MatchState after(const MatchState& s, int coin) const {
    MatchState t = s;
    const MovePlan plan = planMove(t, rules, t.curTurnPlayer, coin);
    applyMove(t, rules, plan);
    nextTurn(t);
    return t;
  }

  // Expected value over the next `depth` rolls.
  double chance(const MatchState& s, int depth) const {
    if (depth == 0 || over(s) || s.winnerKingNo[0] >= 0) return value(s);
    double total = 0;
    for (int face = 1; face <= 6; ++face) {
      MatchState t = s;
      applyRoll(t, face);
      const RollResolution r = resolveRoll(t, rules);
      switch (r.outcome) {
        case RollOutcome::NoMove:
          nextTurn(t);
          total += chance(t, depth - 1);
          break;
        case RollOutcome::MoveOne:
          total += chance(after(t, r.coin), depth - 1);
          break;
        case RollOutcome::Penalty:
          applyPenalty(t, rules, t.curTurnPlayer, r.coin);
          nextTurn(t);
          total += chance(t, depth - 1);
          break;
        case RollOutcome::Choose:
          total += choose(t, r.movable, depth - 1);
          break;
      }
    }
    return total / 6;
  }

  // The value of a choice among several coins: this seat takes its best, an opponent its own.
  double choose(const MatchState& t, const MovableCoins& movable, int depth) const {
    const int seat = t.curTurnPlayer;
    if (seat == me) {
      double best = -1e300;
      for (int i = 0; i < movable.count; ++i) {
        const double v = chance(after(t, movable.coin[i]), depth);
        if (v > best) best = v;
      }
      return best;
    }
    if (tuning.opponentsAsNormal) return chance(after(t, cpuChooseCoin(t, rules)), depth);
    double bestForThem = -1e300;
    MatchState pick;
    for (int i = 0; i < movable.count; ++i) {
      MatchState n = after(t, movable.coin[i]);
      const double v = positionValue(n, rules, seat, tuning.weights);
      if (v > bestForThem) {
        bestForThem = v;
        pick = n;
      }
    }
    return chance(pick, depth);
  }
};

bool samePlace(const MatchState& a, const MatchState& b, int seat, int coins) {
  for (int c = 0; c < coins; ++c) {
    if (a.coinPosition[seat][c] != b.coinPosition[seat][c]) return false;
  }
  return a.passTurn == b.passTurn;
}

// The candidate with the best expected value `depth` rolls on; ties keep the lowest coin.
int bestMove(const Search& search, const MatchState& st, const MovableCoins& movable, int depth) {
  const int p = st.curTurnPlayer;
  const int coins = search.rules.coinCount;
  MatchState seen[kMaxCoins];
  double seenValue[kMaxCoins] = {};
  int best = -1;
  double bestValue = -1e300;
  for (int i = 0; i < movable.count; ++i) {
    const int c = movable.coin[i];
    // Own coins' positions are what the move changes for this seat; captures follow from them.
    MatchState next = search.after(st, c);
    double v = 0;
    bool known = false;
    for (int j = 0; j < i; ++j) {
      if (samePlace(seen[j], next, p, coins)) {
        v = seenValue[j];
        known = true;
        break;
      }
    }
    if (!known) v = search.chance(next, depth);
    seen[i] = next;
    seenValue[i] = v;
    if (v > bestValue) {
      bestValue = v;
      best = c;
    }
  }
  return best;
}

}  // namespace

int hardChooseCoin(const MatchState& st, const RuleSettings& rules, const HardTuning& tuning) {
  const int p = st.curTurnPlayer;
  if (p < 0 || p >= kSeats) return -1;
  MovableCoins movable;
  for (int c = 0; c < rules.coinCount; ++c) {
    if (st.coinMovable[p][c]) movable.coin[movable.count++] = c;
  }
  if (movable.count == 0) return -1;
  if (movable.count == 1) return movable.coin[0];

  const Search search{rules, tuning, p};
  return bestMove(search, st, movable, tuning.depth);
}

}  // namespace ludo
