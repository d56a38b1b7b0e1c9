// Event, EventKeyboard, EventTouch: what a listener receives. A listener may stop the event from
// going to the listeners after it.
// Depends on: KeyCode, Touch. Usage: listener->onKeyReleased = [](KeyCode k, Event* e) { e->stopPropagation(); };
#pragma once

#include <vector>

#include "engine/core/KeyCode.h"

namespace engine {

class Node;
class Touch;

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

class EventKeyboard : public Event {
 public:
  using KeyCode = engine::KeyCode;
  EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
  KeyCode getKeyCode() const { return code_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode code_;
  bool pressed_;
};

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

class EventTouch : public Event {
 public:
  using EventCode = TouchPhase;
  EventTouch(TouchPhase phase, std::vector<Touch*> touches)
      : Event(Type::TOUCH), phase_(phase), touches_(std::move(touches)) {}
  TouchPhase getEventCode() const { return phase_; }
  const std::vector<Touch*>& getTouches() const { return touches_; }

 private:
  TouchPhase phase_;
  std::vector<Touch*> touches_;
};

}  // namespace engine
