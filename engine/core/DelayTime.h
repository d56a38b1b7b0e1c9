// DelayTime: waits; nothing changes.
// Depends on: ActionInterval. Usage: Sequence::create({DelayTime::create(1), CallFunc::create(f)})
#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float seconds);
  void update(float) override {}
  bool waitsForNextEvent() const override { return true; }

 protected:
  using ActionInterval::ActionInterval;
};

}  // namespace engine
