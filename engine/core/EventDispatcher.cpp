// Event delivery in scene-graph order; touches to claimers first, then to all-at-once listeners.
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventListener.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {
// Drawing order of every node of the running scene: children below z 0, the node, the rest.
void drawOrder(Node* n, std::unordered_map<const Node*, size_t>* index) {
  // Relies on the children being sorted by local z, since the first loop stops at the first child
  // that is not negative. For leaf children with z -1, 0 and 5, the order is child 0, node 1,
  // child 2, child 3. The size is read before the new entry is inserted, as C++17 evaluates the
  // right side of an assignment first.
  const auto& kids = n->getChildren();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawOrder(kids[i], index);
  (*index)[n] = index->size();
  for (; i < kids.size(); ++i) drawOrder(kids[i], index);
}

// Keeps listeners alive through a dispatch, whatever the callbacks remove.
struct Held {
  std::vector<EventListener*> list;
  explicit Held(std::vector<EventListener*> l) : list(std::move(l)) {
    for (auto* x : list) x->retain();
  }
  ~Held() {
    for (auto* x : list) x->release();
  }
};
}  // namespace

// Each entry in touches_ holds one reference, given back here for touches that had not ended.
EventDispatcher::~EventDispatcher() {
  removeAllEventListeners();
  for (auto& kv : touches_) kv.second->release();
  touches_.clear();
}

// Holds a reference to the listener but takes none on the node, so the listener must be removed
// before the node is freed. A listener that is already registered is ignored. One added to a node
// that is not running starts paused and gets nothing until resumeEventListenersForTarget is
// called.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node) {
  if (!l || !node || l->registered_) return;
  l->retain();
  l->registered_ = true;
  l->node_ = node;
  l->fixedPriority_ = 0;
  l->paused_ = !node->isRunning();
  l->order_ = nextScheduleOrder();
  listeners_.push_back(l);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* l, int priority) {
  // Priority 0 is refused because that value marks scene-graph listeners; negative ones run before
  // the scene and positive ones after it.
  if (!l || l->registered_ || priority == 0) return;
  l->retain();
  l->registered_ = true;
  l->node_ = nullptr;
  l->fixedPriority_ = priority;
  l->order_ = nextScheduleOrder();
  listeners_.push_back(l);
}

void EventDispatcher::removeEventListener(EventListener* l) {
  auto it = std::find(listeners_.begin(), listeners_.end(), l);
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  // Drops the listener's claims too, so later phases of a touch it held do not reach it through a
  // stale pointer. swallowed_ is left alone, so such a touch stays hidden from all-at-once
  // listeners until it ends.
  for (auto c = claimedBy_.begin(); c != claimedBy_.end();) {
    if (c->second == l)
      c = claimedBy_.erase(c);
    else
      ++c;
  }
  l->registered_ = false;
  l->node_ = nullptr;
  // Comes last because it may free the listener.
  l->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  // Gathers the matches first, as removeEventListener erases from listeners_ and would invalidate
  // a loop over it.
  std::vector<EventListener*> doomed;
  for (EventListener* l : listeners_)
    if (l->node_ == node) doomed.push_back(l);
  for (EventListener* l : doomed) removeEventListener(l);
  if (recursive)
    for (Node* c : node->getChildren()) removeEventListenersForTarget(c, true);
}

void EventDispatcher::removeAllEventListeners() {
  // Iterates over a copy because each removal shrinks listeners_.
  std::vector<EventListener*> all = listeners_;
  for (EventListener* l : all) removeEventListener(l);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
  for (EventListener* l : listeners_)
    if (l->node_ == node) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
  for (EventListener* l : listeners_)
    if (l->node_ == node) l->paused_ = false;
}

// Lists the listeners whose kind bit is in the mask, in the order they should be called. The draw
// order is rebuilt on every call, so moves in the tree count at once, at a cost that grows with
// the number of nodes. A listener is left out when it is disabled or paused, or when its node is
// not in the running scene.
std::vector<EventListener*> EventDispatcher::ordered(int kindMask) {
  Director* d = Director::getInstance();
  Scene* scene = d ? d->getRunningScene() : nullptr;
  std::unordered_map<const Node*, size_t> index;
  if (scene) drawOrder(scene, &index);
  struct Item {
    EventListener* l;
    int band;       // 0 fixed < 0, 1 scene graph, 2 fixed > 0
    long long key;  // within the band
  };
  std::vector<Item> items;
  for (EventListener* l : listeners_) {
    if (!(kindMask & (1 << static_cast<int>(l->getKind())))) continue;
    if (!l->isEnabled() || l->paused_) continue;
    if (l->node_) {
      auto it = index.find(l->node_);
      if (it == index.end() || !l->node_->isRunning()) continue;
      // Negated so that an ascending sort puts later-drawn nodes first: index 7 gives -7, ahead of
      // -3.
      items.push_back(Item{l, 1, -static_cast<long long>(it->second)});  // top-most first
    } else {
      items.push_back(Item{l, l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_});
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.key != b.key) return a.key < b.key;
    // Listeners on one node, or with equal priority, keep the order they were added in.
    return a.l->order_ < b.l->order_;
  });
  std::vector<EventListener*> out;
  for (const Item& i : items) out.push_back(i.l);
  return out;
}

void EventDispatcher::dispatchKeyEvent(KeyCode code, bool pressed) {
  Held held(ordered(1 << static_cast<int>(EventListener::Kind::KEYBOARD)));
  EventKeyboard event(code, pressed);
  for (EventListener* l : held.list) {
    // Checked again here because an earlier callback in this same dispatch may have removed or
    // disabled the listener.
    if (!l->registered_ || !l->isEnabled()) continue;
    auto* k = static_cast<EventListenerKeyboard*>(l);
    event.setCurrentTarget(l->node_);
    auto& fn = pressed ? k->onKeyPressed : k->onKeyReleased;
    if (fn) fn(code, &event);
    if (event.isStopped()) break;
  }
}

// Sends only the release; onKeyPressed is not called for it.
void EventDispatcher::dispatchKey(KeyCode code) { dispatchKeyEvent(code, false); }
void EventDispatcher::dispatchKeyPressed(KeyCode code) { dispatchKeyEvent(code, true); }

// Runs in stages: match each point to a Touch, offer it to one-by-one listeners, pass what was not
// swallowed to all-at-once listeners, then forget touches that ended. A Touch object is kept from
// began to ended or cancelled, so listeners see the same object throughout.
void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
  std::vector<Touch*> touches;  // the touches of this event, retained until the end
  for (const TouchPoint& p : points) {
    Touch* t = nullptr;
    auto it = touches_.find(p.id);
    if (phase == TouchPhase::BEGAN) {
      if (it != touches_.end()) {  // a touch we never saw end: forget it
        claimedBy_.erase(p.id);
        swallowed_.erase(p.id);
        it->second->release();
        touches_.erase(it);
      }
      t = Touch::create(p.id, p.location);
      // This reference belongs to touches_; the one taken below belongs to this call, so a
      // callback that cancels touches cannot free one still in use here.
      t->retain();
      touches_[p.id] = t;
    } else {
      if (it == touches_.end()) continue;  // never began: nobody is waiting for it
      t = it->second;
      t->moveTo(p.location);
    }
    t->retain();
    touches.push_back(t);
  }
  if (touches.empty()) return;

  {
    Held held(ordered(1 << static_cast<int>(EventListener::Kind::TOUCH_ONE_BY_ONE)));
    for (Touch* t : touches) {
      // One event per touch, so stopping it for one finger does not stop it for the others.
      EventTouch event(phase, {t});
      if (phase == TouchPhase::BEGAN) {
        for (EventListener* l : held.list) {
          if (!l->registered_ || !l->isEnabled()) continue;
          auto* o = static_cast<EventListenerTouchOneByOne*>(l);
          event.setCurrentTarget(l->node_);
          // Returning true claims the touch. Without swallowing, the loop goes on and all-at-once
          // listeners still get it; with swallowing, both are cut off.
          if (o->onTouchBegan && o->onTouchBegan(t, &event)) {
            claimedBy_[t->getId()] = l;
            if (o->isSwallowTouches()) {
              swallowed_.insert(t->getId());
              break;
            }
          }
          if (event.isStopped()) break;
        }
      } else {
        // Later phases go straight to the claimer whatever the draw order is now, so a finger
        // dragged off a button still reports to that button. Pausing or disabling the listener
        // does not stop them.
        auto c = claimedBy_.find(t->getId());
        if (c == claimedBy_.end()) continue;
        EventListener* l = c->second;
        // The callback may remove this listener, which drops the dispatcher's reference and erases
        // the claim that c points to.
        l->retain();
        auto* o = static_cast<EventListenerTouchOneByOne*>(l);
        event.setCurrentTarget(l->node_);
        if (l->registered_) {
          if (phase == TouchPhase::MOVED && o->onTouchMoved) o->onTouchMoved(t, &event);
          if (phase == TouchPhase::ENDED && o->onTouchEnded) o->onTouchEnded(t, &event);
          if (phase == TouchPhase::CANCELLED && o->onTouchCancelled) o->onTouchCancelled(t, &event);
        }
        l->release();
      }
    }
  }

  // stopPropagation in the one-by-one stage does not keep a touch out of this list; only
  // swallowing does.
  std::vector<Touch*> rest;
  for (Touch* t : touches)
    if (!swallowed_.count(t->getId())) rest.push_back(t);
  if (!rest.empty()) {
    Held held(ordered(1 << static_cast<int>(EventListener::Kind::TOUCH_ALL_AT_ONCE)));
    EventTouch event(phase, rest);
    for (EventListener* l : held.list) {
      if (!l->registered_ || !l->isEnabled()) continue;
      auto* a = static_cast<EventListenerTouchAllAtOnce*>(l);
      event.setCurrentTarget(l->node_);
      const auto& fn = phase == TouchPhase::BEGAN   ? a->onTouchesBegan
                       : phase == TouchPhase::MOVED ? a->onTouchesMoved
                       : phase == TouchPhase::ENDED ? a->onTouchesEnded
                                                    : a->onTouchesCancelled;
      if (fn) fn(rest, &event);
      if (event.isStopped()) break;
    }
  }

  if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) {
    for (Touch* t : touches) {
      claimedBy_.erase(t->getId());
      swallowed_.erase(t->getId());
      auto it = touches_.find(t->getId());
      // A callback may have begun a new touch under the same id, so the entry goes only if it
      // still holds this Touch.
      if (it != touches_.end() && it->second == t) {
        touches_.erase(it);
        t->release();
      }
    }
  }
  for (Touch* t : touches) t->release();
}

// Both phases use the same point and no move comes between them.
void EventDispatcher::dispatchTap(const Vec2& location, int id) {
  dispatchTouches(TouchPhase::BEGAN, {TouchPoint{id, location}});
  dispatchTouches(TouchPhase::ENDED, {TouchPoint{id, location}});
}

void EventDispatcher::cancelAllTouches() {
  // Copies the points out first, because dispatchTouches erases from touches_ as it cancels them.
  std::vector<TouchPoint> points;
  for (auto& kv : touches_) points.push_back(TouchPoint{kv.first, kv.second->getLocation()});
  if (!points.empty()) dispatchTouches(TouchPhase::CANCELLED, points);
}

}  // namespace engine
