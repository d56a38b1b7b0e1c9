// WebInput: the page's mouse, touch and keyboard events into the engine: the left mouse button
// as touch 0 (a release outside the canvas still ends it), each finger as its own touch,
// Escape as the back key, Backspace and Enter for the focused edit box and typed characters
// into it (unless the page's text field has the keys: see WebTextField), the wheel scrolling
// the view under the pointer, and the tab hidden or shown as the background and foreground.
// Depends on: engine/core, engine/ui (EditBox, ScrollView), emscripten html5.h. Usage:
//   WebInput input("#canvas", callbacks);  // listens until destroyed
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {
namespace web {

struct WebInputCallbacks {
  std::function<void()> background;
  std::function<void()> foreground;
};

class WebInput {
 public:
  WebInput(const std::string& canvasSelector, WebInputCallbacks callbacks);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  bool isInBackground() const { return background_; }

  // For the event callbacks (C functions): canvas CSS pixels to the engine.
  void touch(int phase, int id, double cssX, double cssY);
  void mouse(int type, int button, double clientX, double clientY);
  void finger(int type, long identifier, double cssX, double cssY);
  bool keyDown(const char* key, const char* code, bool repeat);
  bool keyUp(const char* key, const char* code);
  void wheel(double cssX, double cssY, double deltaY);
  void visibility(bool hidden);

 private:
  // Installs (true) or removes (false) the page's event callbacks.
  void listen(bool on);
  std::string canvas_;
  WebInputCallbacks callbacks_;
  bool mouseDown_ = false;
  bool background_ = false;
  std::map<long, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace web
}  // namespace engine
