// SdlGLView: see SdlGLView.h.
#include "engine/sdl/SdlGLView.h"

#include "engine/sdl/SdlWindow.h"

namespace engine {
namespace sdl {

// Ties the engine's view to the desktop window, passing readiness and buffer swaps to it. The
// frame is either the whole drawable, as at creation, or a given rectangle, and whichever call
// comes last decides.
SdlGLView* SdlGLView::create(SdlWindow* window, const std::string& title) {
  auto* view = new SdlGLView(window, title);
  view->syncFrameSize();
  view->autorelease();
  return view;
}

bool SdlGLView::isOpenGLReady() { return window_ && window_->isOpen(); }

void SdlGLView::swapBuffers() {
  if (window_) window_->swap();
}

void SdlGLView::syncFrameSize() {
  if (!isOpenGLReady()) return;
  int w = 0, h = 0;
  window_->drawableSize(&w, &h);
  if (w > 0 && h > 0) setFrameSize(static_cast<float>(w), static_cast<float>(h));
  setFrameOffset(0, 0);
}

void SdlGLView::applyFrame(const FrameRect& rect) {
  // The zero rectangle fitAspect returns for an empty window stops here, keeping the previous
  // frame.
  if (rect.width <= 0 || !(rect.height > 0)) return;
  setFrameSize(static_cast<float>(rect.width), static_cast<float>(rect.height));
  setFrameOffset(static_cast<float>(rect.x), static_cast<float>(rect.y));
}

}  // namespace sdl
}  // namespace engine
