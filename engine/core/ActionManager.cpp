// Running actions: a map in start order plus a deadline queue of each action's next event.
// Stale queue entries (finished, removed, paused or re-queued actions) are skipped at the head.
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

struct ActionManager::Element {
  Action* action = nullptr;  // retained while in the map
  Node* target = nullptr;
  uint64_t order = 0;
  Ticks lastTick = 0;
  Ticks queued = kNoDeadline;
  uint64_t generation = 0;
  bool paused = false;
  bool alive = true;
};

ActionManager::ActionManager(VirtualClock* clock) : clock_(clock) {}

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::requeue(Element& e, bool afterEvent) {
  if (!e.alive || e.paused) return;
  Ticks next = e.action->ticksToNextEvent();
  Ticks deadline = next >= kNoDeadline - e.lastTick ? kNoDeadline : e.lastTick + next;
  // An action that has another event at the very tick it was just stepped to would spin the
  // clock in place; it waits for the end of the frame instead.
  if (afterEvent && deadline <= clock_->now) deadline = kNoDeadline;
  if (deadline == e.queued) return;
  e.queued = deadline;
  ++e.generation;
  if (deadline != kNoDeadline) queue_.push(Entry{deadline, e.order, e.generation});
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  if (byAction_.count(action)) return;  // already running
  auto e = std::make_shared<Element>();
  action->retain();
  e->action = action;
  e->target = target;
  e->order = nextScheduleOrder();
  e->lastTick = clock_->now;
  Target& rec = targets_[target];
  if (paused) rec.paused = true;
  e->paused = rec.paused;
  rec.orders.push_back(e->order);
  elements_[e->order] = e;
  ordered_.push_back(e);
  byAction_[action] = e->order;
  action->startWithTarget(target);
  requeue(*e, false);
}

void ActionManager::removeElement(uint64_t order) {
  auto it = elements_.find(order);
  if (it == elements_.end()) return;
  std::shared_ptr<Element> e = it->second;
  elements_.erase(it);
  byAction_.erase(e->action);
  ++dead_;
  e->alive = false;
  auto t = targets_.find(e->target);
  if (t != targets_.end()) {
    auto& v = t->second.orders;
    v.erase(std::remove(v.begin(), v.end(), order), v.end());
    if (v.empty() && !t->second.paused) targets_.erase(t);
  }
  if (e->action->getTarget()) e->action->stop();
  e->action->release();
  if (walking_ == 0 && dead_ > 32 && dead_ * 2 > ordered_.size()) compact();
}

void ActionManager::compact() {
  ordered_.erase(std::remove_if(ordered_.begin(), ordered_.end(),
                                [](const std::shared_ptr<Element>& e) { return !e->alive; }),
                 ordered_.end());
  dead_ = 0;
}

void ActionManager::removeAction(Action* action) {
  auto it = byAction_.find(action);
  if (it != byAction_.end()) removeElement(it->second);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto t = targets_.find(target);
  if (t == targets_.end()) return;
  std::vector<uint64_t> orders = t->second.orders;
  for (uint64_t o : orders) removeElement(o);
  targets_.erase(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  auto t = targets_.find(target);
  if (t == targets_.end()) return;
  for (uint64_t o : t->second.orders) {
    if (elements_.at(o)->action->getTag() == tag) {
      removeElement(o);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  auto t = targets_.find(target);
  if (t == targets_.end()) return;
  std::vector<uint64_t> orders = t->second.orders;
  for (uint64_t o : orders) {
    auto it = elements_.find(o);
    if (it != elements_.end() && it->second->action->getTag() == tag) removeElement(o);
  }
}

void ActionManager::removeAllActions() {
  std::vector<uint64_t> all;
  for (const auto& e : ordered_)
    if (e->alive) all.push_back(e->order);
  for (uint64_t o : all) removeElement(o);
  targets_.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  auto t = targets_.find(target);
  if (t == targets_.end()) return nullptr;
  for (uint64_t o : t->second.orders) {
    auto it = elements_.find(o);
    if (it != elements_.end() && it->second->action->getTag() == tag) return it->second->action;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto t = targets_.find(target);
  return t == targets_.end() ? 0 : t->second.orders.size();
}

void ActionManager::pauseTarget(Node* target) {
  Target& rec = targets_[target];
  rec.paused = true;
  for (uint64_t o : rec.orders) {
    Element& e = *elements_.at(o);
    e.paused = true;
    e.queued = kNoDeadline;
    ++e.generation;
  }
}

void ActionManager::resumeTarget(Node* target) {
  auto t = targets_.find(target);
  if (t == targets_.end()) return;
  t->second.paused = false;
  for (uint64_t o : t->second.orders) {
    Element& e = *elements_.at(o);
    if (!e.paused) continue;
    e.paused = false;
    e.lastTick = clock_->now;  // time spent paused does not count
    requeue(e, false);
  }
  if (t->second.orders.empty()) targets_.erase(t);
}

Ticks ActionManager::nextDeadline(uint64_t* order) {
  while (!queue_.empty()) {
    const Entry& top = queue_.top();
    auto it = elements_.find(top.order);
    if (it != elements_.end() && it->second->alive && !it->second->paused &&
        it->second->generation == top.generation) {
      if (order) *order = top.order;
      return top.deadline;
    }
    queue_.pop();
  }
  return kNoDeadline;
}

void ActionManager::step(Element& el) {
  Element* e = &el;
  Ticks dt = clock_->now - e->lastTick;
  e->lastTick = clock_->now;
  Action* action = e->action;
  Node* target = e->target;
  // Either may go away inside the step (a remove-self, a replaced scene); keep both until the end.
  action->retain();
  target->retain();
  if (action->getTarget()) action->advance(dt < 0 ? 0 : dt);
  if (e->alive && (action->isDone() || !action->getTarget())) removeElement(e->order);
  target->release();
  action->release();
}

void ActionManager::stepNext() {
  uint64_t order = 0;
  if (nextDeadline(&order) == kNoDeadline) return;
  queue_.pop();
  std::shared_ptr<Element> e = elements_.at(order);
  e->queued = kNoDeadline;
  step(*e);
  if (e->alive) requeue(*e, true);
}

void ActionManager::advanceAll() {
  ++walking_;
  // By index: elements started during the walk are appended and stepped too (by no time, so
  // instant actions fire now); removed ones stay in the list, dead, until it is compacted.
  for (size_t i = 0; i < ordered_.size(); ++i) {
    Element& e = *ordered_[i];
    if (!e.alive || e.paused) continue;
    step(e);
    if (e.alive) requeue(e, false);
  }
  if (--walking_ == 0 && dead_ > 0) compact();
}

}  // namespace engine
