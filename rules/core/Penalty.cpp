// Penalty: one own coin back to its yard. Depends on Penalty.h.
#include "rules/core/Penalty.h"

namespace ludo {

int applyPenalty(MatchState& st, const RuleSettings& rules, int seat, int coin,
                 MatchObserver* obs) {
  st.NoSamePoint = 0;
  st.sameCoinCount = 0;
  for (int c = 0; c < rules.coinCount; ++c) st.coinMovable[seat][c] = false;
  st.passTurn = false;
  const int from = st.coinPosition[seat][coin];
  st.coinPosition[seat][coin] = kYardPosition;
  if (obs) obs->onPenalty(seat, coin, from);
  return from;
}

}  // namespace ludo
