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

// n / 36 and n / 58, looked up rather than divided (the same numbers).
template <int N, int D>
struct Fractions {
  double of[N] = {};
  constexpr Fractions() {
    for (int n = 0; n < N; ++n) of[n] = static_cast<double>(n) / D;
  }
};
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

// Walks the position once and hands every feature's share to the sink: `sink.own(feature,
// amount)` for the seat whose coins are being looked at (between `sink.begin(seat)` and
// `sink.end(seat)`), `sink.other(seat, feature, amount)` for another seat. The feature table
// keeps them, the chances weigh them at once. Each seat's shares arrive in the same order
// either way, so its sum is the same number however the sink keeps it.
template <typename Sink>
[[gnu::always_inline]] inline void gatherFeatures(const MatchState& st, const RuleSettings& rules,
                                                  const bool counts[kSeats],
                                                  const int turnsAway[kSeats], Sink& sink) {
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
    sink.begin(s);
    for (int c = 0; c < rules.coinCount; ++c) {
      const int pos = st.coinPosition[s][c];
      if (pos == kYardPosition) {
        sink.own(0, 1.0);
        continue;
      }
      // The ground covered spread over the two nearest knots, so each seat's value of its
      // coins is a curve through the knots' weights.
      const int ground = groundOf(s, pos);
      const Knot& knot = kGroundKnots[ground];
      const int k = knot.upper;
      const double share = knot.share;
      sink.own(knots + k - 1, 1 - share);
      sink.own(knots + k, share);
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
        const double hit = kSixths[near];
        sink.other(q, kKnots + 7, hit);  // the other seat's chance of capturing this coin
        if (rule8 && !st.hasKilled[q]) sink.other(q, kHeldAttack, hit);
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
      sink.own(kKnots + 1, before);
      sink.own(kKnots + 2, before * g);
      sink.own(kKnots + 3, after);
      sink.own(kKnots + 4, after * g);
      sink.own(kKnots + 5, reach2);
      sink.own(kKnots + 6, reach2 * g);
    }
    if (rule8 && st.hasKilled[s]) sink.own(kKnots + 8, 1.0);
    sink.end(s);
  }
}

// Keeps every feature of every seat.
struct FeatureSink {
  WinFeatures& wf;
  int seat = 0;
  void begin(int s) { seat = s; }
  void own(int j, double v) { wf.f[seat][j] += v; }
  void other(int q, int j, double v) { wf.f[q][j] += v; }
  void end(int /*s*/) {}
};

// Weighs every feature into its seat's score at once; the looked-at seat's score is summed in
// a local.
struct ScoreSink {
  const WinWeights& weights;
  const int* turnsAway;
  double* score;
  const double* row = nullptr;
  double sum = 0;
  void begin(int s) {
    row = weights.w[turnsAway[s]];
    sum = score[s];
  }
  void own(int j, double v) { sum += row[j] * v; }
  void other(int q, int j, double v) { score[q] += weights.w[turnsAway[q]][j] * v; }
  void end(int s) { score[s] = sum; }
};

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
  FeatureSink sink{wf};
  gatherFeatures(st, rules, wf.counts, wf.turnsAway, sink);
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
  ScoreSink sink{weights, turnsAway, score};
  gatherFeatures(st, rules, counts, turnsAway, sink);
  double e[kSeats];
  const double sum = expScores(score, counts, e);
  return sum > 0 ? e[seat] / sum : e[seat];
}

}  // namespace ludo
