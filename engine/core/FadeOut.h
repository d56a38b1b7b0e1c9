// FadeOut: fades from the current opacity to fully transparent.
// Depends on: FadeTo. Usage: node->runAction(FadeOut::create(0.5f));
#pragma once

#include "engine/core/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float seconds);

 private:
  using FadeTo::FadeTo;
};

}  // namespace engine
