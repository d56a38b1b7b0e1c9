// Whole matches, four computer seats, default rules, one core: through the real match screen
// on the headless engine in virtual time, and through the rule core alone. The figure that
// matters is the rolls/s counter, beside the bare roll-and-move loop's (BareLoop.h) in the same
// run, on the same core: `taskset -c 2 bench_match` in a Release build.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/rules/BareLoop.h"
#include "host/sim/MatchRunner.h"

namespace {

void playMatches(benchmark::State& state, ludo::sim::MatchRunner& runner) {
  srand48(1);
  long rolls = 0;
  int matches = 0;
  for (auto _ : state) {
    ludo::sim::MatchOutcome o = runner.play(++matches);
    if (o.stuck) {
      state.SkipWithError("a match got stuck");
      break;
    }
    rolls += o.rolls;
  }
  state.counters["rolls/s"] =
      benchmark::Counter(static_cast<double>(rolls), benchmark::Counter::kIsRate);
  state.counters["rolls/match"] = matches ? static_cast<double>(rolls) / matches : 0;
}

void BM_ScreenMatch(benchmark::State& state) {
  ludo::sim::SimOptions options;
  auto runner = ludo::sim::makeScreenRunner(options, nullptr);
  playMatches(state, *runner);
}
BENCHMARK(BM_ScreenMatch)->Unit(benchmark::kMillisecond);

void BM_FastMatch(benchmark::State& state) {
  ludo::sim::SimOptions options;
  options.fast = true;
  auto runner = ludo::sim::makeFastRunner(options, nullptr);
  playMatches(state, *runner);
}
BENCHMARK(BM_FastMatch)->Unit(benchmark::kMicrosecond);

void BM_BareLoop(benchmark::State& state) {
  srand48(1);
  long rolls = 0;
  for (auto _ : state) rolls += ludo::bench::bareMatch();
  benchmark::DoNotOptimize(rolls);
  state.counters["rolls/s"] =
      benchmark::Counter(static_cast<double>(rolls), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
