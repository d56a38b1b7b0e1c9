// HumanChoice: counting a human's choice and the rule 4 check. Depends on HumanChoice.h,
// Penalty.h.
#include "rules/core/HumanChoice.h"

#include "rules/core/Penalty.h"

namespace ludo {

ChoiceResult checkHumanChoice(MatchState& st, const RuleSettings& rules, int coin) {
  ChoiceResult r;
  const int p = st.curTurnPlayer;
  if (p < 0 || p >= kSeats || coin < 0 || coin >= rules.coinCount || !st.coinMovable[p][coin]) {
    return r;  // Ignored
  }
  // Only an equal roll touches the counter: choosing the last moved coin raises it, say from 2 to
  // 3, and another coin restarts it at 1.
  if (st.lastDicePoint == st.dicePoint) {
    st.sameCoinCount = st.lastMovedCoin == coin ? st.sameCoinCount + 1 : 1;
  }
  // Stored before the rule 4 check, so a touch after a refusal compares equal and the same coin
  // counts 4, which no longer matches the test for 3.
  st.lastDicePoint = st.dicePoint;
  if (st.NoSamePoint == 3 && st.sameCoinCount == 3 && rules.isGameRule(4)) {
    const int last = st.lastMovedCoin;  // the chosen coin itself when sameCoinCount reached 3
    if (canSendBack(st, rules, p, last)) {
      r.outcome = ChoiceOutcome::Penalty;
      r.coin = last;
    } else {
      r.outcome = ChoiceOutcome::Refused;
      r.coin = coin;
    }
    return r;
  }
  r.outcome = ChoiceOutcome::Move;
  r.coin = coin;
  return r;
}

// Leaves the marks alone, so after a refusal it returns the same coin again.
int firstMovableCoin(const MatchState& st, const RuleSettings& rules) {
  const int p = st.curTurnPlayer;
  if (p < 0 || p >= kSeats) return -1;
  for (int c = 0; c < rules.coinCount; ++c) {
    if (st.coinMovable[p][c]) return c;
  }
  return -1;
}

}  // namespace ludo
