// EventListenerTouchAllAtOnce: hears every touch nobody claimed, all touches of an event in one
// list.
// Depends on: EventListener. Usage: l->onTouchesEnded = [](const std::vector<Touch*>& touches,
// Event*) {};
#pragma once

#include <functional>
#include <vector>

#include "engine/core/EventListener.h"

namespace engine {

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

}  // namespace engine
