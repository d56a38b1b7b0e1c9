// SplashScreen: the first screen of every run. It shows "lbox.jpg", loads every stored setting
// into GameController, steps through its preload lists one file per frame, and once its
// 2-second delay is over asks the host to load ad kind 2 and opens the main menu.
//
// Depends on the engine core and GameController. Usage:
// `director->runWithScene(SplashScreen::scene());`
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

class SplashScreen : public engine::Layer {
 public:
  // A scene holding one new splash layer.
  static engine::Scene* scene();

  SplashScreen();

  // Reads every stored setting into GameController and writes it back, so that after the
  // first start every key exists in the store.
  static void loadStoredData();

  // One preload item per frame; once the lists are done and the delay is over, hands over
  // to the main menu (exactly once: it unschedules itself).
  void updateLoading(float dt);

  int getLoadIndex() const { return loadIndex; }

  // What the splash preloads, in this order. The game ships them empty.
  static std::vector<std::string> imageList;
  static std::vector<std::string> plistList;
  static std::vector<std::string> bgmList;
  static std::vector<std::string> sfxList;

 private:
  int loadIndex = 0;
};
