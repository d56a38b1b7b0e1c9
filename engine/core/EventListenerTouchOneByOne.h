// EventListenerTouchOneByOne: claims single touches (onTouchBegan returns true) before any
// all-at-once listener sees them; menus and widgets use it.
// Depends on: EventListener. Usage: l->onTouchBegan = [](Touch* t, Event*) { return hit(t); };
#pragma once

#include <functional>

#include "engine/core/EventListener.h"

namespace engine {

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
