// The node tree: children in z order, transforms, cascaded looks, and the node's share of the
// director's scheduler, action manager and event dispatcher.
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {
// Each node keeps a retained list of children and a plain pointer back to its parent, and world
// transforms and displayed looks are worked out on demand by climbing those pointers. Adding to or
// removing from a running node carries the enter or exit calls down the subtree, which resumes or
// pauses what each node has in the director's scheduler, action manager and event dispatcher. A
// change of order only marks the parent's list dirty; getChildren() sorts it when next read. The
// director may be null, and calls that need it then do nothing.
uint64_t nextArrival() {
  static uint64_t n = 0;
  // One counter serves all parents, so no two additions share a number and a child added again
  // goes behind its equals.
  return ++n;
}
Director* director() { return Director::getInstance(); }
}  // namespace

Node::Node() = default;

Node* Node::create() {
  Node* n = new Node();
  if (!n->init()) {
    delete n;
    return nullptr;
  }
  n->autorelease();
  return n;
}

bool Node::init() { return true; }

Node::~Node() {
  // The three managers refer to nodes by address, so their entries must go before this memory is
  // freed.
  if (Director* d = director()) {
    d->getActionManager()->forgetTarget(this);
    d->getScheduler()->unscheduleAllForTarget(this);
    d->getEventDispatcher()->removeEventListenersForTarget(this);
  }
  for (Node* c : children_) {
    // A child that someone else still retains outlives this node, and its parent pointer would
    // otherwise dangle.
    c->parent_ = nullptr;
    c->release();
  }
}

// --- tree -----------------------------------------------------------------------------------

void Node::insertChild(Node* child, int z) {
  if (!child || child == this) return;
  // A node has one parent at a time; to move it, remove it from the old one first. The refused
  // child keeps its old z, though the tag and name overloads have by then set theirs.
  if (child->parent_) {
    log("Node: \"%s\" already has a parent; not added again", child->name_.c_str());
    return;
  }
  child->retain();
  child->parent_ = this;
  child->localZ_ = z;
  child->arrival_ = nextArrival();
  children_.push_back(child);
  childrenDirty_ = true;
  childrenChanged();
  // A parent that is not running leaves this to its own onEnter(), which enters the children it
  // finds.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// Keeps the z the child already has, so a z set before adding is respected.
void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }
void Node::addChild(Node* child, int z) { insertChild(child, z); }
void Node::addChild(Node* child, int z, int tag) {
  if (!child) return;
  child->tag_ = tag;
  insertChild(child, z);
}
void Node::addChild(Node* child, int z, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  insertChild(child, z);
}

void Node::detachChild(Node* child, bool cleanup) {
  // The exit calls come first, while the child is still linked, so its handlers can still reach
  // the parent and the scene.
  if (running_ && child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // The place is looked up only now, because the handlers above may have sorted or changed the
  // list.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
  childrenChanged();
  // Gives back the reference taken in insertChild(). It comes last because it may destroy the
  // child.
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // Walks a copy because removeChild() erases from children_. Going through the virtual
  // removeChild() lets a subclass such as Menu let go of each child it tracks.
  std::vector<Node*> copy = children_;
  for (Node* c : copy)
    if (c->parent_ == this) removeChild(c, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

// The first match in draw order goes, and no match is harmless because removeChild() ignores null.
// Untagged nodes carry -1, so passing -1 removes the first untagged child.
void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) {
  removeChild(getChildByName(name), cleanup);
}

void Node::sortChildren() const {
  if (!childrenDirty_) return;
  // std::sort is not stable, so the arrival number settles equal z. Children given as (z, arrival)
  // of (1, 7), (0, 9), (1, 3) end up as (0, 9), (1, 3), (1, 7).
  std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

// The reference is to the live list: adding or removing a child while looping over it invalidates
// the iterators, which is why the methods below that call handlers take a copy.
const std::vector<Node*>& Node::getChildren() const {
  sortChildren();
  return children_;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : getChildren())
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : getChildren())
    if (c->name_ == name) return c;
  return nullptr;
}

// Climbs to the root and returns it if it is a Scene, so a scene returns itself and a detached
// subtree gives null.
Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::reorderChild(Node* child, int z) {
  if (child && child->parent_ == this) child->setLocalZOrder(z);
}

void Node::setLocalZOrder(int z) {
  if (z == localZ_) return;
  localZ_ = z;
  if (parent_) {
    // The arrival number stays as it was, so among its new equals the child stands by when it was
    // added, not by when its z changed.
    parent_->childrenDirty_ = true;
    parent_->childrenChanged();
  }
}

// --- geometry -------------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& a) { anchor_ = a; }
Vec2 Node::getAnchorPointInPoints() const {
  return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}
void Node::setContentSize(const Size& s) { contentSize_ = s; }
void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) {
  setScaleX(sx);
  setScaleY(sy);
}
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

// The rightmost factor acts first: shift the anchor to the origin, scale, rotate, then move to the
// position, so scaling and turning happen about the anchor. With size 100 x 40, anchor (0.5, 0.5),
// scale 2 and position (200, 100), the corner (0, 0) goes to (-50, -20), then (-100, -40), then
// (100, 60).
AffineTransform Node::getNodeToParentTransform() const {
  Vec2 ap = getAnchorPointInPoints();
  AffineTransform t = AffineTransform::translation(position_.x, position_.y);
  if (rotation_ != 0.0f) t = t * AffineTransform::rotation(rotation_);
  t = t * AffineTransform::scale(scaleX_, scaleY_);
  return t * AffineTransform::translation(-ap.x, -ap.y);
}

AffineTransform Node::getParentToNodeTransform() const {
  return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each parent is multiplied on the left, so it acts after everything below it.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverse();
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& p) const { return getWorldToNodeTransform().apply(p); }
Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldTransform().apply(p); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& p) const {
  // Measured from the anchor instead of the corner: with the anchor at (50, 20), node point (70,
  // 20) becomes (20, 0).
  return convertToNodeSpace(p) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
  return convertToWorldSpace(p + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// --- looks ----------------------------------------------------------------------------------

void Node::setVisible(bool v) { visible_ = v; }
void Node::setOpacity(uint8_t o) { opacity_ = o; }
void Node::setColor(const Color3B& c) { color_ = c; }

uint8_t Node::getDisplayedOpacity() const {
  // Held as unsigned because a product reaches 255 * 255 = 65025 before the division.
  unsigned o = opacity_;
  for (const Node* p = parent_; p; p = p->parent_) {
    // A parent that does not cascade also shuts out every ancestor above it.
    if (!p->cascadeOpacity_) break;
    // Rounds down at each level: 200 under a parent of 128 gives 25600 / 255 = 100, and a
    // grandparent of 128 brings that to 50.
    o = o * p->opacity_ / 255;
  }
  return static_cast<uint8_t>(o);
}

Color3B Node::getDisplayedColor() const {
  unsigned r = color_.r, g = color_.g, b = color_.b;
  for (const Node* p = parent_; p; p = p->parent_) {
    if (!p->cascadeColor_) break;
    r = r * p->color_.r / 255;
    g = g * p->color_.g / 255;
    b = b * p->color_.b / 255;
  }
  return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// --- running --------------------------------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter, so a child added by a handler during this call is entered by
  // insertChild() at once. The running_ check below keeps a child from being entered twice.
  running_ = true;
  resume();
  std::vector<Node*> copy = getChildren();
  // Handlers may remove siblings; the extra reference keeps each node in the copy alive until the
  // loop is done.
  for (Node* c : copy) c->retain();
  for (Node* c : copy) {
    if (c->parent_ == this && !c->running_) c->onEnter();
  }
  for (Node* c : copy) c->release();
}

void Node::onEnterTransitionDidFinish() {
  std::vector<Node*> copy = getChildren();
  for (Node* c : copy) c->retain();
  for (Node* c : copy)
    if (c->parent_ == this) c->onEnterTransitionDidFinish();
  for (Node* c : copy) c->release();
}

void Node::onExitTransitionDidStart() {
  std::vector<Node*> copy = getChildren();
  for (Node* c : copy) c->retain();
  for (Node* c : copy)
    if (c->parent_ == this) c->onExitTransitionDidStart();
  for (Node* c : copy) c->release();
}

// Mirrors onEnter(): this node is marked stopped and paused before its children exit. Timers and
// actions are only paused here, so a node removed without cleanup can resume them when added
// again.
void Node::onExit() {
  running_ = false;
  pause();
  std::vector<Node*> copy = getChildren();
  for (Node* c : copy) c->retain();
  for (Node* c : copy)
    if (c->parent_ == this && c->running_) c->onExit();
  for (Node* c : copy) c->release();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  if (Director* d = director()) d->getEventDispatcher()->removeEventListenersForTarget(this);
  std::vector<Node*> copy = getChildren();
  for (Node* c : copy) c->retain();
  for (Node* c : copy) c->cleanup();
  for (Node* c : copy) c->release();
}

void Node::pause() {
  if (Director* d = director()) {
    d->getScheduler()->pauseTarget(this);
    d->getActionManager()->pauseTarget(this);
    d->getEventDispatcher()->pauseEventListenersForTarget(this);
  }
}

void Node::resume() {
  if (Director* d = director()) {
    d->getScheduler()->resumeTarget(this);
    d->getActionManager()->resumeTarget(this);
    d->getEventDispatcher()->resumeEventListenersForTarget(this);
  }
}

// --- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  Director* d = director();
  if (!action || !d) return action;
  // On a node that is not running the action is added paused and waits for resume(), which
  // onEnter() calls.
  d->getActionManager()->addAction(action, this, !running_);
  return action;
}

void Node::stopAction(Action* action) {
  // Only the action is passed, not this node, so nothing here checks that the action belongs to
  // it.
  if (Director* d = director()) d->getActionManager()->removeAction(action);
}

void Node::stopAllActions() {
  if (Director* d = director()) d->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
  if (Director* d = director()) d->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
  if (Director* d = director()) d->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  Director* d = director();
  return d ? d->getActionManager()->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
  Director* d = director();
  return d ? d->getActionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- timers ---------------------------------------------------------------------------------

void Node::schedule(const std::function<void(float)>& fn, float interval, unsigned repeat,
                    float delay, const std::string& key) {
  if (Director* d = director())
    d->getScheduler()->schedule(fn, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const std::function<void(float)>& fn, float interval, const std::string& key) {
  // With no delay the first call comes after one full interval.
  schedule(fn, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& fn, const std::string& key) {
  schedule(fn, 0.0f, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(const std::function<void(float)>& fn, float delay, const std::string& key) {
  // A once-timer with no delay still waits for the next frame, as a zero-interval timer does.
  schedule(fn, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
  if (Director* d = director()) d->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  Director* d = director();
  return d && d->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
  if (Director* d = director()) d->getScheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
  Director* d = director();
  if (!d) return;
  d->getScheduler()->scheduleUpdate(
      this, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() {
  if (Director* d = director()) d->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

}  // namespace engine
