// LocalDriver: the local match's MatchDriver. The die's face comes from the game's random
// numbers at the moment of the roll, a computer seat rolls speed x 5 s after the die reaches it
// and chooses speed x 2.5 s after its roll is resolved, and a player's pick is the human choice.
//
// Depends on GamePlay and GameController (random numbers). Usage: `ludo::localDriver()`.
#include "app/GameController.h"
#include "rules/GamePlay.h"
#include "rules/MatchDriver.h"

namespace ludo {

namespace {

class LocalDriver : public MatchDriver {
 public:
  void turnBegins(GamePlay& game, int seat) override {
    if (game.isPlayerCPU(seat)) game.after(game.speed() * 5, [&game] { game.diceTouchCall(0); });
  }
  void rollWanted(GamePlay& game, int /*seat*/) override {
    game.rollDie(GameController::getRandom(1, 6));
  }
  void choiceWanted(GamePlay& game, int seat) override {
    if (game.isPlayerCPU(seat))
      game.after(game.speed() * 2.5f, [&game] { game.CPUChoseAutoCoin(0); });
  }
  void coinPicked(GamePlay& game, int seat, int coin) override { game.humanCoinChoice(seat, coin); }
};

}  // namespace

MatchDriver& localDriver() {
  static LocalDriver driver;
  return driver;
}

}  // namespace ludo
