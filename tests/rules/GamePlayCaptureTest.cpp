// Landings and penalties: captures and safe cells, the rule 8 lap, the own-coin penalties of
// rules 3 and 4, with their sounds, flights and timings.
#include "MatchFixture.h"
#include "rules/core/MatchObserver.h"

namespace {

struct Recorder : ludo::MatchObserver {
  std::vector<std::vector<std::array<int, 2>>> captured;  // per move
  std::vector<int> movedTo;
  std::vector<std::array<int, 3>> penalties;
  int rolls = 0;
  void onRoll(int, int) override { ++rolls; }
  void onMove(int, int, int, int to, const ludo::Captures& c) override {
    movedTo.push_back(to);
    captured.emplace_back();
    for (int i = 0; i < c.count; ++i) captured.back().push_back({c.coin[i].seat, c.coin[i].coin});
  }
  void onPenalty(int seat, int coin, int from) override { penalties.push_back({seat, coin, from}); }
};

}  // namespace

class CaptureTest : public MatchFixture {
 protected:
  // Every seat human (none rolls by itself), two coins each, all home unless placed.
  void setUp(const char* rules) {
    configure({0, 0, 0, 0}, rules, 2);
    GamePlay::setMatchObserver(&rec);
    startQuiet();
    for (int s = 0; s < 4; ++s)
      for (int c = 0; c < 2; ++c) game->placeCoin(s, c, 105);
  }
  float st() const { return 0.4f * 0.4f; }
  float sg() const { return 0.1f * 0.4f; }
  Recorder rec;
};

TEST_F(CaptureTest, StarCellsProtectOnlyWhileRuleTwoIsOn) {
  for (const char* rules : {"101101110", "100101110"}) {
    const bool starsSafe = rules[2] == '1';
    rec = Recorder();
    host.audio().clear();
    setUp(rules);
    game->placeCoin(1, 0, 57);  // seat 1, three cells before cell 8
    game->placeCoin(0, 0, 8);   // seat 0 on cell 8
    giveTurnTo(1);
    rollAndResolve(3);
    ASSERT_EQ(rec.movedTo, (std::vector<int>{60})) << rules;
    const float walkEnd = 3 * (st() + sg());
    step(walkEnd - 1e-3f);
    EXPECT_EQ(effects("kill.mp3") + effects("heart.mp3"), 0u);
    step(2e-3);
    EXPECT_EQ(effects("heart.mp3"), starsSafe ? 1u : 0u) << rules;
    EXPECT_EQ(effects("kill.mp3"), starsSafe ? 0u : 1u) << rules;
    EXPECT_EQ(game->state().coinPosition[0][0], starsSafe ? 8 : -1);
    EXPECT_EQ(game->state().hasKilled[1], !starsSafe);
    if (!starsSafe) {
      // The captured coin flies to its yard slot in 4 step times, then grows back to 1.0.
      engine::Sprite* victim = game->getPlayerCoin(0, 0);
      EXPECT_EQ(victim->getTag(), -1);
      step(4 * st() + 0.1f + 1e-3f);
      EXPECT_EQ(victim->getPosition(), game->cellPoint(0, 0, -1));
      EXPECT_FLOAT_EQ(victim->getScale(), 1.0f);
      EXPECT_FALSE(game->state().passTurn);  // rule 6: a capture earns another roll
    }
  }
}

TEST_F(CaptureTest, EveryOpponentCoinOnTheCellIsCapturedTogether) {
  setUp("101101110");
  game->placeCoin(2, 0, 30);
  game->placeCoin(2, 1, 30);
  game->placeCoin(3, 0, 82);  // seat 3 on cell 30 too
  game->placeCoin(0, 0, 27);
  game->placeCoin(0, 1, 30);  // an own coin on the cell is left alone
  giveTurnTo(0);
  rollAndResolve(3);
  game->coinTouch(0, 0);
  ASSERT_EQ(rec.captured.size(), 1u);
  EXPECT_EQ(rec.captured[0], (std::vector<std::array<int, 2>>{{2, 0}, {2, 1}, {3, 0}}));
  EXPECT_EQ(game->state().coinPosition[0][1], 30);
  step(3 * (st() + sg()) + 1e-3f);
  EXPECT_EQ(effects("kill.mp3"), 3u);
}

TEST_F(CaptureTest, NothingIsCapturedOnAStartCell) {
  setUp("101101110");
  game->placeCoin(1, 0, 13);  // seat 1 on its own start cell
  game->placeCoin(0, 0, 10);
  giveTurnTo(0);
  rollAndResolve(3);
  EXPECT_EQ(rec.captured.at(0).size(), 0u);
  EXPECT_EQ(game->state().coinPosition[1][0], 13);
}

TEST_F(CaptureTest, RuleEightKeepsACoinCirclingUntilItsSeatHasCaptured) {
  setUp("101101111");
  game->placeCoin(0, 0, 48);
  giveTurnTo(0);
  rollAndResolve(4);
  ASSERT_EQ(rec.movedTo, (std::vector<int>{0}));  // 49, 50, 51, then 52 folded to 0
  step(4 * (st() + sg()) - sg() + 1e-4f);
  EXPECT_EQ(game->getPlayerCoin(0, 0)->getPosition(), game->cellPoint(0, 0, 0));

  // After a capture the next pass over 50 turns home.
  step(3);
  game->mutableState().hasKilled[0] = true;
  game->placeCoin(0, 0, 48);
  giveTurnTo(0);
  rollAndResolve(4);
  EXPECT_EQ(rec.movedTo.back(), 101);  // 49, 50, then 99 -> 100 in one step, 101
}

TEST_F(CaptureTest, ThirdEqualRollSendsTheFirstTrackCoinBackWithOneMovableCoin) {
  setUp("101100110");  // rule 3 on, rule 5 off
  game->placeCoin(0, 0, 20);
  game->placeCoin(0, 1, 104);  // 104 + 2 overshoots: coin 0 alone may move
  giveTurnTo(0);
  ludo::MatchState& st0 = game->mutableState();
  st0.lastDicePoint = 2;
  st0.NoSamePoint = 2;
  logLines.clear();
  rollAndResolve(2);
  ASSERT_EQ(rec.penalties.size(), 1u);
  EXPECT_EQ(rec.penalties[0], (std::array<int, 3>{0, 0, 20}));
  EXPECT_TRUE(rec.movedTo.empty());
  EXPECT_TRUE(logged("setCoinMovingOff call 1 curTurnPlayer = 0"));
  EXPECT_EQ(game->state().NoSamePoint, 0);
  EXPECT_EQ(game->getPlayerCoin(0, 0)->getTag(), -1);

  // The coin waits 2 x (step time + gap), flies back in 4 step times, then the roll ends
  // after 2 x step time + one gap + 4 step times.
  engine::Sprite* coin = game->getPlayerCoin(0, 0);
  const engine::Vec2 start = coin->getPosition();
  step(2 * (st() + sg()) - 1e-3f);
  EXPECT_EQ(coin->getPosition(), start);
  step(4 * st() - sg());  // now at 2 x step time + gap + 4 x step time - 1 ms
  EXPECT_TRUE(game->isCoinAnyMoving());
  step(2e-3);
  EXPECT_FALSE(game->isCoinAnyMoving());
  EXPECT_EQ(game->state().curTurnPlayer, 0);  // the same seat rolls again
  EXPECT_EQ(effects("kill.mp3"), 0u);
}

TEST_F(CaptureTest, WithNoCoinOnTheTrackThePenaltyFindsNothingAndTheCoinMoves) {
  setUp("101100110");         // start value 1, rule 3 on
  game->placeCoin(0, 0, -1);  // the yard coin can come out with a 1; coin 1 is home
  giveTurnTo(0);
  game->mutableState().lastDicePoint = 1;
  game->mutableState().NoSamePoint = 2;
  rollAndResolve(1);
  EXPECT_TRUE(rec.penalties.empty());
  ASSERT_EQ(rec.movedTo, (std::vector<int>{0}));
  step(5);
  EXPECT_FALSE(game->isCoinAnyMoving());  // the roll came to its end and play goes on
}

TEST_F(CaptureTest, SeveralMovableCoinsLoseTheLastMovedCoinOnTheThirdEqualRoll) {
  setUp("101100110");
  game->placeCoin(0, 0, 20);
  game->placeCoin(0, 1, 30);
  giveTurnTo(0);
  ludo::MatchState& st0 = game->mutableState();
  st0.lastDicePoint = 2;
  st0.NoSamePoint = 2;
  st0.lastMovedCoin = 1;
  rollAndResolve(2);
  ASSERT_EQ(rec.penalties.size(), 1u);
  EXPECT_EQ(rec.penalties[0], (std::array<int, 3>{0, 1, 30}));
  EXPECT_EQ(game->getPlayerCoin(0, 0)->getName(), "N");
  step(0.5);  // a coin that still pulsed would stand at 0.62 now
  EXPECT_FLOAT_EQ(game->getPlayerCoin(0, 0)->getScale(), 0.5f);
  game->coinTouch(0, 0);  // nothing is marked any more
  EXPECT_TRUE(rec.movedTo.empty());
}

TEST_F(CaptureTest, RuleFourTurnsDownAThirdChoiceOfACoinInItsHomeColumn) {
  setUp("101110110");  // rule 3 off, rule 4 on
  game->placeCoin(0, 0, 20);
  game->placeCoin(0, 1, 100);
  giveTurnTo(0);
  ludo::MatchState& st0 = game->mutableState();
  st0.lastDicePoint = 2;
  st0.NoSamePoint = 2;
  st0.sameCoinCount = 2;
  st0.lastMovedCoin = 1;
  rollAndResolve(2);
  game->coinTouch(0, 1);  // refused: it stays waiting
  EXPECT_TRUE(rec.movedTo.empty());
  EXPECT_TRUE(rec.penalties.empty());
  EXPECT_EQ(game->getPlayerCoin(0, 1)->getName(), "Y");
  game->coinTouch(0, 1);  // a new choice: sameCoinCount is 4 now, so it moves
  EXPECT_EQ(rec.movedTo, (std::vector<int>{102}));

  // The same count on a track coin sends that coin back instead.
  step(3);
  game->placeCoin(0, 0, 20);
  game->placeCoin(0, 1, 40);
  giveTurnTo(0);
  st0.lastDicePoint = 2;
  st0.NoSamePoint = 2;
  st0.sameCoinCount = 2;
  st0.lastMovedCoin = 1;
  rollAndResolve(2);
  game->coinTouch(0, 1);
  ASSERT_EQ(rec.penalties.size(), 1u);
  EXPECT_EQ(rec.penalties[0], (std::array<int, 3>{0, 1, 40}));
}

TEST_F(CaptureTest, ThreeStartValuesPunishTheHumansChoiceButNotTheComputers) {
  // Seat 0 with two track coins and two yard coins rolls the start value three times; every
  // roll lets several coins move. The human's choices count the equal rolls, the computer's
  // do not, so only the human loses its last moved coin on the third roll.
  for (int mode : {0, 1}) {
    configure({mode, 0, 2, 2}, "101100110", 4);  // rule 3 on, rule 5 off
    rec = Recorder();
    GamePlay::setMatchObserver(&rec);
    startQuiet();
    game->placeCoin(0, 0, 20);
    game->placeCoin(0, 1, 30);
    giveTurnTo(0);
    forceNextRolls({1, 1, 1});
    if (mode == 1) {  // the computer's roll comes on its timer, as after an extra roll
      game->mutableState().passTurn = false;
      game->setCoinMovingOff(0);
    }
    for (int i = 0; i < 10000 && rec.rolls < 3; ++i) {
      if (mode == 0 && game->isDiceEnabled()) {
        game->diceTouch();
      } else if (mode == 0 && game->getPlayerCoin(0, 0)->getName() == "Y") {
        game->coinTouch(0, 0);
      } else {
        host.director().stepToNextDeadline();
      }
    }
    ASSERT_EQ(rec.rolls, 3);
    ASSERT_EQ(game->state().dicePoint, 1);
    step(2.0 + 0.4f * 2.5f + 0.01f);  // the third roll's resolution and choice
    EXPECT_EQ(rec.penalties.size(), mode == 0 ? 1u : 0u) << "mode " << mode;
    if (mode == 0) {
      EXPECT_EQ(rec.penalties.at(0)[1], 0);
    }
  }
}
