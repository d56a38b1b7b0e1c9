// SdlInput: turns SDL events into the engine's input. The mouse is one touch (button down
// began, motion with the button held moved, up ended); touch-screen fingers are touches of
// their own; Escape and the Android back key report KeyCode::BACK, Backspace
// KeyCode::BACKSPACE; typed text goes to the focused edit box. Window events are handed to the
// host's callbacks (minimise and restore, resize, quit), and so are F11 and Alt+Return, the
// desktop's keys for fullscreen, which the game does not see. Points map through the view's
// frame, so a letterboxed picture takes its taps where it is drawn.
// Depends on: SDL2, engine/core (Director, EventDispatcher, GLView), engine/ui (EditBox). Usage:
//   SdlInput input(callbacks); while (SDL_PollEvent(&e)) input.handle(e);
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Event.h"

union SDL_Event;

namespace engine {
namespace sdl {

struct InputCallbacks {
  std::function<void()> quit;
  std::function<void()> background;        // the window was minimised
  std::function<void()> foreground;        // the window came back
  std::function<void(int, int)> resized;   // new size in pixels
  std::function<void()> toggleFullscreen;  // F11 or Alt+Return
};

class SdlInput {
 public:
  explicit SdlInput(InputCallbacks callbacks);
  void handle(const SDL_Event& event);
  bool isInBackground() const { return background_; }

 private:
  void touch(TouchPhase phase, int id, float px, float py);
  // Every touch down ends as cancelled (the mouse and the fingers alike).
  void cancelTouches();
  InputCallbacks callbacks_;
  bool mouseDown_ = false;
  bool background_ = false;
  std::map<int64_t, int> fingers_;  // SDL finger id -> touch id
  int nextFinger_ = 1;
  int32_t fullscreenKey_ = 0;  // the fullscreen key held down, whose release is dropped
};

}  // namespace sdl
}  // namespace engine
