// CallFunc: calls a function at the moment it is reached.
// Depends on: ActionInstant. Usage: Sequence::create({DelayTime::create(1), CallFunc::create([this]
// { next(); })})
#pragma once

#include <functional>
#include <utility>

#include "engine/core/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(const std::function<void()>& fn);

 protected:
  void execute() override;

 private:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  std::function<void()> fn_;
};

}  // namespace engine
