// MenuItem: a button inside a Menu: enabled flag, selected state while pressed, and a callback
// given the item itself (so one action can serve a row of buttons by reading the tag).
// Depends on: Node. Usage: item->setCallback([](Ref* sender) { ... });
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref*)>;
  static MenuItem* create(const Callback& callback = Callback());

  virtual void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  virtual void selected();
  virtual void unselected();
  bool isSelected() const { return selected_; }
  // Calls the callback (when enabled).
  virtual void activate();
  void setCallback(const Callback& callback) { callback_ = callback; }
  // The item's rectangle in world coordinates.
  Rect rect() const;

 protected:
  MenuItem();

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
