// RoomDriver: the match screen of an online room. It is the match layer's MatchDriver: the room
// decides every roll and every choice, so a tap on the die sends the roll intent and a tap on a
// coin the choice intent (only when the room waits for this player's seat), and the rolls and
// choices the room announces are played on the board one at a time, each when the board is
// ready for it (the die has reached the seat, or the seat's coins are marked); what arrives while
// a coin walks waits in the link's queue. The board runs the same rule functions as the room's
// copy, so it ends with the room's finishing order.
//
// It also dresses the board for the room: every seat's player name and avatar, an "away" mark on
// a seat whose player dropped, a short banner while the connection is taken up again (or why it
// could not be), the room's copy put on the board when the copies differed, and the way out
// (leaving the room, the player's own setup restored; no replay of a room's match).
//
// Depends on GamePlay, RoomLink and GameController (the configuration the board reads).
// Usage: `director->replaceScene(RoomDriver::scene(RoomLink::current()));`
#pragma once

#include <array>
#include <string>

#include "engine/Engine.h"
#include "match/RoomLink.h"
#include "rules/MatchDriver.h"

class GamePlay;

namespace ludo {

class RoomDriver : public engine::Node, public MatchDriver {
 public:
  // A scene with the match of the link's running room; the link stays the game's.
  static engine::Scene* scene(RoomLink* link);

  void turnBegins(GamePlay& game, int seat) override;
  void rollWanted(GamePlay& game, int seat) override;
  void choiceWanted(GamePlay& game, int seat) override;
  void coinPicked(GamePlay& game, int seat, int coin) override;
  bool playsHere(int seat) const override;
  bool keepsSavedMatch() const override { return false; }
  // Leaves the room and gives the player's own setup back.
  void matchLeft(GamePlay& game) override;

  void update(float dt) override;
  void onExit() override;

  // What the board waits for from the room.
  enum class Wait { Nothing, Roll, Choice };
  Wait waiting() const { return wait_; }
  // Plays every roll and choice the board is ready for (the frame step calls it).
  void playReady();

 private:
  explicit RoomDriver(RoomLink* link);
  // The configuration the board reads, from the room (the player's own is kept to go back to).
  void takeRoomSetup();
  void restoreOwnSetup();
  void dressSeats();
  void showBanner(const std::string& text);
  void showAway();
  void atMatchEnd();

  RoomLink* link_;
  GamePlay* game_ = nullptr;
  Wait wait_ = Wait::Nothing;
  int waitSeat_ = -1;
  bool sent_ = false;  // this player's intent for the current wait has gone out
  bool ownSetupKept_ = false;
  bool endShown_ = false;
  struct OwnSetup {
    std::array<int, 4> modes{};
    std::array<bool, 9> rules{};
    int coins = 4;
    int start = 1;
  } own_;
  engine::Label* banner_ = nullptr;
  std::array<engine::Label*, 4> away_{};
};

}  // namespace ludo
