// ComputerPlayer: the five preference passes. Depends on ComputerPlayer.h, MovePlan.h.
#include "rules/core/ComputerPlayer.h"

#include "rules/core/MovePlan.h"

namespace ludo {

namespace {

// The lowest coin of a non-empty set of coin bits.
int lowestCoin(unsigned coins) { return __builtin_ctz(coins); }

}  // namespace

int cpuChooseCoin(const MatchState& st, const RuleSettings& rules) {
  const int p = st.curTurnPlayer;
  if (p < 0 || p >= kSeats) return -1;
  const int n = rules.coinCount;
  const int v = st.dicePoint;
  const bool stars = rules.isGameRule(2);
  const bool* movable = st.coinMovable[p];
  const int* pos = st.coinPosition[p];

  // The passes as sets of coins, one bit per coin: the first pass with a movable coin takes
  // its lowest one, as five scans in index order would.
  unsigned marked = 0;
  unsigned inYard = 0;
  for (int c = 0; c < n; ++c) {
    marked |= static_cast<unsigned>(movable[c]) << c;
    inYard |= static_cast<unsigned>(pos[c] == kYardPosition) << c;
  }
  if (marked == 0) return -1;
  if ((marked & inYard) != 0) return lowestCoin(marked & inYard);
  const std::uint64_t opponents = opponentCells(st, rules, p);
  unsigned captures = 0;
  unsigned safeTargets = 0;
  unsigned unsafeNow = 0;
  for (int c = 0; c < n; ++c) {
    const int t = pos[c] + v;
    captures |= static_cast<unsigned>(wouldCapture(opponents, t, stars)) << c;
    safeTargets |= static_cast<unsigned>(isSafePosition(t, stars)) << c;
    unsafeNow |= static_cast<unsigned>(!isSafePosition(pos[c], stars)) << c;
  }
  for (const unsigned pass : {captures, safeTargets, unsafeNow}) {
    if ((pass & marked) != 0) return lowestCoin(pass & marked);
  }
  return lowestCoin(marked);
}

}  // namespace ludo
