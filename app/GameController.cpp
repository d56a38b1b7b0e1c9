// GameController: the singleton itself, the screen switch, the native-services facade and the
// room id. Settings, sound, randomness and the kit callbacks live in GameController*.cpp beside it.
#include "app/GameController.h"

#include <cstdlib>
#include <ctime>

#include "engine/Engine.h"
#include "platform/Extras.h"
#include "rules/GamePlay.h"
#include "screens/MainScreen.h"
#include "screens/RuleScreen.h"
#include "screens/SelectionScreen.h"
#include "screens/SplashScreen.h"

GameController* GameController::getInstance() {
  // Built on first use and never destroyed: screens, timers and the host may reach it until
  // the process ends.
  static GameController* instance = new GameController();
  return instance;
}

GameController::GameController() {
  // Every random number of the game comes from this one generator, seeded once per process.
  seedRandomGenerator();
  for (int seat = 0; seat < 4; ++seat) playerMode[seat] = defaultPlayerMode(seat);
  for (int i = 0; i < 9; ++i) gameRule[i] = defaultGameRule(i);
}

namespace {

void showScene(engine::Scene* scene, const char* what) {
  if (scene == nullptr) {
    engine::log("createScene: the %s scene could not be built", what);
    return;
  }
  engine::Director::getInstance()->replaceScene(scene);
}

}  // namespace

void GameController::createScene(int screenId, int a, int b) {
  if (screenId != kSplashScreen && screenId != kMainScreen && screenGate &&
      screenGate(screenId, a, b)) {
    return;
  }
  prevGameScreen = curGameScreen;
  curGameScreen = screenId;

  // Compared unsigned so a negative id falls through to "no screen".
  switch (static_cast<unsigned>(screenId)) {
    case kSplashScreen:
      // The first scene of the run (a later call replaces whatever is shown).
      if (engine::Scene* scene = SplashScreen::scene()) {
        engine::Director::getInstance()->runWithScene(scene);
      } else {
        engine::log("createScene: the splash scene could not be built");
      }
      break;
    case kMainScreen:
      getExtras()->hideAds(1);
      showScene(MainScreen::createScene(), "main menu");
      break;
    case kSelectionScreen:
      getExtras()->hideAds(1);
      showScene(SelectionScreen::createScene(), "guest profile");
      break;
    case kRuleScreen:
      getExtras()->hideAds(1);
      showScene(RuleScreen::createScene(), "game setup");
      break;
    case kGameScreen:
      getExtras()->loadAds(1);
      showScene(GamePlay::scene(a, b), "match");
      break;
    default:
      break;
  }
}

void GameController::showPastMenu(const char* what, const std::function<void()>& show) {
  if (changeGate && changeGate(what, show)) return;
  show();
}

Extras* GameController::getExtras() {
  if (extras == nullptr) extras = Extras::create();
  return extras;
}

void GameController::disConnectUser(int screenId) {
  engine::log("\n\n\n\n\n disConnectUser.......\n");
  if (screenId == kGameScreen) engine::log("\n\nleave room %s", roomId.c_str());
  engine::log("\n\n\n\n\n finaly disconnect call........\n\n\n\n\n");
}

void GameController::setStringForRoomId(const std::string& id) {
  engine::log("old room id = %s", roomId.c_str());
  engine::log("set new room id = %s", id.c_str());
  roomId = id;
}
