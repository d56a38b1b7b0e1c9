// Hide: hides the node.
// Depends on: ActionInstant, Node. Usage: Sequence::create({DelayTime::create(1), Hide::create()})
#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
 public:
  static Hide* create();

 protected:
  void execute() override;
};

}  // namespace engine
