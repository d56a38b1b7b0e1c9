// Resolving a roll and walking a coin: marks, automatic moves, pulses, the timed steps and the
// end of the move.
#include "MatchFixture.h"
#include "rules/core/MatchObserver.h"

namespace {

struct Recorder : ludo::MatchObserver {
  std::vector<std::vector<int>> resolved;
  std::vector<std::array<int, 4>> moves;  // seat, coin, from, to
  std::vector<std::array<int, 3>> penalties;
  void onResolve(int, int, const ludo::MovableCoins& m) override {
    resolved.emplace_back(m.coin, m.coin + m.count);
  }
  void onMove(int seat, int coin, int from, int to, const ludo::Captures&) override {
    moves.push_back({seat, coin, from, to});
  }
  void onPenalty(int seat, int coin, int from) override { penalties.push_back({seat, coin, from}); }
};

}  // namespace

class MoveTest : public MatchFixture {
 protected:
  // Seat 0 human against a computer seat 1; seat 0 has the die with its coins at `pos`.
  void setUpSeat0(const char* rules, int coins, int startValue, std::vector<int> pos) {
    configure({0, 1, 2, 2}, rules, coins, startValue);
    GamePlay::setMatchObserver(&rec);
    startQuiet();
    for (int c = 0; c < coins; ++c) game->placeCoin(0, c, pos[c]);
    giveTurnTo(0);
  }
  float st() const { return 0.4f * GameController::getInstance()->getSpeedBar(); }
  float sg() const { return 0.1f * GameController::getInstance()->getSpeedBar(); }
  Recorder rec;
};

TEST_F(MoveTest, ResolutionMarksTheCoinsTheRollAllows) {
  struct Case {
    const char* rules;
    int coins, start;
    std::vector<int> pos;
    int roll;
    std::vector<int> movable;
    bool passTurn;
  };
  const Case cases[] = {
      {"101101110", 4, 1, {-1, -1, -1, -1}, 6, {}, false},            // a 6 brings nothing out
      {"101101110", 4, 1, {-1, -1, -1, -1}, 1, {0, 1, 2, 3}, false},  // the start value does
      {"001101110", 4, 1, {-1, -1, -1, -1}, 6, {}, true},             // rule 0 off: no other roll
      {"011101110", 2, 1, {-1, 10}, 6, {0, 1}, false},  // rule 1: the yard coin's mark re-rolls
      {"101101110", 2, 1, {5, 101}, 5, {0}, true},      // 101 + 5 overshoots home
      {"101101110", 2, 1, {103, 20}, 3, {1}, true},
      {"101101110", 2, 1, {103, 20}, 2, {0, 1}, true},
      {"101101110", 3, 4, {-1, 105, 7}, 4, {0, 2}, false},  // start value 4
  };
  for (const Case& c : cases) {
    rec.resolved.clear();
    setUpSeat0(c.rules, c.coins, c.start, c.pos);
    rollAndResolve(c.roll);
    ASSERT_EQ(rec.resolved.size(), 1u);
    EXPECT_EQ(rec.resolved[0], c.movable) << c.rules << " roll " << c.roll;
    EXPECT_EQ(game->state().passTurn, c.passTurn) << c.rules << " roll " << c.roll;
    if (c.movable.size() >= 2) {
      for (int k : c.movable) EXPECT_EQ(game->getPlayerCoin(0, k)->getName(), "Y");
    }
  }
}

TEST_F(MoveTest, SeveralMovableCoinsPulseAndTheHumanWaits) {
  setUpSeat0("101101110", 2, 1, {-1, 20});
  rollAndResolve(1);
  EXPECT_EQ(game->getPlayerCoin(0, 0)->getName(), "Y");
  EXPECT_EQ(game->getPlayerCoin(0, 1)->getName(), "Y");
  step(0.5);
  EXPECT_NEAR(game->getPlayerCoin(0, 0)->getScale(), 1.2f, 1e-3);  // a yard coin pulses to 1.2
  EXPECT_NEAR(game->getPlayerCoin(0, 1)->getScale(), 0.62f, 1e-3);
  step(100);
  EXPECT_TRUE(rec.moves.empty());
  EXPECT_EQ(game->state().curTurnPlayer, 0);

  game->coinTouch(0, 1);
  ASSERT_EQ(rec.moves.size(), 1u);
  EXPECT_EQ(rec.moves[0], (std::array<int, 4>{0, 1, 20, 21}));
  EXPECT_EQ(game->getPlayerCoin(0, 0)->getName(), "N");
  EXPECT_FLOAT_EQ(game->getPlayerCoin(0, 0)->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(game->getPlayerCoin(0, 1)->getScale(), 0.5f);
  game->coinTouch(0, 0);  // the marks are gone: a second tap moves nothing
  EXPECT_EQ(rec.moves.size(), 1u);
}

TEST_F(MoveTest, ACoinWalksCellByCellIntoItsHomeColumn) {
  setUpSeat0("101101110", 2, 1, {48, 105});
  rollAndResolve(6);
  ASSERT_EQ(rec.moves.size(), 1u);
  EXPECT_EQ(rec.moves[0], (std::array<int, 4>{0, 0, 48, 103}));
  engine::Sprite* coin = game->getPlayerCoin(0, 0);
  EXPECT_EQ(coin->getTag(), 103);  // the position changes when the move starts

  // Step i ends i x (step time + gap) + step time after the start.
  const int expected[6] = {49, 50, 100, 101, 102, 103};
  float t = 0;
  for (int i = 0; i < 6; ++i) {
    const float end = i * (st() + sg()) + st();
    step(end - t + 1e-4f);
    t = end + 1e-4f;
    EXPECT_EQ(coin->getPosition(), game->cellPoint(0, 0, expected[i])) << i;
    EXPECT_EQ(effects("click.mp3"), static_cast<size_t>(i + 1));
  }
  // The roll ends 6 x (step time + gap) + 4 x step time after the move began.
  const float rollEnd = 6 * (st() + sg()) + 4 * st();
  logLines.clear();
  step(rollEnd - t - 1e-3f);
  EXPECT_FALSE(logged("setCoinMovingOff call curTurnPlayer = 0"));
  step(2e-3);
  EXPECT_TRUE(logged("setCoinMovingOff call curTurnPlayer = 0"));
  EXPECT_EQ(game->state().curTurnPlayer, 0);  // a 6 with rule 0 on: the same seat again
}

TEST_F(MoveTest, MidStepTheCoinStandsBetweenItsCellsAndWaitsInTheGaps) {
  setUpSeat0("101101110", 2, 1, {10, 105});
  rollAndResolve(3);
  engine::Sprite* coin = game->getPlayerCoin(0, 0);
  const engine::Vec2 a = game->cellPoint(0, 0, 11), b = game->cellPoint(0, 0, 12);
  // Half way through the second step, then in the gap after it, then as the third one starts.
  step(st() + sg() + st() / 2);
  EXPECT_NEAR(coin->getPosition().x, (a.x + b.x) / 2, 0.5f);
  EXPECT_NEAR(coin->getPosition().y, (a.y + b.y) / 2, 0.5f);
  EXPECT_EQ(effects("click.mp3"), 2u);
  step(st() / 2 + sg() / 2);
  EXPECT_EQ(coin->getPosition(), b);
  EXPECT_EQ(effects("click.mp3"), 2u);
  step(sg());
  EXPECT_EQ(effects("click.mp3"), 3u);
  step(st());
  EXPECT_EQ(coin->getPosition(), game->cellPoint(0, 0, 13));
}

// The pulse and the walk against the same changes made with plain engine actions on reference
// pictures, started at the resolution's own tick: over uneven frames every scale and position
// stays exactly the same.
class MoveFormTest : public MoveTest {
 protected:
  // Runs `start` at the tick of the roll's resolution, just after the resolution itself.
  void rollAndAtResolution(int value, const std::function<void()>& start) {
    forceNextRoll(value);
    game->diceTouchCall(0);
    const float speed = GameController::getInstance()->getSpeedBar();
    game->runAction(engine::Sequence::create(
        {engine::DelayTime::create(speed * 5), engine::CallFunc::create(start)}));
  }
  engine::Sprite* reference() {
    auto* s = engine::Sprite::create();
    game->addChild(s);
    return s;
  }
  template <typename Check>
  void unevenFrames(Check check) {
    const double frames[] = {0.013, 0.3, 0, 0.21, 0.5, 0.017, 0.79, 0.1, 1.0, 0.33, 0.04, 0.6};
    step(GameController::getInstance()->getSpeedBar() * 5 + 1e-4);
    check();
    for (int round = 0; round < 3; ++round) {
      for (double f : frames) {
        step(f);
        check();
      }
    }
  }
};

TEST_F(MoveFormTest, ThePulseScalesAsARepeatedPairOfScaleActions) {
  setUpSeat0("101101110", 2, 1, {-1, 20});
  engine::Sprite* coins[2] = {game->getPlayerCoin(0, 0), game->getPlayerCoin(0, 1)};
  engine::Sprite* refs[2] = {reference(), reference()};
  const float sizes[2][2] = {{1.2f, 1.0f}, {0.62f, 0.5f}};
  rollAndAtResolution(1, [&] {
    for (int k = 0; k < 2; ++k) {
      refs[k]->setScale(coins[k]->getScale());
      refs[k]->runAction(engine::RepeatForever::create(
          engine::Sequence::create({engine::ScaleTo::create(0.5f, sizes[k][0]),
                                    engine::ScaleTo::create(0.5f, sizes[k][1])})));
    }
  });
  unevenFrames([&] {
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(coins[k]->getScaleX(), refs[k]->getScaleX()) << k << " at " << now();
      ASSERT_EQ(coins[k]->getScaleY(), refs[k]->getScaleY()) << k << " at " << now();
    }
  });
  EXPECT_TRUE(rec.moves.empty());  // still waiting for the human's choice
}

TEST_F(MoveFormTest, TheWalkMovesAsADelayAndAMovePerStep) {
  setUpSeat0("101101110", 2, 1, {-1, 20});
  engine::Sprite* coin = game->getPlayerCoin(0, 1);
  engine::Sprite* ref = reference();
  rollAndAtResolution(6, [&] {
    ref->setPosition(coin->getPosition());
    for (int i = 0; i < 6; ++i) {
      ref->runAction(
          engine::Sequence::create({engine::DelayTime::create(i * (st() + sg())),
                                    engine::MoveTo::create(st(), game->cellPoint(0, 1, 21 + i))}));
    }
  });
  unevenFrames([&] { ASSERT_EQ(coin->getPosition(), ref->getPosition()) << "at " << now(); });
  ASSERT_EQ(rec.moves.size(), 1u);
  EXPECT_EQ(coin->getPosition(), game->cellPoint(0, 1, 26));
  EXPECT_EQ(effects("click.mp3"), 6u);
}

TEST_F(MoveTest, ACoinComingOutMovesOneCellButTheRollTakesTheWholeWalk) {
  setUpSeat0("111101110", 2, 1, {-1, 105});
  rollAndResolve(6);
  ASSERT_EQ(rec.moves.size(), 1u);
  EXPECT_EQ(rec.moves[0], (std::array<int, 4>{0, 0, -1, 0}));
  step(st() + 1e-4f);
  EXPECT_EQ(game->getPlayerCoin(0, 0)->getPosition(), game->cellPoint(0, 0, 0));
  step(6 * (st() + sg()) + 4 * st() - st() - 2e-3f);
  EXPECT_EQ(effects("click.mp3"), 1u);
  EXPECT_TRUE(game->isCoinAnyMoving());
  step(2e-3);
  EXPECT_FALSE(game->isCoinAnyMoving());
  EXPECT_EQ(game->state().curTurnPlayer, 0);  // a 6 with rule 0: the same seat again
}

TEST_F(MoveTest, SeatThreeRunsPastFiftyOneOntoCellZero) {
  configure({1, 2, 2, 0}, "101101110", 2);
  GamePlay::setMatchObserver(&rec);
  startQuiet();
  game->placeCoin(3, 0, 51);
  game->placeCoin(3, 1, 105);
  giveTurnTo(3);
  rollAndResolve(1);
  ASSERT_EQ(rec.moves.size(), 1u);
  EXPECT_EQ(rec.moves[0][3], 52);
  step(1);
  EXPECT_EQ(game->getPlayerCoin(3, 0)->getPosition(), game->cellPoint(0, 0, 0));
}

TEST_F(MoveTest, TheComputerThinksOnlyWhenItMustChoose) {
  configure({1, 0, 2, 2}, "101101110", 2);
  GamePlay::setMatchObserver(&rec);
  startQuiet();
  game->placeCoin(0, 0, 10);  // target 14: nothing to capture, and coin 0 stands unsafe
  game->placeCoin(0, 1, 3);   // target 7: captures seat 1's coin there
  game->placeCoin(1, 0, 20);
  game->placeCoin(1, 1, 59);  // seat 1 on cell 7
  giveTurnTo(0);
  rollAndResolve(4);
  EXPECT_TRUE(rec.moves.empty());
  step(0.4f * 2.5f - 1e-3f);
  EXPECT_TRUE(rec.moves.empty());
  step(2e-3);
  ASSERT_EQ(rec.moves.size(), 1u);
  EXPECT_EQ(rec.moves[0], (std::array<int, 4>{0, 1, 3, 7}));

  // One movable coin: moved at the resolution, with no thinking delay.
  startQuiet();
  rec.moves.clear();
  game->placeCoin(0, 0, 10);
  game->placeCoin(0, 1, 103);
  giveTurnTo(0);
  rollAndResolve(4);
  ASSERT_EQ(rec.moves.size(), 1u);
  EXPECT_EQ(rec.moves[0], (std::array<int, 4>{0, 0, 10, 14}));
}

TEST_F(MoveTest, TheThirdSixInARowLetsEveryYardCoinOutWithoutAPenalty) {
  setUpSeat0("101101110", 4, 1, {-1, -1, -1, -1});  // rules 0, 3 and 5 on, rule 1 off
  rollAndResolve(6);
  EXPECT_EQ(rec.resolved.back(), std::vector<int>{});
  step(2.0);  // the lost roll ends; a 6 gives another roll
  ASSERT_EQ(game->state().curTurnPlayer, 0);
  rollAndResolve(6);
  EXPECT_EQ(rec.resolved.back(), std::vector<int>{});
  step(2.0);
  ASSERT_EQ(game->state().curTurnPlayer, 0);
  EXPECT_EQ(game->state().NoSamePoint, 2);
  logLines.clear();
  rollAndResolve(6);
  EXPECT_EQ(rec.resolved.back(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(game->state().NoSamePoint, 0);
  EXPECT_TRUE(rec.penalties.empty());
  // Each coin's line shows the counters as that coin is looked at: the first yard coin let out
  // starts the count again.
  EXPECT_EQ(countLogged("dicePoint==6 lastDicePoint==6 NoSamePoint==2"), 1u);
  EXPECT_EQ(countLogged("dicePoint==6 lastDicePoint==6 NoSamePoint==0"), 3u);
}

TEST_F(MoveTest, DelaysUseTheSpeedAsItIsWhenTheyStart) {
  setUpSeat0("101101110", 2, 1, {20, 30});
  GameController::getInstance()->setSpeedBar(0.8f);
  forceNextRoll(3);
  game->diceTouchCall(0);
  step(0.4f * 5 + 1e-3f);  // the old speed's resolution time has passed: not resolved yet
  EXPECT_TRUE(rec.resolved.empty());
  step(0.4f * 5);
  EXPECT_EQ(rec.resolved.size(), 1u);
}
