// ScrollView: see ScrollView.h.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"

namespace engine {

namespace {
constexpr float kFlingDecay = 3.0f;     // 1/s: a fling loses ~95 % of its speed per second
constexpr float kStopSpeed = 5.0f;      // design units per second counted as still
constexpr float kSpringRate = 12.0f;    // 1/s: how fast an overshoot springs back
constexpr float kOvershootDrag = 0.5f;  // a drag past an end moves the content half as far
constexpr float kMaxFling = 6000.0f;

}  // namespace

ScrollView* ScrollView::create() {
  auto* view = new ScrollView();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool ScrollView::init() {
  if (!Widget::init()) return false;
  Node* inner = Node::create();
  if (!inner) return false;
  Node::addChild(inner);
  inner_ = inner;
  return true;
}

void ScrollView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void ScrollView::addChild(Node* child, int localZOrder) {
  if (inner_ && child != inner_) {
    inner_->addChild(child, localZOrder);
  } else {
    Node::addChild(child, localZOrder);
  }
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  if (inner_ && child != inner_) {
    inner_->addChild(child, localZOrder, tag);
  } else {
    Node::addChild(child, localZOrder, tag);
  }
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  if (inner_ && child != inner_) {
    inner_->addChild(child, localZOrder, name);
  } else {
    Node::addChild(child, localZOrder, name);
  }
}

void ScrollView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  if (!inner_) return;
  const Size inner = inner_->getContentSize();
  inner_->setContentSize(
      Size(std::max(inner.width, size.width), std::max(inner.height, size.height)));
  jumpToTop();
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size view = getContentSize();
  inner_->setContentSize(
      Size(std::max(size.width, view.width), std::max(size.height, view.height)));
  jumpToTop();
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

float ScrollView::minInnerY() const {
  return getContentSize().height - inner_->getContentSize().height;
}

float ScrollView::maxInnerY() const { return 0.0f; }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  inner_->setPosition(Vec2(position.x, std::clamp(position.y, minInnerY(), maxInnerY())));
  velocity_ = 0;
}

void ScrollView::scrollBy(float dy) {
  const Vec2 p = inner_->getPosition();
  setInnerContainerPosition(Vec2(p.x, p.y + dy));
}

void ScrollView::jumpToTop() { setInnerContainerPosition(Vec2(0, minInnerY())); }

void ScrollView::jumpToBottom() { setInnerContainerPosition(Vec2(0, maxInnerY())); }

void ScrollView::onEnter() {
  Widget::onEnter();
  scheduleUpdate();
}

bool ScrollView::isScrolling() const {
  const float y = inner_->getPosition().y;
  return dragging_ || std::fabs(velocity_) > 0 || y < minInnerY() || y > maxInnerY();
}

bool ScrollView::hitTest(const Vec2& worldPoint) const {
  // Controls inside the content sit above the view and take their touches first.
  return direction_ != Direction::NONE && Widget::hitTest(worldPoint);
}

bool ScrollView::clipContains(const Vec2& worldPoint) const { return Widget::hitTest(worldPoint); }

// The drag counts from where the finger first came down, so the content stays under it.
bool ScrollView::takeOverDrag(const Vec2& worldStart, const Vec2& worldNow) {
  if (!touchBegan(worldStart)) return false;
  touchMoved(worldNow);
  return true;
}

void ScrollView::handedDragMoved(const Vec2& worldPoint) { touchMoved(worldPoint); }
void ScrollView::handedDragEnded(const Vec2& worldPoint) { touchEnded(worldPoint); }
void ScrollView::handedDragCancelled() { touchCancelled(); }

void ScrollView::moveInner(float dy, bool dragging) {
  Vec2 p = inner_->getPosition();
  const float lo = minInnerY(), hi = maxInnerY();
  if (dragging && bounce_ && ((p.y <= lo && dy < 0) || (p.y >= hi && dy > 0))) {
    dy *= kOvershootDrag;
  }
  p.y += dy;
  if (!bounce_) p.y = std::clamp(p.y, lo, hi);
  // Even with bounce the content never leaves the view entirely.
  const float limit = getContentSize().height;
  p.y = std::clamp(p.y, lo - limit, hi + limit);
  inner_->setPosition(p);
}

void ScrollView::onPressed(const Vec2& localPoint) {
  dragging_ = true;
  velocity_ = 0;
  pendingDy_ = 0;
  lastY_ = localPoint.y;
  lastTime_ = Director::getInstance()->getTotalTime();
}

void ScrollView::onDragged(const Vec2& localPoint) {
  const float dy = localPoint.y - lastY_;
  lastY_ = localPoint.y;
  moveInner(dy, true);
  // Speed over the latest stretch of the drag; several moves within one frame (or a lift in
  // the same frame as the last move) add to that stretch instead of reading as a stop.
  pendingDy_ += dy;
  const double now = Director::getInstance()->getTotalTime();
  const float dt = static_cast<float>(now - lastTime_);
  if (dt > 0) {
    velocity_ = std::clamp(pendingDy_ / dt, -kMaxFling, kMaxFling);
    pendingDy_ = 0;
    lastTime_ = now;
  }
}

void ScrollView::onReleased(const Vec2& localPoint) {
  onDragged(localPoint);
  dragging_ = false;
  // A finger that rested before lifting does not fling.
  if (Director::getInstance()->getTotalTime() - lastTime_ > 0.1f) velocity_ = 0;
}

void ScrollView::onCancelled() {
  dragging_ = false;
  velocity_ = 0;
}

void ScrollView::update(float dt) {
  Widget::update(dt);
  if (dragging_ || dt <= 0) return;
  Vec2 p = inner_->getPosition();
  const float lo = minInnerY(), hi = maxInnerY();
  const bool outside = p.y < lo || p.y > hi;
  if (outside) {
    velocity_ = 0;
    const float target = p.y < lo ? lo : hi;
    p.y = target + (p.y - target) * std::exp(-kSpringRate * dt);
    if (std::fabs(p.y - target) < 0.5f) p.y = target;
    inner_->setPosition(p);
    return;
  }
  if (velocity_ == 0) return;
  moveInner(velocity_ * dt, false);
  velocity_ *= std::exp(-kFlingDecay * dt);
  if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
  const float y = inner_->getPosition().y;
  if (y <= lo || y >= hi) {
    if (!bounce_) velocity_ = 0;
    // With bounce the fling carries on past the end for a moment, then springs back.
    if (bounce_ && (y < lo - 60 || y > hi + 60)) velocity_ = 0;
  }
}

ScrollView* scrollViewAt(Node* node, const Vec2& p) {
  if (!node->isVisible()) return nullptr;
  const auto& children = node->getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (ScrollView* found = scrollViewAt(*it, p)) return found;
  }
  auto* view = dynamic_cast<ScrollView*>(node);
  return view && view->hitTest(p) ? view : nullptr;
}

}  // namespace engine
