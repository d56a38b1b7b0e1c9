// Layer: a full-screen node a screen is built on. onKeyReleased is there for a keyboard listener
// the screen registers itself (the layer registers none on its own).
// Depends on: Node, Event. Usage: class MainScreen : public Layer { bool init() override; };
#pragma once

#include "engine/core/KeyCode.h"
#include "engine/core/Node.h"

namespace engine {

class Event;

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
  virtual void onKeyPressed(KeyCode, Event*) {}
  virtual void onKeyReleased(KeyCode, Event*) {}

 protected:
  Layer() = default;
};

}  // namespace engine
