// PendingStep and StateHash: the step agrees with the whole-match loop roll for roll, refuses
// what may not happen now, and its C interface plays the same match.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "rules/core/StepApi.h"
#include "tests/rules_core/RecordingObserver.h"
#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

using test::RecordingObserver;
using test::rulesWith;

// Plays the waiting choice as FastMatch does: the computer's pick for a computer seat, the
// lowest movable coin (again, while rule 4 turns it down) for a human seat.
StepResult chooseLikeFastMatch(StepMatch& m, MatchObserver* obs) {
  // Starting at Choose gets the loop in for its first pick. The bound allows kMaxCoins + 1 picks,
  // so a step that never settles comes back as Choose and fails the caller's check instead of
  // hanging the test.
  StepResult r = StepResult::Choose;
  for (int pick = 0; r == StepResult::Choose && pick <= kMaxCoins; ++pick) {
    // The coin is worked out afresh for each pick. A refused pick moves nothing, so a human seat
    // offers the same coin again, and that repeat is what rule 4 lets through.
    const int coin = m.state.isHuman(m.state.curTurnPlayer) ? firstMovableCoin(m.state, m.rules)
                                                            : stepComputerChoice(m);
    r = stepChoose(m, coin, obs);
  }
  return r;
}

struct Setting {
  // Nine characters of '0' or '1', one per rule switch, with rule 0 first.
  const char* bits;
  int coins;
  int start;
  // One mode per seat: 0 is a human, 1 a computer, 2 an empty seat.
  std::array<int, kSeats> modes;
};

TEST(PendingStep, PlaysTheSameMatchAsTheWholeMatchLoopWithTheSameHashAfterEveryRoll) {
  const Setting settings[] = {
      {"101101110", 4, 1, {1, 1, 1, 1}}, {"101101110", 2, 6, {0, 0, 2, 2}},
      {"111111111", 3, 3, {0, 1, 0, 1}}, {"000000000", 2, 1, {2, 0, 2, 1}},
      {"010010001", 4, 5, {0, 0, 0, 0}}, {"101111110", 2, 2, {1, 0, 1, 0}},
  };
  for (const Setting& s : settings) {
    for (long seed : {1L, 2L, 77L}) {
      SCOPED_TRACE(std::string(s.bits) + " seed " + std::to_string(seed));
      const RuleSettings rules = RuleSettings::fromBits(s.bits, s.coins, s.start);
      RecordingObserver fastRec;
      RecordingObserver stepRec;
      FastMatch fast(rules, s.modes, &fastRec);
      StepMatch step = startStepMatch(rules, s.modes);
      // Both sides must agree before any roll, or a later mismatch would say nothing about the
      // rolls.
      ASSERT_EQ(stateHash(fast.state(), false), stateHash(step));
      srand48(seed);
      // The cap only stops a match that never ends; reaching it fails the isOver check after the
      // loop.
      while (!fast.isOver() && fast.rolls() < 20000) {
        // One face is drawn and handed to both matches, so they can differ only in how they play
        // it.
        const int face = FastMatch::drawDie();
        ASSERT_TRUE(fast.playRoll(face));
        StepResult r = stepRoll(step, face, &stepRec);
        // playRoll finishes the whole roll by itself, while the step stops at a choice. The choice
        // must be played out here before the two hashes can be compared.
        if (r == StepResult::Choose) r = chooseLikeFastMatch(step, &stepRec);
        ASSERT_EQ(r, StepResult::Settled);
        ASSERT_EQ(stateHash(fast.state(), false), stateHash(step)) << "roll " << fast.rolls();
      }
      EXPECT_TRUE(fast.isOver());
      EXPECT_EQ(stepPhase(step), StepPhase::Over);
      // Equal hashes show equal states; the recorded lines also show that both matches reported
      // the same events to their observers.
      EXPECT_EQ(stepRec.lines, fastRec.lines);
      EXPECT_EQ(step.rolls, fast.rolls());
    }
  }
}

TEST(PendingStep, RefusesWhatMayNotHappenNowAndChangesNothing) {
  // Two human seats; seat 0 has coins on 10 and 20, so a 2 leaves it choosing.
  StepMatch m = startStepMatch(rulesWith({}, 2), {0, 0, 2, 2});
  m.state.coinPosition[0][0] = 10;
  m.state.coinPosition[0][1] = 20;
  const std::uint64_t before = stateHash(m);
  EXPECT_EQ(stepChoose(m, 0), StepResult::Refused) << "nothing to choose before a roll";
  EXPECT_EQ(stepRoll(m, 0), StepResult::Refused);
  EXPECT_EQ(stepRoll(m, 7), StepResult::Refused);
  EXPECT_EQ(stateHash(m), before);

  ASSERT_EQ(stepRoll(m, 2), StepResult::Choose);
  EXPECT_EQ(stepPhase(m), StepPhase::Choose);
  // Bit c stands for coin c. The roll of 2 can take coin 0 from 10 to 12 and coin 1 from 20 to 22,
  // so bits 0 and 1 are set.
  EXPECT_EQ(stepMovableMask(m), 0b11);
  const std::uint64_t choosing = stateHash(m);
  EXPECT_NE(choosing, before);
  EXPECT_EQ(stepRoll(m, 3), StepResult::Refused) << "a roll while the seat chooses";
  // Coins 2 and 3 are refused because this match has two coins per seat; the others are no coin
  // numbers of this match either.
  for (int coin : {-1, 2, 3, 4, 99}) EXPECT_EQ(stepChoose(m, coin), StepResult::Refused);
  EXPECT_EQ(stateHash(m), choosing);

  // Coin 1 goes from 20 to 22. The start value is 1, so a 2 earns no further roll and the turn
  // passes to seat 1.
  ASSERT_EQ(stepChoose(m, 1), StepResult::Settled);
  EXPECT_EQ(m.state.coinPosition[0][1], 22);
  EXPECT_EQ(m.state.curTurnPlayer, 1);
  EXPECT_EQ(stepPhase(m), StepPhase::Roll);

  // With one seat taken there is nobody to play against, so even a valid face is refused.
  StepMatch alone = startStepMatch(rulesWith({}), {0, 2, 2, 2});
  EXPECT_EQ(stepPhase(alone), StepPhase::Unplayable);
  EXPECT_EQ(stepRoll(alone, 6), StepResult::Refused);
}

TEST(PendingStep, AHumanChoiceThatRule4TurnsDownKeepsTheSeatChoosing) {
  // Rule 4 on, rule 3 off: coin 0 climbs its home column with start-value rolls (another roll
  // each time); the third choice of it is turned down, the same choice again moves it.
  StepMatch m = startStepMatch(rulesWith({{3, false}, {4, true}}, 2), {0, 1, 2, 2});
  m.state.coinPosition[0][0] = 100;
  m.state.coinPosition[0][1] = 20;
  // Coin 0 goes 100, 101, 102. Coin 1 on 20 can also move by 1, which is why each roll leaves a
  // choice instead of settling at once.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(stepRoll(m, 1), StepResult::Choose);
    ASSERT_EQ(stepChoose(m, 0), StepResult::Settled);
  }
  ASSERT_EQ(stepRoll(m, 1), StepResult::Choose);
  // The refusal shows as Choose, not Refused: the roll is still waiting and the coin stays on 102.
  // The repeat below takes it to 103.
  EXPECT_EQ(stepChoose(m, 0), StepResult::Choose);
  EXPECT_EQ(m.state.coinPosition[0][0], 102);
  EXPECT_EQ(stepChoose(m, 0), StepResult::Settled);
  EXPECT_EQ(m.state.coinPosition[0][0], 103);
}

TEST(StepApi, PlaysTheSameMatchAsTheStepAndRefusesBadHandlesAndSettings) {
  // Refused in turn: eight switches instead of nine, five coins, and no text at all.
  EXPECT_EQ(ludo_step_new("10110111", 2, 1, 0, 0, 2, 2), nullptr);
  EXPECT_EQ(ludo_step_new("101101110", 5, 1, 0, 0, 2, 2), nullptr);
  EXPECT_EQ(ludo_step_new(nullptr, 2, 1, 0, 0, 2, 2), nullptr);
  // The C interface answers in plain numbers. As used below, phase 0 waits for a roll and 2 is
  // over; a roll or choice gives 0 for refused, 1 for settled and 2 for a choice to make.
  EXPECT_EQ(ludo_step_phase(nullptr), 3);
  EXPECT_EQ(ludo_step_roll(nullptr, 3), 0);

  LudoStep* c = ludo_step_new("101101110", 2, 1, 0, 1, 2, 0);
  ASSERT_NE(c, nullptr);
  StepMatch cpp = startStepMatch(RuleSettings::fromBits("101101110", 2, 1), {0, 1, 2, 0});
  srand48(5);
  while (ludo_step_phase(c) == 0) {
    const int face = FastMatch::drawDie();
    ASSERT_EQ(ludo_step_turn(c), cpp.state.curTurnPlayer);
    int r = ludo_step_roll(c, face);
    StepResult rc = stepRoll(cpp, face);
    // The computer's pick is used for the human seats too. It is asked of the C match only and
    // given to both, so the two sides always choose the same coin.
    while (r == 2) {
      EXPECT_NE(ludo_step_movable(c), 0);
      const int coin = ludo_step_computer_choice(c);
      r = ludo_step_choose(c, coin);
      rc = stepChoose(cpp, coin);
    }
    ASSERT_EQ(r, 1);
    ASSERT_EQ(rc, StepResult::Settled);
    const std::uint64_t h = stateHash(cpp);
    // The 64-bit hash crosses the C interface as two 32-bit halves, high and low, and each is
    // checked against its part of the C++ hash.
    ASSERT_EQ(ludo_step_hash_hi(c), static_cast<unsigned>(h >> 32));
    ASSERT_EQ(ludo_step_hash_lo(c), static_cast<unsigned>(h & 0xffffffffu));
  }
  EXPECT_EQ(ludo_step_phase(c), 2);
  EXPECT_EQ(ludo_step_rolls(c), cpp.rolls);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ludo_step_place(c, k), cpp.state.winnerKingNo[k]);
  EXPECT_EQ(ludo_step_place(c, 3), -1);
  // Coin 2 does not exist in a two-coin match. The answer is -2 because -1 is already the position
  // of a coin in the yard.
  EXPECT_EQ(ludo_step_coin(c, 0, 2), -2);
  ludo_step_free(c);
}

}  // namespace
}  // namespace ludo
