// ScrollView: a vertical window onto a taller inner container. It opens on the top of the
// content, follows a drag, keeps moving after a fling and slows down, and (with bounce on)
// lets the content go past its ends under a drag and springs back. All motion runs on the
// director's virtual clock through update(dt). A renderer clips the children to the view, and
// menus inside take taps only within it (ClipRegion). A drag that begins on a menu button in
// the content is handed over to the view once it travels (DragReceiver), so it scrolls.
// Depends on: engine/ui/Widget, engine/core (Node, director, ClipRegion, DragReceiver). Usage:
//   auto* sv = ScrollView::create(); sv->setContentSize(Size(768, 800));
//   sv->setInnerContainerSize(Size(768, 1530)); sv->getInnerContainer()->addChild(menu);
#pragma once

#include <string>

#include "engine/core/ClipRegion.h"
#include "engine/core/DragReceiver.h"
#include "engine/ui/Widget.h"

namespace engine {

class ScrollView : public Widget, public ClipRegion, public DragReceiver {
 public:
  enum class Direction { NONE, VERTICAL };

  static ScrollView* create();

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }

  // The scrolled content; add children here. Its size is at least the view's size.
  Node* getInnerContainer() const { return inner_; }
  void setInnerContainerSize(const Size& size);
  Size getInnerContainerSize() const;
  Vec2 getInnerContainerPosition() const;
  void setInnerContainerPosition(const Vec2& position);  // clamped to the scroll range

  // Moves the content by dy (a mouse wheel), kept within the scroll range.
  void scrollBy(float dy);
  void jumpToTop();
  void jumpToBottom();
  // Lowest and highest y of the inner container: the top of the content shows at the lowest,
  // the bottom at 0.
  float minInnerY() const;
  float maxInnerY() const;
  bool isScrolling() const;
  float getScrollVelocity() const { return velocity_; }

  // Children added to the view go into the inner container, so they scroll.
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  // The view's size; the content is kept at least as large and shown from its top again.
  void setContentSize(const Size& size) override;

  bool hitTest(const Vec2& worldPoint) const override;
  // The view's window, whatever the direction.
  bool clipContains(const Vec2& worldPoint) const override;
  bool takeOverDrag(const Vec2& worldStart, const Vec2& worldNow) override;
  void handedDragMoved(const Vec2& worldPoint) override;
  void handedDragEnded(const Vec2& worldPoint) override;
  void handedDragCancelled() override;
  void onEnter() override;
  void update(float dt) override;

 protected:
  bool init() override;
  void onPressed(const Vec2& localPoint) override;
  void onDragged(const Vec2& localPoint) override;
  void onReleased(const Vec2& localPoint) override;
  void onCancelled() override;

 private:
  void moveInner(float dy, bool dragging);
  Node* inner_ = nullptr;
  Direction direction_ = Direction::VERTICAL;
  bool bounce_ = false;
  bool dragging_ = false;
  float lastY_ = 0;
  double lastTime_ = 0;
  float pendingDy_ = 0;
  float velocity_ = 0;  // design units per second of the inner container
};

// The top-most visible scroll view under a world point, searching the tree below `root` from the
// last-drawn node (what a mouse wheel scrolls); null when there is none.
ScrollView* scrollViewAt(Node* root, const Vec2& worldPoint);

}  // namespace engine
