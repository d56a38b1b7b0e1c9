// Arena: level against level in the rule core, with win rates and choice times (see Arena.h).
#include "host/sim/Arena.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

#include "rules/core/ComputerLevel.h"
#include "rules/core/FastMatch.h"
#include "rules/core/MatchDie.h"

namespace ludo {
namespace sim {

namespace {

// count() divides by this step and quantileUs() multiplies by it, so both must use the same value.
constexpr double kStepNs = 10;
constexpr std::size_t kBuckets = 1000000;  // up to 10 ms; longer ones count in the last bucket

struct Tally {
  long matches = 0;
  long wins = 0;
};

void printTally(std::FILE* out, const char* what, const Tally& t) {
  double low = 0;
  double high = 0;
  // With no matches the interval is the full 0 to 100 % and the rate prints as 0.
  wilsonInterval(t.wins, t.matches, &low, &high);
  const double rate = t.matches > 0 ? 100.0 * t.wins / t.matches : 0;
  std::fprintf(out, "%s: %ld matches, %ld wins, %.2f %% (95 %% interval %.2f to %.2f)\n", what,
               t.matches, t.wins, rate, 100 * low, 100 * high);
}

// The time below which `share` of the choices took, in microseconds.
double quantileUs(const std::vector<std::uint64_t>& histogram, std::uint64_t total, double share) {
  if (total == 0) return 0;
  // Rounded up to a whole position: a share of 0.99 of 250 choices is 247.5, so the 248th shortest
  // is sought.
  const auto rank = static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(total)));
  std::uint64_t seen = 0;
  for (std::size_t i = 0; i < histogram.size(); ++i) {
    seen += histogram[i];
    // Answers with the middle of the bucket: bucket 123 holds 1230 to 1240 ns and gives 1.235 us.
    // The test on seen keeps a rank of 0 from stopping at an empty bucket.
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
  // Truncates, so 1237 ns goes to bucket 123. The time must not be negative, as the index is
  // unsigned.
  std::size_t bucket = static_cast<std::size_t>(ns / kStepNs);
  if (bucket >= kBuckets) bucket = kBuckets - 1;
  ++histogram[bucket];
}

}  // namespace

void wilsonInterval(long wins, long n, double* low, double* high) {
  // No matches tell nothing about the rate, so the interval is the whole range; this also avoids
  // dividing by zero.
  if (n <= 0) {
    *low = 0;
    *high = 1;
    return;
  }
  const double z = 1.959963985;
  const double p = static_cast<double>(wins) / static_cast<double>(n);
  const double nn = static_cast<double>(n);
  const double denom = 1 + z * z / nn;
  // The centre is drawn from p towards one half, more strongly for small n. With 50 wins in 100 it
  // stays 0.5 and half is about 0.096, giving 0.404 to 0.596.
  const double centre = (p + z * z / (2 * nn)) / denom;
  const double half = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / denom;
  *low = centre - half;
  *high = centre + half;
}

namespace {

// What one thread counted.
struct ArenaPart {
  // A million 8-byte counters for each histogram, so every thread adds about 16 MB.
  std::vector<std::uint64_t> histogram = std::vector<std::uint64_t>(kBuckets, 0);
  std::vector<std::uint64_t> cpuHistogram = std::vector<std::uint64_t>(kBuckets, 0);
  std::uint64_t choices = 0;
  Tally perSeat[kSeats];
  long rolls = 0;
  bool stuck = false;
};

// Filled in before the threads start and only read by them afterwards, so it needs no lock.
struct ArenaSetup {
  RuleSettings rules;
  std::array<int, kSeats> modes{};
  std::vector<int> seats;  // the computer seats, in the order the tested level takes them
  CpuLevel tested = CpuLevel::Hard;
  CpuLevel against = CpuLevel::Normal;
  long seed = 0;
};

// Writes only to the part it is given, which belongs to one thread.
void playMatch(const ArenaSetup& a, long m, ArenaPart& part) {
  // The match number m counts from 0: with computer seats 0 and 2, matches 0, 1, 2 test seats 0,
  // 2, 0. The seat list must not be empty, or the remainder would divide by zero.
  const int seat = a.seats[static_cast<std::size_t>(m) % a.seats.size()];
  FastMatch game(a.rules, a.modes);
  game.setChooser([&](const MatchState& st, const RuleSettings& r) {
    // Opponents' choices return before any clock is read, so they enter neither histogram.
    if (st.curTurnPlayer != seat) return chooseCoin(a.against, st, r);
    // The processor clock is read first and last, so its span encloses the wall-clock span and
    // includes the cost of reading that clock.
    const double cpu0 = threadNs();
    const auto t0 = std::chrono::steady_clock::now();
    const int c = chooseCoin(a.tested, st, r);
    const auto ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    count(part.cpuHistogram, threadNs() - cpu0);
    count(part.histogram, ns);
    ++part.choices;
    return c;
  });
  MatchDie die(a.seed, m);
  const FastMatchResult r = game.play([&die] { return die(); });
  part.rolls += r.rolls;
  if (r.stuck) part.stuck = true;
  ++part.perSeat[seat].matches;
  // The order can be empty, so its count is checked before first place is read. A match without a
  // win for the tested seat still counts as played.
  if (r.order.count > 0 && r.order.seat[0] == seat) ++part.perSeat[seat].wins;
}

}  // namespace

int runArena(const SimOptions& options, std::FILE* out) {
  ArenaSetup a;
  for (int i = 0; i < kRuleCount; ++i) a.rules.gameRule[i] = options.rules[i];
  a.rules.coinCount = options.coins;
  a.rules.startValue = options.startValue;
  for (int s = 0; s < kSeats; ++s) {
    a.modes[s] = options.seatModes[s];
    if (a.modes[s] == kSeatCpu) a.seats.push_back(s);
  }
  a.tested = static_cast<CpuLevel>(options.arenaLevel);
  a.against = static_cast<CpuLevel>(options.againstLevel);
  // Without a given seed, the current second is used, so runs started within the same second play
  // the same dice.
  a.seed = options.hasSeed ? options.seed : static_cast<long>(std::time(nullptr));

  // Threads take the next unplayed match; every match's result is its own, so the sums do not
  // depend on which thread played it.
#ifdef __EMSCRIPTEN__
  const int jobs = 1;  // no threads under Node
#else
  // No more threads than matches, but at least one: 8 jobs for 3 matches become 3, and parts[0]
  // exists even for none.
  const int jobs = std::max(1, std::min(options.jobs, options.matches));
#endif
  // Sized in full before any thread starts, because the threads keep references to the elements
  // and a later resize could move them.
  std::vector<ArenaPart> parts(static_cast<std::size_t>(jobs));
  std::atomic<long> next{0};
  const auto begin = std::chrono::steady_clock::now();
  auto work = [&](ArenaPart& part) {
    // The atomic increment hands each number out once. Each thread stops on drawing a number at or
    // past the match count.
    for (long m = next++; m < options.matches; m = next++) playMatch(a, m, part);
  };
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread does the work of part 0 itself.
  for (int j = 1; j < jobs; ++j) threads.emplace_back(work, std::ref(parts[j]));
  work(parts[0]);
  // The parts may be read only after every thread has finished writing to its own.
  for (std::thread& t : threads) t.join();
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  // Part 0 doubles as the total, so adding starts at part 1; starting at 0 would count its matches
  // twice.
  ArenaPart& sum = parts[0];
  for (std::size_t j = 1; j < parts.size(); ++j) {
    const ArenaPart& p = parts[j];
    for (std::size_t i = 0; i < kBuckets; ++i) {
      sum.histogram[i] += p.histogram[i];
      sum.cpuHistogram[i] += p.cpuHistogram[i];
    }
    sum.choices += p.choices;
    for (int s = 0; s < kSeats; ++s) {
      sum.perSeat[s].matches += p.perSeat[s].matches;
      sum.perSeat[s].wins += p.perSeat[s].wins;
    }
    sum.rolls += p.rolls;
    sum.stuck = sum.stuck || p.stuck;
  }
  Tally overall;
  // Seats the tested level never took hold zeros and add nothing.
  for (const Tally& t : sum.perSeat) {
    overall.matches += t.matches;
    overall.wins += t.wins;
  }

  std::fprintf(out, "arena: %s against %s, rules ", cpuLevelName(a.tested),
               cpuLevelName(a.against));
  for (bool on : options.rules) std::fputc(on ? '1' : '0', out);
  std::fprintf(out, ", %d coins, start value %d, %d matches\n", options.coins, options.startValue,
               options.matches);
  for (int s : a.seats) {
    char what[32];
    std::snprintf(what, sizeof what, "seat %d", s);
    printTally(out, what, sum.perSeat[s]);
  }
  printTally(out, "overall", overall);
  // One total serves both histograms, since each timed choice adds one entry to each.
  std::fprintf(out, "choices of %s: %llu, median %.2f us, p99 %.2f us\n", cpuLevelName(a.tested),
               static_cast<unsigned long long>(sum.choices),
               quantileUs(sum.histogram, sum.choices, 0.5),
               quantileUs(sum.histogram, sum.choices, 0.99));
  std::fprintf(out, "processor time of those choices: median %.2f us, p99 %.2f us\n",
               quantileUs(sum.cpuHistogram, sum.choices, 0.5),
               quantileUs(sum.cpuHistogram, sum.choices, 0.99));
  std::fprintf(out, "%ld rolls in %.1f s on %d thread%s\n", sum.rolls, wall, jobs,
               jobs == 1 ? "" : "s");
  // The report is printed in full even when a match got stuck; only the status tells.
  return sum.stuck ? 1 : 0;
}

}  // namespace sim
}  // namespace ludo
