// Event listeners: keyboard, all-at-once touch (every unclaimed touch of an event in one list)
// and one-by-one touch (claims single touches when onTouchBegan returns true; menus and
// widgets use it). A listener is registered with the event dispatcher, which keeps it alive.
// Depends on: Ref, Event. Usage: auto* l = EventListenerKeyboard::create(); l->onKeyReleased = ...;
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
 public:
  enum class Kind { KEYBOARD, TOUCH_ALL_AT_ONCE, TOUCH_ONE_BY_ONE };
  Kind getKind() const { return kind_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  // Set by the dispatcher.
  Node* getSceneGraphNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }
  bool isRegistered() const { return registered_; }
  bool isPaused() const { return paused_; }

 protected:
  explicit EventListener(Kind kind) : kind_(kind) {}

 private:
  friend class EventDispatcher;
  Kind kind_;
  bool enabled_ = true;
  bool registered_ = false;
  bool paused_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  uint64_t order_ = 0;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Kind::KEYBOARD) {}
};

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
  static EventListenerTouchAllAtOnce* create();
  Callback onTouchesBegan;
  Callback onTouchesMoved;
  Callback onTouchesEnded;
  Callback onTouchesCancelled;

 private:
  EventListenerTouchAllAtOnce() : EventListener(Kind::TOUCH_ALL_AT_ONCE) {}
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  // True claims the touch: its moves and end then come to this listener only.
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;
  // A claimed touch is hidden from the listeners after this one (on by default).
  void setSwallowTouches(bool on) { swallow_ = on; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  EventListenerTouchOneByOne() : EventListener(Kind::TOUCH_ONE_BY_ONE) {}
  bool swallow_ = true;
};

}  // namespace engine
