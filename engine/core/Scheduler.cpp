// Timers on the virtual clock: a map in scheduling order plus a deadline queue whose stale
// entries (removed, paused or re-armed timers) are skipped when they reach the head.
#include "engine/core/Scheduler.h"

#include <utility>

namespace engine {

// Runs timed and per-frame callbacks against the virtual clock. Each timer lives in timers_ under
// a growing order number, while targets_ maps a target to its keys and its one update callback.
// Timed callbacks wait in queue_ and are fired one at a time by fireNext; per-frame ones stay out
// of the queue and are run by runDueFrameCallbacks. A change to a timer leaves its old queue entry
// in place: push and pauseTarget raise the timer's generation, and findNextDeadline drops entries
// that no longer match. Order numbers start at 1, so 0 can stand for no update callback.
uint64_t nextScheduleOrder() {
  static uint64_t counter = 0;
  return ++counter;
}

struct Scheduler::Timer {
  Callback callback;
  void* target = nullptr;
  std::string key;
  uint64_t order = 0;
  Ticks interval = 0;
  // Calls after the first, so 2 means three calls in all.
  unsigned repeat = 0;
  unsigned fired = 0;
  Ticks deadline = 0;  // next call (for per-frame timers: the first frame it may run)
  Ticks lastFire = 0;  // time of the previous call, for the callback's dt
  Ticks pausedAt = 0;
  bool paused = false;
  bool alive = true;
  bool perFrame = false;  // interval 0 or an update callback
  bool isUpdate = false;
  uint64_t generation = 0;
};

Scheduler::Scheduler(VirtualClock* clock) : clock_(clock) {}

Scheduler::~Scheduler() = default;

void Scheduler::push(Timer& t) {
  if (t.perFrame || t.paused || !t.alive) return;
  headChecked_ = false;
  // Outdates entries pushed earlier for this timer, so at most one in the queue is live.
  ++t.generation;
  queue_.push(Entry{t.deadline, t.order, t.generation});
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  unschedule(key, target);
  auto t = std::make_shared<Timer>();
  t->callback = std::move(callback);
  t->target = target;
  t->key = key;
  t->order = nextScheduleOrder();
  t->interval = toTicks(interval);
  t->repeat = repeat;
  // With a delay the first call is exact; a zero interval then turns into once per frame.
  t->perFrame = t->interval == 0 && !(delay > 0);
  Ticks first = delay > 0 ? toTicks(delay) : t->interval;
  t->deadline = addTicks(clock_->now, first);
  t->lastFire = clock_->now;
  Target& rec = this->target(target);
  rec.paused = paused;
  t->paused = paused;
  t->pausedAt = clock_->now;
  rec.keys[key] = t->order;
  timers_[t->order] = t;
  push(*t);
}

void Scheduler::remove(uint64_t order) {
  auto it = timers_.find(order);
  if (it == timers_.end()) return;
  headChecked_ = false;
  it->second->alive = false;
  timers_.erase(it);  // a timer that is running keeps itself alive through its own handle
}

// A paused record is kept even without timers, so that isTargetPaused still answers true.
void Scheduler::dropTargetIfEmpty(void* t) {
  auto it = targets_.find(t);
  if (it != targets_.end() && it->second.keys.empty() && it->second.update == 0 &&
      !it->second.paused)
    targets_.erase(it);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  auto k = it->second.keys.find(key);
  if (k == it->second.keys.end()) return;
  remove(k->second);
  it->second.keys.erase(k);
  dropTargetIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(void* target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  // remove() leaves targets_ alone, so this loop and the iterator stay valid until the erase.
  for (auto& k : it->second.keys) remove(k.second);
  if (it->second.update) remove(it->second.update);
  targets_.erase(it);
}

void Scheduler::unscheduleAll() {
  // queue_ keeps its entries; their order numbers are not used again, so findNextDeadline finds no
  // timer for them and pops them.
  headChecked_ = false;
  for (auto& t : timers_) t.second->alive = false;
  timers_.clear();
  targets_.clear();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  auto it = targets_.find(target);
  return it != targets_.end() && it->second.keys.count(key) != 0;
}

void Scheduler::scheduleUpdate(void* target, Callback callback, bool paused) {
  unscheduleUpdate(target);
  auto t = std::make_shared<Timer>();
  t->callback = std::move(callback);
  t->target = target;
  t->order = nextScheduleOrder();
  t->repeat = kRepeatForever;
  t->perFrame = true;
  t->isUpdate = true;
  t->deadline = clock_->now;
  Target& rec = this->target(target);
  rec.paused = paused;
  rec.update = t->order;
  t->paused = paused;
  timers_[t->order] = t;
}

void Scheduler::unscheduleUpdate(void* target) {
  auto it = targets_.find(target);
  if (it == targets_.end() || it->second.update == 0) return;
  remove(it->second.update);
  it->second.update = 0;
  dropTargetIfEmpty(target);
}

void Scheduler::pauseTarget(void* target) {
  Target& rec = this->target(target);
  rec.paused = true;
  for (auto& k : rec.keys) {
    Timer& t = *timers_[k.second];
    if (!t.paused) {
      headChecked_ = false;
      t.paused = true;
      t.pausedAt = clock_->now;
      // The entry already queued goes stale; resumeTarget pushes a new one.
      ++t.generation;
    }
  }
  if (rec.update) timers_[rec.update]->paused = true;
}

void Scheduler::resumeTarget(void* target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  Target& rec = it->second;
  rec.paused = false;
  for (auto& k : rec.keys) {
    Timer& t = *timers_[k.second];
    if (t.paused) {
      t.paused = false;
      // Both times shift by the length of the pause, so the remaining wait and dt leave it out: in
      // ticks, interval 10 scheduled at 100 and paused from 104 to 150 moves the deadline from 110
      // to 156 and lastFire from 100 to 146, giving a dt of 10.
      Ticks away = clock_->now - t.pausedAt;
      t.deadline = addTicks(t.deadline, away);
      t.lastFire += away;
      push(t);
    }
  }
  if (rec.update) timers_[rec.update]->paused = false;
  dropTargetIfEmpty(target);
}

bool Scheduler::isTargetPaused(void* target) const {
  auto it = targets_.find(target);
  return it != targets_.end() && it->second.paused;
}

Ticks Scheduler::findNextDeadline(uint64_t* order) {
  // headChecked_ records that the head was found live, which saves the lookup; code that may
  // change that clears it.
  if (headChecked_ && !queue_.empty()) {
    if (order) *order = queue_.top().order;
    return queue_.top().deadline;
  }
  while (!queue_.empty()) {
    const Entry& e = queue_.top();
    auto it = timers_.find(e.order);
    if (it != timers_.end() && it->second->alive && !it->second->paused &&
        it->second->generation == e.generation) {
      if (order) *order = e.order;
      headChecked_ = true;
      return e.deadline;
    }
    queue_.pop();
  }
  return kNoDeadline;
}

// Fires the earliest timer without comparing its deadline with the clock, so the caller must have
// moved the clock there first.
void Scheduler::fireNext() {
  if (nextDeadline(nullptr) == kNoDeadline) return;
  Entry e = queue_.top();
  queue_.pop();
  headChecked_ = false;
  std::shared_ptr<Timer> t = timers_[e.order];
  float dt = static_cast<float>(toSeconds(clock_->now - t->lastFire));
  t->lastFire = clock_->now;
  ++t->fired;
  bool last = t->repeat != kRepeatForever && t->fired > t->repeat;
  if (last) {
    // Gone before the call, so the callback sees it unscheduled and may schedule the key again.
    auto rec = targets_.find(t->target);
    if (rec != targets_.end()) {
      auto k = rec->second.keys.find(t->key);
      if (k != rec->second.keys.end() && k->second == t->order) rec->second.keys.erase(k);
    }
    remove(t->order);
    dropTargetIfEmpty(t->target);
  } else if (t->interval == 0) {
    t->perFrame = true;
    t->deadline = clock_->now + 1;  // from the next frame on
  } else {
    // Counts from the planned time, not from now, so late calls do not add up: deadline 100 with
    // interval 10 gives 110 even when fired at 103.
    t->deadline = addTicks(t->deadline, t->interval);
  }
  t->callback(dt);
  // Queued after the call, because the callback may have unscheduled or paused the timer; push()
  // skips a paused one, whose deadline is already the next.
  if (!last && t->alive) push(*t);
}

void Scheduler::runDueFrameCallbacks(float dt) {
  // Collected first, since callbacks may change timers_; a timer scheduled by one of them waits
  // for the next run.
  std::vector<std::shared_ptr<Timer>> due;
  for (auto& kv : timers_) {
    Timer& t = *kv.second;
    if (t.perFrame && !t.paused && t.deadline <= clock_->now) due.push_back(kv.second);
  }
  for (auto& t : due) {
    // An earlier callback in this round may have removed or paused it.
    if (!t->alive || t->paused) continue;
    if (t->isUpdate) {
      t->callback(dt);
      continue;
    }
    ++t->fired;
    bool last = t->repeat != kRepeatForever && t->fired > t->repeat;
    if (last) unschedule(t->key, t->target);
    t->callback(dt);
  }
}

}  // namespace engine
