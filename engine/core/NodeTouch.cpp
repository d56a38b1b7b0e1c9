// NodeTouch: see NodeTouch.h.
#include "engine/core/NodeTouch.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Node.h"

namespace engine {

// Holds one touch listener for its whole life and switches its registration with the event
// dispatcher on and off. start() and stop() look at the listener's registered state first, so
// repeated calls do nothing, and the two free functions tell whether a touch can reach a node.
NodeTouchListener::NodeTouchListener(bool swallowTouches)
    : listener_(EventListenerTouchOneByOne::create()) {
  listener_->retain();
  listener_->setSwallowTouches(swallowTouches);
}

NodeTouchListener::~NodeTouchListener() {
  // Unregister while the listener is still held, before release() can delete it.
  stop();
  listener_->release();
}

void NodeTouchListener::start(Node* node) {
  if (listener_->isRegistered()) return;
  if (Director* d = Director::getInstance())
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, node);
}

void NodeTouchListener::stop() {
  if (!listener_->isRegistered()) return;
  if (Director* d = Director::getInstance())
    d->getEventDispatcher()->removeEventListener(listener_);
}

bool isShownInTree(const Node* node) {
  for (const Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

bool hitsBox(const Node* node, const Vec2& worldPoint) {
  const Size size = node->getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(worldPoint));
}

}  // namespace engine
