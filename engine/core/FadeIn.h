// FadeIn: fades from the current opacity to fully opaque.
// Depends on: FadeTo. Usage: node->runAction(FadeIn::create(0.5f));
#pragma once

#include "engine/core/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float seconds);

 private:
  using FadeTo::FadeTo;
};

}  // namespace engine
