// Whole matches, four computer seats, default rules, one core: through the real match screen
// on the headless engine in virtual time, and through the rule core alone. The figure that
// matters is the rolls/s counter. Run a Release build: `bench_match`.
#include <benchmark/benchmark.h>

#include <cstdlib>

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

}  // namespace
