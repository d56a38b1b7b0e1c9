// Arena: level against level in the rule core, with win rates and choice times (see Arena.h).
#include "host/sim/Arena.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

#include "rules/core/ComputerLevel.h"
#include "rules/core/FastMatch.h"

namespace ludo {
namespace sim {

namespace {

constexpr double kStepNs = 10;
constexpr std::size_t kBuckets = 1000000;  // up to 10 ms; longer ones count in the last bucket

struct Tally {
  long matches = 0;
  long wins = 0;
};

void printTally(std::FILE* out, const char* what, const Tally& t) {
  double low = 0;
  double high = 0;
  wilsonInterval(t.wins, t.matches, &low, &high);
  const double rate = t.matches > 0 ? 100.0 * t.wins / t.matches : 0;
  std::fprintf(out, "%s: %ld matches, %ld wins, %.2f %% (95 %% interval %.2f to %.2f)\n", what,
               t.matches, t.wins, rate, 100 * low, 100 * high);
}

// The time below which `share` of the choices took, in microseconds.
double quantileUs(const std::vector<std::uint64_t>& histogram, std::uint64_t total, double share) {
  if (total == 0) return 0;
  const auto rank = static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(total)));
  std::uint64_t seen = 0;
  for (std::size_t i = 0; i < histogram.size(); ++i) {
    seen += histogram[i];
    if (seen >= rank && seen > 0) return (static_cast<double>(i) + 0.5) * kStepNs / 1000.0;
  }
  return static_cast<double>(histogram.size()) * kStepNs / 1000.0;
}

// The processor time this thread has used, in nanoseconds: unlike the wall clock it does not
// run on while the shared machine lets another process have the core.
double threadNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

void count(std::vector<std::uint64_t>& histogram, double ns) {
  std::size_t bucket = static_cast<std::size_t>(ns / kStepNs);
  if (bucket >= kBuckets) bucket = kBuckets - 1;
  ++histogram[bucket];
}

}  // namespace

void wilsonInterval(long wins, long n, double* low, double* high) {
  if (n <= 0) {
    *low = 0;
    *high = 1;
    return;
  }
  const double z = 1.959963985;
  const double p = static_cast<double>(wins) / static_cast<double>(n);
  const double nn = static_cast<double>(n);
  const double denom = 1 + z * z / nn;
  const double centre = (p + z * z / (2 * nn)) / denom;
  const double half = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / denom;
  *low = centre - half;
  *high = centre + half;
}

int runArena(const SimOptions& options, std::FILE* out) {
  RuleSettings rules;
  for (int i = 0; i < kRuleCount; ++i) rules.gameRule[i] = options.rules[i];
  rules.coinCount = options.coins;
  rules.startValue = options.startValue;
  std::array<int, kSeats> modes{};
  std::vector<int> seats;
  for (int s = 0; s < kSeats; ++s) {
    modes[s] = options.seatModes[s];
    if (modes[s] == kSeatCpu) seats.push_back(s);
  }
  const auto tested = static_cast<CpuLevel>(options.arenaLevel);
  const auto against = static_cast<CpuLevel>(options.againstLevel);

  std::vector<std::uint64_t> histogram(kBuckets, 0);
  std::vector<std::uint64_t> cpuHistogram(kBuckets, 0);
  std::uint64_t choices = 0;
  Tally perSeat[kSeats];
  Tally overall;
  int status = 0;
  long rolls = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (int m = 0; m < options.matches; ++m) {
    const int seat = seats[static_cast<std::size_t>(m) % seats.size()];
    FastMatch game(rules, modes);
    game.setChooser([&](const MatchState& st, const RuleSettings& r) {
      if (st.curTurnPlayer != seat) return chooseCoin(against, st, r);
      const double cpu0 = threadNs();
      const auto t0 = std::chrono::steady_clock::now();
      const int c = chooseCoin(tested, st, r);
      const auto ns =
          std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
      count(cpuHistogram, threadNs() - cpu0);
      count(histogram, ns);
      ++choices;
      return c;
    });
    const FastMatchResult r = game.play();
    rolls += r.rolls;
    if (r.stuck) status = 1;
    const bool won = r.order.count > 0 && r.order.seat[0] == seat;
    ++perSeat[seat].matches;
    ++overall.matches;
    if (won) {
      ++perSeat[seat].wins;
      ++overall.wins;
    }
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  std::fprintf(out, "arena: %s against %s, rules ", cpuLevelName(tested), cpuLevelName(against));
  for (bool on : options.rules) std::fputc(on ? '1' : '0', out);
  std::fprintf(out, ", %d coins, start value %d, %d matches\n", options.coins, options.startValue,
               options.matches);
  for (int s : seats) {
    char what[32];
    std::snprintf(what, sizeof what, "seat %d", s);
    printTally(out, what, perSeat[s]);
  }
  printTally(out, "overall", overall);
  std::fprintf(out, "choices of %s: %llu, median %.2f us, p99 %.2f us\n", cpuLevelName(tested),
               static_cast<unsigned long long>(choices), quantileUs(histogram, choices, 0.5),
               quantileUs(histogram, choices, 0.99));
  std::fprintf(out, "processor time of those choices: median %.2f us, p99 %.2f us\n",
               quantileUs(cpuHistogram, choices, 0.5), quantileUs(cpuHistogram, choices, 0.99));
  std::fprintf(out, "%ld rolls in %.1f s\n", rolls, wall);
  return status;
}

}  // namespace sim
}  // namespace ludo
