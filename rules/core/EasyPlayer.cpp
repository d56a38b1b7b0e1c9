// EasyPlayer: captures and arrivals first, new coins late, then the leading coin. Depends on
// EasyPlayer.h, MovePlan.h, PositionValue.h (coinProgress).
#include "rules/core/EasyPlayer.h"

#include "rules/core/MovePlan.h"
#include "rules/core/PositionValue.h"

namespace ludo {

namespace {

constexpr int kHalfWay = 26;

// No coin on the board, or one that has gone half way round.
bool bringsCoinsOut(const MatchState& st, const RuleSettings& rules, int seat) {
  int onBoard = 0;
  int lead = 0;
  for (int c = 0; c < rules.coinCount; ++c) {
    const int pos = st.coinPosition[seat][c];
    if (pos == kYardPosition || pos == kHomePosition) continue;
    ++onBoard;
    const int g = coinProgress(seat, pos);
    if (g > lead) lead = g;
  }
  return onBoard == 0 || (onBoard == 1 && lead >= kHalfWay);
}

// Whether `coin` reaching home brings the seat's last coin home.
bool finishesWith(const MatchState& st, const RuleSettings& rules, int seat, int coin) {
  for (int c = 0; c < rules.coinCount; ++c) {
    if (c != coin && st.coinPosition[seat][c] != kHomePosition) return false;
  }
  return true;
}

}  // namespace

int easyChooseCoin(const MatchState& st, const RuleSettings& rules) {
  const int p = st.curTurnPlayer;
  if (p < 0 || p >= kSeats) return -1;
  int first = -1;
  int capture = -1;
  int arrives = -1;
  int yard = -1;
  int leader = -1;
  int leaderProgress = -1;
  for (int c = 0; c < rules.coinCount; ++c) {
    if (!st.coinMovable[p][c]) continue;
    if (first < 0) first = c;
    const MovePlan plan = planMove(st, rules, p, c);
    if (plan.arrives && finishesWith(st, rules, p, c)) return c;
    if (plan.captured.count > 0 && capture < 0) capture = c;
    if (plan.arrives && arrives < 0) arrives = c;
    const int pos = st.coinPosition[p][c];
    if (pos == kYardPosition) {
      if (yard < 0) yard = c;
      continue;
    }
    const int g = coinProgress(p, pos);
    if (g > leaderProgress) {
      leader = c;
      leaderProgress = g;
    }
  }
  if (capture >= 0) return capture;
  if (arrives >= 0) return arrives;
  if (yard >= 0 && bringsCoinsOut(st, rules, p)) return yard;
  if (leader >= 0) return leader;
  return first;
}

}  // namespace ludo
