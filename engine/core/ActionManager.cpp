// Running actions: records in start order plus a deadline queue of each action's next event.
// Stale queue entries (finished, removed, paused or re-queued actions) are skipped at the head.
// Records are pooled and found through the action itself, so starting, stepping and ending an
// action allocates nothing once the pool has grown to the most actions running at once.
#include "engine/core/ActionManager.h"

#include <algorithm>
#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

struct ActionManager::Element {
  ActionManager* owner = nullptr;
  Action* action = nullptr;  // retained while alive
  Node* target = nullptr;
  // The target's record in targets_: a record stays put (and stays in the map) while it
  // holds a live action.
  Target* record = nullptr;
  uint64_t order = 0;
  Ticks lastTick = 0;  // the time the action has been moved on to
  bool inFrameList = false;
  Ticks queued = kNoDeadline;
  uint64_t generation = 0;
  bool paused = false;
  bool alive = false;
  bool waits = false;  // the action's waitsForNextEvent() since it was last moved on
};

ActionManager::ActionManager(VirtualClock* clock) : clock_(clock) {}

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::elementOf(const Action* action) const {
  auto* e = static_cast<Element*>(action->running_);
  return e && e->owner == this && e->alive ? e : nullptr;
}

ActionManager::Target* ActionManager::findRecord(const Node* target) const {
  if (target->actionOwner_ == this) return static_cast<Target*>(target->actionRecord_);
  auto t = targets_.find(target);
  return t == targets_.end() ? nullptr : const_cast<Target*>(&t->second);
}

ActionManager::Target& ActionManager::recordFor(Node* target) {
  if (target->actionOwner_ == this) return *static_cast<Target*>(target->actionRecord_);
  Target& rec = targets_[target];  // a map node: stays put until erased
  target->actionOwner_ = this;
  target->actionRecord_ = &rec;
  return rec;
}

void ActionManager::clearCache(const Node* target) {
  // Records are only erased for nodes still alive (the last one from ~Node).
  auto* node = const_cast<Node*>(target);
  if (node->actionOwner_ == this) {
    node->actionOwner_ = nullptr;
    node->actionRecord_ = nullptr;
  }
}

ActionManager::Element* ActionManager::makeElement() {
  if (free_.empty()) {
    pool_.emplace_back(new Element());
    pool_.back()->owner = this;
    return pool_.back().get();
  }
  Element* e = free_.back();
  free_.pop_back();
  return e;
}

void ActionManager::push(const Entry& entry) {
  queue_.push_back(entry);
  std::push_heap(queue_.begin(), queue_.end(), std::greater<Entry>());
}

void ActionManager::popHead() {
  std::pop_heap(queue_.begin(), queue_.end(), std::greater<Entry>());
  queue_.pop_back();
}

void ActionManager::replaceHead(const Entry& entry) {
  // Sift the new entry down from the root.
  const size_t n = queue_.size();
  size_t i = 0;
  for (;;) {
    size_t child = 2 * i + 1;
    if (child >= n) break;
    if (child + 1 < n && queue_[child] > queue_[child + 1]) ++child;
    if (!(entry > queue_[child])) break;
    queue_[i] = queue_[child];
    i = child;
  }
  queue_[i] = entry;
}

bool ActionManager::headIsStepping() const {
  return stepping_ && !queue_.empty() && queue_.front().element == stepping_ &&
         queue_.front().generation == steppingGeneration_;
}

bool ActionManager::movesAtFrameEnd(const Element& e) const {
  if (!e.alive || e.paused) return false;
  // Waiting for an event after this frame end: moving it on now would change nothing.
  return !(e.waits && e.queued != kNoDeadline && e.queued > clock_->now && e.action->getTarget());
}

void ActionManager::enterFrameList(Element& e) {
  if (e.inFrameList) return;
  e.inFrameList = true;
  // In start order: nearly always the newest, so from the back.
  size_t pos = frameList_.size();
  while (pos > 0 && frameList_[pos - 1]->order > e.order) --pos;
  frameList_.insert(frameList_.begin() + static_cast<std::ptrdiff_t>(pos), &e);
  // Ahead of the walk's place: the walk has passed it (as it had in start order).
  if (inFrameWalk_ && pos <= framePos_) ++framePos_;
}

void ActionManager::dropStandingFromFrameList() {
  mayStand_ = false;
  size_t kept = 0;
  for (Element* e : frameList_) {
    if (movesAtFrameEnd(*e)) {
      frameList_[kept++] = e;
    } else {
      e->inFrameList = false;
    }
  }
  frameList_.resize(kept);
}

void ActionManager::requeue(Element& e, bool afterEvent) {
  if (!e.alive || e.paused) return;
  e.waits = e.action->waitsForNextEvent();
  Ticks next = e.action->ticksToNextEvent();
  Ticks deadline = next >= kNoDeadline - e.lastTick ? kNoDeadline : e.lastTick + next;
  // An action that has another event at the very tick it was just stepped to would spin the
  // clock in place; it waits for the end of the frame instead.
  if (afterEvent && deadline <= clock_->now) deadline = kNoDeadline;
  const bool moved = deadline != e.queued;
  e.queued = deadline;
  if (e.inFrameList) {
    if (e.waits) mayStand_ = true;  // it may wait for an event after the frame end
  } else if (movesAtFrameEnd(e)) {
    enterFrameList(e);
  }
  if (!moved) return;
  ++e.generation;
  headChecked_ = false;
  if (deadline == kNoDeadline) return;
  const Entry entry{deadline, e.order, e.generation, &e};
  if (&e == stepping_ && headIsStepping()) {
    replaceHead(entry);
    stepping_ = nullptr;
  } else {
    push(entry);
  }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  if (elementOf(action)) return;  // already running
  Element* e = makeElement();
  action->retain();
  e->action = action;
  e->target = target;
  e->order = nextScheduleOrder();
  e->lastTick = clock_->now;
  e->inFrameList = false;
  e->queued = kNoDeadline;
  e->alive = true;
  action->running_ = e;
  Target& rec = recordFor(target);
  if (paused) rec.paused = true;
  e->paused = rec.paused;
  rec.elements.push_back(e);
  e->record = &rec;
  ordered_.push_back(e);
  ++live_;
  action->startWithTarget(target);
  requeue(*e, false);
}

void ActionManager::removeElement(Element* e) {
  if (!e->alive) return;
  e->alive = false;
  headChecked_ = false;
  if (e->inFrameList) mayStand_ = true;
  --live_;
  ++dead_;
  Action* action = e->action;
  action->running_ = nullptr;
  if (Target* rec = e->record) {
    auto& v = rec->elements;
    // An empty record stays for the node's next action (it goes when the node is cleaned up).
    v.erase(std::remove(v.begin(), v.end(), e), v.end());
    e->record = nullptr;
  }
  if (action->getTarget()) action->stop();
  action->release();
  compactIfWorthIt();
}

void ActionManager::compactIfWorthIt() {
  if (walking_ == 0 && dead_ > 32 && dead_ * 2 > ordered_.size()) compact();
}

void ActionManager::compact() {
  size_t kept = 0;
  for (Element* e : ordered_) {
    if (e->alive) {
      ordered_[kept++] = e;
    } else {
      e->action = nullptr;
      e->target = nullptr;
      e->record = nullptr;
      free_.push_back(e);
    }
  }
  ordered_.resize(kept);
  dead_ = 0;
  // A freed record may serve another action: it leaves the frame list first. (No walk is under
  // way: records are only freed outside one.)
  dropStandingFromFrameList();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  if (Element* e = elementOf(action)) removeElement(e);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Target* rec = findRecord(target);
  if (!rec) return;
  // The record stays (as good as none: empty, not paused) for the node's next actions.
  rec->paused = false;
  if (rec->elements.empty()) return;
  std::vector<Element*> elements;
  elements.swap(rec->elements);
  ++walking_;  // no record is reused while this list is walked
  for (Element* e : elements) removeElement(e);
  --walking_;
  rec = findRecord(target);
  if (rec) {
    rec->paused = false;
    if (rec->elements.empty()) {
      elements.clear();
      rec->elements.swap(elements);  // keeps its room for the next actions
    }
  }
}

void ActionManager::forgetTarget(const Node* target) {
  Target* rec = findRecord(target);
  if (!rec) return;
  std::vector<Element*> elements = rec->elements;
  ++walking_;  // no record is reused while this list is walked
  for (Element* e : elements) removeElement(e);
  --walking_;
  clearCache(target);
  targets_.erase(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Target* rec = findRecord(target);
  if (!rec) return;
  for (Element* e : rec->elements) {
    if (e->action->getTag() == tag) {
      removeElement(e);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Target* rec = findRecord(target);
  if (!rec) return;
  std::vector<Element*> elements = rec->elements;
  ++walking_;
  for (Element* e : elements) {
    if (e->alive && e->action->getTag() == tag) removeElement(e);
  }
  --walking_;
}

void ActionManager::removeAllActions() {
  std::vector<Element*> all;
  for (Element* e : ordered_)
    if (e->alive) all.push_back(e);
  ++walking_;
  for (Element* e : all) removeElement(e);
  --walking_;
  for (auto& kv : targets_) clearCache(kv.first);
  targets_.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Target* rec = findRecord(target);
  if (!rec) return nullptr;
  for (Element* e : rec->elements) {
    if (e->alive && e->action->getTag() == tag) return e->action;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const Target* rec = findRecord(target);
  return rec ? rec->elements.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
  Target& rec = recordFor(target);
  rec.paused = true;
  if (!rec.elements.empty()) mayStand_ = true;
  for (Element* e : rec.elements) {
    // Where a frame end left it standing, it takes that time now: a paused action goes on from
    // the last frame end it saw, as if it had been moved on there. (An action that is not
    // paused and was last moved on before that frame end was left standing there.)
    Ticks frameEnd = lastFrameEnd_;
    if (inFrameWalk_ && framePos_ < frameList_.size() && e->order >= frameList_[framePos_]->order)
      frameEnd = previousFrameEnd_;  // this walk has not reached it yet
    if (frameEnd > e->lastTick && !e->paused) {
      Ticks dt = frameEnd - e->lastTick;
      e->lastTick = frameEnd;
      if (e->action->getTarget()) e->action->advance(dt);
    }
    e->paused = true;
    e->queued = kNoDeadline;
    ++e->generation;
    headChecked_ = false;
  }
}

void ActionManager::resumeTarget(Node* target) {
  Target* rec = findRecord(target);
  if (!rec) return;
  rec->paused = false;
  for (Element* e : rec->elements) {
    if (!e->paused) continue;
    e->paused = false;
    e->lastTick = clock_->now;  // time spent paused does not count
    requeue(*e, false);
  }
  if (rec->elements.empty()) {
    clearCache(target);
    targets_.erase(target);
  }
}

Ticks ActionManager::nextDeadline(uint64_t* order) {
  if (headChecked_) {
    if (order) *order = queue_.front().order;
    return queue_.front().deadline;
  }
  while (!queue_.empty()) {
    const Entry& top = queue_.front();
    const Element* e = top.element;
    if (e->alive && !e->paused && e->order == top.order && e->generation == top.generation) {
      if (order) *order = top.order;
      headChecked_ = true;
      return top.deadline;
    }
    popHead();
  }
  return kNoDeadline;
}

void ActionManager::step(Element& e) {
  Ticks dt = clock_->now - e.lastTick;
  e.lastTick = clock_->now;
  Action* action = e.action;
  Node* target = e.target;
  // Either may go away inside the step (a remove-self, a replaced scene); keep both until the end.
  action->retain();
  target->retain();
  if (action->getTarget()) action->advance(dt < 0 ? 0 : dt);
  if (e.alive && (action->isDone() || !action->getTarget())) removeElement(&e);
  target->release();
  action->release();
}

void ActionManager::stepNext() {
  if (nextDeadline(nullptr) == kNoDeadline) return;
  Element* e = queue_.front().element;
  // The head entry stays in place, stale from here on; unless something is queued ahead of it
  // during the step, the action's next event replaces it there.
  stepping_ = e;
  steppingGeneration_ = e->generation;
  ++e->generation;
  headChecked_ = false;
  e->queued = kNoDeadline;
  ++walking_;  // the record stays this action's through the step
  step(*e);
  if (e->alive) requeue(*e, true);
  if (headIsStepping()) popHead();
  stepping_ = nullptr;
  --walking_;
  compactIfWorthIt();
}

void ActionManager::advanceAll() {
  if (inFrameWalk_) return;  // a frame end inside a frame end's step: the outer walk goes on
  ++walking_;
  inFrameWalk_ = true;
  previousFrameEnd_ = lastFrameEnd_;
  lastFrameEnd_ = clock_->now;
  // By place: actions started during the walk come after it and are stepped too (by no time,
  // so instant actions fire now); removed ones stay, dead, until the walk is over.
  for (framePos_ = 0; framePos_ < frameList_.size(); ++framePos_) {
    Element& e = *frameList_[framePos_];
    if (!movesAtFrameEnd(e)) continue;
    step(e);
    if (e.alive) requeue(e, false);
  }
  inFrameWalk_ = false;
  if (mayStand_) dropStandingFromFrameList();
  --walking_;
  compactIfWorthIt();
}

}  // namespace engine
