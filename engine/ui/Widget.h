// Widget: the base of touchable controls (slider, scroll view). While it is in the running scene
// it claims a touch that begins inside its box (one finger at a time), follows it, and reports
// began / moved / ended / cancelled to one callback.
// Depends on: engine/core (Node, events, director). Usage:
//   slider->addTouchEventListener([](Ref* s, Widget::TouchEventType t) { ... });
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/NodeTouch.h"

namespace engine {

class Widget : public Node {
 public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  using TouchCallback = std::function<void(Ref*, TouchEventType)>;

  void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isTracking() const { return tracking_; }

  // True when the world point falls inside the widget's box (visibility is checked apart).
  virtual bool hitTest(const Vec2& worldPoint) const;

  // The touch phases in world (design) coordinates, as the touch listener delivers them.
  // began returns true when the widget takes the touch.
  bool touchBegan(const Vec2& worldPoint);
  void touchMoved(const Vec2& worldPoint);
  void touchEnded(const Vec2& worldPoint);
  void touchCancelled();

  void onEnter() override;
  void onExit() override;

 protected:
  Widget();
  // What the control does with its own touch; the base only reports.
  virtual void onPressed(const Vec2& localPoint) { (void)localPoint; }
  virtual void onDragged(const Vec2& localPoint) { (void)localPoint; }
  virtual void onReleased(const Vec2& localPoint) { (void)localPoint; }
  virtual void onCancelled() {}
  void report(TouchEventType type);
  bool isShownOnScreen() const;

 private:
  TouchCallback touchCallback_;
  // One touch at a time: the widget claims a touch that begins on it, so the controls below it
  // (and the layer's own touch handlers) do not see that touch.
  NodeTouchListener touch_{true};
  bool touchEnabled_ = true;
  bool enabled_ = true;
  bool tracking_ = false;
};

}  // namespace engine
