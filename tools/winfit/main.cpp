// ludo-winfit: plays matches, samples positions and fits the WinChance weights to who won.
//
// Every match is played by the rule core (FastMatch) with four computer seats: one at `--level`
// (Normal unless told; the seat goes round match by match), the others Normal. Before every
// `--every`-th roll (from a random offset) the features of the position are kept, and at the end of
// the match each kept position is labelled with the seat that finished first. The weights then
// maximise the likelihood of those labels under the model of WinChance.h (each seat's share of
// exp(score)), by full-batch Adam steps with a small L2 pull towards 0; a tenth of the matches is
// held out and its log-loss printed beside the training one. `--jobs N` shares each step's sums
// out among N threads, in blocks of a fixed size added up in a fixed order, so the tables are the
// same for any N. The result is printed as a C++ table for rules/core/WinWeightTables.h.
//
// Depends on libludo (FastMatch, ComputerLevel, WinChance).
// Usage: `ludo-winfit --rules 101101110 --matches 40000 --seed 1 --jobs 8 --name kWinWeightsOpen`
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "rules/core/ComputerLevel.h"
#include "rules/core/FastMatch.h"
#include "rules/core/WinChance.h"

namespace {

using ludo::kSeats;
using ludo::kWinFeatures;

struct Sample {
  float f[kSeats][kWinFeatures];
  short turnsAway[kSeats];  // -1 for a seat that does not count
  short winner;
};

struct Options {
  std::string rules = "101101110";
  long matches = 40000;
  long seed = 1;
  int every = 8;
  int jobs = 1;  // threads the fit runs on; the tables do not depend on it
  int iterations = 600;
  double rate = 0.05;
  double l2 = 1e-4;
  std::string name = "kWinWeights";
  ludo::CpuLevel level = ludo::CpuLevel::Normal;  // one seat per match, rotating; others Normal
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    if (a == "--rules") {
      o.rules = v;
    } else if (a == "--matches") {
      o.matches = std::atol(v);
    } else if (a == "--seed") {
      o.seed = std::atol(v);
    } else if (a == "--every") {
      o.every = std::atoi(v);
    } else if (a == "--jobs") {
      o.jobs = std::atoi(v);
    } else if (a == "--iterations") {
      o.iterations = std::atoi(v);
    } else if (a == "--rate") {
      o.rate = std::atof(v);
    } else if (a == "--l2") {
      o.l2 = std::atof(v);
    } else if (a == "--name") {
      o.name = v;
    } else if (a == "--level") {
      if (!ludo::parseCpuLevel(v, o.level)) return false;
    } else {
      return false;
    }
  }
  return o.matches > 0 && o.every > 0 && o.iterations > 0 && o.jobs >= 1 && o.jobs <= 256;
}

void play(const Options& o, const ludo::RuleSettings& rules, std::vector<Sample>& out,
          std::vector<long>& matchOf) {
  srand48(o.seed);
  for (long m = 0; m < o.matches; ++m) {
    const int tested = static_cast<int>(m % kSeats);
    ludo::FastMatch game(rules, {1, 1, 1, 1});
    std::array<ludo::CpuLevel, kSeats> levels{ludo::CpuLevel::Normal, ludo::CpuLevel::Normal,
                                              ludo::CpuLevel::Normal, ludo::CpuLevel::Normal};
    levels[static_cast<std::size_t>(tested)] = o.level;
    game.setLevels(levels);
    const std::size_t first = out.size();
    long roll = lrand48() % o.every;
    while (!game.isOver() && game.rolls() < ludo::FastMatch::kDefaultRollCap) {
      if (roll++ % o.every == 0) {
        const ludo::WinFeatures wf = ludo::winFeatures(game.state(), rules);
        Sample s{};
        for (int q = 0; q < kSeats; ++q) {
          s.turnsAway[q] = static_cast<short>(wf.counts[q] ? wf.turnsAway[q] : -1);
          for (int j = 0; j < kWinFeatures; ++j) s.f[q][j] = static_cast<float>(wf.f[q][j]);
        }
        out.push_back(s);
        matchOf.push_back(m);
      }
      if (!game.playRoll(ludo::FastMatch::drawDie())) break;
    }
    const int winner = game.state().winnerKingNo[0];
    for (std::size_t i = first; i < out.size(); ++i) out[i].winner = static_cast<short>(winner);
  }
}

// Runs `job(j)` for j = 0 .. jobs - 1, each on a thread of its own (the first on this one).
template <typename Job>
void onThreads(int jobs, Job&& job) {
  std::vector<std::thread> threads;
  for (int j = 1; j < jobs; ++j) threads.emplace_back(job, j);
  job(0);
  for (std::thread& t : threads) t.join();
}

constexpr int kParams = kSeats * kWinFeatures + kSeats;

// The summed log-loss of `samples` in [begin, end), its count, and the summed gradient when
// `grad` is given.
double lossPart(const std::vector<Sample>& samples, std::size_t begin, std::size_t end,
                const double* p, double* grad, long* count) {
  if (grad) std::memset(grad, 0, sizeof(double) * kParams);
  double total = 0;
  long n = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const Sample& s = samples[i];
    if (s.winner < 0 || s.turnsAway[s.winner] < 0) continue;
    double score[kSeats];
    double top = -1e300;
    for (int q = 0; q < kSeats; ++q) {
      if (s.turnsAway[q] < 0) continue;
      const int t = s.turnsAway[q];
      double v = p[kSeats * kWinFeatures + t];
      for (int j = 0; j < kWinFeatures; ++j) v += p[t * kWinFeatures + j] * s.f[q][j];
      score[q] = v;
      if (v > top) top = v;
    }
    double sum = 0;
    for (int q = 0; q < kSeats; ++q) {
      if (s.turnsAway[q] >= 0) sum += std::exp(score[q] - top);
    }
    total += -(score[s.winner] - top - std::log(sum));
    ++n;
    if (!grad) continue;
    for (int q = 0; q < kSeats; ++q) {
      if (s.turnsAway[q] < 0) continue;
      const int t = s.turnsAway[q];
      const double e = std::exp(score[q] - top) / sum - (q == s.winner ? 1.0 : 0.0);
      grad[kSeats * kWinFeatures + t] += e;
      for (int j = 0; j < kWinFeatures; ++j) grad[t * kWinFeatures + j] += e * s.f[q][j];
    }
  }
  *count = n;
  return total;
}

// The mean log-loss of `samples` in [begin, end), and its gradient when `grad` is given. The
// range is cut in blocks of a fixed size, shared out among the threads and summed in block
// order, so the result is the same for any number of threads.
double loss(const std::vector<Sample>& samples, std::size_t begin, std::size_t end, const double* p,
            double* grad, int jobs) {
  constexpr std::size_t kBlock = 1 << 16;
  const std::size_t blocks = (end - begin + kBlock - 1) / kBlock;
  std::vector<std::array<double, kParams>> grads(grad ? blocks : 0);
  std::vector<double> totals(blocks, 0);
  std::vector<long> counts(blocks, 0);
  onThreads(jobs, [&](int j) {
    for (std::size_t k = static_cast<std::size_t>(j); k < blocks;
         k += static_cast<std::size_t>(jobs)) {
      const std::size_t from = begin + k * kBlock;
      const std::size_t to = from + kBlock < end ? from + kBlock : end;
      totals[k] = lossPart(samples, from, to, p, grad ? grads[k].data() : nullptr, &counts[k]);
    }
  });
  double total = 0;
  long count = 0;
  if (grad) std::memset(grad, 0, sizeof(double) * kParams);
  for (std::size_t k = 0; k < blocks; ++k) {
    total += totals[k];
    count += counts[k];
    if (grad) {
      for (int i = 0; i < kParams; ++i) grad[i] += grads[k][static_cast<std::size_t>(i)];
    }
  }
  if (count == 0) return 0;
  if (grad) {
    for (int k = 0; k < kParams; ++k) grad[k] /= static_cast<double>(count);
  }
  return total / static_cast<double>(count);
}

// One table of weights as WinWeightTables.h holds it.
void printTable(const std::string& name, const double* p) {
  std::printf("constexpr WinWeights %s = {\n    {\n", name.c_str());
  for (int t = 0; t < kSeats; ++t) {
    std::printf("        {");
    for (int j = 0; j < kWinFeatures; ++j) {
      std::printf("%s%.5f", j ? ", " : "", p[t * kWinFeatures + j]);
    }
    std::printf("},\n");
  }
  std::printf("    },\n    {");
  for (int t = 0; t < kSeats; ++t)
    std::printf("%s%.5f", t ? ", " : "", p[kSeats * kWinFeatures + t]);
  std::printf("},\n};\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: ludo-winfit [--rules BITS] [--matches N] [--seed S] [--every K] "
                 "[--level LEVEL] [--jobs N] [--iterations I] [--rate R] [--l2 L] [--name NAME]\n");
    return 2;
  }
  ludo::RuleSettings rules;
  if (!ludo::RuleSettings::parse(o.rules.c_str(), 4, 1, rules)) {
    std::fprintf(stderr, "ludo-winfit: bad --rules\n");
    return 2;
  }
  std::vector<Sample> samples;
  std::vector<long> matchOf;
  play(o, rules, samples, matchOf);
  // The last tenth of the matches is held out.
  const long heldFrom = o.matches - o.matches / 10;
  std::size_t split = samples.size();
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (matchOf[i] >= heldFrom) {
      split = i;
      break;
    }
  }
  double p[kParams] = {};
  double m[kParams] = {};
  double v[kParams] = {};
  double g[kParams];
  const double b1 = 0.9;
  const double b2 = 0.999;
  double trainLoss = 0;
  for (int it = 1; it <= o.iterations; ++it) {
    trainLoss = loss(samples, 0, split, p, g, o.jobs);
    for (int k = 0; k < kParams; ++k) {
      const bool fixed = k == kSeats * kWinFeatures;  // distance 0's bias stays 0
      if (fixed) continue;
      g[k] += o.l2 * p[k];
      m[k] = b1 * m[k] + (1 - b1) * g[k];
      v[k] = b2 * v[k] + (1 - b2) * g[k] * g[k];
      const double mh = m[k] / (1 - std::pow(b1, it));
      const double vh = v[k] / (1 - std::pow(b2, it));
      p[k] -= o.rate * mh / (std::sqrt(vh) + 1e-8);
    }
    if (it % 100 == 0) std::fprintf(stderr, "iteration %d: log-loss %.5f\n", it, trainLoss);
  }
  const double heldLoss = loss(samples, split, samples.size(), p, nullptr, o.jobs);
  std::printf(
      "// %zu positions of %ld matches (rules %s, seed %ld, every %d-th roll, %s in one "
      "seat);\n// log-loss %.5f on the fitted nine tenths, %.5f on the held-out tenth "
      "(%.5f for an even share).\n",
      split, o.matches, o.rules.c_str(), o.seed, o.every, ludo::cpuLevelName(o.level), trainLoss,
      heldLoss, std::log(4.0));
  printTable(o.name, p);
  return 0;
}
