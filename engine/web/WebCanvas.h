// WebCanvas: the page's <canvas> and its WebGL context (WebGL 1, the browser's OpenGL ES 2), with
// alpha, depth and an 8-bit stencil for clipping, made current for the renderer. The drawing
// buffer is kept after each frame so the page can be read back (screenshots, pixel tests).
// A phone takes the context away when the tab goes to the background or the GPU resets: the
// canvas takes the lost event (so the browser may give the context back) and tells its owner,
// and tells it again when the context is restored, current again.
// Depends on: emscripten html5.h. Usage:
//   WebCanvas canvas; if (canvas.open("#canvas", 432, 768)) { ... }
#pragma once

#include <functional>
#include <string>

namespace engine {
namespace web {

class WebCanvas {
 public:
  WebCanvas() = default;
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;
  ~WebCanvas();

  // Sizes the canvas's drawing buffer (pixels) and makes its context current; false (and a log
  // line) when the browser gives no WebGL context.
  [[nodiscard]] bool open(const std::string& selector, int width, int height);
  bool isOpen() const { return context_ != 0; }
  // The drawing buffer's size in pixels.
  void drawableSize(int* width, int* height) const;
  int stencilBits() const { return stencilBits_; }
  // Called when the browser takes the context away (nothing may be drawn) and when it gives it
  // back (current again, empty: everything in it must be made again).
  void onContextLost(std::function<void()> lost, std::function<void()> restored);
  bool isContextLost() const { return lost_; }
  // For the event callbacks (C functions).
  void contextEvent(bool restored);
  std::string rendererName() const;

 private:
  std::string selector_;
  int context_ = 0;
  int stencilBits_ = 0;
  bool lost_ = false;
  std::function<void()> lostHandler_, restoredHandler_;
};

}  // namespace web
}  // namespace engine
