// EventKeyboard: a key went down or came up.
// Depends on: Event, KeyCode. Usage: EventKeyboard e(KeyCode::BACK, false);
#pragma once

#include "engine/core/Event.h"

namespace engine {

class EventKeyboard : public Event {
 public:
  using KeyCode = engine::KeyCode;
  EventKeyboard(KeyCode code, bool pressed)
      : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
  KeyCode getKeyCode() const { return code_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode code_;
  bool pressed_;
};

}  // namespace engine
