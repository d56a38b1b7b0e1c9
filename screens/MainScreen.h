// MainScreen: the main menu (screen 1), where every run arrives after the splash and where the
// player comes back from the setup screen and from matches. It leads to the local game (through
// the guest profile when no guest name is stored), to the simulated online game after a network
// check by the host, to the host's more-games, rating and sharing pages, and switches the sound.
// It also leads to online play with friends (FriendsScreen). It starts the menu music on arrival
// from the splash or a match, and asks the social kit for the profile picture of a logged-in player
// who has none yet.
//
// Depends on the engine core, GameController, Extras, HelperClass and the kit's Facebook service.
// Usage: `director->replaceScene(MainScreen::createScene());`
#pragma once

#include "engine/Engine.h"

class MainScreen : public engine::Layer {
 public:
  // A scene holding one new MainScreen layer; null when the layer cannot be built.
  static engine::Scene* createScene();
  // A built main menu, or null when the build step fails.
  static MainScreen* create();

  bool init() override;
  void onEnter() override;
  void onExit() override;
  // The back key clicks (whatever the sound switch says) and ends the program.
  void onKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;

  void playClicked(engine::Ref* sender);
  // Asks the host whether the device is online and decides 2 s later on its answer.
  void playAsMultiplayerMode(engine::Ref* sender);
  // Online play with friends (FriendsScreen).
  void friendsClicked(engine::Ref* sender);
  void moreapps(engine::Ref* sender);
  void rateClicked(engine::Ref* sender);
  void shareClicked(engine::Ref* sender);
  void soundTapped(engine::Ref* sender);

  engine::MenuItemImage* getPlayItem() const { return playItem; }
  engine::MenuItemImage* getMultiplayerItem() const { return multiplayerItem; }
  engine::MenuItemImage* getSoundItem() const { return soundItem; }
  engine::MenuItemImage* getFriendsItem() const { return friendsItem; }
  // Where "Play with friends" stands on a screen of visible height H: clear of every other
  // button and of the title.
  static float friendsButtonY(float H);

  // How long the multiplayer button waits for the host's answer.
  static constexpr float kNetworkWait = 2.0f;

 protected:
  MainScreen() = default;

 private:
  // The multiplayer button's step once the wait is over.
  void multiplayerAfterCheck();
  // The multiplayer button while the network check runs: dimmed, with a short label, taking
  // no second tap; and back as it was.
  void showChecking(bool on);
  // The fixed configuration of the online match, into memory only.
  static void setMultiplayerConfiguration();
  void buildLayout();
  void requestProfilePicture();

  engine::Size winSize;
  engine::MenuItemImage* playItem = nullptr;
  engine::MenuItemImage* multiplayerItem = nullptr;
  engine::MenuItemImage* soundItem = nullptr;
  engine::MenuItemImage* friendsItem = nullptr;
};
