// SelectionScreen: the guest profile screen (screen 2). A new player types a display name and
// picks one of six avatars; confirming stores the name and goes on to the setup screen, or
// straight into the online match when the player came from the multiplayer button. The avatar
// is stored at every step, the name only on confirm.
//
// The picker opens at the stored avatar (read range-checked), so the picture shown is the one
// the game plays with.
//
// Depends on the engine core and widgets (EditBox, Scale9Sprite) and GameController.
// Usage: `director->replaceScene(SelectionScreen::createScene());`
#pragma once

#include "engine/Engine.h"

namespace engine {
class EditBox;
}

class SelectionScreen : public engine::Layer {
 public:
  // A scene holding one new SelectionScreen layer; null when the layer cannot be built.
  static engine::Scene* createScene();
  // A built guest profile screen, or null when the build step fails.
  static SelectionScreen* create();

  bool init() override;
  void onEnter() override;
  void onExit() override;
  // The back key clicks (whatever the sound switch says) and goes back to the main menu.
  void onKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;

  // Steps the avatar by the sender's tag (-1 or +1), round from 6 to 1 and back.
  void changePlayerImage(engine::Ref* sender);
  // Confirms the typed name; an empty one is refused without a sound.
  void playClicked(engine::Ref* sender);

  int getAvatarNo() const { return avatarNo; }
  engine::Sprite* getAvatarIcon() const { return avatarIcon; }
  engine::EditBox* getNameBox() const { return nameBox; }
  engine::MenuItemImage* getOkItem() const { return okItem; }

  static constexpr int kAvatarCount = 6;
  static constexpr int kMaxNameLength = 15;  // characters, not bytes

 protected:
  SelectionScreen() = default;

 private:
  void buildLayout();

  engine::Size winSize;
  int avatarNo = 1;
  engine::Sprite* avatarIcon = nullptr;
  engine::EditBox* nameBox = nullptr;
  engine::MenuItemImage* okItem = nullptr;
};
