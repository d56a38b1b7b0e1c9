// Action: the base of everything a node runs over virtual time. The action
// manager moves an action on by ticks; an action reports how far away its next discrete event
// is (its end, a child's end, a frame change) so the director can stop the clock exactly there.
// Depends on: Ref, VirtualClock, Node. Usage: node->runAction(Sequence::create({a, b}));
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/VirtualClock.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  // Called when the action starts on a node (and again when a repeat restarts it).
  virtual void startWithTarget(Node* target);
  // Called when the action ends or is stopped; it then has no target.
  virtual void stop();
  virtual bool isDone() const = 0;
  // Moves the action on by `ticks` of virtual time.
  virtual void advance(Ticks ticks) = 0;
  // Ticks from now to the next discrete event; kNoDeadline when there is none.
  virtual Ticks ticksToNextEvent() const = 0;
  // True when moving on by less than ticksToNextEvent() changes nothing but the action's own
  // clock (a delay, a frame of an animation still showing): the action manager may then leave
  // it standing until its event and move it on in one go.
  virtual bool waitsForNextEvent() const { return false; }

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Action() = default;

  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;

 private:
  friend class ActionManager;
  int tag_ = -1;
  void* running_ = nullptr;  // the action manager's record of it while it runs
};

}  // namespace engine
