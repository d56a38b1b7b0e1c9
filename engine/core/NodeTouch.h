// NodeTouch: what the touchable nodes (menus, widgets, edit boxes) share: a one-by-one touch
// listener the node owns and keeps registered only while it is on screen, and the tests of
// whether a touch can reach the node at all.
// Depends on: Node, EventDispatcher, EventListenerTouchOneByOne. Usage:
//   touch_->onTouchBegan = [this](Touch* t, Event*) { return hitsBox(this, t->getLocation()); };
//   onEnter: touch_.start(this);  onExit: touch_.stop();
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class EventListenerTouchOneByOne;
class Node;

class NodeTouchListener {
 public:
  // Swallowing hides a touch the listener claims from every listener after it.
  explicit NodeTouchListener(bool swallowTouches);
  ~NodeTouchListener();
  NodeTouchListener(const NodeTouchListener&) = delete;
  NodeTouchListener& operator=(const NodeTouchListener&) = delete;

  // The listener itself, to fill in its callbacks once.
  EventListenerTouchOneByOne* operator->() const { return listener_; }
  // From the node's onEnter: listens with the node's scene-graph priority (nothing when it
  // already listens, or without a director).
  void start(Node* node);
  // From the node's onExit: stops listening. A touch the listener had claimed gets no further
  // phase, so the node settles what it was doing with it first.
  void stop();

 private:
  EventListenerTouchOneByOne* listener_;
};

// True when the node and every ancestor are visible.
bool isShownInTree(const Node* node);
// True when the world point falls inside the node's box (0, 0, content size), edges included.
bool hitsBox(const Node* node, const Vec2& worldPoint);

}  // namespace engine
