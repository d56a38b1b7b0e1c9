// Renderer: the backend that draws the running scene. The director calls it once per frame step
// while the frame loop runs; it walks the tree itself through the nodes' public getters.
// Depends on: nothing. Usage: director->setRenderer(&myRenderer);
#pragma once

namespace engine {

class Node;

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame() {}
  virtual void render(Node* scene) = 0;
  virtual void endFrame() {}
  // The window's pixel size changed.
  virtual void resize(int /*pixelWidth*/, int /*pixelHeight*/) {}
};

}  // namespace engine
