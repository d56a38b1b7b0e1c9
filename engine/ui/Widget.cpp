// Widget: see Widget.h.
#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"

namespace engine {

bool Widget::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return isRunning();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  const Vec2 local = const_cast<Widget*>(this)->convertToNodeSpace(worldPoint);
  const Size size = getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && tracking_) touchCancelled();
}

void Widget::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (!enabled && tracking_) touchCancelled();
}

void Widget::report(TouchEventType type) {
  if (touchCallback_) touchCallback_(this, type);
}

bool Widget::touchBegan(const Vec2& worldPoint) {
  if (tracking_ || !touchEnabled_ || !enabled_ || !isShownOnScreen()) return false;
  if (!hitTest(worldPoint)) return false;
  tracking_ = true;
  retain();  // the callbacks below may remove this widget from its parent
  onPressed(convertToNodeSpace(worldPoint));
  report(TouchEventType::BEGAN);
  release();
  return true;
}

void Widget::touchMoved(const Vec2& worldPoint) {
  if (!tracking_) return;
  retain();
  onDragged(convertToNodeSpace(worldPoint));
  report(TouchEventType::MOVED);
  release();
}

void Widget::touchEnded(const Vec2& worldPoint) {
  if (!tracking_) return;
  tracking_ = false;
  retain();
  onReleased(convertToNodeSpace(worldPoint));
  report(TouchEventType::ENDED);
  release();
}

void Widget::touchCancelled() {
  if (!tracking_) return;
  tracking_ = false;
  retain();
  onCancelled();
  report(TouchEventType::CANCELED);
  release();
}

void Widget::onEnter() {
  Node::onEnter();
  if (listener_) return;
  // One touch at a time: the widget claims a touch that begins on it, so the controls below it
  // (and the layer's own touch handlers) do not see that touch.
  listener_ = EventListenerTouchOneByOne::create();
  listener_->retain();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t->getLocation()); };
  listener_->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t->getLocation()); };
  listener_->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t->getLocation()); };
  listener_->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                        this);
}

void Widget::onExit() {
  // A touch that is still down when the widget leaves the screen is cancelled, so the owner
  // never waits for an end that will not come.
  touchCancelled();
  if (listener_) {
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
  }
  Node::onExit();
}

}  // namespace engine
