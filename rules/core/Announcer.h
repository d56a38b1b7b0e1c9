// Announcer: a match told in short sentences, for a player who listens instead of looking.
//
// It watches the match's events (a MatchObserver) and says what a sighted player sees: whose
// turn it is, the roll, which coins may move and where each would land (and what it would
// capture), each move, capture and coin reaching home, who finishes in which place, and the
// finishing order at the end. Seats are called by their colours (seat 0 Red, top left; then
// clockwise Green, Yellow, Blue), coins by their numbers 1 to 4, and a track position by its
// square counted from the seat's own start square (1 to 52), so "square 1" is always where a
// coin comes out. It keeps its own copy of the positions from onStart on, so it can work out
// where a coin would land without asking the match.
//
// Pure: no engine types, no clock; whoever listens decides how to say the sentences.
// Depends on MatchObserver, MatchState, RuleSettings and MovePlan. Usage:
//   Announcer a([](const std::string& s) { puts(s.c_str()); }, {"Ana", "", "", "CPU"});
//   FastMatch(rules, modes, &a).play();
#pragma once

#include <array>
#include <functional>
#include <string>

#include "rules/core/MatchObserver.h"
#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

class Announcer : public MatchObserver {
 public:
  using Say = std::function<void(const std::string&)>;
  // `names`: what each seat's plate shows (empty: the colour alone).
  explicit Announcer(Say say, std::array<std::string, kSeats> names = {});

  void onStart(const MatchState& state, const RuleSettings& rules) override;
  void onTurn(int seat) override;
  void onRoll(int seat, int roll) override;
  void onResolve(int seat, int roll, const MovableCoins& movable) override;
  void onMove(int seat, int coin, int from, int to, const Captures& captured) override;
  void onPenalty(int seat, int coin, int from) override;
  void onFinish(int seat, int place) override;
  void onEnd(const FinishingOrder& order) override;

  void setNames(std::array<std::string, kSeats> names) { names_ = std::move(names); }

  // "Red", "Green", "Yellow", "Blue".
  static std::string seatColour(int seat);
  // Where a position stands for the seat: "the yard", "square 9", "home column 2", "home".
  static std::string where(int seat, int position);
  // "first" .. "fourth".
  static std::string ordinal(int place);

 private:
  std::string seatName(int seat) const;
  Say say_;
  std::array<std::string, kSeats> names_;
  MatchState state_;
  RuleSettings rules_;
  bool started_ = false;
};

}  // namespace ludo
