// MonkeyRun: the desktop program's --monkey EVENTS. Random input over every screen, in fixed
// 1/60 s frames as fast as they go, through the same path as the scripted input (window events
// on SDL's queue into the desktop input handler): taps (mostly on the buttons on screen), drags
// (over the scroll view and the slider when there is one), the back key, text into the focused
// name box (several scripts, over-long), backspace, the network check answering yes or no,
// minimise and restore, resizes, and pauses that let the game run (rarely for minutes, so that
// a match of computer seats can end). It checks as it goes:
//   - the focused name box holds valid UTF-8 of at most 15 characters;
//   - every stored setting that exists is within its range;
//   - a match makes progress: a roll within 120 s of game time unless a human seat is to play
//     or an overlay is up;
// and prints each problem once ("monkey: problem ...") and at the end how often each screen and
// overlay was reached. Crashes and sanitizer reports end the program itself.
// Depends on: engine core, engine/gl GlRenderer, engine/sdl, ScriptPlayer, FrameStep,
// GameController, GamePlay. Usage: status = runMonkey(options, ...) (see DesktopHost).
#pragma once

#include <functional>

namespace engine {
class Application;
namespace gl {
class GlRenderer;
}
namespace sdl {
class SdlWindow;
}
}  // namespace engine

namespace ludo_host {

class FrameStep;

struct MonkeyHost {
  engine::sdl::SdlWindow* window = nullptr;
  engine::gl::GlRenderer* renderer = nullptr;
  FrameStep* frameStep = nullptr;
  engine::Application* app = nullptr;
  std::function<void()> resized;  // the window changed size: viewport and view follow
};

// 0 when no problem was found, 1 otherwise.
int runMonkey(long events, unsigned long seed, const MonkeyHost& host);

}  // namespace ludo_host
