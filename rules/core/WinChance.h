// WinChance: how likely each seat is to finish next, estimated from the position.
//
// A small model fitted to played matches, used by the Hard player to value the positions its
// search reaches (in matches without rule 8; see HardPlayer.h). Each seat still playing gets a
// score, a weighted sum of a few numbers about its coins (the features below); the chance that a
// seat is the next to finish is its share of exp(score) over the seats still playing. The weights
// depend on how many turns away the seat's roll is (0: it rolls now, 1: next, ...), so the table
// has one row per distance.
//
// The features of a seat, each summed over its coins:
//   coins in the yard; the coins out of it spread over the knots of ground covered (below);
//   for a coin on an unsafe track cell, the chance that a seat rolling before
//   this one's next roll lands on it (a roll of 1..6, or a 6 and then 1..6), alone and times the
//   coin's progress, the same for the seats rolling after it, and the coin's two-roll danger
//   (coins 7..12 behind, or a yard coin whose start cell is 1..6 behind), alone and times its
//   progress; then the chance of this seat's next roll capturing (per opponent coin in reach),
//   and with rule 8 whether the seat has captured. With rule 8, the coins of a seat that has not
//   captured yet (so none of them may go home) have knots of their own, and its chance of
//   capturing is counted a second time.
//
// The weights were fitted by tools/winfit (see its banner): matches of four Normal players,
// positions sampled before rolls, a multinomial logistic fit to which seat finished first.
//
// Depends on MatchState, RuleSettings. Usage: `double p = winChance(st, rules, seat);`
#pragma once

#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

// Ground covered (1 just out of the yard, 52 the last track cell, 53..57 the home column, 58
// home) at which a coin's value is a weight of its own; between two knots it is a mix of both.
constexpr int kKnots = 8;
constexpr int kKnotGround[kKnots] = {1, 14, 27, 40, 52, 53, 57, 58};
// With rule 8, a seat that has not captured yet counts its coins' ground on knots of their own.
constexpr int kHeldKnots = kKnots + 9;
constexpr int kHeldAttack = kHeldKnots + kKnots;  // its chance of capturing, counted again
constexpr int kWinFeatures = kHeldAttack + 1;

// Feature numbers of every seat, filled for the playing, unfinished ones.
struct WinFeatures {
  double f[kSeats][kWinFeatures] = {};
  bool counts[kSeats] = {};    // the seat is playing and has not finished
  int turnsAway[kSeats] = {};  // 0 for the seat to roll, then 1, 2, 3 round the board
};

// One weight row per distance to the roll, and a bias per distance (distance 0's is 0).
struct WinWeights {
  double w[kSeats][kWinFeatures];
  double bias[kSeats];
};

[[nodiscard]] WinFeatures winFeatures(const MatchState& st, const RuleSettings& rules);

// The weights the game uses for these rules.
[[nodiscard]] const WinWeights& winWeights(const RuleSettings& rules);

// Each counted seat's chance of finishing next (0 for the others); sums to 1 when any counts.
void winChances(const WinFeatures& features, const WinWeights& weights, double out[kSeats]);

// The chance that `seat` finishes next.
[[nodiscard]] double winChance(const MatchState& st, const RuleSettings& rules, int seat);

}  // namespace ludo
