// WindowFit: see WindowFit.h.
#include "host/ludo/WindowFit.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/gl/GlRenderer.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlGLView.h"
#include "engine/sdl/SdlWindow.h"

namespace ludo_host {

namespace {
// Also hands back the drawable height through h, which apply() needs to count rows from the
// bottom.
engine::sdl::FrameRect currentRect(const engine::sdl::SdlWindow& window, double aspect, int* h) {
  int w = 0;
  window.drawableSize(&w, h);
  return engine::sdl::fitAspect(w, *h, aspect);
}
}  // namespace

WindowFit::WindowFit(engine::sdl::SdlWindow* window, engine::gl::GlRenderer* renderer)
    : window_(window), renderer_(renderer) {
  int w = 0, h = 0;
  window_->drawableSize(&w, &h);
  aspect_ = engine::sdl::gameAspect(w, h);
}

void WindowFit::apply() {
  int windowH = 0;
  const engine::sdl::FrameRect r = currentRect(*window_, aspect_, &windowH);
  // A rectangle without width leaves the renderer and the view as they were.
  if (r.width <= 0) return;
  // Rounded once and used for both size and offset: in a window 900 high, a picture 700 high at y
  // 100 starts at row 900 - 100 - 700 = 100.
  const int pixelH = static_cast<int>(std::lround(r.height));
  // GL counts rows from the bottom of the window.
  renderer_->setViewport(r.width, pixelH, r.x, windowH - r.y - pixelH);
  // Until setView() is called, only the viewport follows the window.
  if (view_) view_->applyFrame(r);
}

void WindowFit::toggleFullscreen() {
  const bool on = !window_->isFullscreen();
  if (!window_->setFullscreen(on)) {
    engine::log("ludo: the window cannot go %s", on ? "fullscreen" : "back from fullscreen");
    return;
  }
  // The size is read afresh here, after the switch.
  apply();
  int w = 0, h = 0;
  window_->drawableSize(&w, &h);
  engine::log("ludo: %s, %dx%d", on ? "fullscreen" : "windowed", w, h);
}

}  // namespace ludo_host
