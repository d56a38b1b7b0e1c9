// Touches.
#include "engine/core/Touch.h"

namespace engine {

// Creates autoreleased touches and moves them, saving the old location first so getDelta() spans
// one move.
Touch* Touch::create(int id, const Vec2& location) {
  Touch* t = new Touch(id, location);
  t->autorelease();
  return t;
}

void Touch::moveTo(const Vec2& location) {
  previous_ = location_;
  location_ = location;
}

}  // namespace engine
