// Scene: the root of a tree the director shows. Its size is the visible size.
// Depends on: Node, Director. Usage: auto* s = Scene::create(); s->addChild(layer);
// director->replaceScene(s);
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

 protected:
  Scene() = default;
};

}  // namespace engine
