/* StepApi: a small C interface over the pending-choice step and the state hash.
 *
 * For callers that cannot take C++ types: the online room in Node loads the rule core compiled
 * to WebAssembly with exactly these functions, and native callers may use them too. A match is
 * an opaque handle made by ludo_step_new and freed by ludo_step_free; every other function takes
 * a handle that ludo_step_new returned (null is answered with the "nothing" value). Codes:
 *   phase   0 roll, 1 choose, 2 over, 3 unplayable
 *   result  0 refused (nothing changed), 1 settled (the die has passed), 2 the seat chooses
 *   modes   0 human, 1 computer, 2 empty
 *
 * Depends on PendingStep, StateHash. Usage:
 *   LudoStep* m = ludo_step_new("101101110", 2, 1, 0, 0, 2, 2);
 *   if (ludo_step_roll(m, 6) == 2) ludo_step_choose(m, ludo_step_computer_choice(m));
 */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct LudoStep LudoStep;

/* Nine '0'/'1' rule switches, coins 2..4, start value 1..6, four seat modes; null when the
 * settings are not valid (the match may still be unplayable: see ludo_step_phase). */
LudoStep* ludo_step_new(const char* rule_bits, int coins, int start_value, int mode0, int mode1,
                        int mode2, int mode3);
void ludo_step_free(LudoStep* m);

int ludo_step_phase(const LudoStep* m);
int ludo_step_turn(const LudoStep* m); /* the seat to roll or choose, -1 when none */
int ludo_step_die(const LudoStep* m);  /* the latest face */
long ludo_step_rolls(const LudoStep* m);
int ludo_step_roll(LudoStep* m, int value);
int ludo_step_choose(LudoStep* m, int coin);
int ludo_step_computer_choice(const LudoStep* m);          /* -1 outside phase choose */
int ludo_step_movable(const LudoStep* m);                  /* bit c: coin c may be chosen */
int ludo_step_coin(const LudoStep* m, int seat, int coin); /* position, -2 out of range */
int ludo_step_place(const LudoStep* m, int place);         /* seat in place 0.., -1 if not yet */
/* The state hash in two 32-bit halves (a JavaScript caller reads them with >>> 0). */
unsigned ludo_step_hash_hi(const LudoStep* m);
unsigned ludo_step_hash_lo(const LudoStep* m);

#ifdef __cplusplus
}
#endif
