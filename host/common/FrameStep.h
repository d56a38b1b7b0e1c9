// FrameStep: the per-frame step every host that shows the game drives, the desktop window's loop
// and the browser page's animation-frame callback alike: the real time since the last frame
// (capped, so a stall does not jump the game ahead), one director step, then the match shortcut
// (straight from the main menu into a match, as if the player had gone through the menus).
// Depends on: engine/core (Director), app (GameController). Usage:
//   FrameStep step(director, options.match);
//   each frame: step.run(step.elapsed(nowSeconds));
#pragma once

#include <functional>
#include <utility>

namespace engine {
class Director;
}

namespace ludo_host {

class FrameStep {
 public:
  // The longest step a single frame takes, in seconds.
  static constexpr double kMaxStep = 0.25;

  FrameStep(engine::Director& director, bool matchShortcut)
      : director_(director), shortcut_(matchShortcut) {}

  // Seconds since the previous call, capped at kMaxStep; 0 on the first call and when the clock
  // goes backwards.
  double elapsed(double nowSeconds);
  // One frame of dt seconds.
  void run(double dt);
  // Runs fn once, the first time the main menu is up (going straight into an online room).
  void setMenuShortcut(std::function<void()> fn) { menuShortcut_ = std::move(fn); }
  // Whether the shortcut has taken the game into a match.
  bool shortcutDone() const { return shortcutDone_; }

 private:
  engine::Director& director_;
  bool shortcut_;
  bool shortcutDone_ = false;
  std::function<void()> menuShortcut_;
  bool started_ = false;
  double last_ = 0;
};

}  // namespace ludo_host
