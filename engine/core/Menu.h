// Menu: holds menu items and takes a touch that begins on a visible, enabled item before any
// touch listener sees it; the item is activated when the touch ends on it. Anchor (0, 0),
// positioned at the origin, as big as the visible area.
// Depends on: Node, MenuItem, EventDispatcher. Usage: auto* m = Menu::createWithItem(item);
// layer->addChild(m);
#pragma once

#include <initializer_list>

#include "engine/core/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;

class Menu : public Node {
 public:
  static Menu* create();
  static Menu* createWithItem(MenuItem* item);
  static Menu* createWithArray(std::initializer_list<MenuItem*> items);
  ~Menu() override;
  bool init() override;

  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  void onEnter() override;
  void onExit() override;
  void removeChild(Node* child, bool cleanup = true) override;
  // The item under a world point that would take a touch there (null when none).
  MenuItem* itemForTouch(const Vec2& worldPoint) const;

 protected:
  Menu() = default;

 private:
  bool chainVisible() const;
  EventListenerTouchOneByOne* listener_ = nullptr;
  MenuItem* active_ = nullptr;
  bool enabled_ = true;
};

}  // namespace engine
