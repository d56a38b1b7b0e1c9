// Finishing: places, crowns and place numbers, the end of the match and its winners list.
#include "MatchFixture.h"
#include "engine/ui/ParticleSystem.h"

namespace {

// Children of the board layer that are crowns or place numbers at a point.
int marksAt(engine::Node* board, engine::Vec2 at, const std::string& text) {
  int n = 0;
  for (engine::Node* child : board->getChildren()) {
    if (child->getPosition() != at || child->getLocalZOrder() != 10) continue;
    auto* label = dynamic_cast<engine::Label*>(child);
    if (label ? label->getString() == text : dynamic_cast<engine::Sprite*>(child) != nullptr) ++n;
  }
  return n;
}

}  // namespace

class FinishTest : public MatchFixture {
 protected:
  // Puts the seat's coins home except coin 0 at 104, and gives it the die.
  void oneStepFromHome(int seat) {
    for (int c = 0; c < 2; ++c) game->placeCoin(seat, c, 105);
    game->placeCoin(seat, 0, 104);
    giveTurnTo(seat);
  }
};

TEST_F(FinishTest, TwoSeatsEndWhenTheFirstFinishes) {
  configure({0, 2, 1, 2}, "101101110", 2);
  startQuiet();
  oneStepFromHome(0);
  host.audio().clear();
  rollAndResolve(1);
  // The finish shows at the start of the walk, while the coin is still on its way.
  EXPECT_TRUE(game->isMatchOver());
  EXPECT_EQ(game->state().winnerKingNo[0], 0);
  EXPECT_EQ(game->state().winnerKingNo[1], 2);
  EXPECT_EQ(game->state().noPlayerWin, 1);
  EXPECT_EQ(effects("king.mp3"), 1u);
  EXPECT_EQ(effects("win.mp3"), 1u);
  EXPECT_EQ(effects("home.mp3"), 0u);
  ASSERT_NE(game->getWinnerLayer(), nullptr);
  EXPECT_EQ(game->getPlayerPanel(0)->getOpacity(), 200);
  EXPECT_EQ(marksAt(game->getBoardLayer(), game->getPlayerPanel(0)->getPosition(), "1"), 2);
  EXPECT_TRUE(logged("check pLayerTo Win"));
  EXPECT_TRUE(logged("before playerWin=1, isPlayerWin[0] = 0,noPlayPlayer=2, noPlayerWin=0"));
  EXPECT_TRUE(logged("isPlayerWin[0] = 1,noPlayPlayer=2, noPlayerWin=0"));
  step(0.2f);
  EXPECT_EQ(effects("home.mp3"), 1u);

  // No roll is taken once the match is over; the turn still passes once.
  step(5);
  EXPECT_EQ(game->state().curTurnPlayer, 2);
  const size_t rolls = effects("dia.mp3");
  game->diceTouchCall(0);
  step(10);
  EXPECT_EQ(effects("dia.mp3"), rolls);
}

TEST_F(FinishTest, FourSeatsPlaceInFinishingOrderAndTheLastIsPlacedWithoutFinishing) {
  configure({0, 0, 0, 0}, "101101111", 2);  // rule 7 on: reaching home earns a roll
  startQuiet();
  const int order[3] = {2, 0, 3};
  for (int k = 0; k < 3; ++k) {
    oneStepFromHome(order[k]);
    rollAndResolve(1);
    EXPECT_EQ(game->state().noPlayerWin, k + 1);
    EXPECT_EQ(game->isMatchOver(), k == 2);
    EXPECT_EQ(game->getWinnerLayer() != nullptr, k == 2);
    const engine::Vec2 at = game->getPlayerPanel(order[k])->getPosition();
    EXPECT_EQ(marksAt(game->getBoardLayer(), at, std::to_string(k + 1)), 2);
    if (k < 2) {
      step(3);
      // A seat that has just finished passes the die, rule 7 or not.
      EXPECT_NE(game->state().curTurnPlayer, order[k]);
    }
  }
  EXPECT_EQ(game->state().winnerKingNo[3], 1);
  EXPECT_EQ(effects("win.mp3"), 1u);
  EXPECT_EQ(effects("king.mp3"), 3u);
}

TEST_F(FinishTest, AnEmptySeatTakesNoPlace) {
  configure({0, 2, 1, 2}, "101101110", 2);
  startQuiet();
  oneStepFromHome(2);
  rollAndResolve(1);
  EXPECT_TRUE(game->isMatchOver());
  EXPECT_EQ(game->state().winnerKingNo[0], 2);
  EXPECT_EQ(game->state().winnerKingNo[1], 0);
  EXPECT_EQ(game->state().winnerKingNo[2], -1);
  EXPECT_EQ(game->getPlayerPanel(1)->getOpacity(), 100);
}

TEST_F(FinishTest, TheWinnersListShowsThePlacesInFinishingOrderWithSparkles) {
  configure({1, 2, 0, 2}, "101101110", 2);
  startQuiet();
  oneStepFromHome(2);
  rollAndResolve(1);
  engine::Layer* list = game->getWinnerLayer();
  ASSERT_NE(list, nullptr);

  auto* textures = host.director().getTextureCache();
  auto picturesOf = [&](engine::Node* parent, const char* file) {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : parent->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getTexture() == textures->addImage(file)) found.push_back(sprite);
    }
    return found;
  };
  auto boards = picturesOf(list, "board.png");
  ASSERT_EQ(boards.size(), 1u);
  engine::Node* board = boards[0];
  EXPECT_EQ(picturesOf(board, "winner_text.png").size(), 1u);
  EXPECT_EQ(picturesOf(board, "loser.png").size(), 1u);
  // Row 0 is the seat that finished first (seat 2, the human), row 1 the computer.
  std::vector<std::string> names;
  for (engine::Node* child : board->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child))
      if (label->getPosition().x == 260) names.push_back(label->getString());
  EXPECT_EQ(names, (std::vector<std::string>{"Human", "CPU"}));
  EXPECT_EQ(picturesOf(board, "king_2.png").at(0)->getPosition(), engine::Vec2(110, 501));

  auto sparkles = [&] {
    int n = 0;
    for (engine::Node* child : list->getChildren())
      n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    return n;
  };
  step(0.99);
  EXPECT_EQ(sparkles(), 0);
  step(0.02);
  EXPECT_EQ(sparkles(), 1);
  step(3.0);  // one burst every 0.5 s, each for 2.5 s
  EXPECT_EQ(sparkles(), 5);
}

TEST_F(FinishTest, ReplayStartsAFreshMatchInTheSameMode) {
  configure({0, 2, 1, 2}, "101101110", 2);
  startQuiet();
  oneStepFromHome(0);
  rollAndResolve(1);
  ASSERT_TRUE(game->isMatchOver());
  extras->clear();
  game->rePlayClicked(nullptr);
  auto* fresh = dynamic_cast<GamePlay*>(host.director().getRunningScene()->getChildren().at(0));
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, game);
  EXPECT_FALSE(fresh->isMatchOver());
  EXPECT_EQ(fresh->state().curTurnPlayer, -1);
  EXPECT_EQ(fresh->state().coinPosition[0][0], -1);
  EXPECT_EQ(GameController::getInstance()->getCurGameScreen(), 5);
  // The screen change loads ad kind 1, the match loads and shows it again.
  EXPECT_EQ(extras->adLines(),
            (std::vector<std::string>{"loadAds(1)@" + std::to_string(int(now())),
                                      "loadAds(1)@" + std::to_string(int(now())),
                                      "showAds(1)@" + std::to_string(int(now()))}));
}
