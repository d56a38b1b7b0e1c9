// Node: one element of the scene tree. Holds the transform (position, anchor, size, scale,
// rotation), tint and opacity (cascaded to children), visibility, tag and name, the children
// (drawn in local z order; equal z keeps the order of adding) and the node's own actions, timers
// and event listeners, which end with the node (cleanup on removal or when its scene goes).
// While a node is not in the running scene its actions and timers wait (paused).
// Depends on: Ref, value types, the director's scheduler and action manager.
// Usage: auto* n = Node::create(); parent->addChild(n, 2, "coin"); n->runAction(MoveTo::create(1,
// p));
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color3B.h"
#include "engine/core/Color4B.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/core/VirtualClock.h"

namespace engine {

class Action;
class ActionManager;
class Scene;
class Sprite;
class Touch;

class Node : public Ref {
 public:
  static Node* create();
  virtual bool init();
  ~Node() override;
  // The node as a sprite, null when it is none: what dynamic_cast<Sprite*> gives, for the
  // places that ask every roll (a button's pictures), at the price of one virtual call.
  virtual Sprite* asSprite() { return nullptr; }

  // Tree.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  virtual void removeChild(Node* child, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  // Gives a child another z (its place among equals stays the order of adding).
  void reorderChild(Node* child, int localZOrder);
  // Sorted by local z; equal z in the order of adding.
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // The scene at the root of this node's tree (null when not in one).
  Scene* getScene() const;

  // Geometry.
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchor_; }
  // The anchor in the node's own units (anchor × content size).
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  virtual void setScale(float scale);
  void setScale(float sx, float sy);
  virtual void setScaleX(float sx);
  virtual void setScaleY(float sy);
  // The x scale (what a uniform scale set); both are kept separately.
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  // The node's rectangle (0, 0, content size) in the parent's coordinates.
  Rect getBoundingBox() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // As above, relative to the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;

  // Looks.
  virtual void setVisible(bool visible);
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  // Opacity multiplied down from the ancestors that cascade it.
  uint8_t getDisplayedOpacity() const;
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  Color3B getDisplayedColor() const;
  // Whether this node's opacity / colour reaches its children (on by default).
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // Identity and order.
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZ_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  // Life in the running scene.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops the node's actions, timers and listeners, and those of its children.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // Actions.
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopAllActions();
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Timers on the director's virtual clock. repeat n means n + 1 calls in all; the first call
  // comes after `delay` when it is set, else after `interval`. Scheduling a key again replaces
  // the timer. interval 0 calls once per frame.
  void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                float delay, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void schedule(const std::function<void(float)>& callback, const std::string& key);
  void scheduleOnce(const std::function<void(float)>& callback, float delay,
                    const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Calls update(dt) once per frame step.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt);

  // Pauses / resumes the node's actions, timers and listeners (done by onExit / onEnter).
  void pause();
  void resume();

 protected:
  Node();

  // Children changed order or membership; subclasses that cache draw lists can listen.
  virtual void childrenChanged() {}

 private:
  void insertChild(Node* child, int z);
  void sortChildren() const;
  void detachChild(Node* child, bool cleanup);

  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;
  mutable bool childrenDirty_ = false;
  uint64_t arrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = true;
  bool cascadeColor_ = true;
  int tag_ = -1;
  std::string name_;
  int localZ_ = 0;
  void* userData_ = nullptr;
  bool running_ = false;
  // The action manager's record of this node's actions, so starting one needs no lookup.
  friend class ActionManager;
  ActionManager* actionOwner_ = nullptr;
  void* actionRecord_ = nullptr;
};

}  // namespace engine
