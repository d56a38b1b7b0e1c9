// HardPlayer: expectation over the die, two rolls deep, then deeper among the best two. Depends on
// HardPlayer.h and the rule functions it plays the rolls with.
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

// The earlier movable coin (its index among them) that stands where movable coin `i` stands,
// neither of them the last one moved, or -1. Its move leads to the same match but for which
// coin is which, so it is worth the same.
int twinOfEarlier(const MatchState& s, const MovableCoins& movable, int i) {
  const int seat = s.curTurnPlayer;
  const int c = movable.coin[i];
  if (c == s.lastMovedCoin) return -1;
  for (int j = 0; j < i; ++j) {
    const int e = movable.coin[j];
    if (e != s.lastMovedCoin && s.coinPosition[seat][e] == s.coinPosition[seat][c]) return j;
  }
  return -1;
}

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
    for (int f = 1; f <= 6; ++f) total += face(s, f, depth);
    return total / 6;
  }

  // What the roll of `f` adds to chance(s, depth), six times its share.
  double face(const MatchState& s, int f, int depth) const {
    MatchState t = s;
    applyRoll(t, f);
    const RollResolution r = resolveRoll(t, rules);
    switch (r.outcome) {
      case RollOutcome::NoMove:
        nextTurn(t);
        break;
      case RollOutcome::MoveOne:
        play(t, r.coin);
        break;
      case RollOutcome::Penalty:
        applyPenalty(t, rules, t.curTurnPlayer, r.coin);
        nextTurn(t);
        break;
      case RollOutcome::Choose:
        return choose(t, r.movable, depth - 1);
    }
    return chance(t, depth - 1);
  }

  // The value of a choice among several coins: this seat takes its best, an opponent its own.
  double choose(MatchState& t, const MovableCoins& movable, int depth) const {
    const int seat = t.curTurnPlayer;
    if (seat == me) {
      double best = -1e300;
      for (int i = 0; i < movable.count; ++i) {
        if (twinOfEarlier(t, movable, i) >= 0) continue;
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

// A candidate's value, face by face of the next roll (each six times its share), at the depth
// of the last look that finished that face.
struct FaceValues {
  double of[6] = {};
  double mean() const {
    double total = 0;
    for (double v : of) total += v;
    return total / 6;
  }
};

// The candidate with the best expected value `depth` rolls on; ties keep the lowest coin. Then
// the best few are looked at again, a roll deeper each round, face by face of the next roll,
// within the budget (see HardPlayer.h).
int bestMove(const Search& search, const MatchState& st, const MovableCoins& movable, int depth) {
  const int p = st.curTurnPlayer;
  const int coins = search.rules.coinCount;
  MatchState seen[kMaxCoins];
  FaceValues faces[kMaxCoins];
  double value[kMaxCoins] = {};
  bool repeat[kMaxCoins] = {};
  bool settled[kMaxCoins] = {};  // the move ends the search: nothing deeper to see
  int best = -1;
  for (int i = 0; i < movable.count; ++i) {
    const int twin = twinOfEarlier(st, movable, i);
    if (twin >= 0) {
      value[i] = value[twin];
      repeat[i] = true;
      continue;
    }
    // Own coins' positions are what the move changes for this seat; captures follow from them.
    seen[i] = search.after(st, movable.coin[i]);
    for (int j = 0; j < i && !repeat[i]; ++j) {
      if (!repeat[j] && samePlace(seen[j], seen[i], p, coins)) {
        value[i] = value[j];
        repeat[i] = true;
      }
    }
    if (repeat[i]) {
      // the same position as an earlier candidate
    } else if (depth == 0 || Search::over(seen[i]) || search.decided(seen[i])) {
      value[i] = search.value(seen[i]);
      settled[i] = true;
    } else {
      for (int f = 1; f <= 6; ++f) faces[i].of[f - 1] = search.face(seen[i], f, depth);
      value[i] = faces[i].mean();
    }
    if (best < 0 || value[i] > value[best]) best = i;
  }
  // The candidates worth a deeper look, best first (ties: the lower coin first).
  int order[kMaxCoins];
  int open = 0;
  for (int i = 0; i < movable.count; ++i) {
    if (!repeat[i] && !settled[i]) order[open++] = i;
  }
  auto byValue = [&](int a, int b) {
    return value[a] > value[b] || (value[a] == value[b] && a < b);
  };
  std::stable_sort(order, order + open, byValue);
  const int looked = std::min(open, search.tuning.deeperCount);
  // The best of them must also be the best of all: a settled candidate may be better.
  if (looked < 2 || order[0] != best) return movable.coin[best];
  search.limit = search.leaves + search.tuning.deeperBudget;
  for (int round = 1; round <= search.tuning.deeperRounds && !search.gaveUp; ++round) {
    // Face by face, every looked-at candidate a roll deeper; a face the budget cuts short for
    // any of them keeps the last round's values for all, so they are compared on the same rolls.
    int done = 0;
    for (int f = 0; f < 6; ++f) {
      double deeper[kMaxCoins];
      for (int j = 0; j < looked && !search.gaveUp; ++j) {
        deeper[j] = search.face(seen[order[j]], f + 1, depth + round);
      }
      if (search.gaveUp) break;
      for (int j = 0; j < looked; ++j) faces[order[j]].of[f] = deeper[j];
      ++done;
    }
    if (done == 0) break;
    for (int j = 0; j < looked; ++j) value[order[j]] = faces[order[j]].mean();
    std::stable_sort(order, order + looked, byValue);
    if (done < 6) break;
  }
  // A looked-at candidate may have fallen below a settled one.
  best = order[0];
  for (int i = 0; i < movable.count; ++i) {
    if (settled[i] && value[i] > value[best]) best = i;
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
