// SimObserver: counting and tracing of simulated matches (see SimObserver.h).
#include "host/sim/SimObserver.h"

#include <utility>

#include "host/sim/TraceFormat.h"

namespace ludo {
namespace sim {

// Keeps the tally of one match at a time and passes its events to an optional trace sink.
// beginMatch must come before a match's events, since it resets the tally and takes the clock
// reading that elapsed subtracts. Rolls and finishing order are kept even with a null sink;
// onFinish builds the order seat by seat and onEnd replaces it with the final one.
SimObserver::SimObserver(TraceSink* trace, Clock clock, bool timedTrace)
    : trace_(trace), clock_(std::move(clock)), timedTrace_(timedTrace) {}

void SimObserver::beginMatch(int match) {
  match_ = match;
  start_ = clock_ ? clock_() : 0;
  rolls_ = 0;
  lastRollAt_ = 0;
  ended_ = false;
  order_ = FinishingOrder();
}

double SimObserver::elapsed() const { return clock_ ? clock_() - start_ : 0; }

void SimObserver::onRoll(int seat, int roll) {
  ++rolls_;
  // Uses elapsed rather than stamp, so the roll time stays true when the trace is untimed.
  lastRollAt_ = elapsed();
  if (trace_) trace_->write(traceRoll(match_, stamp(), seat, roll));
}

void SimObserver::onResolve(int seat, int roll, const MovableCoins& movable) {
  if (trace_) trace_->write(traceResolve(match_, stamp(), seat, roll, movable.coin, movable.count));
}

void SimObserver::onMove(int seat, int coin, int from, int to, const Captures& captured) {
  if (!trace_) return;
  CoinRef refs[12];
  // refs has room for 12, so a longer list is cut short in the trace.
  int count = captured.count < 12 ? captured.count : 12;
  for (int i = 0; i < count; ++i) refs[i] = {captured.coin[i].seat, captured.coin[i].coin};
  trace_->write(traceMove(match_, stamp(), seat, coin, from, to, refs, count));
}

void SimObserver::onPenalty(int seat, int coin, int from) {
  if (trace_) trace_->write(tracePenalty(match_, stamp(), seat, coin, from));
}

void SimObserver::onFinish(int seat, int place) {
  if (order_.count < 4) order_.seat[order_.count++] = seat;
  if (trace_) trace_->write(traceFinish(match_, stamp(), seat, place));
}

void SimObserver::onEnd(const FinishingOrder& order) {
  ended_ = true;
  order_ = order;
  if (trace_) trace_->write(traceEnd(match_, stamp(), order.seat, order.count));
}

}  // namespace sim
}  // namespace ludo
