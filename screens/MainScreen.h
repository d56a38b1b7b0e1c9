// MainScreen: the main menu (screen 1). For now an empty layer: building it clears the multiplayer
// flag, as every main menu does.
//
// Depends on the engine core and GameController. Usage:
// `director->replaceScene(MainScreen::createScene());`
#pragma once

#include "engine/Engine.h"

class MainScreen : public engine::Layer {
 public:
  // A scene holding one new MainScreen layer.
  static engine::Scene* createScene();

  MainScreen();
};
