// GamePlay input: the touch and key listeners, the coin hit test that turns a tap into a coin
// choice, the exit question and the match screen's button actions.
//
// Depends on the engine core (listeners, menus), GameController (screens, sounds) and Extras.
// Usage: the constructor calls `createAllListener()`; the engine delivers the events.
#include <cstdio>

#include "app/GameController.h"
#include "match/MatchKeyboard.h"
#include "platform/Extras.h"
#include "rules/GamePlay.h"

// Connects the match screen to keys and touches and carries out its button actions. An ended touch
// and coinTouch both arrive at touchEndedAt, which hands the coin that was hit to the driver;
// diceTouch instead activates the dice button. The exit question is opened by backCall or a
// released back key and answered in exitBtnTapped. Ways out of the match end in the controller's
// createScene.
void GamePlay::createAllListener() {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  addChild(MatchKeyboard::create(this));  // what Tab, Enter, Space and the digits reach

  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
    onKeyReleased(code, event);
  };
  dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

  // This listener delivers lists of touches; the handlers use the first of each list and ignore
  // further fingers in the same event.
  auto* touches = engine::EventListenerTouchAllAtOnce::create();
  touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    onTouchesBegan(t, e);
  };
  touches->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    onTouchesMoved(t, e);
  };
  touches->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    onTouchesEnded(t, e);
  };
  touches->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    onTouchesCancelled(t, e);
  };
  dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
}

void GamePlay::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  // Began and moved only remember the point; no coin is chosen until the touch ends.
  if (!touches.empty()) touchPoint = touches[0]->getLocation();
}

void GamePlay::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!touches.empty()) touchPoint = touches[0]->getLocation();
}

// A cancelled touch goes nowhere: the layer's own handler for ended touches does nothing.
void GamePlay::onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {}

void GamePlay::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
  // Where the finger lifts decides, not where it went down, so a player can slide onto a coin.
  if (!touches.empty()) touchEndedAt(touches[0]->getLocation());
}

void GamePlay::touchEndedAt(engine::Vec2 point) {
  touchPoint = point;
  engine::log("Vec2(%.0f,%.0f)", touchPoint.x, touchPoint.y);
  const int seat = match.curTurnPlayer;
  // While the turn belongs to a seat that is not a person's, taps choose nothing.
  if (!isPlayerHuman(seat)) return;
  // Where marked coins overlap, the lowest index wins. The mark is the roll's own (the
  // picture's "Y" only mirrors it).
  for (int c = 0; c < coinCount(); ++c) {
    engine::Sprite* coin = playerCoin[seat][c];
    // The box and coinTouch's position are both in the coin's parent's coordinates, so the touch
    // point has to match that space too.
    if (coin && match.coinMovable[seat][c] && coin->getBoundingBox().containsPoint(touchPoint)) {
      driver->coinPicked(*this, seat, c);
      // One tap picks at most one coin: if marked coins 1 and 3 both lie under the point, the
      // driver hears of 1 only.
      return;
    }
  }
}

bool GamePlay::isDiceEnabled() const { return diceButton && diceButton->isEnabled(); }

void GamePlay::diceTouch() {
  // A disabled die takes no touch; an enabled one runs its button action.
  if (isDiceEnabled() && diceButton->isVisible()) diceButton->activate();
}

void GamePlay::coinTouch(int seat, int coin) {
  if (seat < 0 || seat > 3 || coin < 0 || coin >= coinCount() || !playerCoin[seat][coin]) return;
  // Goes the same way as a real tap, so the turn and the coin's mark are still checked. With
  // marked coins 0 and 2 on one spot, asking for 2 picks 0.
  touchEndedAt(playerCoin[seat][coin]->getPosition());
}

void GamePlay::backCall(engine::Ref*) {
  // The search and exit layers block only while visible, the winners layer as soon as it exists.
  // The test precedes the sound, so a blocked press is silent.
  if ((searchLayer && searchLayer->isVisible()) || winnerLayer ||
      (exitLayer && exitLayer->isVisible()))
    return;
  GameController::getInstance()->playSFX("click.mp3");
  if (!exitLayer) return;
  exitLayer->setVisible(true);
  // The zero-length step shrinks the layer to nothing first, so it grows from 0 to full size in
  // 0.2 seconds whatever scale it was left at.
  exitLayer->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(0, 0), engine::ScaleTo::create(0.2f, 1.0f)}));
}

void GamePlay::exitBtnTapped(engine::Ref* sender) {
  auto* controller = GameController::getInstance();
  controller->playSFX("click.mp3");
  auto* node = dynamic_cast<engine::Node*>(sender);
  // A sender that is no node gets -1, which matches neither answer, so only the click is heard.
  int tag = node ? node->getTag() : -1;
  if (tag == 0) {
    if (exitLayer) {
      exitLayer->setVisible(false);
      exitLayer->setScale(0);
    }
  } else if (tag == 1) {
    // The saved match is deleted here only outside multiplayer and only if this driver keeps one.
    if (!multiplayer && driver->keepsSavedMatch()) deleteSavedMatch();
    // The driver is told before the scene changes, while this match is still there to be passed to
    // it.
    driver->matchLeft(*this);
    controller->createScene(controller->isMultiplayerMode ? 1 : 4, 0, 0);
  }
}

void GamePlay::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
  auto* controller = GameController::getInstance();
  controller->playSFX("click.mp3");
  if (keyCode != engine::KeyCode::BACK && keyCode != engine::KeyCode::BACKSPACE) return;
  // The order matters: an open exit question is closed first, even when another layer is present,
  // and only a press with nothing in front opens it.
  if (exitLayer && exitLayer->isVisible()) {
    // Stops an opening animation that may still be running, so it does not go on scaling the
    // hidden layer.
    exitLayer->stopAllActions();
    exitLayer->setVisible(false);
  } else if (searchLayer && searchLayer->isVisible()) {
    controller->createScene(1, 0, 0);
  } else if (winnerLayer) {
    controller->createScene(controller->isMultiplayerMode ? 1 : 4, 0, 0);
  } else if (exitLayer) {
    exitLayer->setVisible(true);
    exitLayer->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0, 0), engine::ScaleTo::create(0.2f, 1.0f)}));
  }
}

void GamePlay::soundTapped(engine::Ref* sender) {
  auto* controller = GameController::getInstance();
  controller->playSFX("click.mp3");
  controller->setSFXEnabled(!controller->isSFXEnabled());
  controller->stopSounds();
  auto* button = dynamic_cast<engine::MenuItemImage*>(sender);
  // The setting has already been switched by now; without a menu image only the picture update is
  // skipped.
  if (!button) return;
  char file[32];
  // Reads the setting after the switch: sound now on gives "sound_1.png", off gives "sound_0.png".
  std::snprintf(file, sizeof file, "sound_%d.png", controller->isSFXEnabled() ? 1 : 0);
  // If the picture cannot be loaded, the button keeps the image it has.
  if (auto* normal = engine::Sprite::create(file)) button->setNormalImage(normal);
  if (auto* selected = engine::Sprite::create(file)) {
    // 200 of 255 makes the pressed picture slightly see-through, which sets it apart from the
    // normal one.
    selected->setOpacity(200);
    button->setSelectedImage(selected);
  }
}

void GamePlay::homeClicked(engine::Ref*) {
  auto* controller = GameController::getInstance();
  controller->playSFX("click.mp3");
  driver->matchLeft(*this);
  controller->createScene(1, 0, 0);
}

void GamePlay::rePlayClicked(engine::Ref*) {
  auto* controller = GameController::getInstance();
  controller->playSFX("click.mp3");
  // The multiplayer flag travels as the second argument, where the other scene changes here pass
  // 0, so the new match keeps the mode.
  controller->createScene(5, controller->isMultiplayerMode, 0);
}

void GamePlay::rateClicked(engine::Ref*) {
  auto* controller = GameController::getInstance();
  controller->playSFX("click.mp3");
  controller->getExtras()->openAppStore();
}

void GamePlay::shareClicked(engine::Ref*) {
  auto* controller = GameController::getInstance();
  controller->playSFX("click.mp3");
  controller->getExtras()->showShareContent();
}
