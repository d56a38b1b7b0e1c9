// PendingStep: the roll cycle with the choice handed to the caller. Depends on the rule functions.
#include "rules/core/PendingStep.h"

#include "rules/core/ComputerPlayer.h"
#include "rules/core/Finishing.h"
#include "rules/core/HumanChoice.h"
#include "rules/core/MovePlan.h"
#include "rules/core/Penalty.h"
#include "rules/core/RollResolution.h"
#include "rules/core/TurnOrder.h"

namespace ludo {

namespace {

// Each roll that does not stop for a choice ends here, after any move or penalty has set passTurn,
// since nextTurn has to see its final value. With choosing cleared, stepPhase can only answer Roll
// or Over afterwards.
StepResult settle(StepMatch& m) {
  m.choosing = false;
  nextTurn(m.state);
  return StepResult::Settled;
}

void move(StepMatch& m, int coin, MatchObserver* obs) {
  const MovePlan plan = planMove(m.state, m.rules, m.state.curTurnPlayer, coin);
  applyMove(m.state, m.rules, plan, obs);
}

}  // namespace

StepMatch startStepMatch(const RuleSettings& rules, const std::array<int, kSeats>& modes) {
  StepMatch m;
  m.rules = rules;
  m.state = MatchState::forSeats(modes);
  bool modesOk = true;
  for (int mode : modes) modesOk = modesOk && mode >= kModeHuman && mode <= kModeEmpty;
  // Seats are counted only when the modes and the rules have passed. An unplayable match gets no
  // first turn, and stepPhase then refuses every roll and choice.
  m.playable = modesOk && rules.isValid() && countPlayingSeats(m.state) >= 2;
  if (m.playable) nextTurn(m.state);
  return m;
}

StepPhase stepPhase(const StepMatch& m) {
  if (!m.playable) return StepPhase::Unplayable;
  if (m.state.gameOver) return StepPhase::Over;
  return m.choosing ? StepPhase::Choose : StepPhase::Roll;
}

StepResult stepRoll(StepMatch& m, int value, MatchObserver* obs) {
  const int seat = m.state.curTurnPlayer;
  // Everything is tested before applyRoll, so a refused roll leaves the state and the roll count
  // untouched. The seat range matters because seat indexes the coin arrays in applyPenalty.
  if (stepPhase(m) != StepPhase::Roll || !canRoll(m.state) || seat < 0 || seat >= kSeats ||
      value < 1 || value > 6) {
    return StepResult::Refused;
  }
  applyRoll(m.state, value, obs);
  ++m.rolls;
  const RollResolution r = resolveRoll(m.state, m.rules, obs);
  switch (r.outcome) {
    case RollOutcome::NoMove:
      break;
    case RollOutcome::MoveOne:
      move(m, r.coin, obs);
      break;
    case RollOutcome::Penalty:
      applyPenalty(m.state, m.rules, seat, r.coin, obs);
      break;
    case RollOutcome::Choose:
      m.choosing = true;
      // Returning without settle keeps the die with this seat and leaves the coinMovable marks
      // standing, which stepMovableMask reads when the choice arrives.
      return StepResult::Choose;
  }
  return settle(m);
}

StepResult stepChoose(StepMatch& m, int coin, MatchObserver* obs) {
  // The range test comes first so that the shift count is valid. The mask is 0 outside phase
  // Choose, so this also refuses a choice at the wrong time. With coins 0 and 2 movable the mask
  // is 5; coin 1 gives (5 >> 1) & 1 = 0 and is refused.
  if (coin < 0 || coin >= kMaxCoins || ((stepMovableMask(m) >> coin) & 1) == 0) {
    return StepResult::Refused;
  }
  const int seat = m.state.curTurnPlayer;
  if (!m.state.isHuman(seat)) {
    move(m, coin, obs);  // the computer's choice counts nothing, as in the local match
    return settle(m);
  }
  const ChoiceResult r = checkHumanChoice(m.state, m.rules, coin);
  switch (r.outcome) {
    case ChoiceOutcome::Move:
      move(m, coin, obs);
      break;
    case ChoiceOutcome::Penalty:
      // The coin sent back is the one the check names, not necessarily the one chosen.
      applyPenalty(m.state, m.rules, seat, r.coin, obs);
      break;
    case ChoiceOutcome::Refused:
      // choosing is still true here, so the seat stays in phase Choose and the turn does not pass.
      return StepResult::Choose;
    case ChoiceOutcome::Ignored:
      return StepResult::Refused;
  }
  return settle(m);
}

int stepComputerChoice(const StepMatch& m) {
  return stepPhase(m) == StepPhase::Choose ? cpuChooseCoin(m.state, m.rules) : -1;
}

int stepMovableMask(const StepMatch& m) {
  if (stepPhase(m) != StepPhase::Choose) return 0;
  const int seat = m.state.curTurnPlayer;
  int mask = 0;
  for (int c = 0; c < m.rules.coinCount; ++c) {
    if (m.state.coinMovable[seat][c]) mask |= 1 << c;
  }
  return mask;
}

}  // namespace ludo
