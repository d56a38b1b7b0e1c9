// RuleScreen: scene factory and build step.
#include "screens/RuleScreen.h"

#include "app/GameController.h"

engine::Scene* RuleScreen::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (scene == nullptr) return nullptr;
  RuleScreen* layer = new RuleScreen();
  layer->autorelease();
  scene->addChild(layer);
  return scene;
}

RuleScreen::RuleScreen() {
  init();
  GameController::getInstance()->isMultiplayerMode = false;
}
