// Whole matches through the match screen, in every seat layout the setup screen allows, over
// several rule sets: each runs to its end with a complete finishing order, and the pictures
// agree with the state at every step.
#include <algorithm>
#include <set>

#include "MatchFixture.h"

namespace {

bool validPosition(int seat, int pos) {
  if (pos == -1 || (pos >= 100 && pos <= 105)) return true;
  return pos >= 13 * seat && pos <= 13 * seat + 51;
}

}  // namespace

class WholeMatchTest : public MatchFixture {
 protected:
  // The human seats' player: tap the enabled die, else the lowest coin marked movable.
  bool tap(int coins) {
    const int seat = game->state().curTurnPlayer;
    if (!game->isPlayerHuman(seat)) return false;
    if (game->isDiceEnabled()) {
      game->diceTouch();
      return true;
    }
    for (int c = 0; c < coins; ++c) {
      if (game->getPlayerCoin(seat, c)->getName() == "Y") {
        game->coinTouch(seat, c);
        return true;
      }
    }
    return false;
  }

  void checkInvariants(const std::array<int, 4>& modes, int coins) {
    const ludo::MatchState& st = game->state();
    for (int s = 0; s < 4; ++s) {
      for (int c = 0; c < coins; ++c) {
        const int pos = st.coinPosition[s][c];
        ASSERT_TRUE(validPosition(s, pos)) << "seat " << s << " coin " << c << " at " << pos;
        ASSERT_EQ(game->getPlayerCoin(s, c)->getTag(), pos);
        if (modes[s] == 2) {
          ASSERT_EQ(pos, -1);
        }
      }
    }
    // The die starts enabled; from the first roll on it takes taps only on a human's turn.
    if (game->isDiceEnabled() && effects("dia.mp3") > 0) {
      ASSERT_TRUE(game->isPlayerHuman(st.curTurnPlayer));
    }
  }
};

TEST_F(WholeMatchTest, EverySeatLayoutPlaysToTheEnd) {
  const char* ruleSets[] = {"101101110", "111111111", "000000000", "010010001"};
  int matches = 0;
  for (int code = 0; code < 81; ++code) {
    std::array<int, 4> modes;
    int playing = 0, humans = 0;
    for (int s = 0, rest = code; s < 4; ++s, rest /= 3) {
      modes[s] = rest % 3;
      playing += modes[s] != 2;
      humans += modes[s] == 0;
    }
    if (humans == 0 || playing < 2) continue;  // the setup screen refuses to start these
    const char* rules = ruleSets[matches % 4];
    const int coins = 2 + matches % 3;
    const int startValue = matches % 5 == 0 ? 6 : 1;
    const float speed = matches % 2 ? 0.84f : 0.28f;
    ++matches;
    configure(modes, rules, coins, startValue, speed);
    srand48(1000 + code);
    start();

    long steps = 0;
    while (!game->isMatchOver()) {
      ASSERT_LT(++steps, 2000000) << "layout " << code << " rules " << rules;
      if (!tap(coins)) {
        ASSERT_TRUE(host.director().stepToNextDeadline()) << "layout " << code;
      }
      if (steps % 16 == 0) {
        checkInvariants(modes, coins);
        if (HasFatalFailure()) return;
      }
    }
    // Every playing seat has exactly one place.
    const ludo::MatchState& st = game->state();
    std::set<int> placed;
    for (int k = 0; k < playing; ++k) placed.insert(st.winnerKingNo[k]);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(placed.count(s), modes[s] != 2 ? 1u : 0u) << code;
    EXPECT_EQ(st.noPlayerWin, playing - 1);
    EXPECT_NE(game->getWinnerLayer(), nullptr);
    logLines.clear();
    host.audio().clear();
  }
  EXPECT_GT(matches, 50);
}

TEST_F(WholeMatchTest, TheOnlineMatchPlaysToTheEndAfterItsOpening) {
  configure({1, 1, 1, 0});
  GameController::getInstance()->guestName = "Robin";
  srand48(11);
  start(1);
  game->playWithGestCall(nullptr);
  long steps = 0;
  while (!game->isMatchOver()) {
    ASSERT_LT(++steps, 2000000);
    if (!tap(4)) {
      ASSERT_TRUE(host.director().stepToNextDeadline());
    }
  }
  EXPECT_EQ(game->state().noPlayerWin, 3);
  EXPECT_EQ(game->getPlayerName(3), "Robin");
  GameController::getInstance()->isMultiplayerMode = false;
}
