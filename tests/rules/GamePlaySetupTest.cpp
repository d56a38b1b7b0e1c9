// The match screen as built: seats, coins, anchor nodes, the first turn and the ad timetable.
#include "MatchFixture.h"

using SetupTest = MatchFixture;

TEST_F(SetupTest, SeatsCoinsAndAnchorsFollowTheConfiguration) {
  configure({1, 2, 1, 0}, "101101110", 2);
  startQuiet();
  const engine::Size win = host.director().getVisibleSize();
  const float W = win.width, H = win.height;

  const char* names[4] = {"CPU", "None", "CPU", "Human"};
  for (int s = 0; s < 4; ++s) EXPECT_EQ(panelText(game->getPlayerPanel(s)), names[s]) << s;
  // The empty seat is dimmed, its coins more so.
  EXPECT_EQ(game->getPlayerPanel(1)->getOpacity(), 100);
  EXPECT_EQ(game->getPlayerCoin(1, 0)->getOpacity(), 50);
  EXPECT_EQ(game->getPlayerPanel(0)->getOpacity(), 255);

  // Two coins per seat, in the upper two yard slots, at scale 1 and tag -1.
  const engine::Vec2 panel0(W / 2 - 212, H / 2 + 218);
  EXPECT_EQ(game->getPlayerCoin(0, 0)->getPosition(), panel0 + engine::Vec2(-50, 50));
  EXPECT_EQ(game->getPlayerCoin(0, 1)->getPosition(), panel0 + engine::Vec2(50, 50));
  EXPECT_EQ(game->getPlayerCoin(0, 2), nullptr);
  EXPECT_EQ(game->getPlayerCoin(0, 0)->getTag(), -1);
  EXPECT_FLOAT_EQ(game->getPlayerCoin(0, 0)->getScale(), 1.0f);
  const engine::Vec2 panel2(W / 2 + 212, H / 2 - 218 + 10);
  EXPECT_EQ(game->getPlayerCoin(2, 1)->getPosition(), panel2 + engine::Vec2(50, 50));

  // Cell points are board points shifted to the middle of the visible height.
  const float dy = H / 2 - 512;
  EXPECT_EQ(game->cellPoint(0, 0, 5), engine::Vec2(338, 612 + dy));
  EXPECT_EQ(game->cellPoint(1, 0, 60), engine::Vec2(337, 756 + dy));  // cell 8
  EXPECT_EQ(game->cellPoint(3, 0, 90), engine::Vec2(336, 181 + dy));  // cell 38
  EXPECT_EQ(game->cellPoint(2, 0, 105), engine::Vec2(433, 513 + dy));
  EXPECT_EQ(game->cellPoint(1, 0, 100), engine::Vec2(384, 826 + dy));

  EXPECT_FALSE(game->isPlayerHuman(-1));
  EXPECT_FALSE(game->isPlayerCPU(4));
  EXPECT_TRUE(game->isPlayerCPU(0));
  EXPECT_TRUE(game->isPlayerHuman(3));
  EXPECT_TRUE(logged("GamePlay Call"));
  EXPECT_TRUE(logged("//---------PathHomeData---------//"));
  EXPECT_TRUE(logged("int dicePoint==6 lastDicePoint==1 NoSamePoint==0 "));
}

TEST(SetupTallScreen, BoardPointsMoveWithTheVisibleHeight) {
  engine::HeadlessHost::Options options;
  options.frameSize = engine::Size(768, 1280);
  engine::HeadlessHost host(options);
  GameController::getInstance()->setPlayerMode(3, 0);
  engine::Scene* scene = GamePlay::scene(0, 0);
  host.director().runWithScene(scene);
  auto* game = dynamic_cast<GamePlay*>(scene->getChildren().at(0));
  ASSERT_FLOAT_EQ(host.director().getVisibleSize().height, 1280);
  EXPECT_EQ(game->cellPoint(0, 0, 0), engine::Vec2(99, 562 + 128));
}

TEST_F(SetupTest, FirstTurnGoesToTheFirstPlayingSeatAfterFiveSpeedUnits) {
  configure({2, 0, 1, 2});
  start();
  step(1.99);
  EXPECT_EQ(game->state().curTurnPlayer, -1);
  game->diceTouch();  // too early: nobody has the die
  EXPECT_EQ(effects("dia.mp3"), 0u);
  step(0.02);
  EXPECT_EQ(game->state().curTurnPlayer, 1);
  EXPECT_TRUE(game->isDiceEnabled());
  EXPECT_TRUE(logged("you can touch on dice."));
  // The die parks at the seat's panel.
  EXPECT_EQ(game->getDiceButton()->getPosition(), game->getPlayerPanel(1)->getPosition());
}

TEST_F(SetupTest, LocalMatchRunsTheAdTimetableOnce) {
  configure({0, 1, 2, 2});  // the human never rolls, so the match waits while the ads run
  start();
  step(1300);
  EXPECT_EQ(extras->adLines(),
            (std::vector<std::string>{"loadAds(1)@0", "showAds(1)@0", "loadAds(2)@1",
                                      "showAds(2)@181", "loadAds(2)@182", "showAds(2)@1082",
                                      "loadAds(2)@1083", "showAds(2)@1263"}));
}

TEST_F(SetupTest, MultiplayerMatchWaitsForTheOpeningAndShowsNoTimedAds) {
  configure({1, 1, 1, 0});
  start(1);
  EXPECT_TRUE(GameController::getInstance()->isMultiplayerMode);
  EXPECT_EQ(game->getPlayerCoin(0, 0), nullptr);  // seats come with the player's choice
  EXPECT_TRUE(game->getPlayModeLayer()->isVisible());
  step(300);
  EXPECT_EQ(game->state().curTurnPlayer, -1);
  EXPECT_EQ(extras->adLines(), (std::vector<std::string>{"loadAds(1)@0", "showAds(1)@0"}));
  GameController::getInstance()->isMultiplayerMode = false;
}
