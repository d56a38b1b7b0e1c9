// MatchState: everything about a running match that the rules read and write.
//
// Plain fields with the game's own names and initial values; no pictures, no timers. The match
// layer keeps one and mirrors it in its pictures (a coin picture's tag is its position, its name
// "Y"/"N" its coinMovable mark). Whether a coin is in its home column or home is not stored
// twice: it follows from the position (see Positions.h), so the two can never disagree.
//
// Seat modes: 0 human, 1 computer, 2 empty. An empty seat never takes a turn and does not count
// among the players; its coins stay in the yard.
//
// Depends on Positions.h. Usage: `MatchState st = MatchState::forSeats({0, 1, 1, 1});`
#pragma once

#include <array>

#include "rules/core/Positions.h"

namespace ludo {

constexpr int kSeats = 4;
constexpr int kMaxCoins = 4;
constexpr int kModeHuman = 0;
constexpr int kModeComputer = 1;
constexpr int kModeEmpty = 2;

struct MatchState {
  int playerMode[kSeats] = {kModeEmpty, kModeEmpty, kModeEmpty, kModeEmpty};

  // Per coin [seat][coin]; coins at or above the match's coin count are never looked at.
  int coinPosition[kSeats][kMaxCoins] = {
      {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
  bool coinMovable[kSeats][kMaxCoins] = {};  // marked "Y" by the current roll's resolution

  // Per seat.
  bool hasKilled[kSeats] = {};    // has captured at least once this match; never cleared
  bool isPlayerWin[kSeats] = {};  // all coins home

  // The turn and the roll.
  int curTurnPlayer = -1;  // -1 before the first turn, so the first pass lands on seat 0
  int dicePoint = 6;
  int lastDicePoint = 1;  // previous counted roll
  int NoSamePoint = 0;    // consecutive counted rolls of equal value
  int sameCoinCount = 0;  // consecutive equal rolls that moved the same coin
  int lastMovedCoin = 0;
  bool passTurn = true;        // after this roll the die goes to the next seat
  bool coinAnyMoving = false;  // a roll is being resolved or a coin walks; the die waits
  bool gameOver = false;

  // The result.
  int noPlayerWin = 0;                          // seats finished so far
  int winnerKingNo[kSeats] = {-1, -1, -1, -1};  // entry k: the seat in place k + 1

  static MatchState forSeats(const std::array<int, kSeats>& modes) {
    MatchState s;
    for (int i = 0; i < kSeats; ++i) s.playerMode[i] = modes[i];
    return s;
  }

  bool isHuman(int seat) const {
    return seat >= 0 && seat < kSeats && playerMode[seat] == kModeHuman;
  }
  bool isComputer(int seat) const {
    return seat >= 0 && seat < kSeats && playerMode[seat] == kModeComputer;
  }
  bool isPlaying(int seat) const { return isHuman(seat) || isComputer(seat); }

  bool isCoinInHomePath(int seat, int coin) const { return isInHomePath(coinPosition[seat][coin]); }
  bool isCoinHome(int seat, int coin) const { return coinPosition[seat][coin] == kHomePosition; }
};

}  // namespace ludo
