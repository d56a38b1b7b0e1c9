// Menu: holds menu items and takes a touch that begins on a visible, enabled item before any
// touch listener sees it; the item is activated when the touch ends on it. An item counts as
// visible only where every clipping ancestor (ClipRegion) shows it. Inside a scrolling
// ancestor (DragReceiver) a touch that travels more than kDragThreshold lets the item go and
// becomes that ancestor's drag. Anchor (0, 0), positioned at the origin, as big as the visible
// area.
// Depends on: Node, NodeTouch, MenuItem, ClipRegion, DragReceiver.
// Usage: auto* m = Menu::createWithItem(item); layer->addChild(m);
#pragma once

#include <initializer_list>

#include "engine/core/Node.h"
#include "engine/core/NodeTouch.h"

namespace engine {

class DragReceiver;
class MenuItem;

class Menu : public Node {
 public:
  static Menu* create();
  static Menu* createWithItem(MenuItem* item);
  static Menu* createWithArray(std::initializer_list<MenuItem*> items);
  bool init() override;

  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  void onEnter() override;
  void onExit() override;
  void removeChild(Node* child, bool cleanup = true) override;
  // The item under a world point that would take a touch there (null when none): enabled,
  // visible and not clipped away at that point.
  MenuItem* itemForTouch(const Vec2& worldPoint) const;
  // How far (design units) a touch on an item inside a scrolling ancestor may travel and still
  // be a tap.
  static constexpr float kDragThreshold = 10.0f;

 protected:
  Menu() = default;

 private:
  void dropActive();
  bool handOver(const Vec2& start, const Vec2& now);
  void endHandOver();
  NodeTouchListener touch_{true};
  MenuItem* active_ = nullptr;
  Vec2 touchStart_;
  // The scrolling ancestor that owns the current touch after a hand-over (retained).
  Node* dragNode_ = nullptr;
  DragReceiver* drag_ = nullptr;
  bool touchDown_ = false;
  bool enabled_ = true;
};

}  // namespace engine
