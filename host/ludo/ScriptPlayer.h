// ScriptPlayer: plays an input script (InputScript.h) into a run of fixed 1/60 s frames. Before
// each frame it turns the steps that are due into the window events a person's mouse and
// keyboard make (mouse button and motion, key down and up, text input) and pushes them onto
// SDL's event queue, so they reach the game through the desktop input path like any other
// event. Network steps set the answer of the desktop network check; shot steps are handed
// back for the host to write after the frame.
// Depends on: SDL2, platform (DesktopNetworkCheck). Usage:
//   ScriptPlayer player(steps, SDL_GetWindowID(window));
//   for (long f = 0; f < player.framesNeeded(); ++f) { shots = player.beginFrame(f); ... }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/ludo/InputScript.h"

namespace ludo_host {

class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<InputStep> steps, uint32_t windowId);

  // The first frame that starts at or after `seconds` of game time: a step is delivered
  // before that frame.
  static long frameAt(double seconds);
  // Frames the run needs so that every step is delivered (and a shot's frame drawn).
  long framesNeeded() const;
  // Delivers the steps due before frame `frame` (frames are passed in order) and returns the
  // files of the shots to take of that frame. false in *pushed when SDL refused an event.
  std::vector<std::string> beginFrame(long frame, bool* pushed);
  // Every step has been delivered.
  bool finished() const { return next_ >= steps_.size(); }
  // A stop-after-match step has been delivered.
  bool stopsAfterMatch() const { return stopAfterMatch_; }
  // Whether a size step has resized the window since the last call (the host then fits the
  // picture to it).
  bool takeResized() {
    const bool was = resized_;
    resized_ = false;
    return was;
  }

 private:
  bool deliver(const InputStep& step);
  std::vector<InputStep> steps_;
  size_t next_ = 0;
  uint32_t windowId_;
  bool resized_ = false;
  bool stopAfterMatch_ = false;
};

}  // namespace ludo_host
