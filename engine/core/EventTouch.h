// EventTouch: touches in one phase, as a list.
// Depends on: Event, Touch. Usage: for (Touch* t : event->getTouches()) ...
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Touch;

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
