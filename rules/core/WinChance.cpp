// WinChance: the features of a position, the fitted weights and the share of each seat.
// Depends on WinChance.h, Walkers.h, RollResolution.h (bringsCoinOut) and the fitted tables.
#include "rules/core/WinChance.h"

#include <cmath>
#include <cstdint>

#include "rules/core/RollResolution.h"
#include "rules/core/Walkers.h"
#include "rules/core/WinWeightTables.h"

namespace ludo {

namespace {

// The rolls 1..6 that bring a coin out of the yard (bit d - 1 for roll d).
unsigned rollsBringingOut(const RuleSettings& rules) {
  unsigned mask = 0;
  for (int d = 1; d <= 6; ++d) {
    if (bringsCoinOut(rules, d)) mask |= 1u << (d - 1);
  }
  return mask;
}

// n / 6, n / 36 and n / 58, looked up rather than divided (the same numbers).
template <int N, int D>
struct Fractions {
  double of[N] = {};
  constexpr Fractions() {
    for (int n = 0; n < N; ++n) of[n] = static_cast<double>(n) / D;
  }
};
constexpr Fractions<7, 6> kSixths;
constexpr Fractions<3 * 7 + 1, 36> kThirtySixths;  // up to three seats' 6 two-roll hits and a yard
constexpr Fractions<59, 58> kOfGround;

// Ground covered by a coin of `seat` at `position`, as coinProgress counts it.
int groundOf(int seat, int position) {
  if (position == kHomePosition) return 58;
  if (position >= kHomeColumnFirst) return 53 + position - kHomeColumnFirst;
  if (position == kTurningPosition) return 53;
  return position - startPosition(seat) + 1;
}

// Where a coin's ground covered falls between the knots: the upper knot and its share.
struct Knot {
  int upper;
  double share;
};

struct KnotTable {
  Knot at[59];
  constexpr KnotTable() : at() {
    for (int ground = 0; ground <= 58; ++ground) {
      int k = 1;
      while (k < kKnots - 1 && ground > kKnotGround[k]) ++k;
      double share =
          static_cast<double>(ground - kKnotGround[k - 1]) / (kKnotGround[k] - kKnotGround[k - 1]);
      if (share < 0) share = 0;
      if (share > 1) share = 1;
      at[ground] = Knot{k, share};
    }
  }
  constexpr const Knot& operator[](int ground) const { return at[ground]; }
};
constexpr KnotTable kGroundKnots;

// Which seats count and how many turns away each one's roll is.
void orderSeats(const MatchState& st, bool counts[kSeats], int turnsAway[kSeats]) {
  const int roller = st.curTurnPlayer < 0 ? 0 : st.curTurnPlayer;
  int away = 0;
  for (int k = 0; k < kSeats; ++k) {
    const int q = (roller + k) % kSeats;
    counts[q] = st.isPlaying(q) && !st.isPlayerWin[q];
    turnsAway[q] = counts[q] ? away++ : 0;
  }
}

// Walks the position once and hands every feature's share to `add(seat, feature, amount)`:
// the feature table keeps them, the chances weigh them at once.
template <typename Add>
void gatherFeatures(const MatchState& st, const RuleSettings& rules, const bool counts[kSeats],
                    const int turnsAway[kSeats], Add&& add) {
  const bool stars = rules.isGameRule(2);
  const bool sixAgain = rules.isGameRule(0);
  const bool rule8 = rules.isGameRule(8);
  const unsigned outMask = rollsBringingOut(rules);
  Walkers walkers[kSeats];
  unsigned nearMask[kSeats];  // rolls 1..6 the seat would walk a track coin with
  for (int q = 0; q < kSeats; ++q) {
    if (!counts[q]) continue;
    gatherWalkers(st, rules.coinCount, rule8 && !st.hasKilled[q], q, walkers[q]);
    // A seat with a coin in its yard brings it out on a roll that allows it, rather than
    // walking a track coin.
    nearMask[q] = walkers[q].inYard ? 0x3fu & ~outMask : 0x3fu;
  }
  for (int s = 0; s < kSeats; ++s) {
    if (!counts[s]) continue;
    const bool heldBack = rule8 && !st.hasKilled[s];
    const int knots = heldBack ? kHeldKnots : 1;
    for (int c = 0; c < rules.coinCount; ++c) {
      const int pos = st.coinPosition[s][c];
      if (pos == kYardPosition) {
        add(s, 0, 1.0);
        continue;
      }
      // The ground covered spread over the two nearest knots, so each seat's value of its
      // coins is a curve through the knots' weights.
      const int ground = groundOf(s, pos);
      const Knot& knot = kGroundKnots[ground];
      const int k = knot.upper;
      const double share = knot.share;
      add(s, knots + k - 1, 1 - share);
      add(s, knots + k, share);
      if (isInHomePath(pos) || isSafePosition(pos, stars)) continue;
      const double g = kOfGround.of[ground];
      const int cell = cellOf(pos);
      double missBefore = 1;
      double missAfter = 1;
      int far = 0;
      for (int q = 0; q < kSeats; ++q) {
        if (q == s || !counts[q]) continue;
        const Walkers& w = walkers[q];
        const unsigned bits = reachBits(w, cell);
        if (bits == 0) {  // nothing of this seat's to add but a yard coin's two-roll threat
          far += yardReaches(w, q, cell) ? 1 : 0;
          continue;
        }
        const int near = nearCount(bits & nearMask[q]);
        const int farBits = farCount(bits);
        const double hit = kSixths.of[near];
        add(q, kKnots + 7, hit);  // the other seat's chance of capturing this coin
        if (rule8 && !st.hasKilled[q]) add(q, kHeldAttack, hit);
        double p = hit;
        if (sixAgain) p += kThirtySixths.of[farBits];
        if (turnsAway[q] < turnsAway[s]) {
          missBefore *= 1 - p;
        } else {
          missAfter *= 1 - p;
        }
        far += farBits + (yardReaches(w, q, cell) ? 1 : 0);
      }
      const double before = 1 - missBefore;
      const double after = 1 - missAfter;
      const double reach2 = kThirtySixths.of[far];
      add(s, kKnots + 1, before);
      add(s, kKnots + 2, before * g);
      add(s, kKnots + 3, after);
      add(s, kKnots + 4, after * g);
      add(s, kKnots + 5, reach2);
      add(s, kKnots + 6, reach2 * g);
    }
    if (rule8 && st.hasKilled[s]) add(s, kKnots + 8, 1.0);
  }
}

// exp(score - top) of each counted seat (0 for the others) and their sum, top being the
// highest counted score.
double expScores(const double score[kSeats], const bool counts[kSeats], double out[kSeats]) {
  double top = -1e300;
  for (int s = 0; s < kSeats; ++s) {
    if (counts[s] && score[s] > top) top = score[s];
  }
  double sum = 0;
  for (int s = 0; s < kSeats; ++s) {
    // exp(0) is 1: the top seat's needs no call
    out[s] = !counts[s] ? 0 : score[s] == top ? 1 : std::exp(score[s] - top);
    sum += out[s];
  }
  return sum;
}

// Each counted seat's share of exp(score).
void shares(const double score[kSeats], const bool counts[kSeats], double out[kSeats]) {
  const double sum = expScores(score, counts, out);
  if (sum <= 0) return;
  for (int s = 0; s < kSeats; ++s) out[s] /= sum;
}

}  // namespace

WinFeatures winFeatures(const MatchState& st, const RuleSettings& rules) {
  WinFeatures wf;
  orderSeats(st, wf.counts, wf.turnsAway);
  gatherFeatures(st, rules, wf.counts, wf.turnsAway,
                 [&wf](int seat, int j, double v) { wf.f[seat][j] += v; });
  return wf;
}

const WinWeights& winWeights(const RuleSettings& rules) {
  return rules.isGameRule(8) ? kWinWeightsHeldBack : kWinWeightsOpen;
}

void winChances(const WinFeatures& features, const WinWeights& weights, double out[kSeats]) {
  double score[kSeats] = {};
  for (int s = 0; s < kSeats; ++s) {
    if (!features.counts[s]) continue;
    const int t = features.turnsAway[s];
    score[s] = weights.bias[t];
    for (int j = 0; j < kWinFeatures; ++j) score[s] += weights.w[t][j] * features.f[s][j];
  }
  shares(score, features.counts, out);
}

double winChance(const MatchState& st, const RuleSettings& rules, int seat) {
  if (seat < 0 || seat >= kSeats) return 0;
  bool counts[kSeats];
  int turnsAway[kSeats];
  orderSeats(st, counts, turnsAway);
  const WinWeights& weights = winWeights(rules);
  double score[kSeats];
  for (int s = 0; s < kSeats; ++s) score[s] = weights.bias[turnsAway[s]];
  gatherFeatures(st, rules, counts, turnsAway,
                 [&](int q, int j, double v) { score[q] += weights.w[turnsAway[q]][j] * v; });
  double e[kSeats];
  const double sum = expScores(score, counts, e);
  return sum > 0 ? e[seat] / sum : e[seat];
}

}  // namespace ludo
