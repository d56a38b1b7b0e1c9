// ContinueQuestion: building the question and its two answers (see ContinueQuestion.h).
#include "screens/ContinueQuestion.h"

#include "app/GameController.h"
#include "rules/GamePlay.h"
#include "screens/ScreenLayout.h"

// Reads the stored match and, when there is one to play, lays a question over the parent whose two
// buttons share one handler that tells them apart by tag. The layer keeps its own copy of the
// match read at the start, so a yes hands that copy's settings to GameController and the resume
// call without reading storage again.
ContinueQuestion* ContinueQuestion::showIfSaved(engine::Node* parent) {
  ludo::SavedMatch saved;
  if (parent == nullptr || !GamePlay::readSavedMatch(saved)) return nullptr;
  auto* layer = new ContinueQuestion(saved);
  layer->init();
  layer->autorelease();
  layer->build();
  parent->addChild(layer, kZOrder);
  return layer;
}

void ContinueQuestion::build() {
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);
  setName("continueQuestion");
  // Grows out of the middle of the screen, as the exit question does.
  setAnchorPoint({0.5f, 0.5f});
  // Goes with the middle anchor: half the layer's own size is where its centre belongs, and the
  // growing at the end then spreads from there.
  setPosition(getContentSize().width / 2, getContentSize().height / 2);
  // The backdrop is a button that does nothing, so the menu below takes no touch.
  engine::MenuItemImage* backdrop =
      screens::addButton(this, "BG_2.jpg", screens::Pressed::kSame, [](engine::Ref*) {});
  backdrop->setPosition(centre);
  backdrop->setOpacity(100);
  engine::Sprite* panel = screens::pictureOrEmpty("continue_popup.png");
  panel->setPosition(centre);
  addChild(panel);
  const float width = panel->getContentSize().width;
  auto answer = [this](engine::Ref* sender) { answerTapped(sender); };
  noItem = screens::addButton(panel, "wrong_btn.png", screens::Pressed::kSame, answer);
  noItem->setPosition(width / 4, 0);
  noItem->setTag(0);
  yesItem = screens::addButton(panel, "right_btn.png", screens::Pressed::kSame, answer);
  // Dividing by 1.3334 is about three quarters, the mirror of the other button's quarter: on a
  // panel 400 wide they sit at 100 and 300.
  yesItem->setPosition(width / 1.3334f, 0);
  yesItem->setTag(1);
  // The step of no duration sets the scale to 0 first, so the growth starts from nothing.
  runAction(engine::Sequence::create(
      {engine::ScaleTo::create(0, 0), engine::ScaleTo::create(0.2f, 1.0f)}));
}

void ContinueQuestion::answerTapped(engine::Ref* sender) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  auto* node = dynamic_cast<engine::Node*>(sender);
  // Everything but a node tagged 1 counts as no, a null sender included, and so costs the player
  // the saved match.
  if (node == nullptr || node->getTag() != 1) {
    GamePlay::deleteSavedMatch();
    // This may drop the last reference to the layer, so no member may be touched afterwards.
    removeFromParent();
    return;
  }
  const ludo::MatchState& st = saved.state;
  // The settings and the resume are in place before the scene is created, so a screen that reads
  // them while it is built finds the saved ones.
  for (int seat = 0; seat < 4; ++seat) gc->setPlayerMode(seat, st.playerMode[seat]);
  for (int i = 0; i < ludo::kRuleCount; ++i) gc->setGameRule(i, saved.rules.gameRule[i]);
  gc->setCoinOptionsNo(saved.rules.coinCount);
  gc->setStartCoinNo(saved.rules.startValue);
  gc->setBoardNo(saved.board);
  gc->setSpeedBar(saved.speed);
  gc->isMultiplayerMode = false;
  GamePlay::resumeNextMatch(saved);
  gc->createScene(GameController::kGameScreen, 0, 0);
}
