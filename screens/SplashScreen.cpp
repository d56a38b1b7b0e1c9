// SplashScreen: building the splash, its per-frame preload step and the start-up settings load.
#include "screens/SplashScreen.h"

#include "app/GameController.h"
#include "platform/Extras.h"

// The four lists are shared by all splash layers and are walked by updateLoading as one queue:
// images, sprite sheets, music, effects. An empty list takes up no step.
std::vector<std::string> SplashScreen::imageList;
std::vector<std::string> SplashScreen::plistList;
std::vector<std::string> SplashScreen::bgmList;
std::vector<std::string> SplashScreen::sfxList;

namespace {

// Scheduling and unscheduling have to use the same key, or the step would go on running after the
// preload.
const char* const kUpdateLoadingKey = "updateLoading";

// "gameRule1".."gameRule9" for the rule indices 0..8.
std::string gameRuleKey(int index) { return "gameRule" + std::to_string(index + 1); }

}  // namespace

engine::Scene* SplashScreen::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (scene == nullptr) return nullptr;
  SplashScreen* layer = new SplashScreen();
  layer->autorelease();
  scene->addChild(layer);
  return scene;
}

SplashScreen::SplashScreen() {
  init();
  const engine::Size winSize = engine::Director::getInstance()->getVisibleSize();

  if (engine::Sprite* picture = engine::Sprite::create("lbox.jpg")) {
    picture->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(picture);
  } else {
    engine::log("SplashScreen: lbox.jpg could not be loaded");
  }

  // The settings are loaded before the first preload step, so the main screen that updateLoading
  // opens at the end finds them in place.
  loadStoredData();

  // An interval of 0 runs the step on every frame. One file is loaded per step, so the splash
  // keeps being drawn between files.
  schedule([this](float dt) { updateLoading(dt); }, 0.0f, engine::kRepeatForever, 0.0f,
           kUpdateLoadingKey);
  // Nothing but a clock: while it runs the layer has one running action.
  runAction(engine::DelayTime::create(2.0f));
}

// Each total is the queue position just past its list. With 3 images, 2 plists, 1 music file and 4
// effects they are 3, 5, 6 and 10, so loadIndex 4 is plist 4 - 3 = 1, the second one.
void SplashScreen::updateLoading(float) {
  const int images = static_cast<int>(imageList.size());
  const int plists = images + static_cast<int>(plistList.size());
  const int music = plists + static_cast<int>(bgmList.size());
  const int effects = music + static_cast<int>(sfxList.size());
  engine::Director* director = engine::Director::getInstance();

  if (loadIndex < images) {
    director->getTextureCache()->addImage(imageList[loadIndex]);
  } else if (loadIndex < plists) {
    director->getSpriteFrameCache()->addSpriteFramesWithFile(plistList[loadIndex - images]);
  } else if (loadIndex < music) {
    // Without an audio engine the file is skipped, but loadIndex still moves on, so the queue
    // cannot stall here.
    if (engine::AudioEngine* audio = director->getAudio())
      audio->preloadBackgroundMusic(bgmList[loadIndex - plists]);
  } else if (loadIndex < effects) {
    if (engine::AudioEngine* audio = director->getAudio())
      audio->preloadEffect(sfxList[loadIndex - music]);
  } else if (getNumberOfRunningActions() == 0) {
    GameController* gc = GameController::getInstance();
    gc->getExtras()->loadAds(2);
    // The timer is stopped and loadIndex written before the scene change, because no member may be
    // touched once the layer could be gone.
    unschedule(kUpdateLoadingKey);
    ++loadIndex;
    gc->createScene(GameController::kMainScreen, 0, 0);  // this layer may be released now
    return;
  }
  // This also runs while the queue is done but the two-second clock is not; the index then just
  // climbs past the last total and loads nothing more.
  ++loadIndex;
}

// Works in two passes: the first reads the store into GameController, the second writes the values
// back from there. A key missing on a first start is thus stored with its default.
void SplashScreen::loadStoredData() {
  GameController* gc = GameController::getInstance();

  gc->initLastDay();

  // The three switches store themselves as they are set.
  gc->setSFXEnabled(gc->getBoolForKey("isSFXEnable", true));
  gc->setBGMEnabled(gc->getBoolForKey("isBGMEnable", true));
  gc->seVibrateEnabled(gc->getBoolForKey("isVibrateEnable", true));

  // Checked reads: a damaged value comes back as the key's default.
  for (int seat = 0; seat < 4; ++seat) gc->setPlayerMode(seat, gc->getStoredPlayerMode(seat));

  gc->guestName = gc->getStringForKey("guestName", "");
  gc->guestModeImgNo = gc->getStoredGuestModeImgNo();
  gc->setDiceType(gc->getIntegerForKey("diceType", 0));
  gc->setDiceThrow(gc->getIntegerForKey("diceThrow", 0));
  gc->setSpeedBar(gc->getStoredSpeedBar());
  gc->setBoardNo(gc->getStoredBoardNo());
  gc->setStartCoinNo(gc->getStoredStartCoinNo());
  gc->setCoinOptionsNo(gc->getStoredCoinOptionsNo());
  gc->setCpuLevel(gc->getStoredCpuLevel());
  // The key counts from 1 and the rule from 0, so rule 0 is read from "gameRule1". RuleScreen
  // builds the same keys, and the two have to stay alike for its changes to be found at the next
  // start.
  for (int i = 0; i < 9; ++i) {
    gc->setGameRule(i, gc->getBoolForKey(gameRuleKey(i), GameController::defaultGameRule(i)));
  }

  // Written back as loaded, so a repaired value replaces a damaged one in the store too.
  gc->setStringForKey("guestName", gc->guestName);
  gc->setIntegerForKey("guestModeImgNo", gc->guestModeImgNo);
  for (int seat = 0; seat < 4; ++seat) {
    gc->setIntegerForKey(GameController::playerModeKey(seat), gc->getPlayerMode(seat));
  }
  gc->setIntegerForKey("diceType", gc->getDiceType());
  gc->setIntegerForKey("diceThrow", gc->getDiceThrow());
  gc->setFloatForKey("SpeedBar", gc->getSpeedBar());
  gc->setIntegerForKey("boardNo", gc->getBoardNo());
  gc->setIntegerForKey("startCoinNo", gc->getStartCoinNo());
  gc->setIntegerForKey("coinOptions", gc->getCoinOptionsNo());
  for (int i = 0; i < 9; ++i) gc->setBoolForKey(gameRuleKey(i), gc->isGameRule(i));

  gc->setIntegerForKey("gameCounter", gc->nextGameCounter());
}
