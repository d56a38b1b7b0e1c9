// Menus: a one-by-one touch listener that claims touches beginning on a live item.
#include "engine/core/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Touch.h"

namespace engine {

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

Menu::~Menu() {
  if (listener_) listener_->release();
}

bool Menu::init() {
  Director* d = Director::getInstance();
  setContentSize(d ? d->getVisibleSize() : Size(768, 1024));
  listener_ = EventListenerTouchOneByOne::create();
  listener_->retain();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* t, Event*) {
    if (!enabled_ || active_ || !chainVisible()) return false;
    MenuItem* item = itemForTouch(t->getLocation());
    if (!item) return false;
    active_ = item;
    active_->retain();
    active_->selected();
    return true;
  };
  listener_->onTouchMoved = [this](Touch* t, Event*) {
    if (!active_) return;
    MenuItem* now = itemForTouch(t->getLocation());
    if (now == active_) {
      if (!active_->isSelected()) active_->selected();
    } else if (active_->isSelected()) {
      active_->unselected();
    }
  };
  listener_->onTouchEnded = [this](Touch* t, Event*) {
    if (!active_) return;
    MenuItem* item = active_;
    active_ = nullptr;
    item->unselected();
    if (itemForTouch(t->getLocation()) == item && item->getParent() == this) item->activate();
    item->release();
  };
  listener_->onTouchCancelled = [this](Touch*, Event*) {
    if (!active_) return;
    MenuItem* item = active_;
    active_ = nullptr;
    item->unselected();
    item->release();
  };
  return true;
}

void Menu::onEnter() {
  Node::onEnter();
  if (Director* d = Director::getInstance())
    if (!listener_->isRegistered())
      d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
  if (active_) {
    active_->unselected();
    active_->release();
    active_ = nullptr;
  }
  if (Director* d = Director::getInstance())
    d->getEventDispatcher()->removeEventListener(listener_);
  Node::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
  if (child && child == active_) {
    active_->release();
    active_ = nullptr;
  }
  Node::removeChild(child, cleanup);
}

bool Menu::chainVisible() const {
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemForTouch(const Vec2& p) const {
  const auto& kids = getChildren();
  // Top-most item first.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    Vec2 local = item->convertToNodeSpace(p);
    Rect r(0, 0, item->getContentSize().width, item->getContentSize().height);
    if (r.containsPoint(local)) return item;
  }
  return nullptr;
}

}  // namespace engine
