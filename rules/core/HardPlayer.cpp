// HardPlayer: expectation over the die, two or three rolls deep. Depends on HardPlayer.h and the
// rule functions it plays the rolls with.
#include "rules/core/HardPlayer.h"

#include <algorithm>

#include "rules/core/ComputerPlayer.h"
#include "rules/core/MovePlan.h"
#include "rules/core/Penalty.h"
#include "rules/core/PositionValue.h"
#include "rules/core/RollResolution.h"
#include "rules/core/TurnOrder.h"
#include "rules/core/WinChance.h"

namespace ludo {

namespace {

constexpr double kFinishedStanding = 1e5;  // beyond any standing

struct Search {
  const RuleSettings& rules;
  const HardTuning& tuning;
  int me;
  int finished;             // seats finished before the search began
  bool byChance;            // valued by WinChance, else by PositionValue
  mutable long leaves = 0;  // positions valued so far
  mutable long limit = -1;  // with a limit, a search that values more positions gives up
  mutable bool gaveUp = false;

  // A seat finished during the search.
  bool decided(const MatchState& s) const { return s.noPlayerWin > finished; }
  // The value of the position for `seat`.
  double valueFor(const MatchState& s, int seat) const {
    if (decided(s)) {
      const bool won = s.winnerKingNo[finished] == seat;
      if (byChance) return won ? 1 : 0;
      return won ? kFinishedStanding : -kFinishedStanding;
    }
    return byChance ? winChance(s, rules, seat) : positionValue(s, rules, seat);
  }
  double value(const MatchState& s) const {
    ++leaves;
    return valueFor(s, me);
  }

  static bool over(const MatchState& s) { return s.gameOver || s.curTurnPlayer < 0; }

  // `coin` of the current seat moves and the die passes on (only the walk's end matters here).
  void play(MatchState& t, int coin) const {
    applyMove(t, rules, landMove(t, rules, t.curTurnPlayer, coin));
    nextTurn(t);
  }
  MatchState after(const MatchState& s, int coin) const {
    MatchState t = s;
    play(t, coin);
    return t;
  }

  // Expected value over the next `depth` rolls.
  double chance(const MatchState& s, int depth) const {
    if (limit >= 0 && leaves > limit) gaveUp = true;
    if (gaveUp) return 0;
    if (depth == 0 || over(s) || decided(s)) return value(s);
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
          play(t, r.coin);
          total += chance(t, depth - 1);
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
  double choose(MatchState& t, const MovableCoins& movable, int depth) const {
    const int seat = t.curTurnPlayer;
    if (seat == me) {
      double best = -1e300;
      for (int i = 0; i < movable.count; ++i) {
        const double v = chance(after(t, movable.coin[i]), depth);
        if (v > best) best = v;
      }
      return best;
    }
    if (tuning.opponentsAsNormal) {
      play(t, cpuChooseCoin(t, rules));
      return chance(t, depth);
    }
    double bestForThem = -1e300;
    MatchState pick;
    for (int i = 0; i < movable.count; ++i) {
      MatchState n = after(t, movable.coin[i]);
      const double v = valueFor(n, seat);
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

// The candidate with the best expected value `depth` rolls on; ties keep the lowest coin. When
// the best few would cost no more than the budget to look at one roll deeper, the deeper values
// decide among them.
int bestMove(const Search& search, const MatchState& st, const MovableCoins& movable, int depth) {
  const int p = st.curTurnPlayer;
  const int coins = search.rules.coinCount;
  MatchState seen[kMaxCoins];
  double value[kMaxCoins] = {};
  long cost[kMaxCoins] = {};
  bool repeat[kMaxCoins] = {};
  int best = -1;
  for (int i = 0; i < movable.count; ++i) {
    // Own coins' positions are what the move changes for this seat; captures follow from them.
    seen[i] = search.after(st, movable.coin[i]);
    for (int j = 0; j < i && !repeat[i]; ++j) {
      if (!repeat[j] && samePlace(seen[j], seen[i], p, coins)) {
        value[i] = value[j];
        repeat[i] = true;
      }
    }
    if (!repeat[i]) {
      const long before = search.leaves;
      value[i] = search.chance(seen[i], depth);
      cost[i] = search.leaves - before;
    }
    if (best < 0 || value[i] > value[best]) best = i;
  }
  // The distinct candidates, best first (ties: the lower coin first).
  int order[kMaxCoins];
  int distinct = 0;
  for (int i = 0; i < movable.count; ++i) {
    if (!repeat[i]) order[distinct++] = i;
  }
  auto byValue = [&](int a, int b) { return value[a] > value[b]; };
  std::stable_sort(order, order + distinct, byValue);
  // Each round looks one roll deeper at as many of the best as the rest of the budget affords
  // by the guess (six times what they cost the round before). The guess can be short when this
  // seat rolls again on the way, so the look stops at the budget; the deeper values decide among
  // the candidates a round finished, when two or more, and those go on to the next round.
  const long budget = search.tuning.deeperBudget;
  search.limit = search.leaves + budget;
  for (int round = 1; round <= search.tuning.deeperRounds; ++round) {
    int afford = 0;
    long guess = 0;
    const long left = search.limit - search.leaves;
    while (afford < distinct && afford < search.tuning.deeperCount &&
           6 * (guess + cost[order[afford]]) <= left) {
      guess += cost[order[afford++]];
    }
    if (afford < 2) break;
    int done = 0;
    for (int j = 0; j < afford; ++j) {
      const int i = order[j];
      const long before = search.leaves;
      const double v = search.chance(seen[i], depth + round);
      if (search.gaveUp) break;
      value[i] = v;
      cost[i] = search.leaves - before;
      ++done;
    }
    if (done < 2) break;
    distinct = done;
    std::stable_sort(order, order + distinct, [&](int a, int b) {
      return value[a] > value[b] || (value[a] == value[b] && a < b);
    });
    best = order[0];
  }
  return movable.coin[best];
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

  const bool byChance = tuning.leaf == HardLeaf::WinChance ||
                        (tuning.leaf == HardLeaf::ByRules && !rules.isGameRule(8));
  const Search search{rules, tuning, p, st.noPlayerWin, byChance};
  return bestMove(search, st, movable, tuning.depth);
}

}  // namespace ludo
