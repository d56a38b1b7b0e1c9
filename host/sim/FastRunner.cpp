// FastRunner: whole matches through the rule core alone, no match screen and no clock.
//
// Depends on rules/core FastMatch, SimObserver. Usage: through makeFastRunner (MatchRunner.h).
#include <array>

#include "host/sim/MatchRunner.h"
#include "host/sim/SimObserver.h"
#include "rules/core/FastMatch.h"

namespace ludo {
namespace sim {

namespace {

class FastRunner : public MatchRunner {
 public:
  FastRunner(const SimOptions& options, TraceSink* trace)
      : observer_(trace, nullptr), traced_(trace != nullptr) {
    for (int i = 0; i < kRuleCount; ++i) rules_.gameRule[i] = options.rules[i];
    rules_.coinCount = options.coins;
    rules_.startValue = options.startValue;
    for (int s = 0; s < kSeats; ++s) {
      modes_[s] = options.seatModes[s];
      levels_[s] = static_cast<CpuLevel>(options.cpuLevels[s]);
    }
  }

  MatchOutcome play(int match) override {
    observer_.beginMatch(match);
    // Without a trace nothing needs the events: the result carries the order and the rolls.
    FastMatch game(rules_, modes_, traced_ ? &observer_ : nullptr);
    game.setLevels(levels_);
    FastMatchResult r = game.play();
    MatchOutcome outcome;
    outcome.order.assign(r.order.seat, r.order.seat + r.order.count);
    outcome.rolls = r.rolls;
    outcome.stuck = r.stuck;
    return outcome;
  }

 private:
  RuleSettings rules_;
  std::array<int, kSeats> modes_{};
  std::array<CpuLevel, kSeats> levels_{};
  SimObserver observer_;
  bool traced_;
};

}  // namespace

std::unique_ptr<MatchRunner> makeFastRunner(const SimOptions& options, TraceSink* trace) {
  return std::unique_ptr<MatchRunner>(new FastRunner(options, trace));
}

}  // namespace sim
}  // namespace ludo
