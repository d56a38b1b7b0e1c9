// MainScreen: scene factory and build step.
#include "screens/MainScreen.h"

#include "app/GameController.h"

engine::Scene* MainScreen::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (scene == nullptr) return nullptr;
  MainScreen* layer = new MainScreen();
  layer->autorelease();
  scene->addChild(layer);
  return scene;
}

MainScreen::MainScreen() {
  init();
  GameController::getInstance()->isMultiplayerMode = false;
}
