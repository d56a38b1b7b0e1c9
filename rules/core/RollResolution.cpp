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

  // The counters still hold the two previous rolls here.
  r.thirdSix = isThirdSix(st, rules);
  const bool comesOut = bringsCoinOut(rules, v);
  const bool yardCoinsMay = comesOut || r.thirdSix;

  bool letOut = false;  // a yard coin may come out
  for (int c = 0; c < coins; ++c) {
    const int pos = st.coinPosition[p][c];
    const bool inYard = pos == kYardPosition;
    // From its last track cell home is exactly six steps, so a coin on the track may move; a
    // yard coin is on neither side of that test. Worked out without jumps: the rolls are random.
    const bool reaches = (pos < kTurningPosition) | (pos + v <= kHomePosition);
    const bool may = reaches & (!inYard | yardCoinsMay);
    st.coinMovable[p][c] = may;
    r.movable.coin[r.movable.count] = c;  // kept only when counted
    r.movable.count += static_cast<int>(may);
    letOut |= inYard & may;
  }
  if ((v == 6 && rules.isGameRule(0)) | (v == rules.startValue) | letOut) st.passTurn = false;
  if (letOut && !comesOut) st.NoSamePoint = 0;  // let out by a third six: the count starts again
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
