// ToggleVisibility: flips the node's visibility.
// Depends on: ActionInstant, Node. Usage: Repeat::create(Sequence::create({DelayTime::create(0.2f),
// ToggleVisibility::create()}), 6)
#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();

 protected:
  void execute() override;
};

}  // namespace engine
