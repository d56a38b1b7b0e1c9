// FastMatch: a whole match played through the rule functions alone, with no clock.
//
// Each roll goes exactly as in the timed match: the die is drawn, the roll is resolved, the coin
// is moved, sent back or chosen, and the die passes (nextTurn). Computer seats choose at their
// level (ComputerLevel.h; Normal unless setLevels says otherwise), or through a chooser the
// caller sets (ludo-sim's arena times the decisions that way). Human seats are played by a tapper:
// it picks the lowest-index movable coin, and picks again while the seat still waits (a choice that
// rule 4 turns down leaves it waiting; the second pick of the same coin then moves it).
//
// Random draws, in order, so the timed match can draw the same numbers: exactly one
// `lrand48()` per accepted roll, made when the roll is accepted, giving the face
// `1 + lrand48() % 6` (the same draw as GameController::getRandom(1, 6)). Nothing else in the
// rules draws: the computer's choice is deterministic. No draw is made for a refused roll
// (game over, or a roll while another is being resolved).
//
// The match starts as the timed one does: the first nextTurn from curTurnPlayer -1 gives the die
// to the first playing seat from seat 0 on. After the move that settles the match the turn
// passes once more, as in the timed match, and the match stops. A match that has not ended after
// `maxRolls` rolls (or that has fewer than two playing seats, or bad settings) is reported stuck.
//
// Depends on the rule functions of rules/core and <cstdlib> lrand48.
// Usage: `srand48(1); FastMatchResult r = FastMatch(rules, {1, 1, 1, 1}).play();`
#pragma once

#include <array>
#include <functional>
#include <utility>

#include "rules/core/CoinLists.h"
#include "rules/core/ComputerLevel.h"
#include "rules/core/MatchObserver.h"
#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

struct FastMatchResult {
  FinishingOrder order;  // every place once the match is over
  long rolls = 0;        // accepted rolls
  bool stuck = false;    // not over after the roll cap, or not a match that can be played
};

class FastMatch {
 public:
  static constexpr long kDefaultRollCap = 200000;
  // A computer seat's choice among several movable coins: the coin, or -1 for none.
  using Chooser = std::function<int(const MatchState&, const RuleSettings&)>;

  FastMatch(const RuleSettings& rules, const std::array<int, kSeats>& modes,
            MatchObserver* observer = nullptr);

  // The die face of the game's generator: one lrand48 draw.
  static int drawDie();

  // Plays one roll of the seat whose turn it is with the given face (1..6), up to and including
  // the pass of the die. Returns false (and does nothing) when no roll can be made.
  bool playRoll(int value);

  // Plays with drawDie() until the match is over or `maxRolls` rolls have been made.
  FastMatchResult play(long maxRolls = kDefaultRollCap);
  // The same with another die: `die` gives each accepted roll's face (1..6).
  FastMatchResult play(const std::function<int()>& die, long maxRolls = kDefaultRollCap);

  // The level of each computer seat (seat 0 first).
  void setLevels(const std::array<CpuLevel, kSeats>& levels) { levels_ = levels; }
  // Replaces the levels for every computer seat; an empty chooser restores them.
  void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

  bool isOver() const { return state_.gameOver; }
  bool isPlayable() const { return playable_; }
  long rolls() const { return rolls_; }
  const MatchState& state() const { return state_; }
  MatchState& state() { return state_; }  // for tests that set up a position
  const RuleSettings& rules() const { return rules_; }

 private:
  void passTheDie();  // nextTurn, reported while the match goes on
  void move(int coin);
  void penalty(int coin);
  void humanChooses();

  RuleSettings rules_;
  MatchState state_;
  MatchObserver* observer_;
  std::array<CpuLevel, kSeats> levels_{kDefaultCpuLevel, kDefaultCpuLevel, kDefaultCpuLevel,
                                       kDefaultCpuLevel};
  Chooser chooser_;
  long rolls_ = 0;
  bool playable_ = false;
};

}  // namespace ludo
