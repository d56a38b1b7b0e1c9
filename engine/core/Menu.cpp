// Menus: a one-by-one touch listener that claims touches beginning on a live, unclipped item
// and hands a drag over to a scrolling ancestor.
#include "engine/core/Menu.h"

#include "engine/core/ClipRegion.h"
#include "engine/core/Director.h"
#include "engine/core/DragReceiver.h"
#include "engine/core/EventListener.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {
// False when some clipping ancestor hides the node at this world point.
bool shownAt(const Node* node, const Vec2& p) {
  for (const Node* n = node->getParent(); n; n = n->getParent())
    if (auto* clip = dynamic_cast<const ClipRegion*>(n))
      if (!clip->clipContains(p)) return false;
  return true;
}
}  // namespace

Menu* Menu::create() {
  Menu* m = new Menu();
  if (!m->init()) {
    delete m;
    return nullptr;
  }
  m->autorelease();
  return m;
}

Menu* Menu::createWithItem(MenuItem* item) {
  Menu* m = create();
  if (m && item) m->addChild(item);
  return m;
}

Menu* Menu::createWithArray(std::initializer_list<MenuItem*> items) {
  Menu* m = create();
  if (m)
    for (MenuItem* i : items)
      if (i) m->addChild(i);
  return m;
}

bool Menu::init() {
  Director* d = Director::getInstance();
  setContentSize(d ? d->getVisibleSize() : Size(768, 1024));
  touch_->onTouchBegan = [this](Touch* t, Event*) {
    if (!enabled_ || touchDown_ || !isShownInTree(this)) return false;
    MenuItem* item = itemForTouch(t->getLocation());
    if (!item) return false;
    touchDown_ = true;
    touchStart_ = t->getLocation();
    active_ = item;
    active_->retain();
    active_->selected();
    return true;
  };
  touch_->onTouchMoved = [this](Touch* t, Event*) {
    const Vec2 p = t->getLocation();
    if (drag_) {
      drag_->handedDragMoved(p);
      return;
    }
    if (!active_) return;
    if (touchStart_.distance(p) > kDragThreshold && handOver(touchStart_, p)) return;
    MenuItem* now = itemForTouch(p);
    if (now == active_) {
      if (!active_->isSelected()) active_->selected();
    } else if (active_->isSelected()) {
      active_->unselected();
    }
  };
  touch_->onTouchEnded = [this](Touch* t, Event*) {
    touchDown_ = false;
    if (drag_) {
      Node* node = dragNode_;
      DragReceiver* receiver = drag_;
      dragNode_ = nullptr;
      drag_ = nullptr;
      receiver->handedDragEnded(t->getLocation());
      node->release();
      return;
    }
    if (!active_) return;
    MenuItem* item = active_;
    active_ = nullptr;
    item->unselected();
    if (itemForTouch(t->getLocation()) == item && item->getParent() == this) item->activate();
    item->release();
  };
  touch_->onTouchCancelled = [this](Touch*, Event*) {
    touchDown_ = false;
    dropActive();
    endHandOver();
  };
  return true;
}

void Menu::onEnter() {
  Node::onEnter();
  touch_.start(this);
}

void Menu::onExit() {
  touchDown_ = false;
  dropActive();
  endHandOver();
  touch_.stop();
  Node::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
  if (child && child == active_) {
    active_->release();
    active_ = nullptr;
  }
  Node::removeChild(child, cleanup);
}

void Menu::dropActive() {
  if (!active_) return;
  MenuItem* item = active_;
  active_ = nullptr;
  item->unselected();
  item->release();
}

// The touch has become a drag: the nearest scrolling ancestor takes it from here, and the item
// lets go so its callback will not fire. When no ancestor takes it the item keeps the touch.
bool Menu::handOver(const Vec2& start, const Vec2& now) {
  for (Node* n = getParent(); n; n = n->getParent()) {
    auto* receiver = dynamic_cast<DragReceiver*>(n);
    if (!receiver) continue;
    n->retain();  // the receiver's callbacks may take it out of the tree
    if (!receiver->takeOverDrag(start, now)) {
      n->release();
      return false;
    }
    dropActive();
    dragNode_ = n;
    drag_ = receiver;
    return true;
  }
  return false;
}

void Menu::endHandOver() {
  if (!drag_) return;
  Node* node = dragNode_;
  DragReceiver* receiver = drag_;
  dragNode_ = nullptr;
  drag_ = nullptr;
  receiver->handedDragCancelled();
  node->release();
}

MenuItem* Menu::itemForTouch(const Vec2& p) const {
  const auto& kids = getChildren();
  // Top-most item first.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    if (hitsBox(item, p) && shownAt(item, p)) return item;
  }
  return nullptr;
}

}  // namespace engine
