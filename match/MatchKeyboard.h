// MatchKeyboard: what the keyboard reaches on the match screen. While the die is the human
// seat's, it is the default (Space or Enter rolls it); while that seat chooses among several
// movable coins, the focus goes round those coins only (Tab and the arrows), Enter moves the
// focused one and the digits 1 to 4 pick a movable coin by its number. A key press hands the
// coin on as a tap's hit test does (the human's choice). An open overlay (the exit question, the
// winners list) takes the keyboard from the board like any other screen's buttons.
// Depends on the engine's KeyboardFocus and GamePlay's public face. Usage (the match layer):
//   addChild(MatchKeyboard::create(this));
#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/KeyboardFocus.h"

class GamePlay;

class MatchKeyboard : public engine::Node, public engine::FocusProvider {
 public:
  static MatchKeyboard* create(GamePlay* match);
  bool focusTargets(std::vector<engine::FocusTarget>* out) override;

 private:
  explicit MatchKeyboard(GamePlay* match) : match_(match) {}
  bool overlayOpen() const;
  GamePlay* match_;
};
