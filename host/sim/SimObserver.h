// SimObserver: listens to one match after another, counts its rolls, keeps its finishing
// order and writes its trace lines.
//
// The clock (virtual seconds, may be null) stamps "t" relative to the moment the match began;
// without a clock, or with `timedTrace` false, every "t" is 0 so traces of the timed match and
// the rule core can be compared line for line.
//
// Depends on rules/core MatchObserver, TraceFormat, TraceSink.
// Usage: `SimObserver obs(&sink, clock); obs.beginMatch(1); GamePlay::setMatchObserver(&obs);`
#pragma once

#include <functional>

#include "host/sim/TraceSink.h"
#include "rules/core/MatchObserver.h"

namespace ludo {
namespace sim {

class SimObserver : public MatchObserver {
 public:
  using Clock = std::function<double()>;
  SimObserver(TraceSink* trace, Clock clock, bool timedTrace = true);

  // Starts counting a new match (number from 1) at the clock's current time.
  void beginMatch(int match);

  long rolls() const { return rolls_; }
  bool ended() const { return ended_; }
  const FinishingOrder& order() const { return order_; }
  // Seconds since beginMatch (0 without a clock), and the match time of the latest roll.
  double elapsed() const;
  double lastRollAt() const { return lastRollAt_; }
  // The clock's time at beginMatch (elapsed() is the clock less this).
  double startedAt() const { return start_; }

  void onRoll(int seat, int roll) override;
  void onResolve(int seat, int roll, const MovableCoins& movable) override;
  void onMove(int seat, int coin, int from, int to, const Captures& captured) override;
  void onPenalty(int seat, int coin, int from) override;
  void onFinish(int seat, int place) override;
  void onEnd(const FinishingOrder& order) override;

 private:
  double stamp() const { return timedTrace_ ? elapsed() : 0; }

  TraceSink* trace_;
  Clock clock_;
  bool timedTrace_;
  int match_ = 0;
  double start_ = 0;
  long rolls_ = 0;
  double lastRollAt_ = 0;
  bool ended_ = false;
  FinishingOrder order_;
};

}  // namespace sim
}  // namespace ludo
