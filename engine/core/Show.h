// Show: shows the node.
// Depends on: ActionInstant, Node. Usage: Sequence::create({DelayTime::create(1), Show::create()})
#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Show* create();

 protected:
  void execute() override;
};

}  // namespace engine
