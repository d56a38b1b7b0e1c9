// The simulated online match's opening: the player's choice, the seats it builds, the search
// show's timeline and the hand-over to the first turn.
#include <set>

#include "OnlineMatchFixture.h"

class OnlineOpeningTest : public OnlineMatchFixture {};

TEST_F(OnlineOpeningTest, AGuestChoiceSeatsThePlayerAndStartsTheFirstTurnAfterTheShow) {
  srand48(7);
  game->playWithGestCall(nullptr);
  EXPECT_EQ(panelText(game->getPlayerPanel(3)), "Robin");
  std::set<std::string> names;
  for (int s = 0; s < 3; ++s) {
    const std::string name = panelText(game->getPlayerPanel(s));
    EXPECT_NE(name, "CPU");
    EXPECT_NE(name, "Robin");
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 3u);  // a drawn name already taken is drawn again
  EXPECT_EQ(game->getPlayerCoin(3, 0)->getTag(), -1);
  EXPECT_EQ(effects("click.mp3"), 1u);

  step(0.79);
  EXPECT_EQ(effects("move player.mp3"), 0u);
  step(0.02);
  EXPECT_EQ(effects("move player.mp3"), 1u);
  step(0.2);  // t = 1.01
  EXPECT_FALSE(game->getPlayModeLayer()->isVisible());
  EXPECT_TRUE(game->getSearchLayer()->isVisible());
  step(4.48);  // t = 5.49
  EXPECT_EQ(game->state().curTurnPlayer, -1);
  step(0.02);
  EXPECT_FALSE(game->getSearchLayer()->isVisible());
  EXPECT_EQ(game->state().curTurnPlayer, 0);
  step(1.98);  // t = 7.49
  EXPECT_EQ(effects("dia.mp3"), 0u);
  step(0.02);
  EXPECT_EQ(effects("dia.mp3"), 1u);
}

TEST_F(OnlineOpeningTest, NoOpponentDrawsThePlayersOwnName) {
  // The name seat 0 draws with this seed becomes the player's; with the same draws again,
  // seat 0 has to draw another.
  srand48(7);
  game->playWithGestCall(nullptr);
  const std::string drawn = panelText(game->getPlayerPanel(0));
  GameController::getInstance()->guestName = drawn;
  start(1);
  srand48(7);
  game->playWithGestCall(nullptr);
  EXPECT_EQ(panelText(game->getPlayerPanel(3)), drawn);
  for (int s = 0; s < 3; ++s) EXPECT_NE(panelText(game->getPlayerPanel(s)), drawn) << s;
}

TEST_F(OnlineOpeningTest, AFacebookChoiceNeedsTheLoginAndThePictureFirst) {
  game->playWithFBCall(nullptr);  // logged out: only the login starts
  EXPECT_EQ(facebook.calls, (std::vector<std::string>{"login"}));
  EXPECT_EQ(game->getPlayerPanel(0), nullptr);

  facebook.loggedIn = true;
  game->playWithFBCall(nullptr);  // no picture yet: only the picture request
  ASSERT_EQ(facebook.requests.size(), 1u);
  EXPECT_EQ(facebook.requests[0].path, "/me");
  EXPECT_EQ(facebook.requests[0].tag, "/me/picture");
  EXPECT_EQ(facebook.requests[0].params.at("fields"), "picture.type(large)");
  EXPECT_EQ(game->getPlayerPanel(0), nullptr);
  EXPECT_TRUE(game->getPlayModeLayer()->isVisible());
  step(10);
  EXPECT_EQ(game->state().curTurnPlayer, -1);
}
