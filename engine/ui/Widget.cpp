// Widget: see Widget.h.
#include "engine/ui/Widget.h"

#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"

namespace engine {

Widget::Widget() {
  touch_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t->getLocation()); };
  touch_->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t->getLocation()); };
  touch_->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t->getLocation()); };
  touch_->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
}

bool Widget::isShownOnScreen() const { return isShownInTree(this) && isRunning(); }

bool Widget::hitTest(const Vec2& worldPoint) const { return hitsBox(this, worldPoint); }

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
  touch_.start(this);
}

void Widget::onExit() {
  // A touch that is still down when the widget leaves the screen is cancelled, so the owner
  // never waits for an end that will not come.
  touchCancelled();
  touch_.stop();
  Node::onExit();
}

}  // namespace engine
