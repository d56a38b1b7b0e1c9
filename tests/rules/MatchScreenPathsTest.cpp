// Leaving the match screen once the match is over: replay, the back key and an exit question
// still open above the winners list, and the list's own sound button. Every button is reached
// by a tap where it stands.
#include "MatchFixture.h"
#include "NodeProbe.h"
#include "kit/RecordingServices.h"
#include "kit/Services.h"

class MatchScreenPathsTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    kit::Services::setFacebook(&facebook);
    GameController::getInstance()->guestName = "Robin";
  }
  void TearDown() override {
    kit::Services::setFacebook(nullptr);
    GameController::getInstance()->isMultiplayerMode = false;
    MatchFixture::TearDown();
  }

  float W() { return host.director().getVisibleSize().width; }
  float H() { return host.director().getVisibleSize().height; }
  void backKey() { host.director().getEventDispatcher()->dispatchKey(engine::KeyCode::BACK); }
  int screen() const { return GameController::getInstance()->getCurGameScreen(); }
  GamePlay* running() {
    return dynamic_cast<GamePlay*>(host.director().getRunningScene()->getChildren().at(0));
  }

  // A match whose human seat finishes with its next roll: seat 0 against one computer seat in
  // a local match; in the online match the player's seat 3 against one computer seat, after
  // the guest choice and the search show.
  void startNearTheEnd(bool online) {
    GameController::getInstance()->setCurGameScreen(5);
    if (online) {
      configure({2, 2, 1, 0}, "101101110", 2);
      start(1);
      host.tap({W() / 2, H() / 2 - 50});  // play as guest
      step(6);
      game->stopAllActions();
    } else {
      configure({0, 2, 1, 2}, "101101110", 2);
      startQuiet();
    }
    human = online ? 3 : 0;
    game->placeCoin(human, 1, 105);
    game->placeCoin(human, 0, 104);
    giveTurnTo(human);
  }
  void finish() {
    rollAndResolve(1);
    ASSERT_TRUE(game->isMatchOver());
    ASSERT_NE(game->getWinnerLayer(), nullptr);
  }

  kit::RecordingFacebook facebook;
  int human = 0;
};

TEST_F(MatchScreenPathsTest, ReplayInTheOnlineMatchOffersTheModeChoiceAgain) {
  startNearTheEnd(true);
  finish();
  host.tap({W() / 2, H() / 2 - 290});  // replay
  GamePlay* fresh = running();
  ASSERT_NE(fresh, game);
  game = fresh;
  EXPECT_EQ(screen(), 5);
  EXPECT_TRUE(GameController::getInstance()->isMultiplayerMode);
  EXPECT_TRUE(game->getPlayModeLayer()->isVisible());
  EXPECT_TRUE(game->getSearchLayer()->isVisible());
  EXPECT_EQ(game->getPlayerPanel(0), nullptr);  // no seats before a choice
  step(10);
  EXPECT_EQ(game->state().curTurnPlayer, -1);
  // The choice works again, and so does the show after it.
  host.tap({W() / 2, H() / 2 - 50});
  ASSERT_NE(game->getPlayerPanel(3), nullptr);
  EXPECT_EQ(panelText(game->getPlayerPanel(3)), "Robin");
  step(5.6);
  EXPECT_FALSE(game->getSearchLayer()->isVisible());
  EXPECT_EQ(game->state().curTurnPlayer, 2);
}

TEST_F(MatchScreenPathsTest, TheBackKeyAfterTheMatchLeavesForSetupOrInTheOnlineMatchTheMenu) {
  struct Case {
    bool online;
    int screen;
  };
  for (Case c : {Case{false, 4}, Case{true, 1}}) {
    SCOPED_TRACE(c.online);
    startNearTheEnd(c.online);
    finish();
    host.audio().clear();
    backKey();
    EXPECT_EQ(screen(), c.screen);
    EXPECT_EQ(effects("click.mp3"), 1u);
  }
}

TEST_F(MatchScreenPathsTest, AnExitQuestionOpenAtTheEndStaysAboveTheListUntilTheBackKeyClosesIt) {
  startNearTheEnd(false);
  backKey();
  step(0.3);
  engine::Layer* question = game->getExitLayer();
  ASSERT_TRUE(question->isVisible());
  finish();
  EXPECT_TRUE(question->isVisible());
  EXPECT_GT(question->getLocalZOrder(), game->getWinnerLayer()->getLocalZOrder());
  // The question's backdrop covers the list: a tap on "home" below it goes nowhere.
  host.tap({W() / 2 - 210, H() / 2 - 380});
  EXPECT_EQ(screen(), 5);
  EXPECT_TRUE(question->isVisible());
  backKey();  // closes the question first
  EXPECT_FALSE(question->isVisible());
  EXPECT_EQ(screen(), 5);
  backKey();  // then leaves
  EXPECT_EQ(screen(), 4);
}

TEST_F(MatchScreenPathsTest, TheListsSoundButtonChangesOnlyItsOwnPicture) {
  startNearTheEnd(false);
  finish();
  const engine::Vec2 at(W() / 2 + 210, H() / 2 - 380);
  engine::MenuItemImage* listSound = buttonAt(game->getWinnerLayer(), at);
  engine::MenuItemImage* boardSound = buttonAt(game->getBoardLayer(), {W() - 70, H() - 60});
  ASSERT_NE(listSound, nullptr);
  ASSERT_NE(boardSound, nullptr);
  ASSERT_TRUE(shows(listSound->getNormalImage(), "sound_1.png"));
  host.audio().clear();

  host.tap(at);
  EXPECT_FALSE(GameController::getInstance()->isSFXEnabled());
  EXPECT_TRUE(shows(listSound->getNormalImage(), "sound_0.png"));
  EXPECT_TRUE(shows(listSound->getSelectedImage(), "sound_0.png"));
  EXPECT_EQ(listSound->getSelectedImage()->getOpacity(), 200);
  EXPECT_TRUE(shows(boardSound->getNormalImage(), "sound_1.png")) << "the board's is left alone";
  for (engine::MenuItemImage* other : buttonsOf(game->getWinnerLayer()))
    EXPECT_FALSE(other != listSound && shows(other->getNormalImage(), "sound_0.png"));

  host.tap(at);  // its click is heard only while effects are on
  EXPECT_TRUE(GameController::getInstance()->isSFXEnabled());
  EXPECT_TRUE(shows(listSound->getNormalImage(), "sound_1.png"));
  EXPECT_EQ(effects("click.mp3"), 1u);
  EXPECT_EQ(screen(), 5);
}
