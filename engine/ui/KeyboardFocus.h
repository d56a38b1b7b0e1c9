// KeyboardFocus: keyboard play on any screen. A focus ring moves over what a tap could reach
// in the running scene (buttons, edit boxes, sliders) in reading order: rows from the top, each
// row left to right, a row being the elements whose centres stand level. Tab and Shift+Tab walk
// that order (wrapping); Left and Right walk a row, Up and Down go to the nearest element of the
// row above or below. Enter or Space presses the focused element as a tap would: a button shows
// its pressed picture while the key is down and runs its action when it comes up; an edit box
// takes the keyboard; a slider moves a tenth with Left and Right. A disabled, hidden or covered
// element is never focused (covered: under a full-screen button drawn above it, as an overlay's
// backdrop). The scroll view that holds the focused element scrolls it into sight.
//
// A node that knows better what the keyboard may reach under it (a board whose coins are picked
// by touch) implements FocusProvider: its targets replace the scan of its subtree. A target may
// be the default (Enter or Space presses it while nothing is focused) and may answer a digit.
//
// The ring is drawn only once a navigation key has been pressed in the scene, so a player who
// never uses the keyboard sees nothing new; a touch hides it again. Nothing here knows the game.
// Depends on: engine/core (director, events, menus, nodes), EditBox, Slider, ScrollView,
// DrawNode. Usage (once, after the director is set up):
//   engine::KeyboardFocus focus(director); focus.setOnFocus([](const FocusTarget& t) { ... });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Rect.h"

namespace engine {

class Director;
class DrawNode;
class EventListener;
class Node;

struct FocusTarget {
  enum class Kind { Button, TextBox, Slider, Custom };
  Node* node = nullptr;  // what the ring goes round (its box in world coordinates)
  Kind kind = Kind::Button;
  std::string label;            // what the element is called when it is announced
  bool isDefault = false;       // pressed by Enter or Space while nothing is focused
  int digit = 0;                // 1..9: that digit key presses it; 0: none
  std::function<void()> press;  // Custom: what a press does
};

// A node whose subtree offers its own targets instead of the scan's. A target it offers that
// the scan finds elsewhere too counts once, as offered. True when, for now, its targets are the
// only ones of the scene (a choice the player must make first).
class FocusProvider {
 public:
  virtual ~FocusProvider() = default;
  virtual bool focusTargets(std::vector<FocusTarget>* out) = 0;
};

class KeyboardFocus {
 public:
  explicit KeyboardFocus(Director* director);
  ~KeyboardFocus();
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  // The keys, as the listeners hand them over; true when the key was used.
  bool keyPressed(KeyCode code);
  bool keyReleased(KeyCode code);

  // What the keyboard can reach in the running scene now, in reading order.
  std::vector<FocusTarget> targets() const;
  // The focused node (null when none), and whether the ring is shown.
  Node* focused() const;
  bool isRingShown() const;
  // Called with the target each time the focus moves to it.
  void setOnFocus(std::function<void(const FocusTarget&)> onFocus) {
    onFocus_ = std::move(onFocus);
  }
  // Called when a touch begins (the ring hides; the focus stays where it was).
  void touchSeen();

  // How much a slider moves per Left or Right, in percent.
  static constexpr int kSliderStep = 10;

 private:
  void followScene();  // drops a focus left in a scene that is gone
  void moveTo(const FocusTarget& target);
  void drop();
  int indexOfFocused(const std::vector<FocusTarget>& list) const;
  bool navigate(KeyCode code, const std::vector<FocusTarget>& list);
  void press(const FocusTarget& target);
  void release();
  void placeRing();

  Director* director_;
  EventListener* keys_ = nullptr;
  EventListener* touches_ = nullptr;
  Node* focused_ = nullptr;  // retained
  Node* pressed_ = nullptr;  // retained while Enter or Space is down on it
  FocusTarget pressedTarget_;
  DrawNode* ring_ = nullptr;  // retained; in the scene while shown
  bool shown_ = false;
  std::function<void(const FocusTarget&)> onFocus_;
};

}  // namespace engine
