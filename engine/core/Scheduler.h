// Scheduler: timers on the virtual clock, per target (usually a node). Each timer fires at its
// exact deadline; the director asks for the earliest deadline and fires timers one at a time in
// deadline order (ties in scheduling order), then runs the per-frame callbacks (update and
// interval-0 timers). A timer may unschedule itself, or schedule others, from its callback.
// Depends on: VirtualClock. Usage: scheduler->schedule(fn, node, 1.0f, kRepeatForever, 0, false,
// "tick");
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/VirtualClock.h"

namespace engine {

class Scheduler {
 public:
  using Callback = std::function<void(float)>;

  explicit Scheduler(VirtualClock* clock);
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // repeat n: n + 1 calls (kRepeatForever: no end). First call after `delay` when > 0, else after
  // `interval`. interval 0: once per frame (from `delay` on). Same target and key: replaced.
  // `paused` sets the target's paused state (a node not yet in the running scene).
  void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void unschedule(const std::string& key, void* target);
  void unscheduleAllForTarget(void* target);
  void unscheduleAll();
  bool isScheduled(const std::string& key, void* target) const;

  // Once per frame step, after the timers.
  void scheduleUpdate(void* target, Callback callback, bool paused);
  void unscheduleUpdate(void* target);

  // A paused target's timers do not fire; when resumed their deadlines move on by the time spent
  // paused.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  // Driving (the director). Earliest deadline of a timer that will fire, kNoDeadline when none;
  // `order` gets its scheduling order.
  Ticks nextDeadline(uint64_t* order) {
    return queue_.empty() ? kNoDeadline : findNextDeadline(order);  // most frames: no timer
  }
  // Fires the timer at the head of the queue (the clock must stand at its deadline).
  void fireNext();
  // Update callbacks and per-frame timers, in scheduling order.
  void runFrameCallbacks(float dt) {
    if (!timers_.empty()) runDueFrameCallbacks(dt);
  }
  size_t timerCount() const { return timers_.size(); }

 private:
  struct Timer;
  struct Entry {
    Ticks deadline;
    uint64_t order;
    uint64_t generation;
    bool operator>(const Entry& o) const {
      return deadline != o.deadline ? deadline > o.deadline : order > o.order;
    }
  };
  struct Target {
    bool paused = false;
    std::unordered_map<std::string, uint64_t> keys;
    uint64_t update = 0;
  };

  Ticks findNextDeadline(uint64_t* order);
  void runDueFrameCallbacks(float dt);
  void push(Timer& t);
  void remove(uint64_t order);
  Target& target(void* t) { return targets_[t]; }
  void dropTargetIfEmpty(void* t);

  VirtualClock* clock_;
  std::map<uint64_t, std::shared_ptr<Timer>> timers_;
  std::unordered_map<void*, Target> targets_;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue_;
  // The head of queue_ was found live and nothing has changed since: the director asks for
  // the next deadline several times per step.
  bool headChecked_ = false;
};

}  // namespace engine
