// StepApi: the C functions over StepMatch. Depends on StepApi.h, PendingStep, StateHash.
#include "rules/core/StepApi.h"

#include <new>

#include "rules/core/PendingStep.h"
#include "rules/core/StateHash.h"

// Wraps a StepMatch in a handle that C callers cannot look into and passes each call on to the
// step functions. Null handles are answered here, before the match is touched. A caller rolls,
// chooses a coin when the roll returns 2, and repeats; a choice can itself return any of the
// result codes.
struct LudoStep {
  ludo::StepMatch match;
};

namespace {

// Spelled out case by case, so the numbers C callers see do not depend on the enum's own values.
int resultCode(ludo::StepResult r) {
  switch (r) {
    case ludo::StepResult::Refused:
      return 0;
    case ludo::StepResult::Settled:
      return 1;
    case ludo::StepResult::Choose:
      return 2;
  }
  return 0;
}

}  // namespace

extern "C" {

LudoStep* ludo_step_new(const char* rule_bits, int coins, int start_value, int mode0, int mode1,
                        int mode2, int mode3) {
  ludo::RuleSettings rules;
  if (!rule_bits || !ludo::RuleSettings::parse(rule_bits, coins, start_value, rules)) {
    return nullptr;
  }
  // Running out of memory also gives null, so this allocation throws nothing into a C caller.
  auto* m = new (std::nothrow) LudoStep;
  if (m) m->match = ludo::startStepMatch(rules, {mode0, mode1, mode2, mode3});
  return m;
}

void ludo_step_free(LudoStep* m) { delete m; }

int ludo_step_phase(const LudoStep* m) {
  // Here the enum's value is itself the code, so reordering StepPhase would change what callers
  // receive.
  return m ? static_cast<int>(ludo::stepPhase(m->match)) : 3;
}

int ludo_step_turn(const LudoStep* m) {
  if (!m) return -1;
  const ludo::StepPhase p = ludo::stepPhase(m->match);
  return p == ludo::StepPhase::Roll || p == ludo::StepPhase::Choose ? m->match.state.curTurnPlayer
                                                                    : -1;
}

int ludo_step_die(const LudoStep* m) { return m ? m->match.state.dicePoint : 0; }

long ludo_step_rolls(const LudoStep* m) { return m ? m->match.rolls : 0; }

int ludo_step_roll(LudoStep* m, int value) {
  return m ? resultCode(ludo::stepRoll(m->match, value)) : 0;
}

int ludo_step_choose(LudoStep* m, int coin) {
  return m ? resultCode(ludo::stepChoose(m->match, coin)) : 0;
}

int ludo_step_computer_choice(const LudoStep* m) {
  return m ? ludo::stepComputerChoice(m->match) : -1;
}

int ludo_step_movable(const LudoStep* m) { return m ? ludo::stepMovableMask(m->match) : 0; }

int ludo_step_coin(const LudoStep* m, int seat, int coin) {
  // The limit is the match's own coin count: with two coins per seat, coin 2 answers -2.
  if (!m || seat < 0 || seat >= ludo::kSeats || coin < 0 || coin >= m->match.rules.coinCount) {
    return -2;
  }
  return m->match.state.coinPosition[seat][coin];
}

int ludo_step_place(const LudoStep* m, int place) {
  if (!m || place < 0 || place >= ludo::kSeats) return -1;
  return m->match.state.winnerKingNo[place];
}

unsigned ludo_step_hash_hi(const LudoStep* m) {
  // Each half hashes the whole match again, so read both halves with no roll or choice in between,
  // or they belong to different states.
  return m ? static_cast<unsigned>(ludo::stateHash(m->match) >> 32) : 0;
}

unsigned ludo_step_hash_lo(const LudoStep* m) {
  return m ? static_cast<unsigned>(ludo::stateHash(m->match) & 0xffffffffu) : 0;
}

}  // extern "C"
