// WebInput: see WebInput.h.
#include "engine/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GLView.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchPhase.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/web/WebTextField.h"

namespace engine {
namespace web {

namespace {

// Browser events reach the free callbacks below, which unpack them and call the WebInput passed to
// them as user data. Mouse and finger events then go through touch(), which turns CSS pixels into
// buffer pixels, then design units, and dispatches them through the Director. mouseDown_ and
// fingers_ hold the touches in progress, so a move or release without a begin is dropped, and
// touch(-1, ...) cancels them together when the page is hidden or loses focus. Keys go to the
// focused edit box before the dispatcher. The listeners keep a raw pointer to the object, so they
// must be removed before it dies.
constexpr int kMouseTouch = 0;
constexpr float kWheelStep = 60.0f;  // design units per wheel notch
constexpr double kPixelsPerNotch = 100.0;

KeyCode keyFor(const char* key) {
  struct Name {
    const char* key;
    KeyCode code;
  };
  static const Name names[] = {
      {"Escape", KeyCode::BACK},
      {"GoBack", KeyCode::BACK},
      {"BrowserBack", KeyCode::BACK},
      {"Backspace", KeyCode::BACKSPACE},
      {"Tab", KeyCode::TAB},
      {"ShiftTab", KeyCode::BACK_TAB},  // Tab with Shift held (see onKey)
      {"1", KeyCode::DIGIT_1},
      {"2", static_cast<KeyCode>(static_cast<int>(KeyCode::DIGIT_1) + 1)},
      {"3", static_cast<KeyCode>(static_cast<int>(KeyCode::DIGIT_1) + 2)},
      {"4", static_cast<KeyCode>(static_cast<int>(KeyCode::DIGIT_1) + 3)},
      {"Enter", KeyCode::ENTER},
      {" ", KeyCode::SPACE},
      {"ArrowLeft", KeyCode::LEFT_ARROW},
      {"ArrowRight", KeyCode::RIGHT_ARROW},
      {"ArrowUp", KeyCode::UP_ARROW},
      {"ArrowDown", KeyCode::DOWN_ARROW},
      {"ContextMenu", KeyCode::MENU},
      {"Delete", KeyCode::DELETE_KEY},
      {"Home", KeyCode::HOME},
      {"End", KeyCode::END},
  };
  for (const Name& n : names) {
    if (std::strcmp(key, n.key) == 0) return n.code;
  }
  return KeyCode::OTHER;
}

// A key that types one character: its text is a single UTF-8 code point.
bool isCharacter(const char* key) {
  const size_t n = std::strlen(key);
  if (n == 0 || n > 4) return false;
  const unsigned char lead = static_cast<unsigned char>(key[0]);
  // The lead byte tells how long the code point should be: 0xC3 >> 5 is 6, so two bytes are
  // expected. A named key such as "F1" starts with an ASCII byte, which expects one, and its
  // length of two refuses it.
  const size_t want = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
  return n == want && (lead >= 0x20 && lead != 0x7F);
}

// Canvas CSS pixels to the drawing buffer's pixels (the canvas may be shown scaled).
void toBufferPixels(const std::string& canvas, double cssX, double cssY, float* px, float* py) {
  double cssW = 0, cssH = 0;
  int bufW = 0, bufH = 0;
  // A canvas 216 CSS pixels wide over a 432 pixel buffer turns x = 100 into 200. A side whose CSS
  // size reads as zero passes its coordinate through unscaled, which avoids dividing by zero.
  emscripten_get_element_css_size(canvas.c_str(), &cssW, &cssH);
  emscripten_get_canvas_element_size(canvas.c_str(), &bufW, &bufH);
  *px = static_cast<float>(cssW > 0 ? cssX * bufW / cssW : cssX);
  *py = static_cast<float>(cssH > 0 ? cssY * bufH / cssH : cssY);
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  // Moves and releases come from the whole page: the position is taken from the canvas's
  // place in the page, not from the element the event hit.
  static_cast<WebInput*>(self)->mouse(type, e->button, e->clientX, e->clientY);
  // Returning true suppresses the browser's default action. Only the press is claimed; moves and
  // releases are heard on the whole document and must keep working for the rest of the page.
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that did not change in this event. Without this test, lifting
    // one finger would end the others still down.
    if (!t.isChanged) continue;
    static_cast<WebInput*>(self)->finger(type, t.identifier, t.targetX, t.targetY);
  }
  return EM_TRUE;  // no emulated mouse events after a touch
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  auto* input = static_cast<WebInput*>(self);
  const char* key = e->shiftKey && std::strcmp(e->key, "Tab") == 0 ? "ShiftTab" : e->key;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) return input->keyDown(key, e->code, e->repeat);
  return input->keyUp(key, e->code);
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* self) {
  static_cast<WebInput*>(self)->wheel(e->mouse.targetX, e->mouse.targetY, e->deltaY);
  // Keeps the page itself from scrolling along with the game's view.
  return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  static_cast<WebInput*>(self)->visibility(e->hidden);
  return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* self) {
  // A drag whose button is released outside the page would never end otherwise.
  static_cast<WebInput*>(self)->touch(-1, 0, 0, 0);
  return EM_FALSE;
}

}  // namespace

WebInput::WebInput(const std::string& canvasSelector, WebInputCallbacks callbacks)
    : canvas_(canvasSelector), callbacks_(std::move(callbacks)) {
  listen(true);
}

WebInput::~WebInput() { listen(false); }

// Removing passes a null callback for the same targets and event types, so a listener added here
// is removed by the same line. canvas_ must keep the selector used at installation.
void WebInput::listen(bool on) {
  const char* c = canvas_.c_str();
  void* self = on ? this : nullptr;
  // Moves and the release are followed on the whole page, so a drag may leave the canvas.
  emscripten_set_mousedown_callback(c, self, EM_TRUE, on ? onMouse : nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE,
                                    on ? onMouse : nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE,
                                  on ? onMouse : nullptr);
  emscripten_set_touchstart_callback(c, self, EM_TRUE, on ? onTouch : nullptr);
  emscripten_set_touchmove_callback(c, self, EM_TRUE, on ? onTouch : nullptr);
  emscripten_set_touchend_callback(c, self, EM_TRUE, on ? onTouch : nullptr);
  emscripten_set_touchcancel_callback(c, self, EM_TRUE, on ? onTouch : nullptr);
  // Keys are heard on the window because a canvas does not take keyboard focus by default.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE,
                                  on ? onKey : nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE,
                                on ? onKey : nullptr);
  emscripten_set_wheel_callback(c, self, EM_TRUE, on ? onWheel : nullptr);
  emscripten_set_visibilitychange_callback(self, EM_TRUE, on ? onVisibility : nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE,
                               on ? onBlur : nullptr);
}

// phase is a TouchPhase value, or negative to cancel whatever is in progress; id and position are
// ignored then.
void WebInput::touch(int phase, int id, double cssX, double cssY) {
  Director* director = Director::getInstance();
  GLView* view = director ? director->getOpenGLView() : nullptr;
  if (!view) return;
  if (phase < 0) {
    // With nothing down there is nothing to cancel, so hiding the page right after a blur does not
    // cancel twice.
    if (!mouseDown_ && fingers_.empty()) return;
    director->getEventDispatcher()->cancelAllTouches();
    mouseDown_ = false;
    fingers_.clear();
    return;
  }
  float px = 0, py = 0;
  toBufferPixels(canvas_, cssX, cssY, &px, &py);
  director->getEventDispatcher()->dispatchTouches(static_cast<TouchPhase>(phase),
                                                  {{id, view->frameToDesign(px, py)}});
}

void WebInput::mouse(int type, int button, double clientX, double clientY) {
  // Press and release count for the left button only. A move is not caused by a button, so its
  // button value is not tested.
  if (button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return;
  // Page coordinates to the canvas's own.
  const double left = EM_ASM_DOUBLE(
      {
        var c = document.querySelector(UTF8ToString($0));
        return c ? c.getBoundingClientRect().left : 0;
      },
      canvas_.c_str());
  const double top = EM_ASM_DOUBLE(
      {
        var c = document.querySelector(UTF8ToString($0));
        return c ? c.getBoundingClientRect().top : 0;
      },
      canvas_.c_str());
  // Both values are relative to the browser's viewport, so page scrolling cancels out: clientX 300
  // with left 100 gives 200. During a drag outside the canvas the result may be negative or beyond
  // its size.
  const double cssX = clientX - left, cssY = clientY - top;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !mouseDown_) {
    mouseDown_ = true;
    touch(static_cast<int>(TouchPhase::BEGAN), kMouseTouch, cssX, cssY);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && mouseDown_) {
    touch(static_cast<int>(TouchPhase::MOVED), kMouseTouch, cssX, cssY);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && mouseDown_) {
    // Cleared before the dispatch, so the mouse no longer counts as down while the release is
    // being handled.
    mouseDown_ = false;
    touch(static_cast<int>(TouchPhase::ENDED), kMouseTouch, cssX, cssY);
  }
}

void WebInput::finger(int type, long identifier, double cssX, double cssY) {
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
    if (fingers_.count(identifier)) return;
    const int id = nextFinger_++;
    // Ids run from 1 to 1000000 and start over at 1, never using 0, which belongs to the mouse.
    // The browser's own identifiers may be 0, hence the map.
    if (nextFinger_ > 1000000) nextFinger_ = 1;
    fingers_[identifier] = id;
    touch(static_cast<int>(TouchPhase::BEGAN), id, cssX, cssY);
    return;
  }
  auto found = fingers_.find(identifier);
  // A finger unknown here was dropped by a cancel or never began on the canvas; its later events
  // are ignored.
  if (found == fingers_.end()) return;
  const int id = found->second;
  if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
    touch(static_cast<int>(TouchPhase::MOVED), id, cssX, cssY);
    return;
  }
  // id was copied above because erasing invalidates the iterator.
  fingers_.erase(found);
  touch(static_cast<int>(type == EMSCRIPTEN_EVENT_TOUCHEND ? TouchPhase::ENDED
                                                           : TouchPhase::CANCELLED),
        id, cssX, cssY);
}

bool WebInput::keyDown(const char* key, const char*, bool repeat) {
  Director* director = Director::getInstance();
  if (!director) return false;
  // The page's text field takes its own keys (typing, Backspace, Enter); only the codes
  // reach the game. Without it the focused box is typed into from the keys themselves.
  const bool fieldKeys = WebTextField::pageFieldHasKeys();
  EditBox* box = fieldKeys ? nullptr : EditBox::getFocused();
  bool taken = false;
  if (box && std::strcmp(key, "Backspace") == 0) {
    box->deleteBackward();  // repeats while the key is held, as in any text field
    taken = true;
  } else if (box && std::strcmp(key, "Enter") == 0) {
    box->closeKeyboard();
    return true;  // the Enter that ends typing presses nothing else
  } else if (box && isCharacter(key)) {
    box->insertText(key);
    taken = true;
  }
  const KeyCode code = keyFor(key);
  if (!repeat) director->getEventDispatcher()->dispatchKeyPressed(code);
  // The page keeps Escape and Backspace from leaving it, and the keys of keyboard play (Tab,
  // the arrows, Space) from moving the page's focus or scrolling it; other keys behave as
  // usual. A text field that has the keys keeps its own.
  const bool play = code == KeyCode::TAB || code == KeyCode::BACK_TAB || code == KeyCode::SPACE ||
                    code == KeyCode::LEFT_ARROW || code == KeyCode::RIGHT_ARROW ||
                    code == KeyCode::UP_ARROW || code == KeyCode::DOWN_ARROW;
  return taken || code == KeyCode::BACK || (!fieldKeys && (code == KeyCode::BACKSPACE || play)) ||
         (fieldKeys && code == KeyCode::TAB);
}

bool WebInput::keyUp(const char* key, const char*) {
  Director* director = Director::getInstance();
  if (!director) return false;
  director->getEventDispatcher()->dispatchKey(keyFor(key));
  return keyFor(key) == KeyCode::BACK;
}

void WebInput::wheel(double cssX, double cssY, double deltaY) {
  Director* director = Director::getInstance();
  GLView* view = director ? director->getOpenGLView() : nullptr;
  Node* scene = director ? director->getRunningScene() : nullptr;
  // A purely sideways wheel movement has deltaY 0 and scrolls nothing.
  if (!view || !scene || deltaY == 0) return;
  float px = 0, py = 0;
  toBufferPixels(canvas_, cssX, cssY, &px, &py);
  const Vec2 p = view->frameToDesign(px, py);
  // Browsers report the wheel in pixels, down positive; a notch is about 100 of them.
  const float notches = static_cast<float>(-deltaY / kPixelsPerNotch);
  // A deltaY of 100 is -1 notch and calls scrollBy(60); 50 calls scrollBy(30). With no scroll view
  // under the pointer the event has no effect.
  if (ScrollView* scroll = scrollViewAt(scene, p)) scroll->scrollBy(-notches * kWheelStep);
}

void WebInput::visibility(bool hidden) {
  // A repeated report of the same state is dropped, so the two callbacks strictly alternate,
  // beginning with background.
  if (hidden == background_) return;
  background_ = hidden;
  if (hidden) {
    // Touches are cancelled before the application is told, so no drag is still open when it goes
    // to the background.
    touch(-1, 0, 0, 0);
    if (callbacks_.background) callbacks_.background();
  } else if (callbacks_.foreground) {
    callbacks_.foreground();
  }
}

}  // namespace web
}  // namespace engine
