// SelectionScreen: the layout table, the build step, the avatar picker and the confirm button.
#include "screens/SelectionScreen.h"

#include <string>
#include <vector>

#include "app/GameController.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Scale9Sprite.h"
#include "kit/Services.h"
#include "screens/KeyListening.h"
#include "screens/Message.h"
#include "screens/ScreenLayout.h"

namespace {

std::string avatarPicture(int number) { return "player_ico_" + std::to_string(number) + ".png"; }

}  // namespace

engine::Scene* SelectionScreen::createScene() {
  SelectionScreen* layer = create();
  if (layer == nullptr) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

// A failed init drops the reference that new made, so the half-built layer goes away at once. On
// success autorelease hands that reference to the pool, so the caller has to add the layer to a
// parent, as createScene does, to keep it.
SelectionScreen* SelectionScreen::create() {
  auto* layer = new SelectionScreen();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool SelectionScreen::init() {
  if (!engine::Layer::init()) return false;
  if (kit::Services::facebook()->isLoggedIn()) engine::log("get profile info ");
  // winSize and avatarNo have to be set before buildLayout, which places its nodes from the one
  // and picks the avatar picture from the other.
  winSize = engine::Director::getInstance()->getVisibleSize();
  // The stored avatar, not always the first: the picker shows the one the game plays with.
  avatarNo = GameController::getInstance()->getStoredGuestModeImgNo();
  buildLayout();
  return true;
}

void SelectionScreen::buildLayout() {
  const float W = winSize.width, H = winSize.height;
  using E = screens::Element<SelectionScreen>;
  using S = SelectionScreen;
  const engine::Vec2 one(1, 1);
  const screens::Pressed dim = screens::Pressed::kDim150;
  const screens::Pressed mirrored = screens::Pressed::kDim150Mirrored;
  // Both arrows share one action and one picture file; the tag, -1 or 1, tells changePlayerImage
  // the direction.
  const auto step = &S::changePlayerImage;
  const std::vector<E> table = {
      // name, picture, position, scale, z, tag, action, pressed look
      {"background", "BG_2.jpg", {W / 2, H / 2}},
      {"title", "main-text.png", {W / 2, H / 1.2f}, {0.75f, 0.75f}},
      {"board", "main-board.png", {W / 2, H / 2 - 50}, {1, 1.2f}},
      {"avatarFrame", "searchBox.png", {W / 2, H / 2 - 50}, {0.5f, 0.5f}},
      {"previous", "nxt_prv_btn.png", {W / 2 - 70, H / 2 - 50}, one, 0, -1, step, dim},
      {"next", "nxt_prv_btn.png", {W / 2 + 70, H / 2 - 50}, one, 0, 1, step, mirrored},
  };
  const screens::Built built = screens::buildLayout(this, this, table);

  // The avatar sits in the middle of its frame, as the frame's child.
  engine::Node* frame = built.node("avatarFrame");
  // An avatar file that cannot be loaded gives an empty picture, not null, so changePlayerImage
  // can set a texture on it later.
  avatarIcon = screens::pictureOrEmpty(avatarPicture(avatarNo));
  avatarIcon->setName("avatar");
  avatarIcon->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
  // This comes on top of the frame's half scale, so the avatar is drawn at 0.5 of its width and
  // 0.5 * 1.2 = 0.6 of its height.
  avatarIcon->setScaleY(1.2f);
  frame->addChild(avatarIcon);

  nameBox = engine::EditBox::create(engine::Size(550, 65),
                                    engine::Scale9Sprite::create("name-plate.png"));
  nameBox->setName("name");
  nameBox->setPosition(W / 2, H / 2 - 200);
  nameBox->setFont("ARLRDBD.TTF", 45);
  nameBox->setFontColor(engine::Color3B(255, 255, 255));
  nameBox->setPlaceHolder("Enter Your Name");
  nameBox->setPlaceholderFont("ARLRDBD.TTF", 45);
  nameBox->setMaxLength(kMaxNameLength);
  nameBox->setText(GameController::getInstance()->getStringForKey("user_name", ""));
  addChild(nameBox);

  // The button has a table of its own so that it is added after the name box, which the layout
  // table cannot build.
  const std::vector<E> ok = {
      {"ok", "ok.png", {W / 2, H / 2 - 400}, one, 0, -1, &S::playClicked},
  };
  okItem = screens::buildLayout(this, this, ok).button("ok");
}

void SelectionScreen::onEnter() {
  engine::Layer::onEnter();
  screens::listenForKeys(this);
}

void SelectionScreen::onExit() {
  screens::stopListeningForKeys(this);
  engine::Layer::onExit();
}

// Leaving this way drops the typed name, but avatar steps stay, as each was stored when it was
// made.
void SelectionScreen::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
  if (keyCode != engine::KeyCode::BACK) return;
  screens::playBackKeyClick();
  GameController::getInstance()->createScene(GameController::kMainScreen, 0, 0);
}

void SelectionScreen::changePlayerImage(engine::Ref* sender) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  auto* button = dynamic_cast<engine::Node*>(sender);
  // A sender that is no node, or whose tag is not negative, counts as a step forward. The step is
  // thus one place at most, and a single wrap below is enough: 1 - 1 = 0 becomes 6, and 6 + 1 = 7
  // becomes 1.
  const int step = button != nullptr && button->getTag() < 0 ? -1 : 1;
  avatarNo += step;
  if (avatarNo < 1) avatarNo = kAvatarCount;
  if (avatarNo > kAvatarCount) avatarNo = 1;
  gc->setIntegerForKey("guestModeImgNo", avatarNo);
  gc->guestModeImgNo = avatarNo;
  avatarIcon->setTexture(avatarPicture(avatarNo));
}

void SelectionScreen::playClicked(engine::Ref*) {
  GameController* gc = GameController::getInstance();
  const std::string name = nameBox->getText();
  gc->guestName = name;
  // An empty name ends here, before the store is written or the scene changes, so the stored name
  // stays as it was. Spaces are not trimmed, so a name of blanks passes.
  if (name.empty()) {
    screens::showMessage(this, "Type a name first.");
    return;
  }
  gc->playSFX("click.mp3");
  gc->setStringForKey("guestName", name);
  if (gc->isMultiplayerMode) {
    gc->createScene(GameController::kGameScreen, 1, 0);
  } else {
    gc->createScene(GameController::kRuleScreen, 0, 0);
  }
}
