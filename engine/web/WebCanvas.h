// WebCanvas: the page's <canvas> and its WebGL context (WebGL 1, the browser's OpenGL ES 2), with
// alpha, depth and an 8-bit stencil for clipping, made current for the renderer. The drawing
// buffer is kept after each frame so the page can be read back (screenshots, pixel tests).
// Depends on: emscripten html5.h. Usage:
//   WebCanvas canvas; if (canvas.open("#canvas", 432, 768)) { ... }
#pragma once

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
  std::string rendererName() const;

 private:
  std::string selector_;
  int context_ = 0;
  int stencilBits_ = 0;
};

}  // namespace web
}  // namespace engine
