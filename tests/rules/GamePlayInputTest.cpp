// Input on the match screen: real taps through the event dispatcher (the coin hit test and the
// die's menu), the back key and the exit question.
#include <cstdio>

#include "MatchFixture.h"
#include "rules/core/MatchObserver.h"

namespace {

struct MoveRecorder : ludo::MatchObserver {
  std::vector<std::array<int, 2>> moved;  // seat, coin
  void onMove(int seat, int coin, int, int, const ludo::Captures&) override {
    moved.push_back({seat, coin});
  }
};

}  // namespace

class InputTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    configure({0, 1, 2, 2}, "101101110", 3);
    GamePlay::setMatchObserver(&rec);
    startQuiet();
  }
  void tapAt(engine::Vec2 p) { host.tap(p); }
  void backKey() { host.director().getEventDispatcher()->dispatchKey(engine::KeyCode::BACK); }
  MoveRecorder rec;
};

TEST_F(InputTest, ATapOnOverlappingMovableCoinsChoosesTheLowerIndex) {
  game->placeCoin(0, 0, 20);
  game->placeCoin(0, 1, 20);
  game->placeCoin(0, 2, 30);
  giveTurnTo(0);
  rollAndResolve(2);
  ASSERT_EQ(game->getPlayerCoin(0, 1)->getName(), "Y");
  // Slightly off the centre, still inside both boxes.
  tapAt(game->cellPoint(0, 1, 20) + engine::Vec2(3, -2));
  ASSERT_EQ(rec.moved.size(), 1u);
  EXPECT_EQ(rec.moved[0], (std::array<int, 2>{0, 0}));
}

TEST_F(InputTest, TapsThatHitNoMovableCoinOfTheHumanSeatMoveNothingButAreLogged) {
  game->placeCoin(0, 0, 20);
  game->placeCoin(0, 1, 103);  // 103 + 4 overshoots: marked "N"
  game->placeCoin(0, 2, 40);
  game->placeCoin(1, 0, 45);
  giveTurnTo(0);
  rollAndResolve(4);
  ASSERT_EQ(game->getPlayerCoin(0, 1)->getName(), "N");
  logLines.clear();
  const engine::Vec2 marked = game->cellPoint(0, 1, 103);
  tapAt(marked);                     // a coin marked "N"
  tapAt(game->cellPoint(1, 0, 45));  // another seat's coin
  tapAt(engine::Vec2(20, 20));       // the board
  EXPECT_TRUE(rec.moved.empty());
  char line[40];
  std::snprintf(line, sizeof line, "Vec2(%.0f,%.0f)", marked.x, marked.y);
  EXPECT_TRUE(logged(line));
  EXPECT_TRUE(logged("Vec2(20,20)"));

  // During a computer seat's turn a tap on a marked coin does nothing either.
  ASSERT_TRUE(game->state().coinMovable[0][0]);
  giveTurnTo(1);
  tapAt(game->cellPoint(0, 0, 20));
  EXPECT_TRUE(rec.moved.empty());
}

TEST_F(InputTest, ATapOnTheEnabledDieRollsAndNeverReachesTheCoinTest) {
  giveTurnTo(0);
  ASSERT_TRUE(game->isDiceEnabled());
  // A movable coin right under the die: the die's menu takes the tap first.
  game->placeCoin(0, 0, 20);
  game->getPlayerCoin(0, 0)->setPosition(game->getDiceButton()->getPosition());
  game->getPlayerCoin(0, 0)->setName("Y");
  game->mutableState().coinMovable[0][0] = true;
  game->coinTouch(0, 0);  // the coin test alone would move it ...
  ASSERT_EQ(rec.moved.size(), 1u);
  step(5);
  rec.moved.clear();
  giveTurnTo(0);
  game->getDiceButton()->setEnabled(true);
  game->getPlayerCoin(0, 0)->setPosition(game->getDiceButton()->getPosition());
  game->getPlayerCoin(0, 0)->setName("Y");
  game->mutableState().coinMovable[0][0] = true;
  forceNextRoll(5);  // ... but a tap on the enabled die is the die's
  tapAt(game->getDiceButton()->getPosition());
  EXPECT_EQ(effects("dia.mp3"), 1u);
  EXPECT_TRUE(rec.moved.empty());
}

TEST_F(InputTest, BackKeyOpensAndClosesTheExitQuestion) {
  engine::Layer* exitLayer = game->getExitLayer();
  ASSERT_FALSE(exitLayer->isVisible());
  backKey();
  EXPECT_TRUE(exitLayer->isVisible());
  step(0.1);
  EXPECT_NEAR(exitLayer->getScale(), 0.5f, 1e-3);
  step(0.2);
  EXPECT_FLOAT_EQ(exitLayer->getScale(), 1.0f);
  backKey();  // closes it, keeping its scale
  EXPECT_FALSE(exitLayer->isVisible());
  EXPECT_FLOAT_EQ(exitLayer->getScale(), 1.0f);
  EXPECT_EQ(effects("click.mp3"), 2u);

  // The back button opens it too, and its "stay" button closes it at scale 0.
  game->backCall(nullptr);
  step(0.3);
  ASSERT_TRUE(exitLayer->isVisible());
  auto stay = engine::MenuItemImage::create();
  stay->setTag(0);
  game->exitBtnTapped(stay);
  EXPECT_FALSE(exitLayer->isVisible());
  EXPECT_FLOAT_EQ(exitLayer->getScale(), 0.0f);
}

TEST_F(InputTest, TheExitQuestionDoesNotOpenOnceTheMatchIsOver) {
  for (int c = 0; c < 3; ++c) game->placeCoin(0, c, 105);
  game->placeCoin(0, 0, 104);
  giveTurnTo(0);
  rollAndResolve(1);
  ASSERT_NE(game->getWinnerLayer(), nullptr);
  host.audio().clear();
  game->backCall(nullptr);
  EXPECT_FALSE(game->getExitLayer()->isVisible());
  EXPECT_EQ(effects("click.mp3"), 0u);
}

TEST_F(InputTest, LeavingGoesToTheSetupScreenOrInTheOnlineMatchToTheMenu) {
  struct Case {
    bool online;
    int screen;
  };
  for (Case c : {Case{false, 4}, Case{true, 1}}) {
    configure({1, 1, 1, 0});
    start(c.online ? 1 : 0);
    if (c.online) {
      game->playWithGestCall(nullptr);
      step(6);  // past the search show
    }
    auto leave = engine::MenuItemImage::create();
    leave->setTag(1);
    game->exitBtnTapped(leave);
    EXPECT_EQ(GameController::getInstance()->getCurGameScreen(), c.screen) << c.online;
  }
  GameController::getInstance()->isMultiplayerMode = false;
}

TEST_F(InputTest, TheBackKeyLeavesDuringTheSearchShowAndOpensTheQuestionAfterIt) {
  configure({1, 1, 1, 0});
  GameController::getInstance()->setCurGameScreen(5);
  start(1);
  game->playWithGestCall(nullptr);
  step(6);
  backKey();
  EXPECT_TRUE(game->getExitLayer()->isVisible());
  EXPECT_EQ(GameController::getInstance()->getCurGameScreen(), 5);
  backKey();

  start(1);
  game->playWithGestCall(nullptr);
  step(4);
  backKey();
  EXPECT_EQ(GameController::getInstance()->getCurGameScreen(), 1);
  GameController::getInstance()->isMultiplayerMode = false;
}
