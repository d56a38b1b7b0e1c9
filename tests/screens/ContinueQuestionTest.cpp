// The main menu's question about a saved match: asked only for a playable one, yes opens the
// match at its saved turn with the saved setup, no deletes it, a damaged one is set aside with
// one log line; and the match deletes its save when it ends, is left, or a new one begins.
#include "rules/GamePlay.h"
#include "screens/ContinueQuestion.h"
#include "screens/MainScreen.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class ContinueQuestionTest : public ScreenFixture {
 protected:
  // Seat 0 computer, seat 1 human, two coins, 3 as start value, the second board; seat 1 to
  // roll, seat 0 halfway round.
  static ludo::SavedMatch saved() {
    ludo::SavedMatch s;
    s.rules = ludo::RuleSettings::fromBits("111111111", 2, 3);
    s.board = 1;
    s.speed = 0.3f;
    s.state = ludo::MatchState::forSeats({1, 0, 2, 2});
    s.state.coinPosition[0][0] = 26;
    s.state.coinPosition[1][1] = 102;
    s.state.curTurnPlayer = 1;
    s.state.dicePoint = 4;
    s.passes = 17;
    s.random[0] = 99;
    return s;
  }
  MainScreen* openMenu() {
    gc->createScene(GameController::kMainScreen, 0, 0);
    host->stepSeconds(0.5);
    return runningLayer<MainScreen>();
  }
  ContinueQuestion* question() { return dynamic_cast<ContinueQuestion*>(find("continueQuestion")); }
};

TEST_F(ContinueQuestionTest, YesOpensTheMatchAtTheSavedTurnWithTheSavedSetup) {
  loadStore();
  store().setStringForKey(GamePlay::kSavedMatchKey, ludo::encodeSavedMatch(saved()));
  ASSERT_NE(openMenu(), nullptr);
  ASSERT_NE(question(), nullptr);
  // The question covers the menu: a tap on Play's place does nothing.
  tap(find("play"));
  EXPECT_NE(runningLayer<MainScreen>(), nullptr);
  tap(question()->getYesItem());
  auto* match = runningLayer<GamePlay>();
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->state().coinPosition[0][0], 26);
  EXPECT_EQ(match->state().coinPosition[1][1], 102);
  EXPECT_EQ(match->state().curTurnPlayer, 1);
  EXPECT_TRUE(match->getPlayerCoin(0, 0)->getPosition().equals(match->cellPoint(0, 0, 26)));
  EXPECT_EQ(gc->getPlayerMode(1), 0);
  EXPECT_EQ(gc->getCoinOptionsNo(), 2);
  EXPECT_EQ(gc->getStartCoinNo(), 3);
  EXPECT_EQ(gc->getBoardNo(), 1);
  EXPECT_TRUE(gc->isGameRule(8));
  EXPECT_FLOAT_EQ(gc->getSpeedBar(), 0.3f);
  // The stored setup is the player's own and stays as it was.
  EXPECT_EQ(store().getStringForKey("coinOptions", ""), "4");
  // The human seat's die is given once the match has settled; nothing rolls by itself.
  host->stepSeconds(3);
  EXPECT_TRUE(match->isDiceEnabled());
  EXPECT_EQ(match->state().coinPosition[0][0], 26);
}

TEST_F(ContinueQuestionTest, NoDeletesTheSavedMatchAndLeavesTheMenu) {
  loadStore();
  store().setStringForKey(GamePlay::kSavedMatchKey, ludo::encodeSavedMatch(saved()));
  openMenu();
  ASSERT_NE(question(), nullptr);
  tap(question()->getNoItem());
  EXPECT_EQ(question(), nullptr);
  EXPECT_FALSE(store().hasKey(GamePlay::kSavedMatchKey));
  EXPECT_NE(runningLayer<MainScreen>(), nullptr);
  openMenu();
  EXPECT_EQ(question(), nullptr);
}

TEST_F(ContinueQuestionTest, ADamagedSaveIsSetAsideWithOneLineAndNeverAsked) {
  loadStore();
  ludo::SavedMatch bad = saved();
  bad.state.curTurnPlayer = 2;  // an empty seat
  const std::string text = ludo::encodeSavedMatch(bad);
  store().setStringForKey(GamePlay::kSavedMatchKey, text);
  openMenu();
  EXPECT_EQ(question(), nullptr);
  EXPECT_FALSE(store().hasKey(GamePlay::kSavedMatchKey));
  EXPECT_EQ(store().getStringForKey(GamePlay::kSetAsideKey, ""), text);
  int lines = 0;
  for (const auto& l : logLines) lines += l.text.rfind("saved match set aside", 0) == 0 ? 1 : 0;
  EXPECT_EQ(lines, 1);
  openMenu();
  EXPECT_EQ(question(), nullptr);
}

TEST_F(ContinueQuestionTest, TheMatchSavesEachTurnAndDeletesItWhenLeftOrBegunAgain) {
  loadStore();
  gc->setSpeedBar(0.28f);
  gc->createScene(GameController::kGameScreen, 0, 0);
  auto* match = runningLayer<GamePlay>();
  ASSERT_NE(match, nullptr);
  host->stepSeconds(20);
  ludo::SavedMatch read;
  ASSERT_TRUE(GamePlay::readSavedMatch(read));
  EXPECT_GT(read.passes, 0);
  EXPECT_EQ(read.state.curTurnPlayer, match->state().curTurnPlayer);
  // Leaving by the exit question deletes it.
  engine::Node* stay = engine::Node::create();
  stay->setTag(0);
  match->exitBtnTapped(stay);
  EXPECT_TRUE(store().hasKey(GamePlay::kSavedMatchKey));
  engine::Node* yes = engine::Node::create();
  yes->setTag(1);
  match->exitBtnTapped(yes);
  EXPECT_FALSE(store().hasKey(GamePlay::kSavedMatchKey));
  // A new match deletes the one saved before it.
  store().setStringForKey(GamePlay::kSavedMatchKey, ludo::encodeSavedMatch(saved()));
  gc->createScene(GameController::kGameScreen, 0, 0);
  EXPECT_FALSE(store().hasKey(GamePlay::kSavedMatchKey));
  // The simulated online match is never saved.
  gc->createScene(GameController::kGameScreen, 1, 0);
  host->stepSeconds(30);
  EXPECT_FALSE(store().hasKey(GamePlay::kSavedMatchKey));
}

}  // namespace
