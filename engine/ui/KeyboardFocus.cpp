// KeyboardFocus: see KeyboardFocus.h.
#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/NodeTouch.h"
#include "engine/core/Scene.h"
#include "engine/ui/DrawNode.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// 1 << 30 still fits a 32-bit signed int; one more shift would overflow it.
constexpr int kRingZ = 1 << 30;         // above everything a screen draws
constexpr float kRingGap = 6.0f;        // between the element's box and the ring
constexpr float kRingWidth = 5.0f;      // the bright band
constexpr float kRingShadow = 3.0f;     // the dark band outside it, for contrast on light pictures
constexpr float kBackdropShare = 0.9f;  // a button covering this much of the screen is a backdrop

Rect worldBox(const Node* node) {
  const Size s = node->getContentSize();
  return node->getNodeToWorldTransform().apply(Rect(0, 0, s.width, s.height));
}

Vec2 centreOf(const Rect& r) {
  return Vec2(r.getMinX() + r.size.width / 2, r.getMinY() + r.size.height / 2);
}

// Compares areas, not positions: on a 1000 by 800 screen the limit is 720000, so a 950 by 780
// button (741000) is a backdrop and a 900 by 780 one (702000) is an ordinary target.
bool isBackdrop(const Rect& box, const Size& screen) {
  return box.size.width * box.size.height >= kBackdropShare * screen.width * screen.height;
}

// State of one walk over the scene. `found`, `order` and `byProvider` run in parallel, one entry
// per target, as do `backdrops` and `backdropOrder`. `drawn` counts up as nodes are passed, so a
// larger order means drawn later, that is, on top.
struct Scan {
  Size screen;
  std::vector<Node*> offered;  // by providers
  bool exclusive = false;
  std::vector<FocusTarget> found;
  std::vector<size_t> order;     // drawing order of each found target
  std::vector<bool> byProvider;  // whether a provider offered it
  std::vector<Rect> backdrops;   // full-screen buttons, with their drawing order
  std::vector<size_t> backdropOrder;
  size_t drawn = 0;
};

// Appends to the three parallel vectors together; adding to `found` alone would shift the indices
// that targets() relies on.
void add(Scan* scan, FocusTarget target, bool byProvider = false) {
  scan->found.push_back(std::move(target));
  scan->order.push_back(scan->drawn);
  scan->byProvider.push_back(byProvider);
}

// Walks the tree in drawing order (children below z 0, the node, the rest) collecting what a
// tap could reach. Hidden subtrees and disabled menus are left out whole.
void collect(Node* node, Scan* scan) {
  if (!node->isVisible() || scan->exclusive) return;
  if (auto* menu = dynamic_cast<Menu*>(node))
    if (!menu->isEnabled()) return;
  if (auto* provider = dynamic_cast<FocusProvider*>(node)) {
    std::vector<FocusTarget> own;
    // An exclusive provider throws away what was found before it, and the flag makes later calls
    // of collect return at once. The three vectors are cleared together to stay in step.
    if (provider->focusTargets(&own)) {
      scan->exclusive = true;
      scan->found.clear();
      scan->order.clear();
      scan->byProvider.clear();
    }
    for (FocusTarget& t : own) {
      if (!t.node || !isShownInTree(t.node)) continue;
      scan->offered.push_back(t.node);
      // The targets take the count before it is raised for the provider. A backdrop numbered 5
      // just before it gives them 5 too, and since covering needs a strictly larger order they
      // stay reachable; a backdrop drawn afterwards covers them.
      add(scan, std::move(t), true);
    }
    ++scan->drawn;
    return;
  }
  const auto& kids = node->getChildren();
  size_t i = 0;
  // Relies on the children being sorted by z order: the loop stops at the first child that is not
  // below 0, and the second loop goes on from the same index after the node itself.
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collect(kids[i], scan);
  ++scan->drawn;
  if (auto* item = dynamic_cast<MenuItem*>(node)) {
    const Rect box = worldBox(item);
    // An item counts only as a direct child of a Menu; one placed under another kind of node is
    // skipped, though its children are still walked.
    const bool inMenu = dynamic_cast<Menu*>(item->getParent()) != nullptr;
    if (inMenu && item->isEnabled() && box.size.width > 0 && box.size.height > 0) {
      // A backdrop is not offered as a target itself. It is kept with its order so that targets()
      // can drop what lies under it.
      if (isBackdrop(box, scan->screen)) {
        scan->backdrops.push_back(box);
        scan->backdropOrder.push_back(scan->drawn);
      } else {
        FocusTarget t;
        t.node = item;
        t.label = item->getName();
        add(scan, std::move(t));
      }
    }
  } else if (auto* box = dynamic_cast<EditBox*>(node)) {
    FocusTarget t;
    t.node = box;
    t.kind = FocusTarget::Kind::TextBox;
    t.label = box->getName();
    add(scan, std::move(t));
  } else if (auto* slider = dynamic_cast<Slider*>(node)) {
    if (slider->isEnabled()) {
      FocusTarget t;
      t.node = slider;
      t.kind = FocusTarget::Kind::Slider;
      t.label = slider->getName();
      add(scan, std::move(t));
    }
  }
  for (; i < kids.size(); ++i) collect(kids[i], scan);
}

ScrollView* scrollViewOf(Node* node) {
  for (Node* n = node->getParent(); n; n = n->getParent())
    if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
  return nullptr;
}

// Sorts boxes into rows from the top of the screen, each left to right: a row is the boxes
// whose centres stand within half the smaller height of the row's first box.
template <class T, class BoxOf>
void sortInRows(std::vector<T>* items, BoxOf boxOf) {
  // Two passes, because "level with" cannot serve as a sort order: A may be level with B and B
  // with C while A and C are not. So sort by height first, cut into rows, then sort each row by x.
  std::stable_sort(items->begin(), items->end(), [&](const T& a, const T& b) {
    return centreOf(boxOf(a)).y > centreOf(boxOf(b)).y;
  });
  size_t start = 0;
  while (start < items->size()) {
    const Rect first = boxOf((*items)[start]);
    size_t end = start + 1;
    while (end < items->size()) {
      const Rect r = boxOf((*items)[end]);
      // Measured against the row's first box, not the previous one, so a row cannot drift
      // downwards. With boxes 60 high and centres at 500, 480 and 465 the limit is 30: 480 joins
      // the row (20 away), 465 starts the next (35 away).
      if (std::fabs(centreOf(r).y - centreOf(first).y) >
          std::min(first.size.height, r.size.height) / 2)
        break;
      ++end;
    }
    std::stable_sort(
        items->begin() + static_cast<long>(start), items->begin() + static_cast<long>(end),
        [&](const T& a, const T& b) { return centreOf(boxOf(a)).x < centreOf(boxOf(b)).x; });
    start = end;
  }
}

// Reading order. What a scroll view holds is read where the view stands, in the order of its
// content, whether or not it is scrolled into sight.
void readingOrder(std::vector<FocusTarget>* list) {
  struct Unit {
    Node* box;                         // the element, or the scroll view standing for its group
    std::vector<FocusTarget> members;  // in a scroll view
  };
  std::vector<Unit> units;
  for (FocusTarget& t : *list) {
    // The nearest enclosing scroll view decides the group, so with nested views an element belongs
    // to the inner one. An element outside any view becomes a unit of its own with one member.
    ScrollView* view = scrollViewOf(t.node);
    if (!view) {
      units.push_back(Unit{t.node, {t}});
      continue;
    }
    auto it =
        std::find_if(units.begin(), units.end(), [&](const Unit& u) { return u.box == view; });
    if (it == units.end()) {
      units.push_back(Unit{view, {}});
      it = units.end() - 1;
    }
    it->members.push_back(t);
  }
  const auto unitBox = [](const Unit& u) { return worldBox(u.box); };
  sortInRows(&units, unitBox);
  list->clear();
  for (Unit& u : units) {
    sortInRows(&u.members, [](const FocusTarget& t) { return worldBox(t.node); });
    for (FocusTarget& t : u.members) list->push_back(std::move(t));
  }
}

// Row of each element of a list in reading order.
std::vector<int> rowsOf(const std::vector<FocusTarget>& list) {
  std::vector<int> rows(list.size(), 0);
  int row = 0;
  float y = 0, height = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const Rect r = worldBox(list[i].node);
    if (i > 0 && std::fabs(centreOf(r).y - y) > std::min(height, r.size.height) / 2) ++row;
    if (i == 0 || rows[i - 1] != row) {
      y = centreOf(r).y;
      height = r.size.height;
    }
    rows[i] = row;
  }
  return rows;
}

// Brings the node inside its scroll view's window.
void scrollIntoSight(Node* node) {
  ScrollView* view = scrollViewOf(node);
  if (!view) return;
  const Rect window = worldBox(view);
  const Rect box = worldBox(node);
  float shift = 0;  // how far the content moves up
  // World y grows upwards. With a window from 100 to 500, a box from 520 to 580 gives a shift of
  // -80 and one from 60 to 120 gives 40. A box at least as tall as the window is lined up by its
  // top edge.
  if (box.size.height >= window.size.height || box.getMaxY() > window.getMaxY()) {
    shift = window.getMaxY() - box.getMaxY();
  } else if (box.getMinY() < window.getMinY()) {
    shift = window.getMinY() - box.getMinY();
  }
  if (shift == 0) return;
  // The shift is in world units but the container's position is in the view's own, so it is
  // divided by the vertical scale: -80 at scale 0.5 moves the container by -160. A scale of 0
  // would divide by zero, so the shift is then used as it is.
  const float scale = view->getNodeToWorldTransform().d;
  Vec2 at = view->getInnerContainerPosition();
  at.y += scale != 0 ? shift / scale : shift;
  view->setInnerContainerPosition(at);
}

// The world point of a slider's percent along its bar.
Vec2 sliderPoint(const Slider* slider, int percent) {
  const Size s = slider->getContentSize();
  return slider->getNodeToWorldTransform().apply(
      Vec2(s.width * static_cast<float>(percent) / 100.0f, s.height / 2));
}

}  // namespace

// Without a director the object stays inert: no listeners are added, keyPressed returns false and
// targets is empty. The callbacks hold `this`, so the listeners must not outlive the object in the
// dispatcher; both are retained so that the destructor can remove them.
KeyboardFocus::KeyboardFocus(Director* director) : director_(director) {
  if (!director_) return;
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyPressed = [this](KeyCode code, Event* event) {
    if (keyPressed(code)) event->stopPropagation();
  };
  keys->onKeyReleased = [this](KeyCode code, Event* event) {
    if (keyReleased(code)) event->stopPropagation();
  };
  keys->retain();
  keys_ = keys;
  director_->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1);
  auto* touches = EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [this](Touch*, Event*) {
    touchSeen();
    return false;  // only looks: the touch goes on as before
  };
  touches->retain();
  touches_ = touches;
  director_->getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);
}

KeyboardFocus::~KeyboardFocus() {
  if (director_) {
    director_->getEventDispatcher()->removeEventListener(keys_);
    director_->getEventDispatcher()->removeEventListener(touches_);
  }
  if (keys_) keys_->release();
  if (touches_) touches_->release();
  drop();
  if (pressed_) pressed_->release();
  if (ring_) {
    ring_->removeFromParent();
    ring_->release();
  }
}

// Builds the list anew from the running scene on each call. The nodes in it are not retained, so
// use the list at once and do not keep it across scene changes.
std::vector<FocusTarget> KeyboardFocus::targets() const {
  Scene* scene = director_ ? director_->getRunningScene() : nullptr;
  if (!scene) return {};
  Scan scan;
  scan.screen = director_->getVisibleSize();
  collect(scene, &scan);
  std::vector<FocusTarget> list;
  for (size_t i = 0; i < scan.found.size(); ++i) {
    const bool offered = std::find(scan.offered.begin(), scan.offered.end(), scan.found[i].node) !=
                         scan.offered.end();
    if (offered && !scan.byProvider[i]) continue;  // the provider's entry stands for it
    const Vec2 centre = centreOf(worldBox(scan.found[i].node));
    bool covered = false;
    // Only the target's centre is tested, so one that a backdrop overlaps at the edge stays
    // reachable. With an exclusive provider the test is skipped, as its targets are the ones the
    // player must choose from.
    for (size_t b = 0; b < scan.backdrops.size() && !covered && !scan.exclusive; ++b)
      covered = scan.backdropOrder[b] > scan.order[i] && scan.backdrops[b].containsPoint(centre);
    if (!covered) list.push_back(std::move(scan.found[i]));
  }
  readingOrder(&list);
  return list;
}

Node* KeyboardFocus::focused() const { return focused_; }

bool KeyboardFocus::isRingShown() const { return shown_ && ring_ && ring_->getParent(); }

// `focused_` is kept, so the next navigation key shows the ring again at the same element instead
// of starting over.
void KeyboardFocus::touchSeen() {
  shown_ = false;
  if (ring_) ring_->removeFromParent();
}

// Runs before a key press or release is acted on. Both nodes are retained, so asking for their
// scene is valid even after the scene has let them go. A press left behind is given up without
// running its action.
void KeyboardFocus::followScene() {
  Scene* scene = director_ ? director_->getRunningScene() : nullptr;
  if (focused_ && focused_->getScene() != scene) drop();
  if (pressed_ && pressed_->getScene() != scene) {
    pressed_->release();
    pressed_ = nullptr;
  }
}

void KeyboardFocus::drop() {
  if (focused_) focused_->release();
  focused_ = nullptr;
  shown_ = false;
  if (ring_) ring_->removeFromParent();
}

int KeyboardFocus::indexOfFocused(const std::vector<FocusTarget>& list) const {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].node == focused_) return static_cast<int>(i);
  return -1;
}

void KeyboardFocus::moveTo(const FocusTarget& target) {
  if (focused_ != target.node) {
    if (EditBox* box = EditBox::getFocused()) box->closeKeyboard();
    // The new node is retained before the old one is released, so letting go of the old node
    // cannot free the new one, for example when it is a child of the old.
    target.node->retain();
    if (focused_) focused_->release();
    focused_ = target.node;
  }
  shown_ = true;
  scrollIntoSight(focused_);
  placeRing();
  // Runs even when the focus stays on the same element, so a key that leads nowhere announces the
  // element again.
  if (onFocus_) onFocus_(target);
}

void KeyboardFocus::placeRing() {
  if (!ring_) {
    ring_ = DrawNode::create();
    ring_->retain();
    ring_->scheduleUpdate();
  }
  Scene* scene = director_->getRunningScene();
  if (!scene || !focused_) return;
  // The ring lives in the running scene and changes over when another scene runs. The callback set
  // here calls placeRing each frame; the ring then already has the right parent, so it is only
  // redrawn.
  if (ring_->getParent() != scene) {
    ring_->removeFromParent();
    scene->addChild(ring_, kRingZ);
    // Follows the element every frame (it may move, scroll or leave).
    ring_->schedule(
        [this](float) {
          // The ring is emptied but stays in the scene, so it comes back by itself when a hidden
          // element is shown again.
          if (!focused_ || !isShownInTree(focused_) || focused_->getScene() != ring_->getScene()) {
            ring_->clear();
            return;
          }
          placeRing();
        },
        0.0f, "follow");
  }
  const Rect box = worldBox(focused_);
  ring_->clear();
  // Draws a band `width` thick, `out` away from the box. For a box starting at x 100, out 6 and
  // width 5 put the left bar from 89 to 94. The side bars stop short of the top and bottom bars,
  // so the translucent colour is not laid twice in the corners.
  const auto frame = [this, &box](float out, float width, const Color4F& colour) {
    const float x0 = box.getMinX() - out - width, x1 = box.getMaxX() + out + width;
    const float y0 = box.getMinY() - out - width, y1 = box.getMaxY() + out + width;
    ring_->drawSolidRect({x0, y0}, {x1, y0 + width}, colour);
    ring_->drawSolidRect({x0, y1 - width}, {x1, y1}, colour);
    ring_->drawSolidRect({x0, y0 + width}, {x0 + width, y1 - width}, colour);
    ring_->drawSolidRect({x1 - width, y0 + width}, {x1, y1 - width}, colour);
  };
  // The dark band lies 11 to 14 outside the box and the bright one 6 to 11, so they touch without
  // overlapping.
  frame(kRingGap + kRingWidth, kRingShadow, Color4F(0.05f, 0.05f, 0.1f, 0.9f));
  frame(kRingGap, kRingWidth, Color4F(1.0f, 0.84f, 0.1f, 1.0f));
}

bool KeyboardFocus::navigate(KeyCode code, const std::vector<FocusTarget>& list) {
  // An empty list still counts the key as used, so it does not travel on to other listeners.
  if (list.empty()) return true;
  const int n = static_cast<int>(list.size());
  const int at = indexOfFocused(list);
  const bool visible = shown_ && at >= 0;
  // The first navigation key only shows where the focus is (or puts it on the first element).
  if (!visible) {
    moveTo(list[at >= 0 ? static_cast<size_t>(at) : 0]);
    return true;
  }
  const std::vector<int> rows = rowsOf(list);
  int next = at;
  switch (code) {
    case KeyCode::TAB:
      next = (at + 1) % n;
      break;
    case KeyCode::BACK_TAB:
      // `n` is added before the remainder because % keeps the sign in C++: from 0 of 5, (0 + 5 -
      // 1) % 5 is 4, where -1 % 5 would be -1.
      next = (at + n - 1) % n;
      break;
    case KeyCode::LEFT_ARROW:
    case KeyCode::RIGHT_ARROW: {
      const int step = code == KeyCode::RIGHT_ARROW ? 1 : -1;
      // In a row of several, the arrows stop at its ends: `next` stays at `at` and the focus does
      // not run on into the neighbouring row.
      const bool alone =
          (at == 0 || rows[at - 1] != rows[at]) && (at == n - 1 || rows[at + 1] != rows[at]);
      if (alone) {
        next = (at + n + step) % n;  // a lone element: the arrows walk the whole order
      } else if (at + step >= 0 && at + step < n && rows[at + step] == rows[at]) {
        next = at + step;
      }
      break;
    }
    case KeyCode::UP_ARROW:
    case KeyCode::DOWN_ARROW: {
      const int want = rows[at] + (code == KeyCode::DOWN_ARROW ? 1 : -1);
      const float x = centreOf(worldBox(list[at].node)).x;
      float best = 0;
      for (int i = 0; i < n; ++i) {
        if (rows[i] != want) continue;
        const float d = std::fabs(centreOf(worldBox(list[i].node)).x - x);
        // `next == at` means nothing is chosen yet; this holds because the wanted row never
        // contains `at` itself. From x 300, centres at 100, 280 and 400 give 280. A tie keeps the
        // one further left, and a missing row leaves the focus in place.
        if (next == at || d < best) {
          next = i;
          best = d;
        }
      }
      break;
    }
    default:
      break;
  }
  moveTo(list[static_cast<size_t>(next)]);
  return true;
}

bool KeyboardFocus::keyPressed(KeyCode code) {
  if (!director_) return false;
  followScene();
  const bool typing = EditBox::getFocused() != nullptr;
  const bool tab = code == KeyCode::TAB || code == KeyCode::BACK_TAB;
  if (typing && !tab) return false;  // the name box has the keyboard
  const bool arrow = code == KeyCode::LEFT_ARROW || code == KeyCode::RIGHT_ARROW ||
                     code == KeyCode::UP_ARROW || code == KeyCode::DOWN_ARROW;
  if (tab || arrow) {
    const std::vector<FocusTarget> list = targets();
    const int at = indexOfFocused(list);
    if (arrow && shown_ && at >= 0 &&
        list[static_cast<size_t>(at)].kind == FocusTarget::Kind::Slider &&
        (code == KeyCode::LEFT_ARROW || code == KeyCode::RIGHT_ARROW)) {
      // The cast trusts the target's kind, so a provider that offers Kind::Slider must give a
      // Slider node.
      auto* slider = static_cast<Slider*>(focused_);
      const int from = slider->getPercent();
      // Clamped at the ends: from 95 Right goes to 100, not 105.
      const int to =
          std::clamp(from + (code == KeyCode::RIGHT_ARROW ? kSliderStep : -kSliderStep), 0, 100);
      // A short drag of the thumb, so the slider's owner hears it as from a finger.
      if (slider->touchBegan(sliderPoint(slider, from))) {
        slider->touchMoved(sliderPoint(slider, to));
        slider->touchEnded(sliderPoint(slider, to));
      }
      if (onFocus_) onFocus_(list[static_cast<size_t>(at)]);
      return true;
    }
    return navigate(code, list);
  }
  // Relies on the nine digit codes being consecutive: DIGIT_1 gives 1 and DIGIT_3 gives 3. Codes
  // outside that run fall outside 1 to 9.
  const int digit = static_cast<int>(code) - static_cast<int>(KeyCode::DIGIT_1) + 1;
  if (code == KeyCode::ENTER || code == KeyCode::SPACE || (digit >= 1 && digit <= 9)) {
    if (pressed_) return true;  // one press at a time
    const std::vector<FocusTarget> list = targets();
    const FocusTarget* chosen = nullptr;
    if (digit >= 1 && digit <= 9) {
      for (const FocusTarget& t : list)
        if (t.digit == digit) chosen = &t;
    } else {
      // The default also applies when a focus exists but is not in the list, for instance because
      // its element is now hidden or covered. A focus whose ring was hidden by a touch is still in
      // the list and is pressed. The first default wins.
      const int at = indexOfFocused(list);
      if (at >= 0) {
        chosen = &list[static_cast<size_t>(at)];
      } else {
        for (const FocusTarget& t : list)
          if (t.isDefault && !chosen) chosen = &t;
      }
    }
    // With nothing to press the key is reported as unused and goes on to other listeners.
    if (!chosen) return false;
    press(*chosen);
    return true;
  }
  return false;
}

void KeyboardFocus::press(const FocusTarget& target) {
  // `target` points into keyPressed's local list, so a copy is kept for the key's release. The
  // node is retained meanwhile, as the scene may drop it while the key is down. A Button target
  // must be a MenuItem, also when a provider offers it.
  pressedTarget_ = target;
  pressed_ = target.node;
  pressed_->retain();
  if (target.kind == FocusTarget::Kind::Button) static_cast<MenuItem*>(pressed_)->selected();
}

bool KeyboardFocus::keyReleased(KeyCode code) {
  const int digit = static_cast<int>(code) - static_cast<int>(KeyCode::DIGIT_1) + 1;
  if (!pressed_ ||
      !(code == KeyCode::ENTER || code == KeyCode::SPACE || (digit >= 1 && digit <= 9)))
    return false;
  release();
  return true;
}

void KeyboardFocus::release() {
  // The members are emptied before the action runs, because the action may change the scene or
  // lead back into this object. The reference taken in press now belongs to `node` and is given
  // back at the end.
  Node* node = pressed_;
  FocusTarget target = pressedTarget_;
  pressed_ = nullptr;
  pressedTarget_ = FocusTarget();
  followScene();
  const bool here =
      director_->getRunningScene() && node->getScene() == director_->getRunningScene();
  if (here && isShownInTree(node)) {
    switch (target.kind) {
      case FocusTarget::Kind::Button: {
        auto* item = static_cast<MenuItem*>(node);
        item->unselected();
        // Asked again here, since the item may have been disabled while the key was held.
        if (item->isEnabled()) item->activate();
        // What the press changed (a seat's mode, a switch) is told again where it stays.
        if (onFocus_ && focused_ == node && node->getScene() == director_->getRunningScene()) {
          target.label = node->getName();
          onFocus_(target);
        }
        break;
      }
      case FocusTarget::Kind::TextBox:
        static_cast<EditBox*>(node)->openKeyboard();
        break;
      case FocusTarget::Kind::Slider:
        break;
      case FocusTarget::Kind::Custom:
        if (target.press) target.press();
        break;
    }
  } else if (auto* item = dynamic_cast<MenuItem*>(node)) {
    item->unselected();
  }
  node->release();
}

}  // namespace engine
