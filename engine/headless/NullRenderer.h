// NullRenderer: draws nothing, counts the frames it was asked to draw.
// Depends on: Renderer. Usage: director.setRenderer(&nullRenderer);
#pragma once

#include <cstdint>

#include "engine/core/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  void render(Node*) override { ++frames_; }
  uint64_t framesRendered() const { return frames_; }

 private:
  uint64_t frames_ = 0;
};

}  // namespace engine
