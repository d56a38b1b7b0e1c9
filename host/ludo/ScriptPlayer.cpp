// ScriptPlayer: see ScriptPlayer.h.
#include "host/ludo/ScriptPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "platform/DesktopNetworkCheck.h"

namespace ludo_host {

namespace {

// Walks the steps with one forward cursor: beginFrame takes those that are due, keeps the file
// names of shots for its caller and passes the others to deliver, which builds SDL events with the
// push helpers or acts directly. The steps must be sorted by time, because the walk stops at the
// first one not yet due and framesNeeded looks only at the last. Size and stop-after-match steps
// leave flags for the host to read.
constexpr double kFramesPerSecond = 60.0;

// SDL_PushEvent gives 1 when queued, 0 when an event filter dropped it and a negative number on
// error; the last two both count as refused.
bool push(SDL_Event* event) { return SDL_PushEvent(event) == 1; }

bool pushButton(uint32_t type, uint32_t window, int x, int y) {
  SDL_Event e;
  // SDL_Event is a union, so all of it is cleared first and the fields not set below are zero, not
  // stack leftovers.
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.button.windowID = window;
  e.button.which = 0;  // the mouse, not a touch screen posing as one
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return push(&e);
}

bool pushMotion(uint32_t window, int x, int y, bool held) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window;
  e.motion.which = 0;
  // The motion carries the held left button, as a real drag does; without it the move reads as
  // hovering.
  e.motion.state = held ? SDL_BUTTON_LMASK : 0;
  e.motion.x = x;
  e.motion.y = y;
  return push(&e);
}

bool pushKey(uint32_t type, uint32_t window, SDL_Keycode key, SDL_Scancode scan, uint16_t mod) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.key.windowID = window;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = 0;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = scan;
  e.key.keysym.mod = mod;
  return push(&e);
}

// Text input events hold a few bytes each: the text goes in pieces cut between characters.
bool pushText(uint32_t window, const std::string& text) {
  // One byte of the array is kept for the closing zero, which the memset below supplies.
  constexpr size_t kRoom = sizeof(SDL_TextInputEvent::text) - 1;
  size_t pos = 0;
  while (pos < text.size()) {
    // With 31 bytes of room, 40 two-byte characters (80 bytes) first give end = 31, inside a
    // character, so the cut goes back to 30; the pieces are 30, 30 and 20 bytes.
    size_t end = std::min(text.size(), pos + kRoom);
    // Back to the start of a character (continuation bytes are 10xxxxxx).
    while (end < text.size() && end > pos && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
      --end;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window;
    std::memcpy(e.text.text, text.data() + pos, end - pos);
    if (!push(&e)) return false;
    pos = end;
  }
  return true;
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<InputStep> steps, uint32_t windowId)
    : steps_(std::move(steps)), windowId_(windowId) {}

// Rounds up, so a step never comes before its time: 0.101 s is 6.06 frames and gives frame 7. The
// small subtraction absorbs floating-point error in the product.
long ScriptPlayer::frameAt(double seconds) {
  // A hair below a whole frame counts as that frame: 0.1 s is frame 6, not 7.
  return static_cast<long>(std::ceil(seconds * kFramesPerSecond - 1e-6));
}

long ScriptPlayer::framesNeeded() const {
  // Frames count from 0, hence the one added: a last step at 0.5 s falls on frame 30 and needs 31
  // frames.
  return steps_.empty() ? 0 : frameAt(steps_.back().time) + 1;
}

std::vector<std::string> ScriptPlayer::beginFrame(long frame, bool* pushed) {
  std::vector<std::string> shots;
  *pushed = true;
  // Steps due at earlier frames are taken too, and steps sharing a frame go out in script order. A
  // refused event does not stop the walk, and its step is not tried again.
  while (next_ < steps_.size() && frameAt(steps_[next_].time) <= frame) {
    const InputStep& step = steps_[next_++];
    if (step.kind == InputStep::Kind::Shot) {
      shots.push_back(step.text);
    } else if (!deliver(step)) {
      *pushed = false;
    }
  }
  return shots;
}

// False only when SDL refused an event. The && chains stop at the first refusal, so a press that
// was not queued is not followed by its release.
bool ScriptPlayer::deliver(const InputStep& step) {
  using Kind = InputStep::Kind;
  switch (step.kind) {
    case Kind::Tap:
      // A pointer comes to the place, presses and lets go there.
      return pushMotion(windowId_, step.x, step.y, false) &&
             pushButton(SDL_MOUSEBUTTONDOWN, windowId_, step.x, step.y) &&
             pushButton(SDL_MOUSEBUTTONUP, windowId_, step.x, step.y);
    case Kind::Down:
      return pushMotion(windowId_, step.x, step.y, false) &&
             pushButton(SDL_MOUSEBUTTONDOWN, windowId_, step.x, step.y);
    case Kind::Move:
      return pushMotion(windowId_, step.x, step.y, true);
    // The pointer moves to the release point with the button still held, so a drag ends where the
    // script says even without a Move step there.
    case Kind::Up:
      return pushMotion(windowId_, step.x, step.y, true) &&
             pushButton(SDL_MOUSEBUTTONUP, windowId_, step.x, step.y);
    case Kind::Key: {
      struct Sdl {
        SDL_Keycode key;
        SDL_Scancode scan;
        uint16_t mod;
      };
      // Indexed by step.key, so the rows must stay in the order of that enum's values. Tab and
      // Return appear twice, the second time with Shift or Alt as modifier.
      static const Sdl keys[] = {{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0},
                                 {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0},
                                 {SDLK_RETURN, SDL_SCANCODE_RETURN, 0},
                                 {SDLK_TAB, SDL_SCANCODE_TAB, 0},
                                 {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT},
                                 {SDLK_LEFT, SDL_SCANCODE_LEFT, 0},
                                 {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0},
                                 {SDLK_UP, SDL_SCANCODE_UP, 0},
                                 {SDLK_DOWN, SDL_SCANCODE_DOWN, 0},
                                 {SDLK_SPACE, SDL_SCANCODE_SPACE, 0},
                                 {SDLK_1, SDL_SCANCODE_1, 0},
                                 {SDLK_2, SDL_SCANCODE_2, 0},
                                 {SDLK_3, SDL_SCANCODE_3, 0},
                                 {SDLK_4, SDL_SCANCODE_4, 0},
                                 {SDLK_F11, SDL_SCANCODE_F11, 0},
                                 {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT}};
      const Sdl& k = keys[static_cast<int>(step.key)];
      return pushKey(SDL_KEYDOWN, windowId_, k.key, k.scan, k.mod) &&
             pushKey(SDL_KEYUP, windowId_, k.key, k.scan, k.mod);
    }
    case Kind::Text:
      return pushText(windowId_, step.text);
    case Kind::Network:
      DesktopNetworkCheck::instance().setAnswer(step.on ? 1 : 0);
      return true;
    // beginFrame keeps shots to itself, so nothing is left to push here.
    case Kind::Shot:
      return true;
    case Kind::StopAfterMatch:
      stopAfterMatch_ = true;
      return true;
    case Kind::Clipboard: {
      // Read back from the system (the X selection under X11), not from the game's memory.
      char* text = SDL_GetClipboardText();
      // SDL hands over a copy that the caller must release with SDL_free.
      engine::log("ludo: the clipboard holds \"%s\"", text ? text : "");
      SDL_free(text);
      return true;
    }
    case Kind::Size:
      // For a size step x and y are the width and height. If the window is gone, the step does
      // nothing and still counts as delivered.
      if (SDL_Window* window = SDL_GetWindowFromID(windowId_)) {
        SDL_SetWindowSize(window, step.x, step.y);
        resized_ = true;
      }
      return true;
  }
  return true;
}

}  // namespace ludo_host
