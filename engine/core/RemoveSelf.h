// RemoveSelf: takes the node out of its parent. With cleanup (the default) the node's actions
// end, so whatever follows in the same sequence does not run.
// Depends on: ActionInstant, Node. Usage: Sequence::create({DelayTime::create(2),
// RemoveSelf::create()})
#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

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
