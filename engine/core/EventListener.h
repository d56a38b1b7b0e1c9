// EventListener: the base of the listeners a node registers with the event dispatcher, which
// keeps them alive while registered: keyboard, all-at-once touch, one-by-one touch. The kinds are
// included at the end, so this one include gives them all.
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

}  // namespace engine

#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/core/EventListenerTouchOneByOne.h"
