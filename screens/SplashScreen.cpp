// SplashScreen: building the splash, its per-frame preload step and the start-up settings load.
#include "screens/SplashScreen.h"

#include "app/GameController.h"
#include "platform/Extras.h"

std::vector<std::string> SplashScreen::imageList;
std::vector<std::string> SplashScreen::plistList;
std::vector<std::string> SplashScreen::bgmList;
std::vector<std::string> SplashScreen::sfxList;

namespace {
const char* const kUpdateLoadingKey = "updateLoading";
}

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
  engine::Director* director = engine::Director::getInstance();
  winSize = director->getVisibleSize();

  if (engine::Sprite* picture = engine::Sprite::create("lbox.jpg")) {
    picture->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(picture);
  } else {
    engine::log("SplashScreen: lbox.jpg could not be loaded");
  }

  loadIndex = 0;
  loadStoredData();

  schedule([this](float dt) { updateLoading(dt); }, 0.0f, engine::kRepeatForever, 0.0f,
           kUpdateLoadingKey);
  // Nothing but a clock: while it runs the layer has one running action.
  runAction(engine::DelayTime::create(2.0f));
}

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
    if (engine::AudioEngine* audio = director->getAudio())
      audio->preloadBackgroundMusic(bgmList[loadIndex - plists]);
  } else if (loadIndex < effects) {
    if (engine::AudioEngine* audio = director->getAudio())
      audio->preloadEffect(sfxList[loadIndex - music]);
  } else if (getNumberOfRunningActions() == 0) {
    GameController* gc = GameController::getInstance();
    gc->getExtras()->loadAds(2);
    unschedule(kUpdateLoadingKey);
    ++loadIndex;
    gc->createScene(GameController::kMainScreen, 0, 0);  // this layer may be released now
    return;
  }
  ++loadIndex;
}

void SplashScreen::loadStoredData() {
  GameController* gc = GameController::getInstance();

  gc->initLastDay();

  gc->setSFXEnabled(gc->getBoolForKey("isSFXEnable", true));
  gc->setBGMEnabled(gc->getBoolForKey("isBGMEnable", true));
  gc->seVibrateEnabled(gc->getBoolForKey("isVibrateEnable", true));

  // Checked reads: a damaged value comes back as the key's default.
  for (int seat = 0; seat < 4; ++seat) gc->setPlayerMode(seat, gc->getStoredPlayerMode(seat));

  const std::string guest = gc->getStringForKey("guestName", "");
  gc->setStringForKey("guestName", guest);
  gc->guestName = guest;

  const int avatar = gc->getIntegerForKey("guestModeImgNo", 1);
  gc->setIntegerForKey("guestModeImgNo", avatar);
  gc->guestModeImgNo = avatar;

  static const char* const modeKeys[4] = {"playerMode1", "playerMode2", "playerMode3",
                                          "playerMode4"};
  for (int seat = 0; seat < 4; ++seat)
    gc->setIntegerForKey(modeKeys[seat], gc->getPlayerMode(seat));

  gc->setDiceType(gc->getIntegerForKey("diceType", 0));
  gc->setDiceThrow(gc->getIntegerForKey("diceThrow", 0));
  gc->setSpeedBar(gc->getStoredSpeedBar());
  gc->setBoardNo(gc->getStoredBoardNo());
  gc->setStartCoinNo(gc->getStoredStartCoinNo());
  gc->setCoinOptionsNo(gc->getStoredCoinOptionsNo());

  // Written back as read, so a repaired value replaces a damaged one in the store too.
  gc->setIntegerForKey("diceType", gc->getIntegerForKey("diceType", 0));
  gc->setIntegerForKey("diceThrow", gc->getIntegerForKey("diceThrow", 0));
  gc->setFloatForKey("SpeedBar", gc->getStoredSpeedBar());
  gc->setIntegerForKey("boardNo", gc->getStoredBoardNo());
  gc->setIntegerForKey("startCoinNo", gc->getStoredStartCoinNo());
  gc->setIntegerForKey("coinOptions", gc->getStoredCoinOptionsNo());

  for (int i = 1; i <= 9; ++i) {
    const std::string key = "gameRule" + std::to_string(i);
    gc->setGameRule(i - 1, gc->getBoolForKey(key, GameController::defaultGameRule(i - 1)));
  }
  for (int i = 1; i <= 9; ++i) {
    const std::string key = "gameRule" + std::to_string(i);
    gc->setBoolForKey(key, gc->getBoolForKey(key, GameController::defaultGameRule(i - 1)));
  }

  gc->setIntegerForKey("gameCounter", gc->getIntegerForKey("gameCounter", 0) + 1);
}
