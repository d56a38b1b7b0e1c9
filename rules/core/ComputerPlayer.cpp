// ComputerPlayer: the five preference passes. Depends on ComputerPlayer.h, MovePlan.h.
#include "rules/core/ComputerPlayer.h"

#include "rules/core/MovePlan.h"

namespace ludo {

int cpuChooseCoin(const MatchState& st, const RuleSettings& rules) {
  const int p = st.curTurnPlayer;
  if (p < 0 || p >= kSeats) return -1;
  const int n = rules.coinCount;
  const int v = st.dicePoint;
  const bool stars = rules.isGameRule(2);
  const bool* movable = st.coinMovable[p];
  const int* pos = st.coinPosition[p];

  // Any movable yard coin returns from this loop, so the later passes add the roll only to coins
  // already out, and starting them at first skips no movable coin.
  int first = -1;
  for (int c = 0; c < n; ++c) {
    if (!movable[c]) continue;
    if (first < 0) first = c;
    if (pos[c] == kYardPosition) return c;
  }
  if (first < 0) return -1;
  const std::uint64_t opponents = opponentCells(st, rules, p);
  for (int c = first; c < n; ++c) {
    if (movable[c] && wouldCapture(opponents, pos[c] + v, stars)) return c;
  }
  // With rule 2 on, a coin on 5 with a roll of 3 targets 8, a star position, and is taken here if
  // no movable coin could capture.
  for (int c = first; c < n; ++c) {
    const int t = pos[c] + v;
    if (movable[c] && isSafePosition(t, stars)) return c;
  }
  for (int c = first; c < n; ++c) {
    if (movable[c] && !isSafePosition(pos[c], stars)) return c;
  }
  return first;
}

}  // namespace ludo
