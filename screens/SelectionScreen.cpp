// SelectionScreen: scene factory and build step.
#include "screens/SelectionScreen.h"

#include "app/GameController.h"

engine::Scene* SelectionScreen::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (scene == nullptr) return nullptr;
  SelectionScreen* layer = new SelectionScreen();
  layer->autorelease();
  scene->addChild(layer);
  return scene;
}

SelectionScreen::SelectionScreen() { init(); }
