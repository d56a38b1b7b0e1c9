// RuleScreen: the game setup screen (screen 4). For now an empty layer: building it clears the
// multiplayer flag, as every setup screen does.
//
// Depends on the engine core and GameController. Usage:
// `director->replaceScene(RuleScreen::createScene());`
#pragma once

#include "engine/Engine.h"

class RuleScreen : public engine::Layer {
 public:
  // A scene holding one new RuleScreen layer.
  static engine::Scene* createScene();

  RuleScreen();
};
