// DragReceiver: a node that takes over a drag begun on a control inside it. A menu inside a
// scroll view first holds the touch for its item; once the finger has travelled far enough
// to be a drag, the menu lets the item go and feeds the rest of the touch to the nearest
// DragReceiver ancestor, so the content scrolls as it does on phones.
// Depends on: Vec2. Usage: if (receiver->takeOverDrag(start, now)) receiver->handedDragMoved(p);
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class DragReceiver {
 public:
  virtual ~DragReceiver() = default;
  // The touch began at worldStart and is now at worldNow; false when the receiver does not
  // take it (it is busy with another finger, disabled, or does not scroll).
  virtual bool takeOverDrag(const Vec2& worldStart, const Vec2& worldNow) = 0;
  virtual void handedDragMoved(const Vec2& worldPoint) = 0;
  virtual void handedDragEnded(const Vec2& worldPoint) = 0;
  virtual void handedDragCancelled() = 0;
};

}  // namespace engine
