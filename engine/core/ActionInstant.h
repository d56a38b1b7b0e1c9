// The actions that take no time: call a function, hide, show, toggle, place, remove the node.
// Each runs once, at the moment it is reached.
// Depends on: Action, Node. Usage: Sequence::create({DelayTime::create(2), RemoveSelf::create()});
#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Vec2.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
 public:
  void advance(Ticks ticks) override;
  Ticks ticksToNextEvent() const override;

 protected:
  ActionInstant() : FiniteTimeAction(0) {}
  virtual void execute() = 0;
};

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(const std::function<void()>& fn);

 protected:
  void execute() override;

 private:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  std::function<void()> fn_;
};

// As CallFunc, given the node that runs it.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(const std::function<void(Node*)>& fn);

 protected:
  void execute() override;

 private:
  explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  std::function<void(Node*)> fn_;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();

 protected:
  void execute() override;
};

class Show : public ActionInstant {
 public:
  static Show* create();

 protected:
  void execute() override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();

 protected:
  void execute() override;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);

 protected:
  void execute() override;

 private:
  explicit Place(const Vec2& p) : position_(p) {}
  Vec2 position_;
};

// Takes the node out of its parent. With cleanup (the default) the node's actions end, so
// whatever follows in the same sequence does not run.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);

 protected:
  void execute() override;

 private:
  explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
  bool cleanup_;
};

}  // namespace engine
