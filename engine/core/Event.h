// Event: what a listener receives (a key, in EventKeyboard, or touches, in EventTouch). A listener
// may stop the event from going to the listeners after it.
// Depends on: KeyCode, TouchPhase. Usage: listener->onKeyReleased = [](KeyCode k, Event* e) {
// e->stopPropagation(); };
#pragma once

#include "engine/core/KeyCode.h"
#include "engine/core/TouchPhase.h"

namespace engine {

class Node;

class Event {
 public:
  enum class Type { TOUCH, KEYBOARD, CUSTOM };
  explicit Event(Type type) : type_(type) {}
  virtual ~Event() = default;
  Type getType() const { return type_; }
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  // The node the listener being called is attached to.
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* n) { currentTarget_ = n; }

 private:
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

}  // namespace engine
