// Rule-core benchmark: whole matches of four computer seats with the default rules
// ("101101110", 4 coins, start value 1), played by FastMatch on one core, in rolls per second,
// beside the bare roll-and-move loop (BareLoop.h) in the same run: the rule core's rolls/s over
// the bare loop's is the figure to quote.
//
// Run as a Google Benchmark program, or with `--matches N` to play N matches from seed 1 and
// print the rolls made (for counting instructions per roll under callgrind); `--bare N` does the
// same with the bare loop.
//
// Depends on rules/core FastMatch and Google Benchmark.
// Usage: `bench_rules --benchmark_filter=WholeMatches` or
//        `valgrind --tool=callgrind bench_rules --matches 1000`, `bench_rules --bare 1000`
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/rules/BareLoop.h"
#include "rules/core/FastMatch.h"

namespace {

const ludo::RuleSettings kDefaultRules = ludo::RuleSettings::fromBits("101101110", 4, 1);
constexpr std::array<int, ludo::kSeats> kFourComputers = {1, 1, 1, 1};

long playMatches(long matches) {
  long rolls = 0;
  for (long m = 0; m < matches; ++m) {
    ludo::FastMatch match(kDefaultRules, kFourComputers);
    rolls += match.play().rolls;
  }
  return rolls;
}

long playBareMatches(long matches) {
  long rolls = 0;
  for (long m = 0; m < matches; ++m) rolls += ludo::bench::bareMatch();
  return rolls;
}

void WholeMatches(benchmark::State& state) {
  srand48(1);
  long rolls = 0;
  for (auto _ : state) {
    ludo::FastMatch match(kDefaultRules, kFourComputers);
    const ludo::FastMatchResult r = match.play();
    benchmark::DoNotOptimize(r.order.seat[0]);
    rolls += r.rolls;
  }
  state.counters["rolls/s"] = benchmark::Counter(double(rolls), benchmark::Counter::kIsRate);
  state.counters["rolls/match"] = benchmark::Counter(double(rolls) / double(state.iterations()));
}
BENCHMARK(WholeMatches);

// The bare roll-and-move loop: the floor under any engine's roll.
void BareLoop(benchmark::State& state) {
  srand48(1);
  long rolls = 0;
  for (auto _ : state) rolls += ludo::bench::bareMatch();
  benchmark::DoNotOptimize(rolls);
  state.counters["rolls/s"] = benchmark::Counter(double(rolls), benchmark::Counter::kIsRate);
  state.counters["rolls/match"] = benchmark::Counter(double(rolls) / double(state.iterations()));
}
BENCHMARK(BareLoop);

// The die alone, the floor under every roll.
void DieDraws(benchmark::State& state) {
  srand48(1);
  int sum = 0;
  for (auto _ : state) sum += ludo::FastMatch::drawDie();
  benchmark::DoNotOptimize(sum);
  state.counters["draws/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DieDraws);

}  // namespace

int main(int argc, char** argv) {
  const bool bare = argc == 3 && std::strcmp(argv[1], "--bare") == 0;
  if (argc == 3 && (bare || std::strcmp(argv[1], "--matches") == 0)) {
    const long matches = std::strtol(argv[2], nullptr, 10);
    if (matches <= 0) {
      std::fprintf(stderr, "%s wants a positive number\n", argv[1]);
      return 2;
    }
    srand48(1);
    const long rolls = bare ? playBareMatches(matches) : playMatches(matches);
    std::printf("%ld matches, %ld rolls\n", matches, rolls);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
