// EventListenerKeyboard: hears keys going down and coming up.
// Depends on: EventListener. Usage: auto* l = EventListenerKeyboard::create(); l->onKeyReleased =
// [](KeyCode k, Event*) {};
#pragma once

#include <functional>

#include "engine/core/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Kind::KEYBOARD) {}
};

}  // namespace engine
