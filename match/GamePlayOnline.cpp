// GamePlay's simulated online opening: the guest or Facebook choice, the search show with its
// spinning reel of avatars, and the hand-over to the first turn 5.5 s after the choice.
//
// Depends on the engine core, GameController (identity, sounds) and the kit's Facebook service.
// Usage: the play-mode overlay's buttons call `playWithGestCall` / `playWithFBCall`.
#include <cstdio>

#include "app/GameController.h"
#include "app/ProfilePicture.h"
#include "engine/ui/FitText.h"
#include "kit/Services.h"
#include "rules/GamePlay.h"

namespace {

// Takes the player from the choice overlay into the search show. Both button handlers end in the
// same order: createPlayer, then showUserInSearchBox with a picture and a name, then
// startSearchShow, which queues timed actions and returns. The Facebook path can stop early twice,
// before it disables a button or sets playWithFacebook. The show works on the layers, search box
// and reel sprites that createLayerOf builds.
void disable(engine::MenuItemImage* button) {
  if (button) button->setEnabled(false);
}

}  // namespace

void GamePlay::playWithGestCall(engine::Ref*) {
  if (playWithFacebook) return;
  auto* controller = GameController::getInstance();
  disable(facebookButton);
  disable(guestButton);
  controller->playSFX("click.mp3");
  playWithFacebook = false;
  createPlayer();
  char file[40];
  std::snprintf(file, sizeof file, "player_ico_%d.png", controller->guestModeImgNo);
  showUserInSearchBox(engine::Sprite::create(file), controller->guestName);
  startSearchShow();
}

void GamePlay::playWithFBCall(engine::Ref*) {
  auto* controller = GameController::getInstance();
  controller->playSFX("click.mp3");
  kit::FacebookService* facebook = kit::Services::facebook();
  // Both early returns leave the buttons as they were, so a later tap runs the same checks again:
  // login first, then the picture, then the start.
  if (!facebook->isLoggedIn()) {
    facebook->login();
    return;
  }
  if (!controller->fbProfileTexture) {
    requestProfilePicture(facebook);
    return;
  }
  disable(facebookButton);
  disable(guestButton);
  playWithFacebook = true;
  createPlayer();
  showUserInSearchBox(engine::Sprite::createWithTexture(controller->fbProfileTexture),
                      controller->fbUserName);
  startSearchShow();
}

void GamePlay::showUserInSearchBox(engine::Sprite* avatar, const std::string& name) {
  userSearchAvatar = avatar;
  if (!userSearchBox) return;
  const engine::Size box = userSearchBox->getContentSize();
  if (avatar) {
    avatar->setPosition(box.width / 2, box.height / 2);
    userSearchBox->addChild(avatar);
  }
  if (auto* label = engine::Label::createWithTTF(name, "ARLRDBD.TTF", 40)) {
    engine::fitLabel(label, box.width - 40, 20);  // inside the frame's border
    label->setPosition(box.width / 2, 35);
    userSearchBox->addChild(label);
  }
}

void GamePlay::startSearchShow() {
  const float H = winSize.height;
  // Builds a new sequence for each layer. A wait of 0.5 hides the choice overlay at 1.0 s; a wait
  // of 5.0 hides the search layer at 5.5 s, just when setCoinMovingOff(0) is due.
  auto slideAway = [H](float wait) {
    return engine::Sequence::create(
        {engine::DelayTime::create(wait),
         engine::EaseBackInOut::create(engine::MoveTo::create(0.5f, engine::Vec2(0, H))),
         engine::Hide::create()});
  };
  if (playModeLayer) playModeLayer->runAction(slideAway(0.5f));
  if (searchLayer) {
    searchLayer->runAction(slideAway(5.0f));
    searchLayer->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.8f), engine::CallFunc::create([] {
                                    GameController::getInstance()->playSFX("move player.mp3");
                                  })}));
  }
  after(5.5f, [this] { setCoinMovingOff(0); });

  const float cellW = searchCellSize.width, cellH = searchCellSize.height;
  // With 10 cells of height 445, top is y 667.5 and bottom is y -3782.5. Picture i starts i cells
  // below the first, climbs i + 1 cells to top and later 9 - i cells from bottom, ten in all for
  // each picture, so at one common speed they keep their spacing.
  const engine::Vec2 top(cellW / 2, cellH / 2 + cellH);
  const engine::Vec2 bottom(cellW / 2, cellH / 2 - cellH * (searchReelCount - 1));
  for (int i = 0; i < searchReelCount; ++i) {
    engine::Sprite* picture = searchReel[i];
    if (!picture) continue;
    const engine::Vec2 start = picture->getPosition();
    std::vector<engine::FiniteTimeAction*> steps;
    for (int cycle = 0; cycle < 3; ++cycle) {
      steps.push_back(
          engine::MoveTo::create(getMoveTime(start, top, cellH, 1.0f) * searchReelStepTime, top));
      // A move of zero length in time: the picture jumps from top to bottom instead of sliding
      // back through the window.
      steps.push_back(engine::MoveTo::create(searchReelStepTime * 0, bottom));
      steps.push_back(engine::MoveTo::create(
          getMoveTime(bottom, start, cellH, 1.0f) * searchReelStepTime, start));
    }
    picture->runAction(engine::Sequence::create(steps));
  }
}
