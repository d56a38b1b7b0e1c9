// SelectionScreen: the guest profile screen (screen 2). For now an empty layer.
//
// Depends on the engine core and GameController. Usage:
// `director->replaceScene(SelectionScreen::createScene());`
#pragma once

#include "engine/Engine.h"

class SelectionScreen : public engine::Layer {
 public:
  // A scene holding one new SelectionScreen layer.
  static engine::Scene* createScene();

  SelectionScreen();
};
