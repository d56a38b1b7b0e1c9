// Listener factories.
#include "engine/core/EventListener.h"

namespace engine {

// Each factory builds its listener through a private constructor and autoreleases it, so the
// caller must register or retain it before the pool lets it go.
EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* l = new EventListenerKeyboard();
  l->autorelease();
  return l;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  auto* l = new EventListenerTouchAllAtOnce();
  l->autorelease();
  return l;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* l = new EventListenerTouchOneByOne();
  l->autorelease();
  return l;
}

}  // namespace engine
