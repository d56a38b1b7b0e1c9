// MainScreen: the layout table, the build step and the button actions of the main menu.
#include "screens/MainScreen.h"

#include <string>
#include <vector>

#include "app/GameController.h"
#include "app/ProfilePicture.h"
#include "engine/ui/MessageBoxHelper.h"
#include "kit/Services.h"
#include "platform/Extras.h"
#include "platform/HelperClass.h"
#include "screens/ContinueQuestion.h"
#include "screens/FriendsScreen.h"
#include "screens/HelpOverlay.h"
#include "screens/KeyListening.h"
#include "screens/ScreenLayout.h"

namespace {

// Builds the main menu from one table of pictures and acts on its buttons. init runs the build
// once, and buildLayout keeps the play, multiplayer and sound items that later handlers disable or
// repaint. A local game goes straight on to the next screen, while multiplayer first asks the host
// about the network, waits, and then puts a fixed configuration into GameController. Both paths go
// to the selection screen while no guest name is stored.
std::string soundPicture(bool on) { return on ? "sound_1.png" : "sound_0.png"; }

}  // namespace

engine::Scene* MainScreen::createScene() {
  MainScreen* layer = create();
  if (layer == nullptr) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

MainScreen* MainScreen::create() {
  auto* layer = new MainScreen();
  // A layer whose init fails is released here and never handed out. A built one is autoreleased,
  // so the caller must give it to a parent, as createScene does with addChild.
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool MainScreen::init() {
  if (!engine::Layer::init()) return false;
  GameController* gc = GameController::getInstance();

  requestProfilePicture();
  // The music starts on the first arrival and after a match (which stops every sound), not on
  // the way back from the setup or guest profile screens, where it is still playing.
  const int from = gc->getPrevGameScreen();
  if ((from == GameController::kGameScreen || from == GameController::kSplashScreen) &&
      gc->isSFXEnabled()) {
    gc->playBGM("bg.mp3", true);
  }
  gc->isMultiplayerMode = false;

  winSize = engine::Director::getInstance()->getVisibleSize();
  buildLayout();
  // A match that was closed without leaving it: continue it or not.
  ContinueQuestion::showIfSaved(this);
  return true;
}

void MainScreen::buildLayout() {
  const float W = winSize.width, H = winSize.height;
  const bool sound = GameController::getInstance()->isSFXEnabled();
  using E = screens::Element<MainScreen>;
  using M = MainScreen;
  const engine::Vec2 one(1, 1);
  const auto online = &M::playAsMultiplayerMode;
  const std::vector<E> table = {
      // name, picture, position, scale, z, tag, action
      {"background", "bg.jpg", {W / 2, H / 2}},
      {"title", "main-text.png", {W / 2, H / 1.3f}},
      {"play", "play.png", {W / 2, H / 2}, one, 0, -1, &M::playClicked},
      {"multiplayer", "multiplayer.png", {W / 2, H / 2 - 200}, one, 0, -1, online},
      {"friends", "friends.png", {W / 2, friendsButtonY(H)}, one, 0, -1, &M::friendsClicked},
      {"more", "more.png", {W / 2 - 210, 180}, one, 0, -1, &M::moreapps},
      {"rate", "rate_star.png", {W / 2 - 70, 180}, one, 0, -1, &M::rateClicked},
      {"share", "share.png", {W / 2 + 70, 180}, one, 0, -1, &M::shareClicked},
      {"sound", soundPicture(sound), {W / 2 + 210, 180}, one, 0, -1, &M::soundTapped},
  };
  const screens::Built built = screens::buildLayout(this, this, table);
  playItem = built.button("play");
  multiplayerItem = built.button("multiplayer");
  friendsItem = built.button("friends");
  soundItem = built.button("sound");
  // How to play, in the top right corner, clear of the title and the buttons.
  screens::addHelpButton(this, {W - 60, H - 60});
}

// The member shares its name with the free function it calls. The leading :: is needed there:
// without it the member hides the free one and the call does not compile.
void MainScreen::requestProfilePicture() {
  kit::FacebookService* facebook = kit::Services::facebook();
  if (!facebook->isLoggedIn()) return;
  engine::log("get profile info ");
  // Asked again on every arrival until a picture has come.
  if (GameController::getInstance()->fbProfileTexture == nullptr) ::requestProfilePicture(facebook);
}

void MainScreen::onEnter() {
  engine::Layer::onEnter();
  screens::listenForKeys(this);
}

void MainScreen::onExit() {
  screens::stopListeningForKeys(this);
  engine::Layer::onExit();
}

void MainScreen::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
  if (keyCode != engine::KeyCode::BACK) return;
  screens::playBackKeyClick();
  engine::Director::getInstance()->end();
}

void MainScreen::playClicked(engine::Ref*) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  // Both ways into a game are switched off together, so a second tap cannot ask for another scene
  // while this one is being left.
  multiplayerItem->setEnabled(false);
  playItem->setEnabled(false);
  if (gc->getStringForKey("guestName", "").empty()) {
    gc->createScene(GameController::kSelectionScreen, 0, 0);
  } else {
    gc->createScene(GameController::kRuleScreen, 0, 0);
  }
}

void MainScreen::playAsMultiplayerMode(engine::Ref*) {
  GameController::getInstance()->playSFX("click.mp3");
  showChecking(true);
  HelperClass::CheckNetwork();
  runAction(
      engine::Sequence::create({engine::DelayTime::create(kNetworkWait),
                                engine::CallFunc::create([this] { multiplayerAfterCheck(); })}));
}

void MainScreen::showChecking(bool on) {
  if (!multiplayerItem) return;
  multiplayerItem->setEnabled(!on);
  multiplayerItem->setOpacity(on ? 150 : 255);
  if (engine::Node* old = multiplayerItem->getChildByName("checking")) old->removeFromParent();
  if (!on) return;
  if (auto* label =
          engine::Label::createWithTTF("Checking connection\xE2\x80\xA6", "ARLRDBD.TTF", 30)) {
    label->setName("checking");
    const engine::Size size = multiplayerItem->getContentSize();
    label->setPosition(size.width / 2, -22);  // just below the button
    multiplayerItem->addChild(label);
  }
}

void MainScreen::multiplayerAfterCheck() {
  showChecking(false);
  // Whatever the host last answered decides, also an answer older than this tap.
  if (isCheckInternet.load() != 1) {
    engine::showMessageBox("Please connect to the internet to play in multiplayer mode", "Alert");
    return;
  }
  GameController* gc = GameController::getInstance();
  multiplayerItem->setEnabled(false);
  playItem->setEnabled(false);
  gc->isMultiplayerMode = true;
  setMultiplayerConfiguration();
  if (gc->getStringForKey("guestName", "").empty()) {
    gc->createScene(GameController::kSelectionScreen, 0, 0);
  } else {
    gc->createScene(GameController::kGameScreen, 1, 0);
  }
}

void MainScreen::setMultiplayerConfiguration() {
  GameController* gc = GameController::getInstance();
  gc->setDiceType(0);
  gc->setDiceThrow(0);
  gc->setSpeedBar(0.4f);
  gc->setBoardNo(0);
  gc->setStartCoinNo(1);
  gc->setCoinOptionsNo(4);
  gc->setCpuLevel(1);  // the online opponents play at the game's one level
  for (int i = 0; i < 9; ++i) gc->setGameRule(i, GameController::defaultGameRule(i));
  // Three computer opponents and the player in the bottom-left seat.
  for (int seat = 0; seat < 4; ++seat) gc->setPlayerMode(seat, seat == 3 ? 0 : 1);
}

float MainScreen::friendsButtonY(float H) {
  // Between the multiplayer button (110 high at H / 2 - 200) and the row of round buttons (110
  // high at 180) where a 90-high button fits with room to spare; on a shorter screen between
  // the title (220 high at H / 1.3) and the play button (110 high at H / 2).
  const float below = (H / 2 - 255 + 235) / 2;
  if (H / 2 - 255 - 235 >= 90 + 2 * 20) return below;
  return (H / 1.3f - 110 + H / 2 + 55) / 2;
}

void MainScreen::friendsClicked(engine::Ref*) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  // Its pictures, and the match's, may still be on their way (the page): it waits as Play does.
  gc->showPastMenu("friends", [] {
    if (engine::Scene* scene = FriendsScreen::createScene())
      engine::Director::getInstance()->replaceScene(scene);
  });
}

void MainScreen::moreapps(engine::Ref*) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  gc->getExtras()->openMoreGamePage();
}

void MainScreen::rateClicked(engine::Ref*) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  gc->getExtras()->openAppStore();
}

void MainScreen::shareClicked(engine::Ref*) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  gc->getExtras()->showShareContent();
}

void MainScreen::soundTapped(engine::Ref*) {
  GameController* gc = GameController::getInstance();
  // The click is requested before the switch changes, so it goes by the old setting.
  gc->playSFX("click.mp3");
  gc->setSFXEnabled(!gc->isSFXEnabled());
  // Stopping has to come before the music starts, or it would silence the music just begun. It
  // also leaves nothing playing when the switch has gone off.
  gc->stopSounds();
  if (gc->isSFXEnabled()) gc->playBGM("bg.mp3", true);
  screens::setButtonPictures(soundItem, soundPicture(gc->isSFXEnabled()),
                             screens::Pressed::kDim200);
}
