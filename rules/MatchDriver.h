// MatchDriver: where a match's die and the choices of seats that nobody taps for on this device
// come from. The match layer asks it at four points of the turn cycle: the die has passed to a
// seat, a seat wants to roll, a seat must choose among several coins, and a player here picked
// a coin. The local match (localDriver) draws the die here and plays computer seats on their
// timers, exactly as the match always has; an online room's driver (match/RoomDriver) sends the
// local player's wishes to the room and plays every seat's rolls and choices as the room says.
//
// Depends on nothing but a GamePlay declaration. Usage: GamePlay asks `driver->turnBegins(*this,
// seat)` after each pass of the die; a driver answers through GamePlay's public face (rollDie,
// humanCoinChoice, CPUChoseAutoCoin, after).
#pragma once

class GamePlay;

namespace ludo {

class MatchDriver {
 public:
  virtual ~MatchDriver() = default;
  // The die has passed to the seat (a new turn, or the same seat's extra turn).
  virtual void turnBegins(GamePlay& game, int seat) = 0;
  // The seat whose turn it is asks to roll (a tap on the die, or a computer seat's pause over).
  virtual void rollWanted(GamePlay& game, int seat) = 0;
  // The roll of the seat is resolved with several coins marked (or a penalty just paid): the
  // seat chooses.
  virtual void choiceWanted(GamePlay& game, int seat) = 0;
  // A player on this device picked a movable coin of the human seat (a tap or a key).
  virtual void coinPicked(GamePlay& game, int seat, int coin) = 0;
  // Whether a player on this device rolls and chooses for the human seat.
  virtual bool playsHere(int /*seat*/) const { return true; }
  // The player leaves the match screen (the exit question or the winners list's home button),
  // before the next screen is built.
  virtual void matchLeft(GamePlay& /*game*/) {}
  // Whether the match is written to (and its start deletes) the saved local match.
  virtual bool keepsSavedMatch() const { return true; }
};

// The local match's driver: the die from the game's random numbers, computer seats on timers.
MatchDriver& localDriver();

}  // namespace ludo
