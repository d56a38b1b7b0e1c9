// SdlGLView: see SdlGLView.h.
#include "engine/sdl/SdlGLView.h"

#include "engine/sdl/SdlWindow.h"

namespace engine {
namespace sdl {

SdlGLView* SdlGLView::create(SdlWindow* window, const std::string& title) {
  auto* view = new SdlGLView(window, title);
  // Sizes the view before anyone receives it, provided the window is already open.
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
  // A window reporting no drawable area leaves the previous frame size standing, so the base class
  // never gets a zero from here.
  if (w > 0 && h > 0) setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace sdl
}  // namespace engine
