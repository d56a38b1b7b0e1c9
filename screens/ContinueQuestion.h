// ContinueQuestion: the main menu's question whether to continue the saved match, in the style
// of the match's exit question: a dimmed backdrop that takes every touch, the panel grown out of
// the middle of the screen, and two buttons, no (the cross) and yes (the tick). Yes sets the
// saved configuration on GameController (memory only: the setup screen's choices stay stored as
// they are) and opens the match at the start of the saved turn; no deletes the saved match.
// A stored match that cannot be played is set aside by GamePlay::readSavedMatch and never asked
// about.
//
// Depends on the engine core, GameController, GamePlay (the saved match), ScreenLayout.
// Usage: `ContinueQuestion::showIfSaved(mainMenuLayer);`
#pragma once

#include "engine/Engine.h"
#include "rules/core/SavedMatch.h"

class ContinueQuestion : public engine::Layer {
 public:
  // Adds the question on top of `parent` when a playable saved match is stored; else null.
  static ContinueQuestion* showIfSaved(engine::Node* parent);

  // The sender's tag: 1 yes, 0 no.
  void answerTapped(engine::Ref* sender);

  engine::MenuItemImage* getYesItem() const { return yesItem; }
  engine::MenuItemImage* getNoItem() const { return noItem; }

  static constexpr int kZOrder = 50;

 private:
  explicit ContinueQuestion(const ludo::SavedMatch& saved) : saved(saved) {}
  void build();

  ludo::SavedMatch saved;
  engine::MenuItemImage* yesItem = nullptr;
  engine::MenuItemImage* noItem = nullptr;
};
