// FastMatch: the roll loop of a whole match with no clock. Depends on the rule functions.
#include "rules/core/FastMatch.h"

#include <cstdlib>

#include "rules/core/Finishing.h"
#include "rules/core/HumanChoice.h"
#include "rules/core/MovePlan.h"
#include "rules/core/Penalty.h"
#include "rules/core/RollResolution.h"
#include "rules/core/TurnOrder.h"

namespace ludo {

FastMatch::FastMatch(const RuleSettings& rules, const std::array<int, kSeats>& modes,
                     MatchObserver* observer)
    : rules_(rules), state_(MatchState::forSeats(modes)), observer_(observer) {
  bool modesOk = true;
  for (int m : modes) modesOk = modesOk && m >= kModeHuman && m <= kModeEmpty;
  playable_ = modesOk && rules_.isValid() && countPlayingSeats(state_) >= 2;
  if (!playable_) return;
  if (observer_) observer_->onStart(state_, rules_);
  passTheDie();  // the match's first pass
}

int FastMatch::drawDie() { return 1 + static_cast<int>(lrand48() % 6); }

bool FastMatch::playRoll(int value) {
  const int seat = state_.curTurnPlayer;
  if (!playable_ || !canRoll(state_) || seat < 0 || value < 1 || value > 6) return false;
  applyRoll(state_, value, observer_);
  ++rolls_;
  const RollResolution r = resolveRoll(state_, rules_, observer_);
  switch (r.outcome) {
    case RollOutcome::NoMove:
      break;
    case RollOutcome::MoveOne:
      move(r.coin);
      break;
    case RollOutcome::Penalty:
      penalty(r.coin);
      break;
    case RollOutcome::Choose:
      if (state_.isHuman(seat)) {
        humanChooses();
      } else {
        const int c =
            chooser_ ? chooser_(state_, rules_) : chooseCoin(levels_[seat], state_, rules_);
        if (c >= 0) move(c);
      }
      break;
  }
  passTheDie();
  return true;
}

void FastMatch::passTheDie() {
  const TurnPass pass = nextTurn(state_);
  if (observer_ && pass.seat >= 0 && !state_.gameOver) observer_->onTurn(pass.seat);
}

FastMatchResult FastMatch::play(long maxRolls) { return play(&FastMatch::drawDie, maxRolls); }

FastMatchResult FastMatch::play(const std::function<int()>& die, long maxRolls) {
  while (playable_ && !state_.gameOver && rolls_ < maxRolls) {
    if (!canRoll(state_) || state_.curTurnPlayer < 0) break;
    if (!playRoll(die())) break;
  }
  FastMatchResult res;
  res.order = finishingOrder(state_);
  res.rolls = rolls_;
  res.stuck = !state_.gameOver;
  return res;
}

void FastMatch::move(int coin) {
  // Nobody watches the walk here: its end is enough.
  applyMove(state_, rules_, landMove(state_, rules_, state_.curTurnPlayer, coin), observer_);
}

void FastMatch::penalty(int coin) {
  applyPenalty(state_, rules_, state_.curTurnPlayer, coin, observer_);
}

void FastMatch::humanChooses() {
  // A refused choice leaves the marks as they are; the same coin chosen again then moves, so
  // two picks always settle it. The bound only guards against a rule change looping here.
  for (int pick = 0; pick <= kMaxCoins; ++pick) {
    const int c = firstMovableCoin(state_, rules_);
    if (c < 0) return;
    const ChoiceResult r = checkHumanChoice(state_, rules_, c);
    switch (r.outcome) {
      case ChoiceOutcome::Move:
        move(c);
        return;
      case ChoiceOutcome::Penalty:
        penalty(r.coin);
        return;
      case ChoiceOutcome::Refused:
        continue;
      case ChoiceOutcome::Ignored:
        return;
    }
  }
}

}  // namespace ludo
