// RollResolution: which coins a roll lets move, the equal-roll counters and their penalties.
// Depends on RollResolution.h, Penalty.h.
#include "rules/core/RollResolution.h"

#include "rules/core/Penalty.h"

namespace ludo {

namespace {

// The seat's first coin on the track, the one the one-movable-coin penalty takes, or -1.
int firstCoinOnTrack(const MatchState& st, int coinCount, int seat) {
  for (int c = 0; c < coinCount; ++c) {
    if (isOnTrack(st.coinPosition[seat][c])) return c;
  }
  return -1;
}

}  // namespace

bool canRoll(const MatchState& st) { return !st.coinAnyMoving && !st.gameOver; }

void applyRoll(MatchState& st, int value, MatchObserver* obs) {
  st.passTurn = true;
  st.dicePoint = value;
  if (obs) obs->onRoll(st.curTurnPlayer, value);
}

RollResolution resolveRoll(MatchState& st, const RuleSettings& rules, MatchObserver* obs) {
  RollResolution r;
  const int p = st.curTurnPlayer;
  if (p < 0 || p >= kSeats) return r;
  const int v = st.dicePoint;
  const int coins = rules.coinCount;

  if ((v == 6 && rules.isGameRule(0)) || v == rules.startValue) st.passTurn = false;
  // The counters still hold the two previous rolls here.
  r.thirdSix = isThirdSix(st, rules);
  const bool comesOut = bringsCoinOut(rules, v);

  for (int c = 0; c < coins; ++c) {
    const int pos = st.coinPosition[p][c];
    bool may;
    if (pos == kYardPosition) {
      if (comesOut) {
        may = true;
        st.passTurn = false;
      } else if (r.thirdSix) {
        may = true;
        st.passTurn = false;
        st.NoSamePoint = 0;  // a coin let out by a third six starts the count again
      } else {
        may = false;
      }
    } else if (!isInHomePath(pos)) {
      may = true;  // from its last track cell home is exactly six steps
    } else {
      may = pos + v <= kHomePosition;
    }
    st.coinMovable[p][c] = may;
    if (may) r.movable.coin[r.movable.count++] = c;
  }
  if (obs) obs->onResolve(p, v, r.movable);

  if (r.movable.count == 0) {
    if (st.lastDicePoint == v) {
      ++st.NoSamePoint;
    } else {
      st.NoSamePoint = 1;
      st.sameCoinCount = 1;
    }
    st.lastDicePoint = v;
    r.outcome = RollOutcome::NoMove;
    return r;
  }

  if (r.movable.count == 1) {
    const int c = r.movable.coin[0];
    if (st.lastDicePoint == v) {
      st.sameCoinCount = st.lastMovedCoin == c ? st.sameCoinCount + 1 : 1;
      ++st.NoSamePoint;
    } else {
      st.NoSamePoint = 1;
      st.sameCoinCount = 1;
    }
    if (st.NoSamePoint == 3 && rules.isGameRule(5)) st.passTurn = false;
    st.lastDicePoint = v;
    if (st.NoSamePoint == 3 &&
        (rules.isGameRule(3) || (st.sameCoinCount == 3 && rules.isGameRule(4)))) {
      const int victim = firstCoinOnTrack(st, coins, p);
      if (victim >= 0) {
        r.outcome = RollOutcome::Penalty;
        r.coin = victim;
        return r;
      }
      // No coin of the seat on the track: nothing to send back, so the coin moves as usual.
    }
    r.outcome = RollOutcome::MoveOne;
    r.coin = c;
    return r;
  }

  // Several coins may move: only NoSamePoint is counted now; the human's choice counts the rest.
  if (!r.thirdSix) st.NoSamePoint = st.lastDicePoint == v ? st.NoSamePoint + 1 : 1;
  const int last = st.lastMovedCoin;
  if (st.NoSamePoint == 3 && rules.isGameRule(3) && canSendBack(st, rules, p, last)) {
    // A last moved coin that is in its yard is "sent back" to where it is: the roll is lost.
    r.outcome = RollOutcome::Penalty;
    r.coin = last;
    return r;
  }
  r.outcome = RollOutcome::Choose;
  return r;
}

}  // namespace ludo
