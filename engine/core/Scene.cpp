// Scenes and layers.
#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/core/Layer.h"

namespace engine {

// Creates scenes and layers in two steps, construction and then init(), which sizes them to the
// director's visible size, or 768 by 1024 without a director; a failed init() deletes the object
// and gives null.
Scene* Scene::create() {
  Scene* s = new Scene();
  if (!s->init()) {
    delete s;
    return nullptr;
  }
  s->autorelease();
  return s;
}

bool Scene::init() {
  Director* d = Director::getInstance();
  setContentSize(d ? d->getVisibleSize() : Size(768, 1024));
  return true;
}

Layer* Layer::create() {
  Layer* l = new Layer();
  if (!l->init()) {
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

bool Layer::init() {
  Director* d = Director::getInstance();
  setContentSize(d ? d->getVisibleSize() : Size(768, 1024));
  return true;
}

}  // namespace engine
