// SdlInput: see SdlInput.h.
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace sdl {

namespace {
// Turns SDL events into the engine's touches, key events, text and scrolling, and hands window and
// quit events to the owner's callbacks. Each event enters through handle, which updates the mouse,
// finger, background and fullscreen-key state and then dispatches. Mouse and finger positions are
// turned into design units by the view, and the mouse shares the touch path under an id of its
// own. That state pairs each move or release with an earlier press, so a cancel has to reset it as
// well as tell the dispatcher.
constexpr int kMouseTouch = 0;
constexpr float kWheelStep = 60.0f;  // design units per wheel notch

// Digits are mapped by their distance from 1, so KeyCode's digits must stay consecutive: SDLK_5 is
// 4 past SDLK_1 and gives DIGIT_1 + 4. Zero is in neither range and ends as OTHER, like any key
// not listed.
KeyCode keyFor(SDL_Keycode key, SDL_Scancode scan, uint16_t mod) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || scan == SDL_SCANCODE_AC_BACK) {
    return KeyCode::BACK;
  }
  if (key >= SDLK_1 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::DIGIT_1) + (key - SDLK_1));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::DIGIT_1) + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::BACKSPACE;
    case SDLK_TAB:
      return (mod & KMOD_SHIFT) ? KeyCode::BACK_TAB : KeyCode::TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::ENTER;
    case SDLK_SPACE:
      return KeyCode::SPACE;
    case SDLK_LEFT:
      return KeyCode::LEFT_ARROW;
    case SDLK_RIGHT:
      return KeyCode::RIGHT_ARROW;
    case SDLK_UP:
      return KeyCode::UP_ARROW;
    case SDLK_DOWN:
      return KeyCode::DOWN_ARROW;
    case SDLK_MENU:
      return KeyCode::MENU;
    case SDLK_DELETE:
      return KeyCode::DELETE_KEY;
    case SDLK_HOME:
      return KeyCode::HOME;
    case SDLK_END:
      return KeyCode::END;
    default:
      return KeyCode::OTHER;
  }
}
}  // namespace

SdlInput::SdlInput(InputCallbacks callbacks) : callbacks_(std::move(callbacks)) {}

// Takes a position in window coordinates and sends it as a one-touch list. Without a view nothing
// is dispatched, though the callers have already updated their own state.
void SdlInput::touch(TouchPhase phase, int id, float px, float py) {
  Director* director = Director::getInstance();
  GLView* view = director ? director->getOpenGLView() : nullptr;
  if (!view) return;
  const Vec2 p = view->frameToDesign(px, py);
  director->getEventDispatcher()->dispatchTouches(phase, {{id, p}});
}

// Clears the dispatcher's touches and the local state together; moves and releases that arrive
// afterwards find no matching press and are dropped.
void SdlInput::cancelTouches() {
  if (Director* director = Director::getInstance())
    director->getEventDispatcher()->cancelAllTouches();
  mouseDown_ = false;
  // A finger that was down is done with: its id begins a new touch when it comes down again.
  fingers_.clear();
}

void SdlInput::handle(const SDL_Event& e) {
  Director* director = Director::getInstance();
  if (!director) return;
  EventDispatcher* events = director->getEventDispatcher();
  switch (e.type) {
    case SDL_QUIT:
      if (callbacks_.quit) callbacks_.quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // Minimized and hidden can both arrive for one disappearance; the flag lets the callback
          // run once, after the touches are cancelled.
          if (!background_) {
            background_ = true;
            cancelTouches();
            if (callbacks_.background) callbacks_.background();
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (background_) {
            background_ = false;
            if (callbacks_.foreground) callbacks_.foreground();
          }
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (callbacks_.resized) callbacks_.resized(e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A drag whose button is released outside the window would never end otherwise.
          if (mouseDown_) cancelTouches();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a finger as a mouse with the id SDL_TOUCH_MOUSEID; without this test
      // one finger would begin two touches.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
          !mouseDown_) {
        mouseDown_ = true;
        touch(TouchPhase::BEGAN, kMouseTouch, static_cast<float>(e.button.x),
              static_cast<float>(e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) {
        touch(TouchPhase::MOVED, kMouseTouch, static_cast<float>(e.motion.x),
              static_cast<float>(e.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && mouseDown_) {
        mouseDown_ = false;
        touch(TouchPhase::ENDED, kMouseTouch, static_cast<float>(e.button.x),
              static_cast<float>(e.button.y));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      GLView* view = director->getOpenGLView();
      if (!view) break;
      // Finger positions are fractions of the window, which may be larger than the frame.
      Size area = view->getFrameSize();
      // The window's size replaces the frame's when it is known. With a 900-wide frame in a
      // 1200-wide window, x = 0.5 must give 600, not 450.
      if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) area = Size(static_cast<float>(ww), static_cast<float>(wh));
      }
      const float px = e.tfinger.x * area.width, py = e.tfinger.y * area.height;
      const int64_t finger = static_cast<int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // A second down for a finger already tracked is ignored, so its touch keeps one id.
        if (fingers_.count(finger)) break;
        const int id = nextFinger_++;
        // Wraps to 1 rather than 0, because 0 is the mouse's id.
        if (nextFinger_ > 1000000) nextFinger_ = 1;
        fingers_[finger] = id;
        touch(TouchPhase::BEGAN, id, px, py);
      } else {
        auto found = fingers_.find(finger);
        // Unknown here means the down was never seen or the touches were cancelled since; the
        // finger stays silent until it comes down again.
        if (found == fingers_.end()) break;
        const int id = found->second;
        if (e.type == SDL_FINGERUP) {
          // The id was copied first, since erasing invalidates the iterator.
          fingers_.erase(found);
          touch(TouchPhase::ENDED, id, px, py);
        } else {
          touch(TouchPhase::MOVED, id, px, py);
        }
      }
      break;
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode sym = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
        if (!e.key.repeat && callbacks_.toggleFullscreen) callbacks_.toggleFullscreen();
        // Remembered by key alone, so the release is still swallowed when Alt is let go before
        // Enter.
        fullscreenKey_ = sym;
        break;
      }
      EditBox* box = EditBox::getFocused();
      const KeyCode code = keyFor(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
      // Unlike Enter, Backspace goes on to the dispatcher after editing the box, but only for the
      // first press, not the repeats.
      if (box && e.key.keysym.sym == SDLK_BACKSPACE) {
        box->deleteBackward();  // repeats while the key is held, as in any text field
      } else if (box && code == KeyCode::ENTER) {
        box->closeKeyboard();
        break;  // the Enter that ends typing presses nothing else
      }
      if (!e.key.repeat) events->dispatchKeyPressed(code);
      break;
    }
    case SDL_KEYUP:
      // The release of a fullscreen key is not the game's either.
      if (fullscreenKey_ != 0 && e.key.keysym.sym == fullscreenKey_) {
        fullscreenKey_ = 0;
        break;
      }
      events->dispatchKey(keyFor(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod));
      break;
    case SDL_MOUSEWHEEL: {
      // The wheel scrolls the view under the pointer, as on any desktop.
      GLView* view = director->getOpenGLView();
      Node* scene = director->getRunningScene();
      // A purely horizontal wheel movement has y == 0 and is ignored.
      if (!view || !scene || e.wheel.y == 0) break;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      const Vec2 p = view->frameToDesign(static_cast<float>(mx), static_cast<float>(my));
      const float notches = static_cast<float>(e.wheel.y) *
                            (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      // The sign is reversed for scrollBy: one notch with y = 1 passes -60, and the same notch
      // from a flipped wheel passes 60.
      if (ScrollView* scroll = scrollViewAt(scene, p)) scroll->scrollBy(-notches * kWheelStep);
      break;
    }
    case SDL_TEXTINPUT:
      // Typed characters arrive here as UTF-8 text, apart from their key events, and are dropped
      // when no box has the focus.
      if (EditBox* box = EditBox::getFocused()) box->insertText(e.text.text);
      break;
    default:
      break;
  }
}

}  // namespace sdl
}  // namespace engine
