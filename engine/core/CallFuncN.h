// CallFuncN: as CallFunc, given the node that runs it.
// Depends on: ActionInstant. Usage: CallFuncN::create([](Node* n) { n->setTag(1); })
#pragma once

#include <functional>
#include <utility>

#include "engine/core/ActionInstant.h"

namespace engine {

class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(const std::function<void(Node*)>& fn);

 protected:
  void execute() override;

 private:
  explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  std::function<void(Node*)> fn_;
};

}  // namespace engine
