// The die and the turn cycle: who may roll, the roll's frames and timers, who rolls next.
#include "MatchFixture.h"

namespace {

engine::SpriteFrame* frame(int n) {
  return engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(
      GamePlay::diceFrameName(n));
}

engine::SpriteFrame* shownFace(GamePlay* game) {
  auto* image = dynamic_cast<engine::Sprite*>(game->getDiceButton()->getNormalImage());
  return image ? image->getSpriteFrame() : nullptr;
}

}  // namespace

using TurnTest = MatchFixture;

TEST_F(TurnTest, OnlyTheHumanSeatOnTurnRollsAndOnlyOnce) {
  configure({1, 0, 2, 2});
  srand48(3);
  start();
  runToTurnOf(0);
  // A computer seat's turn: the die's button action does nothing.
  game->diceCall(game->getDiceButton());
  EXPECT_EQ(effects("dia.mp3"), 0u);
  step(2.0);  // the computer's roll
  EXPECT_EQ(effects("dia.mp3"), 1u);

  runToTurnOf(1);
  ASSERT_TRUE(game->isDiceEnabled());
  const size_t before = effects("dia.mp3");
  forceNextRoll(3);
  game->diceTouch();
  EXPECT_EQ(game->state().dicePoint, 3);
  EXPECT_FALSE(game->isDiceEnabled());
  game->diceTouch();  // while rolling the die takes no tap
  step(1.2);
  EXPECT_TRUE(game->isCoinAnyMoving());
  game->diceTouchCall(0);  // while resolving: refused, no second draw
  EXPECT_EQ(effects("dia.mp3"), before + 1);
}

TEST_F(TurnTest, EmptySeatsAreSkippedWithTheirLogLines) {
  configure({0, 2, 2, 1});
  start();
  runToTurnOf(0);
  forceNextRoll(2);  // all coins in the yard: nothing moves
  logLines.clear();
  game->diceTouch();
  step(2.0 + 2.0 + 1e-3);  // resolution, then the lost roll's end
  EXPECT_EQ(game->state().curTurnPlayer, 3);
  EXPECT_EQ(logLines.back(), "curTurnPlayer = 3");
  EXPECT_EQ(countLogged("curTurnPlayer = 1"), 2u);
  EXPECT_EQ(countLogged("curTurnPlayer = 2"), 2u);
  EXPECT_EQ(countLogged("curTurnPlayer = 3"), 1u);
  EXPECT_TRUE(logged("setCoinMovingOff call 0 curTurnPlayer = 0"));
}

TEST_F(TurnTest, ComputerRollsAndIsResolvedFiveSpeedUnitsApart) {
  configure({1, 1, 2, 2}, "101101110", 4, 1, 0.84f);
  start();
  step(4.2 + 1e-3);  // the first turn
  ASSERT_EQ(game->state().curTurnPlayer, 0);
  step(4.2 - 2e-3);
  EXPECT_EQ(effects("dia.mp3"), 0u);
  step(2e-3);
  EXPECT_EQ(effects("dia.mp3"), 1u);
  logLines.clear();
  step(4.2 - 2e-3);
  EXPECT_FALSE(logged("dicePoint==" + std::to_string(game->state().dicePoint) +
                      " lastDicePoint==0 NoSamePoint==1"));
  step(2e-3);
  EXPECT_TRUE(logged("dicePoint==" + std::to_string(game->state().dicePoint) +
                     " lastDicePoint==0 NoSamePoint==1"));
}

TEST_F(TurnTest, TheDieShowsTheRolledFaceInTheSeatsColours) {
  struct Case {
    int seat, roll, frame;
  };
  for (Case c : {Case{0, 6, 14}, Case{3, 1, 0}, Case{1, 4, 21}, Case{2, 2, 28}}) {
    std::array<int, 4> modes{2, 2, 2, 2};
    modes[c.seat] = 0;
    modes[(c.seat + 1) % 4] = 1;
    configure(modes);
    startQuiet();
    giveTurnTo(c.seat);
    forceNextRoll(c.roll);
    game->diceTouchCall(0);
    step(1.1);
    EXPECT_EQ(shownFace(game), frame(c.frame)) << c.seat << " " << c.roll;
    EXPECT_EQ(game->getDiceButton()->getPosition(),
              engine::Vec2(host.director().getVisibleSize().width / 2,
                           host.director().getVisibleSize().height / 2));
  }
}

// The tumble: ten frames of the seat's die set, then the face, a tenth of a second each, on the
// normal, selected and disabled pictures alike.
TEST_F(TurnTest, TheTumbleShowsTheSameFrameOnAllThreePicturesOfTheDie) {
  configure({0, 1, 2, 2});
  startQuiet();
  giveTurnTo(0);
  forceNextRoll(4);
  game->diceTouchCall(0);
  const int set = 9 * GamePlay::diceSetOf(0);
  const int tumble[11] = {6, 7, 8, 7, 6, 7, 8, 7, 6, 7, 4 - 1};
  step(0.05);
  for (int k = 0; k < 11; ++k) {
    for (engine::Node* image :
         {game->getDiceButton()->getNormalImage(), game->getDiceButton()->getSelectedImage(),
          game->getDiceButton()->getDisabledImage()}) {
      auto* sprite = dynamic_cast<engine::Sprite*>(image);
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->getSpriteFrame(), frame(set + tumble[k])) << "frame " << k;
    }
    step(0.1);
  }
}

TEST_F(TurnTest, AnotherRollKeepsTheFaceAndAPassRecoloursIt) {
  configure({0, 1, 2, 2});  // start value 1, rule 0 on, rule 1 off
  startQuiet();
  giveTurnTo(0);
  rollAndResolve(6);  // nothing may move, but a 6 gives another roll
  EXPECT_FALSE(game->state().passTurn);
  step(2.0);
  EXPECT_EQ(game->state().curTurnPlayer, 0);
  EXPECT_EQ(effects("another_turn.mp3"), 1u);
  EXPECT_EQ(game->getDiceButton()->getPosition(), game->getPlayerPanel(0)->getPosition());
  EXPECT_EQ(shownFace(game), frame(14));
  EXPECT_TRUE(game->isDiceEnabled());

  rollAndResolve(3);
  step(2.0);
  EXPECT_EQ(game->state().curTurnPlayer, 1);
  EXPECT_EQ(game->getDiceButton()->getPosition(), game->getPlayerPanel(1)->getPosition());
  EXPECT_EQ(shownFace(game), frame(9 * 2 + 3 - 1));
  EXPECT_EQ(game->state().lastDicePoint, 0);
  EXPECT_EQ(game->state().NoSamePoint, 1);
}
