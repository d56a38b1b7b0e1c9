// Hard-player benchmark: the cost of one Hard choice and of one valued position, on the
// positions where a computer seat had to choose in 200 matches of four Normal players (seed 1),
// with the default rules ("101101110") and with all nine on ("111111111").
//
// HardChoice/N plays hardChooseCoin on every kept position in turn (N = 0 default rules, 1 all
// rules); WinChanceValue and StandingValue value every kept position for the seat to choose.
// The figure to quote is the time per item (the benchmark's time column, one item a call). The
// positions are visited in a stride, so a run of a few thousand choices covers every stage of a
// match.
//
// Depends on rules/core FastMatch, HardPlayer, WinChance, PositionValue and Google Benchmark.
// Usage: `bench_rules --benchmark_filter='HardChoice|Value'`
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "rules/core/ComputerPlayer.h"
#include "rules/core/FastMatch.h"
#include "rules/core/HardPlayer.h"
#include "rules/core/PositionValue.h"
#include "rules/core/WinChance.h"

namespace {

constexpr std::array<int, ludo::kSeats> kFourComputers = {1, 1, 1, 1};
// Positions are taken this far apart (a prime), so a short run still sees every stage of a match.
constexpr size_t kStride = 7919;

ludo::RuleSettings rulesFor(int kind) {
  return ludo::RuleSettings::fromBits(kind == 0 ? "101101110" : "111111111", 4, 1);
}

// Every position where a seat chose among two or more coins, in 200 seeded matches.
const std::vector<ludo::MatchState>& choicePositions(int kind) {
  static std::vector<ludo::MatchState> kept[2];
  std::vector<ludo::MatchState>& out = kept[kind];
  if (!out.empty()) return out;
  const ludo::RuleSettings rules = rulesFor(kind);
  srand48(1);
  for (int m = 0; m < 200; ++m) {
    ludo::FastMatch match(rules, kFourComputers);
    match.setChooser([&out](const ludo::MatchState& st, const ludo::RuleSettings& r) {
      out.push_back(st);
      return ludo::cpuChooseCoin(st, r);
    });
    match.play();
  }
  return out;
}

void HardChoice(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const ludo::RuleSettings rules = rulesFor(kind);
  const std::vector<ludo::MatchState>& positions = choicePositions(kind);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ludo::hardChooseCoin(positions[i], rules));
    i = (i + kStride) % positions.size();
  }
  state.counters["positions"] = static_cast<double>(positions.size());
}
BENCHMARK(HardChoice)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

template <typename Value>
void valueEvery(benchmark::State& state, int kind, Value&& value) {
  const ludo::RuleSettings rules = rulesFor(kind);
  const std::vector<ludo::MatchState>& positions = choicePositions(kind);
  size_t i = 0;
  for (auto _ : state) {
    const ludo::MatchState& st = positions[i];
    benchmark::DoNotOptimize(value(st, rules, st.curTurnPlayer));
    i = (i + kStride) % positions.size();
  }
}

void WinChanceValue(benchmark::State& state) {
  valueEvery(state, 0, [](const ludo::MatchState& st, const ludo::RuleSettings& r, int seat) {
    return ludo::winChance(st, r, seat);
  });
}
BENCHMARK(WinChanceValue);

void StandingValue(benchmark::State& state) {
  valueEvery(state, 1, [](const ludo::MatchState& st, const ludo::RuleSettings& r, int seat) {
    return ludo::positionValue(st, r, seat);
  });
}
BENCHMARK(StandingValue);

}  // namespace
