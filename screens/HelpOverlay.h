// HelpOverlay: how to play, in the game. A "?" button on the main menu and the setup screen
// opens it over the screen: the rules of Ludo in a few short paragraphs, then each house rule,
// what it does and whether it is on now, in a list that scrolls; the arrow at the bottom or the
// back key closes it. Its backdrop takes every tap and keeps the keyboard's focus on the help,
// and its text is announced as it opens.
// Depends on the engine core and widgets, GameController (the rules switched on) and Message
// (the announcement). Usage:
//   screens::addHelpButton(this, {W - 60, H - 60});   // the "?" of a screen
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace screens {

class HelpOverlay : public engine::Layer {
 public:
  // Over `screen`, named "helpOverlay" (one at a time: an open one stays).
  static HelpOverlay* open(engine::Node* screen);
  // The paragraphs, in order: the rules of play, then one per house rule with its state.
  static std::vector<std::string> paragraphs();
  void close();
  void onEnter() override;
  void onExit() override;

 private:
  void build();
};

// The "?" button that opens the help, in a menu of its own at the screen's origin; named "help".
engine::MenuItem* addHelpButton(engine::Node* screen, engine::Vec2 at);

}  // namespace screens
