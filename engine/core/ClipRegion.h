// ClipRegion: a node that limits where its descendants show (a scroll view's window, a
// clipping node's stencil). Menus ask every ancestor of an item before letting a touch reach
// it, so a button that is scrolled out of view or masked away takes no tap.
// Depends on: Vec2. Usage: if (auto* c = dynamic_cast<const ClipRegion*>(n)) c->clipContains(p);
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class ClipRegion {
 public:
  virtual ~ClipRegion() = default;
  // True when a descendant drawn at this world (design) point would be seen.
  virtual bool clipContains(const Vec2& worldPoint) const = 0;
};

}  // namespace engine
